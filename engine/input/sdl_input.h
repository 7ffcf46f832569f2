#pragma once
#include <vector>

#include "engine/core/input_event.h"

union SDL_Event;

namespace engine {

// Turns SDL events into engine events. Keeps the little state SDL leaves to
// the caller: the held mouse buttons and the window size for touches.
class SdlInputTranslator {
 public:
  // Window size in pixels (touch coordinates arrive normalised).
  void set_window_size(int w, int h) {
    _w = w;
    _h = h;
  }
  // Desktop stand-in for the phone's back request.
  void set_escape_as_back(bool on) { _esc_as_back = on; }

  // Appends the events `e` stands for (a wheel step is a press and a
  // release); returns how many were appended.
  size_t translate(const SDL_Event& e, std::vector<InputEvent>& out);

 private:
  int _w = 1280, _h = 720;
  bool _esc_as_back = false;
  int _button_mask = 0;
  float _mouse_x = 0, _mouse_y = 0;
};

// Maps SDL's button numbers to ours (SDL: 1 left, 2 middle, 3 right).
int mouse_button_from_sdl(int sdl_button);

}  // namespace engine
