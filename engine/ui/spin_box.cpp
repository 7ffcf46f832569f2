/*
 * Keeps a Range value and the text of a child LineEdit in step. Arrow presses and the wheel change
 * the value, and _refresh then rewrites the text. Typed text goes the other way through
 * _commit_text on submit or loss of focus, and is rewritten afterwards in the standard form.
 */
#include "engine/ui/spin_box.h"

#include <cmath>

#include <fmt/format.h>
#include "engine/core/text.h"
#include "engine/render/texture.h"
#include "engine/ui/line_edit.h"

namespace engine {

SpinBox::SpinBox(std::string name) : Range(std::move(name)) {
  static const bool registered = (Theme::set_class_base("SpinBox", "Range"), true);
  (void)registered;
  _edit = add_child<LineEdit>("LineEdit");
  _edit->text_submitted.connect(this, [this](const std::string&) { _commit_text(); });
  _edit->focus_exited.connect(this, [this] { _commit_text(); });
  changed.connect(this, [this] { _refresh(); });
  _refresh();
}

void SpinBox::set_editable(bool on) {
  _editable = on;
  _edit->set_editable(on);
}

std::string SpinBox::get_value_text() const {
  const double v = get_value();
  // Whole values below 1e15 fit a long long exactly and print without a fraction. Others get six
  // decimals with trailing zeros removed: 0.25 becomes "0.250000", then "0.25". For 3.0000001 the
  // zeros go first and then the point, leaving "3".
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::string s = fmt::format("{:.6f}", v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void SpinBox::_refresh() {
  if (_edit) _edit->set_text(get_value_text());
  queue_redraw();
}

void SpinBox::_commit_text() {
  std::string t = trim(_edit->get_text());
  for (char& c : t)
    if (c == ',') c = '.';  // "0,5" as typed in Portuguese
  if (auto v = parse_double(t)) set_value(*v);
  // Needed even when the value stays the same: it replaces text that did not parse, and turns
  // "3.0" back into "3".
  _refresh();
}

float SpinBox::_buttons_width() const {
  if (auto icon = get_theme_icon("updown")) return icon->size().x;
  return has_theme_constant("buttons_width") ? static_cast<float>(get_theme_constant("buttons_width")) : 16.0f;
}

Rect2 SpinBox::get_up_rect() const {
  const Vector2 s = get_size();
  const float w = _buttons_width();
  return Rect2(s.x - w, 0, w, std::floor(s.y * 0.5f));
}

Rect2 SpinBox::get_down_rect() const {
  const Vector2 s = get_size();
  const float w = _buttons_width();
  // The lower half takes the odd pixel, so a height of 25 splits into 12 and 13 without a gap.
  const float top = std::floor(s.y * 0.5f);
  return Rect2(s.x - w, top, w, s.y - top);
}

void SpinBox::_resized() {
  // The field gets the width left of the buttons, held at 0 when the box is narrower than they
  // are.
  _edit->set_rect(Rect2(0, 0, std::max(0.0f, get_size().x - _buttons_width()), get_size().y));
  queue_redraw();
}

void SpinBox::_gui_input(InputEvent& e) {
  if (!_editable) return;
  // Without a step in the Range, one notch or click moves by 1.
  const double step = get_step() > 0 ? get_step() : 1.0;
  if (e.type == InputType::MouseButton && e.pressed) {
    const Vector2 p(e.local_x, e.local_y);
    if (e.button == MOUSE_LEFT) {
      if (get_up_rect().has_point(p)) set_value(get_value() + step);
      else if (get_down_rect().has_point(p)) set_value(get_value() - step);
      else return;
      accept_event();
    } else if (e.button == MOUSE_WHEEL_UP || e.button == MOUSE_WHEEL_DOWN) {
      set_value(get_value() + (e.button == MOUSE_WHEEL_UP ? step : -step));
      accept_event();
    }
  }
}

Vector2 SpinBox::_get_minimum_size() const {
  Vector2 m = _edit->get_combined_minimum_size();
  return {m.x + _buttons_width(), m.y};
}

void SpinBox::_draw(DrawList& list) {
  if (auto icon = get_theme_icon("updown")) {
    // One picture serves both arrows, centred vertically over the two rects together.
    Rect2 r = get_up_rect().merge(get_down_rect());
    list.draw_texture(icon, Vector2(r.position.x, std::floor(r.position.y + (r.size.y - icon->size().y) * 0.5f)));
    return;
  }
  // Two small arrows when the theme has no picture.
  const Color c = has_theme_color("font_color") ? get_theme_color("font_color") : Color::white();
  for (int up = 0; up < 2; ++up) {
    Rect2 r = up ? get_up_rect() : get_down_rect();
    Vector2 m = r.center();
    // Each arrow is 2h wide and h high, so a button of 16 x 12 gives h = 3 and a 6 x 3 triangle. Y
    // grows downwards, so the upper arrow's tip has the smaller y.
    float h = std::min(r.size.x, r.size.y) * 0.25f;
    std::vector<Vector2> tri = up ? std::vector<Vector2>{{m.x - h, m.y + h * 0.5f}, {m.x + h, m.y + h * 0.5f}, {m.x, m.y - h * 0.5f}}
                                  : std::vector<Vector2>{{m.x - h, m.y - h * 0.5f}, {m.x, m.y + h * 0.5f}, {m.x + h, m.y - h * 0.5f}};
    list.draw_colored_polygon(tri, c);
  }
}

}  // namespace engine
