#pragma once
#include "engine/ui/control.h"

namespace engine {

// A control shown above everything else on request and hidden again: menus,
// panels, dialogs. Hidden until popped up. While open it is the Gui's
// exclusive popup: a press outside closes it (and is eaten, so the press
// does not also act on what lies beneath), keys go to it, and a back
// request or ui_cancel closes it. It draws in the viewport's space
// (top-level), whatever its parent.
class Popup : public Control {
 public:
  static constexpr int POPUP_Z = 1000;

  explicit Popup(std::string name = {});
  ~Popup() override;
  std::string_view get_class() const override { return "Popup"; }

  // At `rect` (viewport space); an empty size takes the minimum size. The
  // popup is moved inside the viewport when it would stick out.
  void popup(Rect2 rect = {});
  void popup_at(Vector2 position) { popup(Rect2(position, {})); }
  // Centred in the viewport, at `size` or the minimum size.
  void popup_centered(Vector2 size = {});
  void hide_popup();
  bool is_open() const { return _open; }

  void set_close_on_outside_press(bool on) { _close_on_outside = on; }
  bool is_close_on_outside_press() const { return _close_on_outside; }
  // Cancel (back request, ui_cancel) closes it.
  void set_close_on_cancel(bool on) { _close_on_cancel = on; }

  Signal<> about_to_popup;
  Signal<> popup_hide;

  void _gui_input(InputEvent& event) override;

 protected:
  // Cancel was asked for (back, ui_cancel); the base closes the popup.
  virtual void _cancel_requested() { hide_popup(); }
  // Just before showing: subclasses lay themselves out.
  virtual void _about_to_popup() {}
  void _exit_tree() override;

 private:
  void _finish_hide();

  bool _open = false;
  bool _close_on_outside = true;
  bool _close_on_cancel = true;
};

}  // namespace engine
