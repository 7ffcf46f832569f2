/*
 * Keeps a snapped value within [_min, _max - _page] and maps it to a grabber on a track and back.
 * Setters and input go through _clamped, and set_value signals only real changes. Input measures
 * against get_grabber_rect, the same geometry _draw uses, so the two must stay in step.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace engine {

ScrollBar::ScrollBar(bool vertical, std::string name) : Control(std::move(name)), _vertical(vertical) {}

void ScrollBar::set_min(float v) {
  _min = v;
  // Fits the value to the new bounds, which may emit value_changed.
  set_value(_value);
  queue_redraw();
}

void ScrollBar::set_max(float v) {
  _max = v;
  set_value(_value);
  queue_redraw();
}

void ScrollBar::set_page(float v) {
  _page = std::max(0.0f, v);
  set_value(_value);
  queue_redraw();
}

float ScrollBar::_clamped(float v) const {
  // Steps count from _min: with _min 5 and _step 10, 18 becomes 15. Clamping comes after, so the
  // end can be reached even off a step.
  if (_step > 0) v = _min + std::round((v - _min) / _step) * _step;
  return std::clamp(v, _min, std::max(_min, _max - _page));
}

void ScrollBar::set_value(float v) {
  v = _clamped(v);
  if (v == _value) return;
  _value = v;
  queue_redraw();
  value_changed.emit(v);
}

void ScrollBar::set_value_no_signal(float v) {
  _value = _clamped(v);
  queue_redraw();
}

Vector2 ScrollBar::_get_minimum_size() const {
  float w = float(get_theme_constant("scrollbar_width", "ScrollContainer"));
  return _vertical ? Vector2(w, w * 2) : Vector2(w * 2, w);
}

Rect2 ScrollBar::get_grabber_rect() const {
  Vector2 size = get_size();
  float track = _vertical ? size.y : size.x;
  float thick = _vertical ? size.x : size.y;
  float range = _max - _min;
  // A track of 200 with page 25 of range 100 gives 50, but at least twice the thickness where the
  // track allows it.
  float len = range > 0 ? std::clamp(track * _page / range, std::min(track, thick * 2), track) : track;
  float span = std::max(_min, _max - _page) - _min;
  float pos = span > 0 ? (track - len) * (_value - _min) / span : 0;
  return _vertical ? Rect2(0, pos, size.x, len) : Rect2(pos, 0, len, size.y);
}

void ScrollBar::_gui_input(InputEvent& e) {
  Vector2 local(e.local_x, e.local_y);
  float along = _vertical ? local.y : local.x;
  Rect2 g = get_grabber_rect();
  float g_start = _vertical ? g.position.y : g.position.x;
  float g_len = _vertical ? g.size.y : g.size.x;
  if (e.type == InputType::MouseButton && e.pressed) {
    // An eighth of the page, or of the whole range without one, but no less than _step, so that
    // snapping cannot swallow it.
    float step = std::max(_step, (_page > 0 ? _page : (_max - _min)) / 8);
    if (e.button == MOUSE_WHEEL_UP || e.button == MOUSE_WHEEL_LEFT) {
      set_value(_value - step * e.factor);
      accept_event();
    } else if (e.button == MOUSE_WHEEL_DOWN || e.button == MOUSE_WHEEL_RIGHT) {
      set_value(_value + step * e.factor);
      accept_event();
    } else if (e.button == MOUSE_LEFT) {
      if (along >= g_start && along < g_start + g_len) {
        _dragging = true;
        // Remembers where the grabber was held, so it does not jump to the pointer when the drag
        // starts.
        _grab_offset = along - g_start;
      } else {
        float page = _page > 0 ? _page : step;
        set_value(_value + (along < g_start ? -page : page));
      }
      accept_event();
    }
    return;
  }
  if (e.type == InputType::MouseMotion && _dragging) {
    // The inverse of the position formula in get_grabber_rect: free track length against value
    // span.
    float track = (_vertical ? get_size().y : get_size().x) - g_len;
    float span = std::max(_min, _max - _page) - _min;
    if (track > 0) set_value(_min + (along - _grab_offset) / track * span);
    accept_event();
    return;
  }
  if (e.type == InputType::MouseButton && !e.pressed && e.button == MOUSE_LEFT && _dragging) {
    _dragging = false;
    accept_event();
  }
}

void ScrollBar::_draw(DrawList& list) {
  if (auto s = get_theme_stylebox("scroll")) s->draw(list, Rect2({}, get_size()));
  if (auto g = get_theme_stylebox("grabber")) g->draw(list, get_grabber_rect());
}

}  // namespace engine
