#pragma once
// The unattended runs of the effect scenes: a fixed list of steps (waits of
// game seconds or frames, calls, images of the drawn frame, printed lines)
// played one after the other on the engine's waits, owned by the scene node
// so that nothing runs once it is freed. The folder is made first; a folder
// or file that cannot be written ends the run at once with 1, the path and
// the reason on the error channel; a run that wrote everything ends with 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class App;
class Node;
}  // namespace engine

namespace client::debug {
class FrameCapture;
}

namespace client::dev {

class ShotScript {
 public:
  using Finish = std::function<void(int code)>;
  // Images go to `dir`; error lines begin with `who` ("[WeatherPreview]").
  ShotScript(engine::Node* owner, std::string dir, std::string who);
  ~ShotScript();
  ShotScript(const ShotScript&) = delete;
  ShotScript& operator=(const ShotScript&) = delete;

  ShotScript& wait(double seconds);  // negative waits none
  ShotScript& frames(int n = 1);
  ShotScript& call(std::function<void()> fn);
  // The next drawn frame, whole, saved as dir/name.
  ShotScript& image(std::string name);
  // A cw × ch region of it centred on (cx, cy), held inside the frame.
  ShotScript& region(std::string name, int cx, int cy, int cw, int ch);
  ShotScript& print(std::string line);
  // A file written beside the images (a JSON report); `text` is asked for
  // when the step is reached.
  ShotScript& file(std::string name, std::function<std::string()> text);

  // Plays the steps over `app` (App::current() when null) and ends with
  // `finish` (the app's quit by default).
  void start(engine::App* app = nullptr, Finish finish = nullptr);
  bool running() const { return _running; }
  const std::vector<std::string>& written() const { return _written; }
  const std::string& dir() const { return _dir; }
  size_t steps() const { return _steps.size(); }

 private:
  struct Step {
    enum Kind { Wait, Frames, Call, Image, Print, File } kind;
    double seconds = 0;
    int n = 0;
    std::function<void()> fn;
    std::string name;
    int cx = 0, cy = 0, cw = 0, ch = 0;
    std::function<std::string()> text;
  };
  void _next();
  void _end(int code);

  engine::Node* _owner;
  std::string _dir, _who;
  std::vector<Step> _steps;
  size_t _at = 0;
  bool _running = false;
  engine::App* _app = nullptr;
  Finish _finish;
  std::unique_ptr<debug::FrameCapture> _capture;
  std::vector<std::string> _written;
};

// Progress and completion lines go to standard output, where scripts read
// them.
void print_line(const std::string& line);

}  // namespace client::dev
