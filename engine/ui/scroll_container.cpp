/*
 * Lays out one content control behind a clipped view and moves it by an integer offset per axis,
 * where index 0 is horizontal and 1 is vertical. _sort_children decides the bars, the view and the
 * largest offsets. Wheel, bar, drag and focus requests then change the offset through _set_scroll,
 * which repositions the content without a new layout. While a layout is queued the limits are out
 * of date, so final clamping and ensure requests wait for _sort_children.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/draw_list.h"
#include "engine/ui/gui.h"

namespace engine {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
  set_mouse_filter(MouseFilter::Stop);
  set_clip_contents(true);
}

void ScrollContainer::_internal_enter() {
  Container::_internal_enter();
  // Connected on entry because the Gui is reached through the tree. Focus changes outside this
  // container are ignored.
  _focus_conn = Gui::of(*get_tree()).focus_changed.connect(this, [this](Control* c) {
    if (_follow_focus && c && is_ancestor_of(c)) ensure_control_visible(c);
  });
}

Control* ScrollContainer::get_content() const {
  auto kids = get_sortable_children();
  return kids.empty() ? nullptr : kids.front();
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode m) {
  _mode[1] = m;
  update_minimum_size();
  queue_sort();
}

void ScrollContainer::set_horizontal_scroll_mode(ScrollMode m) {
  _mode[0] = m;
  update_minimum_size();
  queue_sort();
}

// Moves the content at once by placing it at the view origin minus the offset. With a maximum of
// 300, a request for 500 becomes 300, but while a sort is queued 500 is stored and _sort_children
// clamps it against the new maximum.
void ScrollContainer::_set_scroll(int axis, int v) {
  v = std::max(0, v);
  // While a layout is pending the maximum is stale: clamp then.
  if (!is_sort_queued()) v = std::min(v, _max[axis]);
  if (v == _scroll[axis]) return;
  _scroll[axis] = v;
  if (Control* c = get_content()) {
    Rect2 r = c->get_rect();
    r.position = _view.position - Vector2(float(_scroll[0]), float(_scroll[1]));
    c->set_position(r.position);
  }
  queue_redraw();
}

void ScrollContainer::set_v_scroll(int v) {
  // A pending scroll_to_end would otherwise override this offset at the next layout.
  _to_end = false;
  _set_scroll(1, v);
}

void ScrollContainer::set_h_scroll(int v) { _set_scroll(0, v); }

// Scrolls to the known maximum now; _to_end makes the queued layout repeat it with the maximum it
// computes.
void ScrollContainer::scroll_to_end() {
  _to_end = true;
  _set_scroll(1, _max[1]);
  queue_sort();
}

void ScrollContainer::ensure_control_visible(Control* c) {
  if (!c || !is_ancestor_of(c)) return;
  if (is_sort_queued()) {
    // One request is held, so a later call before the layout replaces an earlier one.
    _ensure = c;
    return;
  }
  _apply_ensure(c);
}

// Scrolls by the smallest distance that shows the control. With a view of 0 to 100, a control at
// 130 to 150 gives a delta of min(50, 130) = 50. One at 130 to 330 does not fit, so min(230, 130)
// = 130 aligns its start instead of its end.
void ScrollContainer::_apply_ensure(Control* c) {
  // Both rects in this container's space.
  Transform2D to_me = get_global_transform().affine_inverse() * c->get_global_transform();
  Rect2 r(to_me.xform({0, 0}), {});
  r = r.expand(to_me.xform(c->get_size()));
  for (int axis = 0; axis < 2; ++axis) {
    float lo = axis ? r.position.y : r.position.x, hi = axis ? r.end().y : r.end().x;
    float vlo = axis ? _view.position.y : _view.position.x, vhi = axis ? _view.end().y : _view.end().x;
    float delta = 0;
    if (lo < vlo) delta = lo - vlo;
    else if (hi > vhi) delta = std::min(hi - vhi, lo - vlo);
    if (delta != 0) _set_scroll(axis, _scroll[axis] + int(std::round(delta)));
  }
}

// A disabled axis cannot scroll, so it asks for the content's full minimum; the others ask nothing
// for it. Only AlwaysShow reserves bar room, and the vertical bar adds to the width: content 200
// wide with horizontal scrolling disabled and a bar of 12 asks for 212.
Vector2 ScrollContainer::_get_minimum_size() const {
  Vector2 m;
  Control* c = get_content();
  Vector2 cm = c ? c->get_combined_minimum_size() : Vector2();
  float bar = float(get_theme_constant("scrollbar_width"));
  if (_mode[0] == ScrollMode::Disabled) m.x = cm.x;
  if (_mode[1] == ScrollMode::Disabled) m.y = cm.y;
  if (_mode[1] == ScrollMode::AlwaysShow) m.x += bar;
  if (_mode[0] == ScrollMode::AlwaysShow) m.y += bar;
  if (auto style = get_theme_stylebox("panel")) m += style->get_minimum_size();
  return m;
}

void ScrollContainer::_sort_children() {
  // Must be read before _max is overwritten, or growth of the content would hide that the offset
  // was at the end. Before a first layout 0 >= 0 counts as at the end.
  bool was_at_end = _scroll[1] >= _max[1];
  Rect2 area({}, get_size());
  if (auto style = get_theme_stylebox("panel")) area = style->content_rect(area);
  Control* c = get_content();
  Vector2 cm = c ? c->get_combined_minimum_size() : Vector2();
  float bar = float(get_theme_constant("scrollbar_width"));
  // Bars take room from the view; the vertical bar can make the horizontal
  // one needed and the other way round, so decide twice.
  bool show[2] = {_mode[0] == ScrollMode::AlwaysShow, _mode[1] == ScrollMode::AlwaysShow};
  // For an area of 100 x 100, a bar of 10 and content of 95 x 120, the first pass shows the
  // vertical bar only. The second sees a view 90 wide, and 95 > 90 adds the horizontal bar.
  for (int pass = 0; pass < 2; ++pass) {
    Vector2 view = area.size - Vector2(show[1] ? bar : 0, show[0] ? bar : 0);
    if (_mode[0] == ScrollMode::Auto) show[0] = cm.x > view.x;
    if (_mode[1] == ScrollMode::Auto) show[1] = cm.y > view.y;
  }
  _bar[0] = show[0];
  _bar[1] = show[1];
  // Computed again because the last pass may have changed show after its own view was taken.
  _view = Rect2(area.position, area.size - Vector2(show[1] ? bar : 0, show[0] ? bar : 0));
  _view.size.x = std::max(0.0f, _view.size.x);
  _view.size.y = std::max(0.0f, _view.size.y);
  // Returns with _to_end and _ensure untouched, so a pending request can still apply once there is
  // content.
  if (!c) {
    _max[0] = _max[1] = 0;
    _scroll[0] = _scroll[1] = 0;
    return;
  }
  Vector2 size = cm;
  if (_mode[0] == ScrollMode::Disabled || (c->get_h_size_flags() & SIZE_EXPAND) || (c->get_h_size_flags() & SIZE_FILL))
    size.x = std::max(size.x, _view.size.x);
  if (_mode[1] == ScrollMode::Disabled || (c->get_v_size_flags() & SIZE_EXPAND) || (c->get_v_size_flags() & SIZE_FILL))
    size.y = std::max(size.y, _view.size.y);
  // Forces the exact view width, even below the content's minimum, because no offset could reveal
  // the rest.
  if (_mode[0] == ScrollMode::Disabled) size.x = _view.size.x;
  // Rounded up so the last fraction of a pixel can be reached: 300.4 in a view of 200 gives 101.
  _max[0] = _mode[0] == ScrollMode::Disabled ? 0 : std::max(0, int(std::ceil(size.x - _view.size.x)));
  _max[1] = _mode[1] == ScrollMode::Disabled ? 0 : std::max(0, int(std::ceil(size.y - _view.size.y)));
  if (_to_end || (_follow_end && was_at_end)) _scroll[1] = _max[1];
  _to_end = false;
  // This is the upper clamp that _set_scroll leaves out while a layout is queued.
  for (int a = 0; a < 2; ++a) _scroll[a] = std::clamp(_scroll[a], 0, _max[a]);
  Rect2 r(_view.position - Vector2(float(_scroll[0]), float(_scroll[1])), size);
  // The content is placed whole; its own flags do not shrink it here.
  for (int s = 0; s < 4; ++s) c->set_anchor(Side(s), 0, true, false);
  c->set_rect(r);
  // Runs after set_rect because _apply_ensure measures the control's current transform. The
  // request is reset first so it applies once.
  if (Control* e = _ensure.get()) {
    _ensure.reset();
    _apply_ensure(e);
  }
}

// Reports whether the offset really changed. The wheel code accepts the event only then, so at the
// end of the range it stays unaccepted.
bool ScrollContainer::_scroll_by(int axis, int delta) {
  if (_mode[axis] == ScrollMode::Disabled) return false;
  int before = _scroll[axis];
  if (axis == 1) _to_end = false;
  _set_scroll(axis, _scroll[axis] + delta);
  return _scroll[axis] != before;
}

// Bars lie just outside _view, along its right and bottom edges, in the room _sort_children took
// from it.
Rect2 ScrollContainer::_bar_rect(int axis) const {
  float bar = float(get_theme_constant("scrollbar_width"));
  if (axis == 1) return Rect2(_view.end().x, _view.position.y, bar, _view.size.y);
  return Rect2(_view.position.x, _view.end().y, _view.size.x, bar);
}

// The grabber's share of the track equals the view's share of the content, with a minimum of two
// bar widths where the track allows. Track and view 200, maximum 600 and bar 10 give a length of
// 200 * 200 / 800 = 50; an offset of 300 puts it at 150 * 300 / 600 = 75.
Rect2 ScrollContainer::_grabber_rect(int axis) const {
  Rect2 b = _bar_rect(axis);
  float track = axis ? b.size.y : b.size.x;
  float page = axis ? _view.size.y : _view.size.x;
  float total = page + float(_max[axis]);
  float len = total > 0 ? std::max(std::min(track, float(get_theme_constant("scrollbar_width")) * 2), track * page / total) : track;
  len = std::min(len, track);
  float pos = _max[axis] > 0 ? (track - len) * float(_scroll[axis]) / float(_max[axis]) : 0;
  return axis ? Rect2(b.position.x, b.position.y + pos, b.size.x, len) : Rect2(b.position.x + pos, b.position.y, len, b.size.y);
}

bool ScrollContainer::_accepts_drag(const InputEvent& e) const { return e.from_touch || _drag_mouse; }

// Records the offset at the press, so _drag_to works from the total movement and rounding errors
// do not add up.
void ScrollContainer::_begin_drag(Vector2 press_local) {
  _dragging = true;
  _armed = false;
  _press_local = press_local;
  _press_scroll[0] = _scroll[0];
  _press_scroll[1] = _scroll[1];
  scroll_started.emit();
}

// The content follows the pointer: from an offset of 100, moving down 30 gives 70. Movement past a
// limit still counts, so going 40 too far must be undone before the content moves back.
void ScrollContainer::_drag_to(Vector2 local) {
  Vector2 d = local - _press_local;
  if (_mode[0] != ScrollMode::Disabled) _set_scroll(0, _press_scroll[0] - int(std::round(d.x)));
  if (_mode[1] != ScrollMode::Disabled) {
    _to_end = false;
    _set_scroll(1, _press_scroll[1] - int(std::round(d.y)));
  }
}

bool ScrollContainer::_gui_intercept_drag(const InputEvent& e) {
  if (_dragging) return true;
  if (!_accepts_drag(e)) return false;
  // rel_* is the movement since the press, in this container's space.
  Vector2 moved(e.rel_x, e.rel_y);
  if (moved.length() < _touch_threshold) return false;
  // Claims the drag only if it has movement on an axis with room to scroll; a purely horizontal
  // drag over a vertical list is refused.
  bool can = (_max[1] > 0 && std::fabs(moved.y) > 0) || (_max[0] > 0 && std::fabs(moved.x) > 0);
  if (!can) return false;  // let an outer area have it
  Vector2 local(e.local_x, e.local_y);
  // Subtracting the movement restores the press point, so the distance spent reaching the
  // threshold scrolls too.
  _begin_drag(local - moved);
  _drag_to(local);
  return true;
}

void ScrollContainer::_gui_input(InputEvent& e) {
  Vector2 local(e.local_x, e.local_y);
  if (e.type == InputType::MouseButton && e.pressed) {
    // A wheel notch moves an eighth of the view times the factor, so 400 px at factor 1 gives 50.
    // The minimum of 1 keeps tiny views or factors moving.
    int step = std::max(1, int(_view.size.y / 8 * e.factor));
    int hstep = std::max(1, int(_view.size.x / 8 * e.factor));
    bool horizontal = e.mods.shift || _mode[1] == ScrollMode::Disabled;
    switch (e.button) {
      case MOUSE_WHEEL_UP:
        if (horizontal ? _scroll_by(0, -hstep) : _scroll_by(1, -step)) accept_event();
        return;
      case MOUSE_WHEEL_DOWN:
        if (horizontal ? _scroll_by(0, hstep) : _scroll_by(1, step)) accept_event();
        return;
      case MOUSE_WHEEL_LEFT:
        if (_scroll_by(0, -hstep)) accept_event();
        return;
      case MOUSE_WHEEL_RIGHT:
        if (_scroll_by(0, hstep)) accept_event();
        return;
      default: break;
    }
    if (e.button != MOUSE_LEFT) return;
    for (int axis = 1; axis >= 0; --axis) {
      if (!_bar[axis] || !_bar_rect(axis).has_point(local)) continue;
      Rect2 g = _grabber_rect(axis);
      if (g.has_point(local)) {
        _bar_drag = axis;
        // Keeps the pointer's place within the grabber, so it does not jump when the drag begins.
        _bar_grab = axis ? local.y - g.position.y : local.x - g.position.x;
      } else {
        // A press on the track pages towards it.
        int page = int(axis ? _view.size.y : _view.size.x);
        bool before = axis ? local.y < g.position.y : local.x < g.position.x;
        _scroll_by(axis, before ? -page : page);
      }
      accept_event();
      return;
    }
    // Only arms a drag and leaves the press unaccepted; motion beyond the threshold starts the
    // scrolling.
    if (_accepts_drag(e)) {
      _armed = true;
      _press_local = local;
    }
    return;
  }
  if (e.type == InputType::MouseMotion) {
    if (_bar_drag >= 0) {
      Rect2 b = _bar_rect(_bar_drag), g = _grabber_rect(_bar_drag);
      // Inverse of _grabber_rect: with 150 px of free track and a maximum of 600, a grabber start
      // of 75 gives an offset of 300. Free track is 0 when the grabber fills the bar, and the
      // division is then skipped.
      float track = _bar_drag ? b.size.y - g.size.y : b.size.x - g.size.x;
      float at = (_bar_drag ? local.y - b.position.y : local.x - b.position.x) - _bar_grab;
      if (track > 0) _set_scroll(_bar_drag, int(std::round(at / track * float(_max[_bar_drag]))));
      accept_event();
      return;
    }
    if (_armed && !_dragging && (local - _press_local).length() >= _touch_threshold) _begin_drag(_press_local);
    if (_dragging) {
      _drag_to(local);
      accept_event();
    }
    return;
  }
  if (e.type == InputType::MouseButton && !e.pressed && e.button == MOUSE_LEFT) {
    _armed = false;
    if (_bar_drag >= 0) {
      _bar_drag = -1;
      accept_event();
    }
    if (_dragging) {
      // Cleared before the signal, so listeners already see is_touch_dragging() as false.
      _dragging = false;
      scroll_ended.emit();
      accept_event();
    }
  }
}

void ScrollContainer::_draw(DrawList& list) {
  if (auto style = get_theme_stylebox("panel")) style->draw(list, Rect2({}, get_size()));
  for (int axis = 0; axis < 2; ++axis) {
    if (!_bar[axis] || _mode[axis] == ScrollMode::NeverShow) continue;
    const char* type = axis ? "VScrollBar" : "HScrollBar";
    if (auto s = get_theme_stylebox("scroll", type)) s->draw(list, _bar_rect(axis));
    if (auto g = get_theme_stylebox("grabber", type)) g->draw(list, _grabber_rect(axis));
  }
}

}  // namespace engine
