/*
 * Opens and closes a top-level control and keeps its open state in step with the Gui's exclusive
 * popup. popup() sizes, places and shows it, then registers it with the Gui. Closing by
 * hide_popup() or by plain hiding ends in _finish_hide(), which unregisters it and emits
 * popup_hide, while leaving the tree unregisters it without that signal.
 */
#include "engine/ui/popup.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/ui/gui.h"

namespace engine {

Popup::Popup(std::string name) : Control(std::move(name)) {
  set_visible(false);
  visibility_changed.connect(this, [this] {
    // Hidden by someone else: the popup is closed all the same.
    if (!is_visible() && _open) _finish_hide();
  });
}

Popup::~Popup() = default;

void Popup::popup(Rect2 rect) {
  Ref<Popup> self(this);
  about_to_popup.emit();
  // A listener of about_to_popup may have destroyed this popup, so no member is touched before the
  // check.
  if (!self) return;
  _about_to_popup();
  set_as_top_level(true);
  set_z_index(POPUP_Z);
  set_z_as_relative(false);
  Vector2 size = rect.size;
  const Vector2 min = get_combined_minimum_size();
  size = Vector2(std::max(size.x, min.x), std::max(size.y, min.y));
  Rect2 view(0, 0, 1280, 720);
  if (SceneTree* t = get_tree()) view = Gui::of(*t).viewport_rect();
  Vector2 pos = rect.position;
  // The inner max keeps the clamp's upper bound from falling below its lower one when the popup is
  // wider than the view. In a view 1280 wide, a popup 300 wide asked for at 1100 moves to 980.
  pos.x = std::clamp(pos.x, view.position.x, std::max(view.position.x, view.end().x - size.x));
  pos.y = std::clamp(pos.y, view.position.y, std::max(view.position.y, view.end().y - size.y));
  set_position(pos);
  set_size(size);
  const bool was_open = _open;
  _open = true;
  show();
  queue_redraw();
  // Calling popup() on an open popup moves and resizes it without registering it a second time.
  if (!was_open)
    if (SceneTree* t = get_tree()) {
      Gui::of(*t).push_exclusive(this, [r = Ref<Popup>(this)] {
        if (Popup* p = r.get(); p && p->_close_on_outside) p->hide_popup();
      }, true);
    }
}

void Popup::popup_centered(Vector2 size) {
  // Growing to the minimum before centring matters, since popup() would otherwise enlarge the box
  // to the right and down.
  const Vector2 min = get_combined_minimum_size();
  size = Vector2(std::max(size.x, min.x), std::max(size.y, min.y));
  Rect2 view(0, 0, 1280, 720);
  if (SceneTree* t = get_tree()) view = Gui::of(*t).viewport_rect();
  popup(Rect2((view.position + (view.size - size) * 0.5f).floor(), size));
}

void Popup::hide_popup() {
  if (!_open) return;
  hide();  // visibility_changed finishes
  // Covers a popup that was already invisible, where hiding changes nothing that would run the
  // handler.
  if (_open) _finish_hide();
}

void Popup::_finish_hide() {
  _open = false;
  if (SceneTree* t = get_tree())
    if (Gui* g = Gui::find(t)) g->pop_exclusive(this);
  popup_hide.emit();
}

void Popup::_exit_tree() {
  if (_open) {
    // Cleared before set_visible(false), so the visibility handler does not run _finish_hide() and
    // emit popup_hide during removal.
    _open = false;
    if (SceneTree* t = get_tree())
      if (Gui* g = Gui::find(t)) g->pop_exclusive(this);
    set_visible(false);
  }
  Control::_exit_tree();
}

void Popup::_gui_input(InputEvent& e) {
  if (!_open || !_close_on_cancel) return;
  const bool back = e.type == InputType::Back && e.pressed;
  const bool cancel = e.type == InputType::Key && e.pressed && !e.echo && input_map().event_is_action(e, "ui_cancel");
  if (back || cancel) {
    accept_event();
    _cancel_requested();
  }
}

}  // namespace engine
