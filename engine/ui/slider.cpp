/*
 * Turns pointer, wheel and key input into a Range value and draws the track, the filled part and
 * the grabber. value_at maps a point to a value and grabber_offset maps the value back to a
 * position, both leaving half a grabber free at each end. A press sets _dragging, motion then
 * follows the pointer, and _end_drag closes the drag on release, cancellation or loss of
 * editability.
 */
#include "engine/ui/slider.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/v_slider.h"

namespace engine {

Slider::Slider(bool vertical, std::string name) : Range(std::move(name)), _vertical(vertical) {
  // The static initializer registers the theme bases once, when the first slider is built.
  static const bool registered = (Theme::set_class_base("HSlider", "Slider"), Theme::set_class_base("VSlider", "Slider"),
                                  Theme::set_class_base("Slider", "Range"), true);
  (void)registered;
  set_focus_mode(FocusMode::All);
  mouse_entered.connect(this, [this] {
    _hovering = true;
    queue_redraw();
  });
  mouse_exited.connect(this, [this] {
    _hovering = false;
    queue_redraw();
  });
}

HSlider::HSlider(std::string name) : Slider(false, std::move(name)) {}
VSlider::VSlider(std::string name) : Slider(true, std::move(name)) {}

void Slider::set_editable(bool on) {
  _editable = on;
  // Release events are ignored once not editable, so the drag must be ended here.
  if (!on && _dragging) _end_drag();
  queue_redraw();
}

Vector2 Slider::_grabber_size() const {
  auto g = get_theme_icon("grabber");
  return g ? g->size() : Vector2();
}

// The grabber's centre travels the length minus one grabber. At width 110 with a 10 px grabber, x
// = 35 gives (35 - 5) / 100 = 0.3, or 3 in a range of 0 to 10 before snapping. Vertical sliders
// are inverted, with the maximum at the top. Without free travel the ratio is 0.
double Slider::value_at(Vector2 local) const {
  const Vector2 gs = _grabber_size();
  double ratio;
  if (_vertical) {
    const float len = get_size().y - gs.y;
    ratio = len > 0 ? 1.0 - (local.y - gs.y * 0.5f) / len : 0.0;
  } else {
    const float len = get_size().x - gs.x;
    ratio = len > 0 ? (local.x - gs.x * 0.5f) / len : 0.0;
  }
  ratio = std::clamp(ratio, 0.0, 1.0);
  return snapped(get_min() + ratio * (get_max() - get_min()));
}

// The reverse of value_at: a ratio of 0.3 in that same slider gives 5 + 0.3 * 100 = 35.
float Slider::grabber_offset() const {
  const Vector2 gs = _grabber_size();
  const double r = get_as_ratio();
  if (_vertical) return gs.y * 0.5f + static_cast<float>((1.0 - r) * (get_size().y - gs.y));
  return gs.x * 0.5f + static_cast<float>(r * (get_size().x - gs.x));
}

// The guard lets several paths call this while drag_ended is emitted once per drag.
void Slider::_end_drag() {
  if (!_dragging) return;
  _dragging = false;
  queue_redraw();
  drag_ended.emit(get_value() != _drag_start_value);
}

void Slider::_gui_input(InputEvent& e) {
  const bool press_event = (e.type == InputType::MouseButton && e.button == MOUSE_LEFT) ||
                           (e.type == InputType::Touch && e.finger == 0);
  if (press_event) {
    // Accepted even when not editable, so the press goes no further.
    accept_event();
    if (!_editable) return;
    if (e.pressed) {
      _dragging = true;
      // Stored before the jump to the pressed point, so a plain click that changes the value also
      // reports a change.
      _drag_start_value = get_value();
      drag_started.emit();
      set_value(value_at({e.local_x, e.local_y}));
    } else {
      _end_drag();
    }
    return;
  }
  if ((e.type == InputType::MouseMotion || e.type == InputType::TouchDrag) && _dragging) {
    accept_event();
    set_value(value_at({e.local_x, e.local_y}));
    return;
  }
  if (e.type == InputType::MouseButton && e.pressed && _editable &&
      (e.button == MOUSE_WHEEL_UP || e.button == MOUSE_WHEEL_DOWN)) {
    // A Range without a step moves by a hundredth of its span.
    double step = get_step() > 0 ? get_step() : (get_max() - get_min()) / 100.0;
    set_value(get_value() + (e.button == MOUSE_WHEEL_UP ? step : -step));
    accept_event();
    return;
  }
  if (e.type == InputType::Key && e.pressed && _editable && has_focus()) {
    double step = get_step() > 0 ? get_step() : (get_max() - get_min()) / 100.0;
    // Arrows across the slider's direction leave dir at 0, and the key stays unaccepted.
    int dir = 0;
    if (!_vertical && e.keycode == SDLK_LEFT) dir = -1;
    if (!_vertical && e.keycode == SDLK_RIGHT) dir = 1;
    if (_vertical && e.keycode == SDLK_DOWN) dir = -1;
    if (_vertical && e.keycode == SDLK_UP) dir = 1;
    if (e.keycode == SDLK_HOME) {
      set_value(get_min());
      accept_event();
    } else if (e.keycode == SDLK_END) {
      set_value(get_max());
      accept_event();
    } else if (dir != 0) {
      set_value(get_value() + dir * step);
      accept_event();
    }
  }
}

void Slider::_gui_pointer_cancelled() { _end_drag(); }

Vector2 Slider::_get_minimum_size() const {
  StyleBoxPtr track = get_theme_stylebox("slider");
  Vector2 ts = track ? track->get_minimum_size() : Vector2();
  Vector2 gs = _grabber_size();
  // Across the track the thicker of track and grabber counts; along it only the track style's
  // minimum does.
  return _vertical ? Vector2(std::max(ts.x, gs.x), ts.y) : Vector2(ts.x, std::max(ts.y, gs.y));
}

void Slider::_draw(DrawList& list) {
  const Vector2 size = get_size();
  StyleBoxPtr track = get_theme_stylebox("slider");
  const bool lit = _hovering || _dragging;
  StyleBoxPtr area = lit && has_theme_stylebox("grabber_area_highlight") ? get_theme_stylebox("grabber_area_highlight")
                                                                         : get_theme_stylebox("grabber_area");
  const float at = grabber_offset();
  if (_vertical) {
    const float w = track ? track->get_minimum_size().x : 0;
    Rect2 tr(std::floor((size.x - w) * 0.5f), 0, w, size.y);
    if (track) track->draw(list, tr);
    // The minimum is at the bottom, so the filled part runs from the grabber's centre down.
    if (area) area->draw(list, Rect2(tr.position.x, at, tr.size.x, size.y - at));
  } else {
    const float h = track ? track->get_minimum_size().y : 0;
    Rect2 tr(0, std::floor((size.y - h) * 0.5f), size.x, h);
    if (track) track->draw(list, tr);
    if (area) area->draw(list, Rect2(0, tr.position.y, at, tr.size.y));
  }
  std::shared_ptr<Texture> g;
  if (!_editable && has_theme_icon("grabber_disabled")) g = get_theme_icon("grabber_disabled");
  else if (lit && has_theme_icon("grabber_highlight")) g = get_theme_icon("grabber_highlight");
  else g = get_theme_icon("grabber");
  if (g) {
    Vector2 gs = g->size();
    // Centred on the offset that value_at inverts, then floored to whole pixels.
    Vector2 pos = _vertical ? Vector2((size.x - gs.x) * 0.5f, at - gs.y * 0.5f) : Vector2(at - gs.x * 0.5f, (size.y - gs.y) * 0.5f);
    list.draw_texture(g, pos.floor());
  }
}

}  // namespace engine
