#pragma once
#include "client/util/window_settings.h"
#include "engine/core/node.h"

namespace engine {
class App;
}

namespace client {

// The settings store's window through the app: fullscreen (desktop mode,
// not a video-mode switch), swap interval and the frame limiter. A headless
// app has no window; only the frame cap applies then.
class AppWindowSettings final : public engine::Node, public WindowSettings {
 public:
  explicit AppWindowSettings(engine::App& app) : engine::Node("AppWindowSettings"), _app(app) {}
  bool is_fullscreen() const override;
  void set_fullscreen(bool on) override;
  void set_vsync(bool on) override;
  void set_max_fps(int fps) override;

 private:
  engine::App& _app;
};

}  // namespace client
