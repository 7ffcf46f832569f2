#pragma once
#include "engine/ui/button_group.h"
#include "engine/ui/control.h"

namespace engine {

// What a button looks like now; picks its style box and colours.
enum class ButtonDrawMode : uint8_t { Normal, Hover, Pressed, HoverPressed, Disabled };

// When a click acts.
enum class ButtonActionMode : uint8_t { Press, Release };

// The behaviour every button shares: press by the left button (a touch
// arrives as one), hover, disabled, toggle mode, exclusive groups, ui_accept
// on the focused button. By default a click acts on release, and only when
// released over the button.
//
// Order of signals for a click: button_down, [toggled], pressed, button_up.
class BaseButton : public Control {
 public:
  explicit BaseButton(std::string name = {});
  ~BaseButton() override;
  std::string_view get_class() const override { return "BaseButton"; }

  void set_disabled(bool on);
  bool is_disabled() const { return _disabled; }
  void set_toggle_mode(bool on);
  bool is_toggle_mode() const { return _toggle_mode; }
  // Toggle state. set_pressed emits toggled when it changes (and releases
  // the other members of a group, which emit theirs); set_pressed_no_signal
  // does the same silently.
  void set_pressed(bool on);
  void set_pressed_no_signal(bool on);
  bool is_pressed() const { return _toggle_mode ? _toggled_on : _pressing && _pressing_inside; }
  void set_action_mode(ButtonActionMode m) { _action_mode = m; }
  ButtonActionMode get_action_mode() const { return _action_mode; }
  // Which mouse buttons act (bits of 1 << (button - 1)); left only by default.
  void set_button_mask(int mask) { _button_mask = mask; }
  int get_button_mask() const { return _button_mask; }
  // Null leaves the group.
  void set_button_group(ButtonGroupPtr group);
  const ButtonGroupPtr& get_button_group() const { return _group; }

  bool is_hovered() const { return _hovering; }
  ButtonDrawMode get_draw_mode() const;

  // Acts as a click would (ui_accept, tests, shortcuts).
  void press();

  Signal<> pressed;
  Signal<bool> toggled;
  Signal<> button_down;
  Signal<> button_up;

  void _gui_input(InputEvent& event) override;
  void _gui_pointer_cancelled() override;
  bool _gui_activate() override;

 protected:
  // Hooks for subclasses, run before the signals of the same name.
  virtual void _pressed() {}
  virtual void _toggled(bool on) {}
  void _exit_tree() override;

 private:
  void _act();
  void _release_group_others(bool signal);

  bool _disabled = false;
  bool _toggle_mode = false;
  bool _toggled_on = false;
  bool _pressing = false;         // a press of ours is held
  bool _pressing_inside = false;  // ...and the pointer is over us
  bool _hovering = false;
  int _button_mask = 1;
  ButtonActionMode _action_mode = ButtonActionMode::Release;
  ButtonGroupPtr _group;
};

}  // namespace engine
