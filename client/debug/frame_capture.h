#pragma once
// Captures a drawn frame after the next drawn frame: the whole frame, or a
// rectangle centred on a point, saved as a PNG, then reported. Hooks the
// app's on_draw (chaining what was there) for as long as it lives;
// App::request_screenshot neither crops nor reports.
#include <functional>
#include <string>

namespace engine {
class App;
class Image;
}  // namespace engine

namespace client::debug {

struct CaptureRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const CaptureRect&) const = default;
};

// A `cw` × `ch` rectangle centred on (cx, cy), moved and then cut to lie
// inside a `frame_w` × `frame_h` frame; a non-positive size means the whole
// frame.
CaptureRect centred_rect(int frame_w, int frame_h, int cx, int cy, int cw, int ch);

class FrameCapture {
 public:
  using Saved = std::function<void(bool ok, const std::string& path)>;
  using Hook = std::function<void(int width, int height)>;
  using ReadPixels = std::function<bool(engine::Image&)>;

  // Over `app`: its on_draw and its renderer's read_pixels.
  explicit FrameCapture(engine::App& app);
  // Over any frame hook and pixel source (tests).
  FrameCapture(Hook& hook, ReadPixels read);
  ~FrameCapture();
  FrameCapture(const FrameCapture&) = delete;
  FrameCapture& operator=(const FrameCapture&) = delete;

  // A later request before the frame replaces the earlier (its callback
  // hears of a failure).
  void capture(std::string path, Saved on_saved);
  void capture_centred(std::string path, int cx, int cy, int cw, int ch, Saved on_saved);
  bool pending() const { return _pending; }
  // Frames drawn since the capture was hooked.
  int frames_seen() const { return _frames; }

 private:
  void _on_frame(int width, int height);

  Hook& _hook;
  Hook _previous;
  ReadPixels _read;
  bool _pending = false;
  bool _centred = false;
  int _cx = 0, _cy = 0, _cw = 0, _ch = 0;
  std::string _path;
  Saved _saved;
  int _frames = 0;
};

}  // namespace client::debug
