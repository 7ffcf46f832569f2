/*
 * Keeps the open modals on a shared stack and turns back requests, ui_cancel and taps on the scrim
 * into dismissals of the top one. Entering the tree pushes a modal; close(), leaving the tree or
 * destruction takes it off. Input handlers call request_dismiss(), which emits its signal and then
 * normally calls close().
 */
#include "engine/ui/modal_layer.h"

#include <algorithm>

#include "engine/input/input_map.h"

namespace engine {

namespace {
// Built on first use, so it does not depend on the initialisation order of other statics.
std::vector<Ref<ModalLayer>>& stack() {
  static std::vector<Ref<ModalLayer>> s;
  return s;
}
void prune() {
  std::erase_if(stack(), [](const Ref<ModalLayer>& r) { return !r; });
}
}  // namespace

ModalLayer::ModalLayer(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::Stop);
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  set_process_input(true);
  set_process_unhandled_key_input(true);
}

ModalLayer::~ModalLayer() {
  std::erase_if(stack(), [this](const Ref<ModalLayer>& r) { return !r || r.get() == this; });
}

void ModalLayer::set_scrim_color(Color c) {
  _scrim = c;
  _has_color = true;
  queue_redraw();
}

Color ModalLayer::get_scrim_color() const {
  if (_has_color) return _scrim;
  return has_theme_color("scrim_color") ? get_theme_color("scrim_color") : _scrim;
}

bool ModalLayer::any_open() {
  prune();
  return !stack().empty();
}

ModalLayer* ModalLayer::top() {
  prune();
  return stack().empty() ? nullptr : stack().back().get();
}

size_t ModalLayer::open_count() {
  prune();
  return stack().size();
}

void ModalLayer::_enter_tree() {
  Control::_enter_tree();
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  if (!_closing) {
    // Erasing before appending keeps a modal from being listed twice and puts one that re-enters
    // the tree on top.
    std::erase_if(stack(), [this](const Ref<ModalLayer>& r) { return !r || r.get() == this; });
    stack().emplace_back(this);
  }
}

void ModalLayer::_exit_tree() {
  // Freed by its parent without close(): off the stack, no closed signal.
  std::erase_if(stack(), [this](const Ref<ModalLayer>& r) { return !r || r.get() == this; });
  _press_down = false;
  Control::_exit_tree();
}

void ModalLayer::request_dismiss() {
  if (_irreversible || _closing) return;
  // A handler may destroy this modal during the emit, so `self` is tested before any member is
  // read again.
  Ref<ModalLayer> self(this);
  dismiss_requested.emit();
  if (self && _close_on_dismiss) close();
}

void ModalLayer::close() {
  if (_closing) return;
  // Set before the signal, so a handler that calls close() again returns at once. The stack is
  // updated first too, so handlers already see the modal beneath as top().
  _closing = true;
  std::erase_if(stack(), [this](const Ref<ModalLayer>& r) { return !r || r.get() == this; });
  Ref<ModalLayer> self(this);
  closed.emit();
  if (self && _free_on_close && is_inside_tree()) queue_free();
}

bool ModalLayer::_can_act() const { return is_top() && !_closing && is_visible_in_tree(); }

void ModalLayer::_gui_input(InputEvent& e) {
  const bool primary = (e.type == InputType::MouseButton && e.button == MOUSE_LEFT) ||
                       (e.type == InputType::Touch && e.finger == 0);
  if (!primary) {
    if (e.is_pointer()) accept_event();
    return;
  }
  accept_event();
  const Vector2 p(e.x, e.y);
  if (e.pressed) {
    _press_down = true;
    _press_pos = p;
    return;
  }
  // A press at (100, 100) released at (103, 104) moved 5 pixels and is a tap; one released at
  // (108, 106) moved 10 and is not.
  const bool tap = _press_down && (p - _press_pos).length() <= TAP_MOVE_CANCEL;
  _press_down = false;
  if (tap) request_dismiss();
}

void ModalLayer::_input(InputEvent& e) {
  if (e.type != InputType::Back || !e.pressed || !_can_act()) return;
  e.accept();
  request_dismiss();
}

void ModalLayer::_unhandled_key_input(InputEvent& e) {
  // Echoes are skipped so that holding the key down does not dismiss one stacked modal after
  // another.
  if (e.type != InputType::Key || !e.pressed || e.echo || !_can_act()) return;
  if (!input_map().event_is_action(e, "ui_cancel")) return;
  e.accept();
  request_dismiss();
}

void ModalLayer::_draw(DrawList& list) { list.draw_rect(Rect2({}, get_size()), get_scrim_color()); }

}  // namespace engine
