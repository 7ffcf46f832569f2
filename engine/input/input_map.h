#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/input_event.h"

namespace engine {

// One input that can trigger an action.
struct InputBinding {
  enum class Kind : uint8_t { Key, MouseButton, JoyButton, JoyAxis };
  Kind kind = Kind::Key;
  int code = 0;          // keycode, mouse button, joypad button or axis
  int axis_sign = 1;     // JoyAxis: which half of the axis
  KeyMods mods;          // Key: modifiers that must be held
  bool physical = false; // Key: match the scancode instead of the layout key

  static InputBinding key(int keycode, KeyMods mods = {}) { return {Kind::Key, keycode, 1, mods, false}; }
  static InputBinding physical_key(int scancode, KeyMods mods = {}) { return {Kind::Key, scancode, 1, mods, true}; }
  static InputBinding mouse(int button) { return {Kind::MouseButton, button, 1, {}, false}; }
  static InputBinding joy_button(int button) { return {Kind::JoyButton, button, 1, {}, false}; }
  static InputBinding joy_axis(int axis, int sign) { return {Kind::JoyAxis, axis, sign < 0 ? -1 : 1, {}, false}; }

  // Strength in 0..1 when `e` is this input (0 when it is not, or released).
  // Modifiers match exactly: Shift+Tab does not trigger a plain Tab binding.
  bool matches(const InputEvent& e) const;
  bool operator==(const InputBinding&) const = default;
};

// Named actions, their bindings and their live state. Bindings are edited
// by the settings (rebinding replaces every event of an action).
class InputMap {
 public:
  static constexpr float DEFAULT_DEADZONE = 0.5f;
  static constexpr float AXIS_DEADZONE = 0.2f;

  void add_action(std::string_view name, float deadzone = DEFAULT_DEADZONE);
  bool has_action(std::string_view name) const;
  void erase_action(std::string_view name);
  std::vector<std::string> actions() const;  // in order of creation

  void action_add_event(std::string_view name, const InputBinding& b);
  void action_erase_event(std::string_view name, const InputBinding& b);
  void action_erase_events(std::string_view name);
  const std::vector<InputBinding>& action_get_events(std::string_view name) const;
  float action_get_deadzone(std::string_view name) const;

  // Does the event trigger the action (any strength above the dead zone,
  // pressed or released)?
  bool event_is_action(const InputEvent& e, std::string_view name) const;
  // The actions an event triggers.
  std::vector<std::string> actions_for_event(const InputEvent& e) const;

  // State. `feed` takes every device event once; `begin_frame` marks the
  // start of a frame for the just-pressed queries.
  void feed(const InputEvent& e);
  void begin_frame();
  uint64_t frame() const { return _frame; }

  bool is_action_pressed(std::string_view name) const;
  bool is_action_just_pressed(std::string_view name) const;
  bool is_action_just_released(std::string_view name) const;
  float get_action_strength(std::string_view name) const;
  // (pos_x - neg_x, pos_y - neg_y), length clamped to 1.
  void get_vector(std::string_view neg_x, std::string_view pos_x, std::string_view neg_y, std::string_view pos_y,
                  float& out_x, float& out_y) const;

  // Programmatic press (touch joystick, tests); released by the same source.
  void action_press(std::string_view name, float strength = 1.0f, std::string_view source = "code");
  void action_release(std::string_view name, std::string_view source = "code");
  // Focus loss: everything held is released.
  void release_all();

  // Registers the interface actions (ui_accept, ui_cancel, ui_up, ...).
  void add_ui_defaults();

 private:
  struct Action {
    std::string name;
    float deadzone = DEFAULT_DEADZONE;
    std::vector<InputBinding> events;
    // Held sources ("k:65", "m:1", "code") with their strengths.
    std::vector<std::pair<std::string, float>> held;
    uint64_t pressed_frame = 0, released_frame = 0;
    bool was_pressed = false;
  };
  Action* _find(std::string_view name);
  const Action* _find(std::string_view name) const;
  void _set_source(Action& a, const std::string& source, float strength);
  static float _strength_of(const InputBinding& b, const InputEvent& e);

  std::vector<Action> _actions;
  std::unordered_map<std::string, size_t> _index;
  uint64_t _frame = 1;
};

// The program's input map.
InputMap& input_map();

// Readable name of a key ("A", "Escape", "Shift+Tab") and of a binding.
std::string key_name(int keycode);
std::string binding_name(const InputBinding& b);

}  // namespace engine
