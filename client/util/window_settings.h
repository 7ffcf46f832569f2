#pragma once

namespace client {

// What the settings store changes on the program's window. The app layer
// implements it (AppWindowSettings); tests hand in a recorder.
class WindowSettings {
 public:
  virtual ~WindowSettings() = default;
  virtual bool is_fullscreen() const = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual void set_vsync(bool on) = 0;
  // 0 = no cap.
  virtual void set_max_fps(int fps) = 0;
};

}  // namespace client
