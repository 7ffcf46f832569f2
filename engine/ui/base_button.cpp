#include "engine/ui/base_button.h"

namespace engine {

BaseButton::BaseButton(std::string name) : Control(std::move(name)) {
  set_focus_mode(FocusMode::All);
  mouse_entered.connect(this, [this] {
    _hovering = true;
    queue_redraw();
  });
  mouse_exited.connect(this, [this] {
    _hovering = false;
    queue_redraw();
  });
  focus_entered.connect(this, [this] { queue_redraw(); });
  focus_exited.connect(this, [this] { queue_redraw(); });
}

BaseButton::~BaseButton() {
  if (_group) _group->_remove(this);
}

void BaseButton::_exit_tree() {
  _hovering = false;
  _pressing = false;
  Control::_exit_tree();
}

void BaseButton::set_disabled(bool on) {
  if (on == _disabled) return;
  _disabled = on;
  if (on) _pressing = false;
  queue_redraw();
}

void BaseButton::set_toggle_mode(bool on) {
  if (on == _toggle_mode) return;
  _toggle_mode = on;
  if (!on) _toggled_on = false;
  queue_redraw();
}

void BaseButton::set_pressed_no_signal(bool on) {
  if (!_toggle_mode || on == _toggled_on) return;
  _toggled_on = on;
  if (on) _release_group_others(false);
  queue_redraw();
}

void BaseButton::set_pressed(bool on) {
  if (!_toggle_mode || on == _toggled_on) return;
  Ref<BaseButton> self(this);
  _toggled_on = on;
  queue_redraw();
  if (on) _release_group_others(true);
  if (!self) return;
  _toggled(on);
  toggled.emit(on);
}

void BaseButton::_release_group_others(bool signal) {
  if (!_group) return;
  for (BaseButton* other : _group->get_buttons()) {
    if (other == this || !other->_toggled_on) continue;
    if (signal) {
      other->set_pressed(false);
    } else {
      other->_toggled_on = false;
      other->queue_redraw();
    }
  }
}

void BaseButton::set_button_group(ButtonGroupPtr group) {
  if (_group) _group->_remove(this);
  _group = std::move(group);
  if (_group) _group->_add(this);
}

ButtonDrawMode BaseButton::get_draw_mode() const {
  if (_disabled) return ButtonDrawMode::Disabled;
  bool down = (_pressing && _pressing_inside) || (_toggle_mode && _toggled_on);
  if (_pressing && !_pressing_inside && _toggle_mode && _toggled_on) down = true;
  if (down) return _hovering ? ButtonDrawMode::HoverPressed : ButtonDrawMode::Pressed;
  return _hovering ? ButtonDrawMode::Hover : ButtonDrawMode::Normal;
}

void BaseButton::press() {
  if (_disabled) return;
  _act();
}

void BaseButton::_act() {
  Ref<BaseButton> self(this);
  if (_toggle_mode) {
    // A pressed member of a group stays pressed unless the group lets go.
    bool keep = _group && _toggled_on && !_group->is_allow_unpress();
    if (!keep) {
      set_pressed(!_toggled_on);
      if (!self) return;
    }
  }
  _pressed();
  if (!self) return;
  pressed.emit();
  if (!self) return;
  if (_group) _group->pressed.emit(this);
}

void BaseButton::_gui_input(InputEvent& e) {
  const bool is_button = e.type == InputType::MouseButton && e.button >= 1 && e.button <= 30 &&
                         (_button_mask & (1 << (e.button - 1)));
  const bool is_touch = e.type == InputType::Touch && e.finger == 0;
  if (is_button || is_touch) {
    accept_event();
    if (_disabled) return;
    Ref<BaseButton> self(this);
    if (e.pressed) {
      if (_pressing) return;
      _pressing = true;
      _pressing_inside = true;
      queue_redraw();
      button_down.emit();
      if (self && _action_mode == ButtonActionMode::Press) _act();
      return;
    }
    if (!_pressing) return;
    _pressing = false;
    const bool inside = has_point({e.local_x, e.local_y});
    queue_redraw();
    if (_action_mode == ButtonActionMode::Release && inside) _act();
    if (self) button_up.emit();
    return;
  }
  if ((e.type == InputType::MouseMotion || e.type == InputType::TouchDrag) && _pressing) {
    bool inside = has_point({e.local_x, e.local_y});
    if (inside != _pressing_inside) {
      _pressing_inside = inside;
      queue_redraw();
    }
  }
}

void BaseButton::_gui_pointer_cancelled() {
  if (!_pressing) return;
  _pressing = false;
  queue_redraw();
  button_up.emit();
}

bool BaseButton::_gui_activate() {
  if (_disabled) return false;
  Ref<BaseButton> self(this);
  button_down.emit();
  if (!self) return true;
  _act();
  if (self) button_up.emit();
  return true;
}

}  // namespace engine
