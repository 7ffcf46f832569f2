#pragma once
#include "client/util/window_settings.h"

namespace client {

// Stand-in window: keeps what it was told (tests, headless runs).
class RecordedWindowSettings final : public WindowSettings {
 public:
  bool is_fullscreen() const override { return fullscreen; }
  void set_fullscreen(bool on) override {
    fullscreen = on;
    ++mode_changes;
  }
  void set_vsync(bool on) override {
    vsync = on;
    ++vsync_sets;
  }
  void set_max_fps(int fps) override { max_fps = fps; }

  bool fullscreen = false;
  bool vsync = false;
  int max_fps = -1;  // -1: never set
  int mode_changes = 0;
  int vsync_sets = 0;
};

}  // namespace client
