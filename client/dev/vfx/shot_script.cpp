/*
 * Queues steps through the chainable builder methods and plays them in order from one cursor, _at.
 * start() prepares the folder, the app and the capture object, then hands over to _next(), which
 * runs immediate steps in a loop and returns at a wait or an image, whose callback calls _next()
 * again. Both outcomes go through _end(), which clears _running before it reports the code. Steps
 * have to be queued before start(), since a script with nothing left to play ends with 0.
 */
#include "client/dev/vfx/shot_script.h"

#include <cstdio>

#include "client/debug/dev_paths.h"
#include "client/debug/frame_capture.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/wait.h"
#include "engine/io/user_dir.h"

namespace client::dev {

void print_line(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Flushed per line, so a script reading a pipe sees it at once even when stdout is
  // block-buffered.
  std::fflush(stdout);
}

ShotScript::ShotScript(engine::Node* owner, std::string dir, std::string who)
    : _owner(owner), _dir(std::move(dir)), _who(std::move(who)) {}

ShotScript::~ShotScript() = default;

ShotScript& ShotScript::wait(double seconds) {
  _steps.push_back({.kind = Step::Wait, .seconds = seconds});
  return *this;
}
ShotScript& ShotScript::frames(int n) {
  // Counts below 1 become 1: frames(0) yields for one frame, unlike wait(0), which does not yield.
  _steps.push_back({.kind = Step::Frames, .n = std::max(1, n)});
  return *this;
}
ShotScript& ShotScript::call(std::function<void()> fn) {
  _steps.push_back({.kind = Step::Call, .fn = std::move(fn)});
  return *this;
}
// A size of 0 × 0 is how the Image step in _next() knows to save the whole frame.
ShotScript& ShotScript::image(std::string name) { return region(std::move(name), 0, 0, 0, 0); }
ShotScript& ShotScript::region(std::string name, int cx, int cy, int cw, int ch) {
  _steps.push_back({.kind = Step::Image, .name = std::move(name), .cx = cx, .cy = cy, .cw = cw, .ch = ch});
  return *this;
}
ShotScript& ShotScript::print(std::string line) {
  _steps.push_back({.kind = Step::Print, .name = std::move(line)});
  return *this;
}
ShotScript& ShotScript::file(std::string name, std::function<std::string()> text) {
  _steps.push_back({.kind = Step::File, .name = std::move(name), .text = std::move(text)});
  return *this;
}

void ShotScript::start(engine::App* app, Finish finish) {
  _app = app ? app : engine::App::current();
  _finish = finish ? std::move(finish) : Finish([this](int code) {
    if (_app) _app->request_quit(code);
  });
  _running = true;
  _at = 0;
  if (!debug::make_output_dir(_dir, _who)) return _end(1);
  if (!_app) {
    engine::log_error(_who + " sem janela para capturar " + _dir);
    return _end(1);
  }
  _capture = std::make_unique<debug::FrameCapture>(*_app);
  _next();
}

void ShotScript::_end(int code) {
  _running = false;
  if (_finish) _finish(code);
}

void ShotScript::_next() {
  while (_running && _at < _steps.size()) {
    // The cursor moves on before the step runs, so the callback of a wait or an image resumes at
    // the following step.
    const Step& s = _steps[_at++];
    switch (s.kind) {
      case Step::Wait:
        if (s.seconds <= 0) break;
        engine::wait_seconds(_owner, s.seconds, [this] { _next(); });
        return;
      case Step::Frames:
        engine::wait_frames(_owner, s.n, [this] { _next(); });
        return;
      case Step::Call:
        if (s.fn) s.fn();
        break;
      case Step::Print:
        print_line(s.name);
        break;
      case Step::File: {
        const std::string path = _dir + "/" + s.name;
        // The text is built now, from what earlier steps gathered; without a text function the
        // file is written empty.
        auto r = engine::files::write_atomic(path, s.text ? s.text() : std::string());
        if (!r.ok) {
          engine::log_error(_who + " " + path + ": " + r.error);
          return _end(1);
        }
        _written.push_back(path);
        break;
      }
      case Step::Image: {
        const std::string path = _dir + "/" + s.name;
        auto saved = [this](bool ok, const std::string& where) {
          if (!ok) {
            engine::log_error(_who + " " + where + ": imagem não gravada");
            return _end(1);
          }
          _written.push_back(where);
          _next();
        };
        // Both sides must be positive; a region with only one falls back to the whole frame.
        if (s.cw > 0 && s.ch > 0) _capture->capture_centred(path, s.cx, s.cy, s.cw, s.ch, saved);
        else _capture->capture(path, saved);
        return;
      }
    }
  }
  if (_running) _end(0);
}

}  // namespace client::dev
