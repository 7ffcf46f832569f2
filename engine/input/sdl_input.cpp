/*
 * Converts one SDL event at a time into zero or more engine events appended to the caller's list.
 * State carries over between calls: motion events record the pointer position that wheel events
 * reuse, button events maintain the mask that motion events report, and the window size scales
 * touches. Events must therefore pass through the same translator in the order they arrived.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL.h>

namespace engine {

int mouse_button_from_sdl(int b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    // SDL_BUTTON_X1 is 4 and becomes 11; SDL_BUTTON_X2 is 5 and becomes 12.
    default: return 7 + b;  // extra buttons past the wheel numbers
  }
}

namespace {
// Each KMOD mask covers the left and the right key, so either side sets the flag.
KeyMods mods_from_sdl(Uint16 m) {
  KeyMods k;
  k.shift = (m & KMOD_SHIFT) != 0;
  k.ctrl = (m & KMOD_CTRL) != 0;
  k.alt = (m & KMOD_ALT) != 0;
  k.meta = (m & KMOD_GUI) != 0;
  return k;
}
}  // namespace

size_t SdlInputTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  const size_t before = out.size();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      InputEvent k = InputEvent::key(e.key.keysym.sym, e.type == SDL_KEYDOWN, mods_from_sdl(e.key.keysym.mod),
                                     e.key.keysym.scancode);
      k.echo = e.key.repeat != 0;
      // The phone's back key yields a back event but no key event. Escape standing in for it
      // yields both: the back event first, then its ordinary key event.
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
          (_esc_as_back && e.key.keysym.sym == SDLK_ESCAPE)) {
        // A held key repeats SDL_KEYDOWN; only the first press asks to go back.
        if (k.pressed && !k.echo) out.push_back(InputEvent::back());
        if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) break;
      }
      out.push_back(k);
      break;
    }
    case SDL_TEXTINPUT: out.push_back(InputEvent::text_input(e.text.text)); break;
    case SDL_MOUSEMOTION: {
      InputEvent m = InputEvent::mouse_motion(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                              static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      m.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
      m.button_mask = _button_mask;
      _mouse_x = m.x;
      _mouse_y = m.y;
      out.push_back(m);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = mouse_button_from_sdl(e.button.button);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Button b owns bit b - 1, so button 11 uses bit 10. The mask changes before the event is
      // built: a press includes its own button, a release no longer does.
      if (down)
        _button_mask |= 1 << (b - 1);
      else
        _button_mask &= ~(1 << (b - 1));
      InputEvent m = InputEvent::mouse_button(b, down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      m.double_click = down && e.button.clicks >= 2;
      m.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
      m.button_mask = _button_mask;
      out.push_back(m);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // The whole amount travels in `factor`: three notches up give one press and one release with
      // factor 3, not three pairs.
      auto step = [&](int button, float amount) {
        for (bool down : {true, false}) {
          InputEvent w = InputEvent::mouse_button(button, down, _mouse_x, _mouse_y);
          w.factor = amount;
          w.from_touch = e.wheel.which == SDL_TOUCH_MOUSEID;
          out.push_back(w);
        }
      };
      // A flipped wheel reports opposite signs. Negating restores them, so a flipped y of -2
      // becomes a wheel-up step of 2.
      int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      int dx = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.x : e.wheel.x;
      if (dy > 0) step(MOUSE_WHEEL_UP, static_cast<float>(dy));
      if (dy < 0) step(MOUSE_WHEEL_DOWN, static_cast<float>(-dy));
      if (dx > 0) step(MOUSE_WHEEL_RIGHT, static_cast<float>(dx));
      if (dx < 0) step(MOUSE_WHEEL_LEFT, static_cast<float>(-dx));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      // With a window width of 1280, a normalised x of 0.5 lands on pixel 640.
      out.push_back(InputEvent::touch(static_cast<int>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN,
                                      e.tfinger.x * static_cast<float>(_w), e.tfinger.y * static_cast<float>(_h)));
      break;
    case SDL_FINGERMOTION:
      out.push_back(InputEvent::touch_drag(static_cast<int>(e.tfinger.fingerId), e.tfinger.x * static_cast<float>(_w),
                                           e.tfinger.y * static_cast<float>(_h), e.tfinger.dx * static_cast<float>(_w),
                                           e.tfinger.dy * static_cast<float>(_h)));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      out.push_back(InputEvent::joy_button_event(static_cast<int>(e.cbutton.which), e.cbutton.button,
                                                 e.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Full positive deflection, 32767, becomes exactly 1.0.
      out.push_back(InputEvent::joy_axis_event(static_cast<int>(e.caxis.which), e.caxis.axis,
                                               static_cast<float>(e.caxis.value) / 32767.0f));
      break;
    default: break;
  }
  return out.size() - before;
}

}  // namespace engine
