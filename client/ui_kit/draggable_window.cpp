/*
 * Implements the window's whole life: setup in _ready, fitting, dragging, resizing, minimising,
 * stacking, and animated opening and closing. Size changes run through fit_to_content, which grows
 * the window to its content and then calls fit_to_viewport; the geometry itself is computed by
 * WindowFit. Windows find each other through the GROUP node group and compare _order to decide
 * which is in front. _closing marks a window that is still drawn while fading but no longer counts
 * as open, and most rules here ask is_open() rather than is_visible(). On touch, an opened window
 * may also raise a veil shared with its siblings.
 */
#include "client/ui_kit/draggable_window.h"

#include <algorithm>
#include <cmath>

#include "client/ui_kit/window_fit.h"
#include "client/ui_kit/window_stack.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/input/input_map.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/scroll_container.h"

namespace client {

using namespace engine;

namespace {
constexpr const char* VEIL = "ModalVeil";
constexpr const char* VEIL_OWNER = "veil_owner";

// Opposite corners share a cursor: (-1,-1) and (1,1) have equal signs and get FDiagSize, the other
// two corners get BDiagSize.
CursorShape cursor_for(int dx, int dy) {
  if (dx != 0 && dy != 0) return dx == dy ? CursorShape::FDiagSize : CursorShape::BDiagSize;
  return dx != 0 ? CursorShape::HSize : CursorShape::VSize;
}

Vector2 pointer(const InputEvent& e) { return {e.x, e.y}; }
}  // namespace

DraggableWindow::DraggableWindow(std::string name) : Panel(std::move(name)) { set_process_input(true); }

Vector2 DraggableWindow::visible_size() const {
  if (SceneTree* t = get_tree())
    if (Gui* g = Gui::find(t)) return g->viewport_rect().size;
  // Used when the window is outside a tree or the tree has no Gui, so the fitting code still has a
  // size to work with.
  return {1280, 720};
}

bool DraggableWindow::_touch() const { return UIRouterLink::is_mobile(); }
bool DraggableWindow::is_tight() const { return WindowFit::is_tight(visible_size(), _touch()); }

std::vector<Control*> DraggableWindow::members(SceneTree& tree) {
  std::vector<Control*> out;
  for (Node* n : tree.get_nodes_in_group(GROUP))
    if (auto* c = dynamic_cast<Control*>(n)) out.push_back(c);
  return out;
}

std::vector<DraggableWindow*> DraggableWindow::all(SceneTree& tree) {
  std::vector<DraggableWindow*> out;
  for (Control* c : members(tree))
    if (auto* w = dynamic_cast<DraggableWindow*>(c)) out.push_back(w);
  return out;
}

bool DraggableWindow::any_modal_open(SceneTree& tree) {
  for (DraggableWindow* w : all(tree))
    if (w->is_open() && !w->_minimized && w->get_name() != WindowStack::CHAT_WINDOW) return true;
  return false;
}

void DraggableWindow::_ready() {
  // Set before the handler below is connected, so the starting state does not run it.
  set_visible(start_visible);
  // A sheet hidden by any path, not only by closing, takes its veil along.
  visibility_changed.connect(this, [this] {
    if (is_visible()) return;
    _hide_veil();
    _sheet = false;
  });
  add_to_group(GROUP);
  set_mouse_filter(MouseFilter::Stop);
  auto* blocker = add_child<Control>("WindowBlocker");
  blocker->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  blocker->set_mouse_filter(MouseFilter::Stop);
  // As the first child, the blocker lies beneath the content and catches the pointer input that
  // the content leaves.
  move_child(blocker, 0);

  if (use_kit_frame) add_theme_stylebox_override("panel", UiKit::window_box(full_height_small && _touch() ? 1.25f : 1.0f));

  // The configured path wins, then the two conventional names are tried. All may fail, so _title
  // can be null and every later use has to check it.
  Control* title = get_node_or_null<Control>(title_bar_path);
  if (!title) title = get_node_or_null<Control>("VBox/TitleRow");
  if (!title) title = get_node_or_null<Control>("VBox/TitleLabel");
  _title = title;
  Control* content = get_node_or_null<Control>("VBox");
  // Without a "VBox", the title's parent serves as the content box; with neither, _content stays
  // null.
  if (!content && title) content = title->get_parent_control();
  _content = content;

  if (title && can_drag) {
    title->set_mouse_filter(MouseFilter::Pass);
    title->gui_input.connect(this, [this](const InputEvent& e) { _title_input(e); });
  }
  auto* close = title ? title->get_node_or_null<BaseButton>("CloseButton") : nullptr;
  if (close && can_close) close->pressed.connect(this, [this] { _close(); });
  if (title && can_minimize) {
    auto btn = UiKit::button("—", "PrimaryButton");
    btn->set_name("MinimizeButton");
    btn->set_custom_minimum_size({44, 44});
    auto* b = title->add_child(std::move(btn));
    // Taking the close button's index places the minimise button directly before it.
    if (close) title->move_child(b, close->get_index());
    b->pressed.connect(this, [this] { _set_minimized(!_minimized); });
    _min_button = b;
  }
  if (can_resize && !_touch()) _make_handles();

  set_clip_contents(true);
  if (content) content->minimum_size_changed.connect(this, [this] { fit_to_content(); });
  // The deferred calls test this reference first, so a window that is gone by then is skipped.
  Ref<DraggableWindow> self(this);
  call_deferred([self] {
    if (self) self->fit_to_content();
  });
  if (SceneTree* t = get_tree()) Gui::of(*t).viewport_size_changed.connect(this, [this] { fit_to_viewport(); });
  if (auto_scroll)
    call_deferred([self] {
      if (self) self->try_scroll_wrap();
    });
  bring_to_front();
}

void DraggableWindow::bring_to_front() {
  _order = WindowStack::next_order();
  // Only the z index is capped. An order of 5000 draws at 4096, while _is_top_visible still
  // compares the full value.
  set_z_index(std::min(_order, 4096));
  window_focused.emit();
}

// Hidden and fading windows are ignored, but minimised ones still count, so a minimised window
// with a higher order keeps this one from being the top.
bool DraggableWindow::_is_top_visible() const {
  SceneTree* t = get_tree();
  if (!t) return false;
  for (DraggableWindow* w : all(*t))
    if (w != this && w->is_open() && w->_order > _order) return false;
  return true;
}

void DraggableWindow::_gui_input(InputEvent& e) {
  if ((e.type == InputType::MouseButton || e.type == InputType::Touch) && e.pressed) bring_to_front();
  if (e.is_pointer()) accept_event();
}

void DraggableWindow::_title_input(const InputEvent& e) {
  if (e.type == InputType::MouseButton && e.button == MOUSE_LEFT) {
    if (e.pressed && !_minimized) {
      _dragging = true;
      // Keeps the grabbed point under the pointer. A press at (130, 90) on a window at (100, 80)
      // stores (30, 10); moving to (150, 95) then puts the window at (120, 85) before it is fitted
      // to the view.
      _drag_offset = pointer(e) - get_global_position();
      bring_to_front();
    } else if (!e.pressed) {
      _dragging = false;
    }
    accept_event();
  } else if (e.type == InputType::MouseMotion && _dragging) {
    // From now on open() no longer recentres the window.
    _moved = true;
    set_global_position(pointer(e) - _drag_offset);
    fit_to_viewport();
    accept_event();
  }
}

// Makes one handle for each direction pair except (0, 0), which would be the window's middle. The
// direction is captured for input and also stored as metadata for _layout_handles.
void DraggableWindow::_make_handles() {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      auto* h = add_child<Control>("ResizeHandle_" + std::to_string(dx) + "_" + std::to_string(dy));
      _handles.emplace_back(h);
      h->set_default_cursor_shape(cursor_for(dx, dy));
      h->set_mouse_filter(MouseFilter::Stop);
      h->set_meta("dir", Dict::array({dx, dy}));
      h->gui_input.connect(this, [this, dx, dy](const InputEvent& e) { _handle_input(e, dx, dy); });
    }
  }
  _layout_handles();
}

// Corners are squares of HANDLE_SIZE and edges fill the span between them. In a 400 by 300 window
// the right edge handle sits at (392, 8) and measures 8 by 284. The clamp to zero covers windows
// narrower or lower than two handles.
void DraggableWindow::_layout_handles() {
  const Vector2 s = get_size();
  const float k = HANDLE_SIZE;
  for (const Ref<Control>& r : _handles) {
    Control* h = r.get();
    if (!h) continue;
    const Dict d = h->get_meta("dir");
    const int dx = d[0].get<int>(), dy = d[1].get<int>();
    const float x = dx < 0 ? 0 : dx > 0 ? s.x - k : k;
    const float y = dy < 0 ? 0 : dy > 0 ? s.y - k : k;
    const float w = dx == 0 ? std::max(0.0f, s.x - 2 * k) : k;
    const float hh = dy == 0 ? std::max(0.0f, s.y - 2 * k) : k;
    h->set_rect(Rect2(x, y, w, hh));
  }
}

void DraggableWindow::_resized() {
  Panel::_resized();
  _layout_handles();
}

void DraggableWindow::_handle_input(const InputEvent& e, int dx, int dy) {
  if (e.type == InputType::MouseButton && e.button == MOUSE_LEFT) {
    if (e.pressed && !_minimized) {
      _resizing = true;
      _rdx = dx;
      _rdy = dy;
      // Every motion is measured from this rectangle and pointer position, not from the previous
      // motion, so stopping at the minimum size builds up no drift.
      _press_rect = Rect2(get_position(), get_size());
      _press_pointer = pointer(e);
      bring_to_front();
    } else if (!e.pressed && _resizing) {
      _resizing = false;
      // Sent once on release with the final size, not during the drag.
      user_resized.emit(get_size());
    }
    accept_event();
  } else if (e.type == InputType::MouseMotion && _resizing) {
    const Vector2 m = get_combined_minimum_size();
    // The larger value wins on each axis: a window minimum of (220, 160) and a content minimum of
    // (300, 100) give (300, 160).
    const Vector2 minimum{std::max(min_window_size.x, m.x), std::max(min_window_size.y, m.y)};
    const Rect2 r = WindowFit::resized(_press_rect, _rdx, _rdy, pointer(e) - _press_pointer, minimum);
    set_position(r.position);
    set_size(r.size);
    accept_event();
  }
}

void DraggableWindow::_set_minimized(bool on) {
  // Asking for the current state again must do nothing, or a second minimise would save the
  // collapsed size as the one to restore.
  if (on == _minimized) return;
  Control* content = _content.get();
  Control* title = _title.get();
  if (on) {
    _saved_size = get_size();
    _saved_min_h = get_custom_minimum_size().y;
    // The minimum height has to go before the size is set, otherwise it would hold the window
    // open; the old value is restored on expanding.
    set_custom_minimum_size({get_custom_minimum_size().x, 0});
    if (content)
      for (Node* n : content->get_children())
        if (auto* c = dynamic_cast<CanvasItem*>(n); c && n != title) c->hide();
    _minimized = true;
    set_size({get_size().x, WindowFit::minimized_height(title != nullptr, title ? title->get_size().y : 0)});
    if (Button* b = _min_button.get()) b->set_text("+");
  } else {
    _minimized = false;
    if (content)
      for (Node* n : content->get_children())
        if (auto* c = dynamic_cast<CanvasItem*>(n)) c->show();
    set_custom_minimum_size({get_custom_minimum_size().x, _saved_min_h});
    set_size(_saved_size);
    if (Button* b = _min_button.get()) b->set_text("—");
  }
  window_minimized.emit(_minimized);
}

void DraggableWindow::fit_to_content() {
  Control* box = _content.get();
  // The body margin stands in only when there is no content box and the view is tight.
  if (!box && is_tight()) box = _body.get();
  if (!box || _fitting || _minimized) return;
  // Changing the sizes below can make the content report a new minimum, which calls this method
  // again; the flag ends that loop.
  _fitting = true;
  Vector2 need = box->get_combined_minimum_size();
  // Adds the space around the content box to its own minimum. In a window 400 wide, a box running
  // from 12 to 388 with a minimum of 350 needs 350 + 12 + 12 = 374.
  if (box == _content.get()) {
    need.x += box->get_position().x + std::max(0.0f, get_size().x - box->get_end().x);
    need.y += box->get_position().y + std::max(0.0f, get_size().y - box->get_end().y);
  }
  WindowPlacement p{get_position(), get_size(), get_custom_minimum_size()};
  p = WindowFit::fit_to_content(p, need, min_window_size);
  set_custom_minimum_size(p.min_size);
  set_size(p.size);
  if (auto_scroll && _title && WindowFit::content_wants_scroll(visible_size(), need.y) &&
      !_wrapper) {
    Ref<DraggableWindow> self(this);
    // Several such calls may be queued before one runs; try_scroll_wrap tests _wrapper again, so
    // the content is wrapped once.
    call_deferred([self] {
      if (self) self->try_scroll_wrap();
    });
  }
  _fitting = false;
  fit_to_viewport();
}

void DraggableWindow::fit_to_viewport() {
  WindowFitParams fp{visible_size(), is_tight(), full_height_small, full_height_margin, center_on_open};
  WindowPlacement p{get_position(), get_size(), get_custom_minimum_size()};
  p = WindowFit::fit_to_viewport(fp, p);
  // The minimum is applied before the size, so that an older, larger minimum cannot hold the
  // window above its new size.
  set_custom_minimum_size(p.min_size);
  set_size(p.size);
  set_position(p.position);
}

void DraggableWindow::try_scroll_wrap() {
  Control* title = _title.get();
  if (!title) return;
  auto* box = dynamic_cast<BoxContainer*>(title->get_parent());
  if (!box || _wrapper) return;
  if (!WindowFit::wrap_needed(visible_size(), get_custom_minimum_size().y, box->get_combined_minimum_size().y)) return;
  // The nodes are collected first because reparenting changes the child list being walked, and
  // because AutoScroll itself must not be among them. Children TitleBar, A, B end up as TitleBar
  // and AutoScroll, with A and B inside its Column.
  std::vector<Node*> after;
  bool seen = false;
  for (Node* n : box->get_children()) {
    if (seen) after.push_back(n);
    if (n == title) seen = true;
  }
  // Nothing follows the title, or the content is already a single scroll area, so a wrapper would
  // add nothing.
  if (after.empty() || (after.size() == 1 && dynamic_cast<ScrollContainer*>(after[0]))) return;
  auto* scroll = box->add_child<ScrollContainer>("AutoScroll");
  _wrapper = scroll;
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_custom_minimum_size({0, WindowFit::scroll_min_height(visible_size())});
  auto* column = scroll->add_child<VBoxContainer>("Column");
  _wrapper_column = column;
  column->set_h_size_flags(SIZE_EXPAND_FILL);
  for (Node* n : after) n->reparent(column);
  // The content's own minimum no longer holds the window tall.
  set_custom_minimum_size({get_custom_minimum_size().x, 0});
  fit_to_viewport();
}

void DraggableWindow::open() {
  if (auto_scroll && _title) try_scroll_wrap();
  fit_to_content();
  UiKit::apply_touch(this);
  UiKit::apply_gold_min(this);
  // Fits a second time to take in whatever the two UiKit calls changed in the content's minimum
  // size.
  fit_to_content();
  if (center_on_open && !_moved) {
    WindowFitParams fp{visible_size(), is_tight(), full_height_small, full_height_margin, center_on_open};
    set_position(WindowFit::centred_position(fp, get_size()));
  }
  fit_to_viewport();
  Ref<DraggableWindow> self(this);
  call_deferred([self] {
    if (self) self->fit_to_viewport();
  });
  // A window can be reopened during its closing fade. The flag must be cleared before the steps
  // below, or is_open() would go on reporting it as closed.
  _closing = false;
  show();
  UiSounds::play("open");
  bring_to_front();
  // Opening any window closes the open main menu windows other than itself.
  if (SceneTree* t = get_tree())
    for (DraggableWindow* w : all(*t))
      if (w != this && w->is_in_group(MAIN_MENU) && w->is_open()) w->_close();
  // Comes after bring_to_front because the veil takes its z index from the window's.
  if (_touch() && use_kit_frame && center_on_open) _open_sheet();
  _play_open();
  window_opened.emit();
}

void DraggableWindow::toggle() {
  if (is_open()) {
    _close();
    return;
  }
  fit_to_content();
  const Vector2 v = visible_size();
  // Centres even a window the player has moved, which open() alone would leave in place. A 400 by
  // 300 window in a 1280 by 720 view goes to (440, 210).
  set_position({std::round((v.x - get_size().x) / 2), std::round((v.y - get_size().y) / 2)});
  open();
}

void DraggableWindow::_open_sheet() {
  SceneTree* t = get_tree();
  Node* parent = get_parent();
  if (!t || !parent) return;
  // Only one sheet is kept open at a time, whichever parent it belongs to.
  for (DraggableWindow* w : all(*t))
    if (w != this && w->is_open() && w->_sheet) w->_close();
  // Windows under the same parent share one veil. The owner id in its metadata says which of them
  // a press on it closes.
  auto* veil = parent->get_node_or_null<ColorRect>(VEIL);
  if (!veil) {
    veil = parent->add_child<ColorRect>(VEIL, Palette::OVERLAY);
    veil->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    veil->set_mouse_filter(MouseFilter::Stop);
    // The handler belongs to the veil, which can outlive the window that made it, so it captures
    // no window and looks the owner up by id among the siblings. A press inside the owner's
    // rectangle is left alone.
    veil->gui_input.connect(veil, [veil](const InputEvent& e) {
      const bool press = (e.type == InputType::MouseButton || e.type == InputType::Touch) && e.pressed;
      if (!press) return;
      const uint64_t id = veil->get_meta(VEIL_OWNER, Dict(0)).get<uint64_t>();
      for (Node* n : veil->get_parent()->get_children()) {
        auto* w = dynamic_cast<DraggableWindow*>(n);
        if (w && w->instance_id() == id && !w->get_global_rect().has_point({e.x, e.y})) {
          w->_close();
          veil->accept_event();
          return;
        }
      }
    });
  }
  _veil = veil;
  veil->set_meta(VEIL_OWNER, Dict(instance_id()));
  veil->set_z_index(std::max(0, get_z_index() - 1));
  // Puts the veil directly behind the window. Taking out a veil that comes earlier shifts the
  // window down by one, hence the correction: with the veil at 1 and the window at 4 the target is
  // 3.
  parent->move_child(veil, std::max(0, get_index() - (veil->get_index() < get_index() ? 1 : 0)));
  veil->show();
  _sheet = true;
}

void DraggableWindow::_hide_veil() {
  Node* parent = get_parent();
  ColorRect* veil = _veil.get();
  if (!parent || !veil || veil->get_parent() != parent) return;
  // A sibling may have taken the veil over since, and then it must stay up for that window.
  if (veil->get_meta(VEIL_OWNER, Dict(0)).get<uint64_t>() == instance_id()) veil->hide();
}

void DraggableWindow::_play_open() {
  // Also stops a closing fade still in progress, whose final callback would hide the window just
  // reopened.
  if (Tween* old = _anim.get()) old->kill();
  set_pivot_offset(get_size() / 2.0f);
  set_scale({0.95f, 0.95f});
  set_modulate(Color(1, 1, 1, 0));
  Ref<Tween> tw = create_tween();
  tw->set_parallel(true);
  tw->tween_value<Vector2>([this](const Vector2& s) { set_scale(s); }, Vector2{0.95f, 0.95f}, Vector2{1, 1}, 0.2)
      .set_trans(Trans::BACK)
      .set_ease(Ease::OUT);
  tw->tween_value<float>([this](const float& a) { set_modulate(Color(1, 1, 1, a)); }, 0.0f, 1.0f, 0.2)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  _anim = tw;
}

void DraggableWindow::_close() {
  // A second call during the fade returns here, so the sound and window_closed happen once for
  // each closing.
  if (!is_visible() || _closing) return;
  // Closed for every rule at once (cancel, any_modal_open, main_menu); the
  // fade plays on a window the rules already count as closed.
  _closing = true;
  _hide_veil();
  _sheet = false;
  UiSounds::play("close");
  if (Tween* old = _anim.get()) old->kill();
  // Sent before the fade, so listeners run while the window is still visible but is_open() is
  // already false.
  window_closed.emit();
  set_pivot_offset(get_size() / 2.0f);
  Ref<Tween> tw = create_tween();
  tw->set_parallel(true);
  // Starts from the current scale, as the fade does from the current alpha, so closing halfway
  // through the opening animation does not jump.
  tw->tween_value<Vector2>([this](const Vector2& s) { set_scale(s); }, get_scale(), Vector2{0.95f, 0.95f}, 0.15)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::IN);
  tw->tween_value<float>([this](const float& a) { set_modulate(Color(1, 1, 1, a)); }, get_modulate().a, 0.0f, 0.15)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::IN);
  // The tween runs its steps in parallel; chain() makes the callback wait for both instead of
  // starting beside them.
  tw->chain();
  tw->tween_callback([this] {
    _closing = false;
    hide();
    // Restores full scale and opacity, so a later show() without the opening animation does not
    // bring back a shrunken, transparent window.
    set_scale({1, 1});
    set_modulate(Color::white());
  });
  _anim = tw;
}

ScrollContainer* DraggableWindow::scroll_area_at(Vector2 point) const {
  ScrollContainer* best = nullptr;
  int best_depth = -1;
  for (ScrollContainer* s : find_children_of<ScrollContainer>()) {
    // Areas with nothing to scroll are passed over, so a drag on a short inner list moves the
    // longer area around it.
    if (!s->is_visible_in_tree() || s->get_v_scroll_max() <= 0 || !s->get_global_rect().has_point(point)) continue;
    int depth = 0;
    for (const Node* n = s; n && n != this; n = n->get_parent()) ++depth;
    // Depth is the number of steps up to this window, so the innermost area wins; at equal depth
    // the first one found stays.
    if (depth > best_depth) {
      best = s;
      best_depth = depth;
    }
  }
  return best;
}

void DraggableWindow::_input(InputEvent& e) {
  if (!is_visible_in_tree() || _closing) return;
  // A finger dragged over the window scrolls what lies under it.
  const bool finger_drag = e.type == InputType::TouchDrag ||
                           (e.type == InputType::MouseMotion && (e.button_mask & 1) && platform().has_touch_screen());
  if (finger_drag && !_dragging && !_resizing && get_global_rect().has_point({e.x, e.y})) {
    if (ScrollContainer* s = scroll_area_at({e.x, e.y})) {
      // Content follows the finger: at scroll 100, a downward move of 12.4 rounds to 12 and gives
      // 88.
      s->set_v_scroll(s->get_v_scroll() - int(std::lround(e.rel_y)));
      e.accept();
      return;
    }
  }
  // Key repeats are ignored, so holding the cancel key does not close one window after another.
  if (e.type == InputType::Key && e.pressed && !e.echo && input_map().event_is_action(e, "ui_cancel")) {
    if (!_is_top_visible()) return;
    _close();
    // After _close this window no longer counts as open, so the one beneath may now be the top.
    // Accepting the event keeps the same key press from closing that one too.
    e.accept();
  }
}

}  // namespace client
