/*
 * Saves a requested frame by wrapping a frame hook. A capture call only records the request; the
 * next run of the hook reads the pixels, crops, writes the PNG and reports. The hook holds this
 * object's address, and the destructor puts the earlier hook back over whatever is there, so
 * captures on one hook must be destroyed in reverse order of creation.
 */
#include "client/debug/frame_capture.h"

#include <algorithm>

#include "client/debug/dev_paths.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/render/renderer.h"

namespace client::debug {

CaptureRect centred_rect(int frame_w, int frame_h, int cx, int cy, int cw, int ch) {
  if (frame_w <= 0 || frame_h <= 0) return {};
  if (cw <= 0 || ch <= 0) return {0, 0, frame_w, frame_h};
  cw = std::min(cw, frame_w);
  ch = std::min(ch, frame_h);
  // The size was cut first, so the upper bound cannot be negative. In a frame 100 wide, cx 10 and
  // cw 40 give -10, which becomes 0 with the width still 40.
  const int x = std::clamp(cx - cw / 2, 0, frame_w - cw);
  const int y = std::clamp(cy - ch / 2, 0, frame_h - ch);
  return {x, y, cw, ch};
}

FrameCapture::FrameCapture(engine::App& app)
    : FrameCapture(app.on_draw, [&app](engine::Image& out) {
        engine::Renderer* r = app.renderer();
        return r && r->read_pixels(out);
      }) {}

FrameCapture::FrameCapture(Hook& hook, ReadPixels read) : _hook(hook), _previous(hook), _read(std::move(read)) {
  _hook = [this](int w, int h) { _on_frame(w, h); };
}

FrameCapture::~FrameCapture() { _hook = std::move(_previous); }

void FrameCapture::capture(std::string path, Saved on_saved) { capture_centred(std::move(path), 0, 0, 0, 0, std::move(on_saved)); }

void FrameCapture::capture_centred(std::string path, int cx, int cy, int cw, int ch, Saved on_saved) {
  if (_pending && _saved) {
    // The dropped callback runs before the new request is stored, while _path still names the old
    // file.
    Saved dropped = std::move(_saved);
    dropped(false, _path);
  }
  _pending = true;
  _centred = cw > 0 && ch > 0;
  _cx = cx, _cy = cy, _cw = cw, _ch = ch;
  _path = std::move(path);
  _saved = std::move(on_saved);
}

void FrameCapture::_on_frame(int width, int height) {
  if (_previous) _previous(width, height);
  ++_frames;
  if (!_pending) return;
  // The request is cleared and moved out before the work, so one made by the callback is not
  // erased here.
  _pending = false;
  const std::string path = std::move(_path);
  Saved saved = std::move(_saved);
  engine::Image frame;
  std::string why = "leitura do quadro falhou";
  bool ok = _read && _read(frame) && !frame.empty();
  if (ok) {
    const CaptureRect r = centred_rect(frame.width(), frame.height(), _cx, _cy, _centred ? _cw : 0, _centred ? _ch : 0);
    if (r.w != frame.width() || r.h != frame.height()) frame = frame.sub_image(r.x, r.y, r.w, r.h);
    ok = save_png_file(frame, path, &why);
  }
  if (!ok) engine::log_error("[FrameCapture] " + path + ": " + why);
  // Last: the callback may ask for the next capture or end the program.
  if (saved) saved(ok, path);
}

}  // namespace client::debug
