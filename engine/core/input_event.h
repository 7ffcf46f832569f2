#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class InputType : uint8_t {
  Key,
  MouseButton,
  MouseMotion,
  Touch,      // a finger down or up
  TouchDrag,  // a finger moving
  JoyButton,
  JoyAxis,
  Text,       // typed text (accents and IME compose here, not in Key)
  Back,       // the platform's back request (Esc stands in on desktop)
};

// Mouse buttons as the UI numbers them; wheel steps arrive as presses.
enum MouseButton : int {
  MOUSE_NONE = 0,
  MOUSE_LEFT = 1,
  MOUSE_RIGHT = 2,
  MOUSE_MIDDLE = 3,
  MOUSE_WHEEL_UP = 4,
  MOUSE_WHEEL_DOWN = 5,
  MOUSE_WHEEL_LEFT = 6,
  MOUSE_WHEEL_RIGHT = 7,
};

struct KeyMods {
  bool shift = false, ctrl = false, alt = false, meta = false;
  bool operator==(const KeyMods&) const = default;
};

// One input event. A flat record rather than a class family: cheap to copy,
// queue and inject, and every stage reads the fields it knows.
struct InputEvent {
  InputType type = InputType::Key;
  bool pressed = false;
  bool echo = false;        // key repeat
  bool synthetic = false;   // injected by code, not by a device
  bool from_touch = false;  // mouse event emulated from a finger
  bool double_click = false;
  // Set by the handler that consumed the event; later stages skip it.
  bool handled = false;
  void accept() { handled = true; }

  // Key: `keycode` is the layout key (SDL keycode numbering, stable across
  // runs, so it may be stored), `physical` the position (SDL scancode).
  int keycode = 0;
  int physical = 0;
  KeyMods mods;

  // Mouse and touch, in window pixels; `local_*` is filled per control by
  // the UI while it routes the event.
  int button = MOUSE_NONE;
  float factor = 1.0f;  // wheel step size
  float x = 0, y = 0;
  float rel_x = 0, rel_y = 0;
  float local_x = 0, local_y = 0;
  int button_mask = 0;  // bit (button - 1) per held mouse button
  int finger = 0;

  // Joypad.
  int device = 0;
  int joy_button = -1;
  int axis = -1;
  float axis_value = 0;

  std::string text;

  bool is_key(int code) const { return type == InputType::Key && keycode == code; }
  bool is_key_press(int code) const { return is_key(code) && pressed && !echo; }
  bool is_mouse_press(int b) const { return type == InputType::MouseButton && pressed && button == b; }
  bool is_pointer() const {
    return type == InputType::MouseButton || type == InputType::MouseMotion || type == InputType::Touch ||
           type == InputType::TouchDrag;
  }

  static InputEvent key(int keycode, bool pressed, KeyMods mods = {}, int physical = 0) {
    InputEvent e;
    e.type = InputType::Key;
    e.keycode = keycode;
    e.physical = physical;
    e.pressed = pressed;
    e.mods = mods;
    return e;
  }
  static InputEvent mouse_button(int button, bool pressed, float x, float y) {
    InputEvent e;
    e.type = InputType::MouseButton;
    e.button = button;
    e.pressed = pressed;
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent mouse_motion(float x, float y, float rel_x = 0, float rel_y = 0) {
    InputEvent e;
    e.type = InputType::MouseMotion;
    e.x = x;
    e.y = y;
    e.rel_x = rel_x;
    e.rel_y = rel_y;
    return e;
  }
  static InputEvent touch(int finger, bool pressed, float x, float y) {
    InputEvent e;
    e.type = InputType::Touch;
    e.finger = finger;
    e.pressed = pressed;
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent touch_drag(int finger, float x, float y, float rel_x, float rel_y) {
    InputEvent e;
    e.type = InputType::TouchDrag;
    e.finger = finger;
    e.x = x;
    e.y = y;
    e.rel_x = rel_x;
    e.rel_y = rel_y;
    return e;
  }
  static InputEvent text_input(std::string t) {
    InputEvent e;
    e.type = InputType::Text;
    e.pressed = true;
    e.text = std::move(t);
    return e;
  }
  static InputEvent joy_button_event(int device, int button, bool pressed) {
    InputEvent e;
    e.type = InputType::JoyButton;
    e.device = device;
    e.joy_button = button;
    e.pressed = pressed;
    return e;
  }
  static InputEvent joy_axis_event(int device, int axis, float value) {
    InputEvent e;
    e.type = InputType::JoyAxis;
    e.device = device;
    e.axis = axis;
    e.axis_value = value;
    return e;
  }
  static InputEvent back() {
    InputEvent e;
    e.type = InputType::Back;
    e.pressed = true;
    return e;
  }
};

}  // namespace engine
