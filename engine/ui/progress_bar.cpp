/*
 * Turns the ratio kept by Range into a filled rectangle and an optional percentage text.
 * get_fill_rect() and get_percentage_text() work both out from the current value on each call, so
 * no drawn state has to be kept up to date. _draw() paints the background, then the fill, then the
 * text on top.
 */
#include "engine/ui/progress_bar.h"

#include <cmath>

#include "engine/text/font.h"

namespace engine {

ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
  static const bool registered = (Theme::set_class_base("ProgressBar", "Range"), true);
  (void)registered;
  set_mouse_filter(MouseFilter::Stop);
  set_step(0.01);
}

void ProgressBar::set_show_percentage(bool on) {
  _show_percentage = on;
  update_minimum_size();
  queue_redraw();
}
void ProgressBar::set_fill_mode(FillMode m) {
  _fill_mode = m;
  queue_redraw();
}
void ProgressBar::_theme_changed() {
  _font.reset();
  update_minimum_size();
  queue_redraw();
}

Rect2 ProgressBar::get_fill_rect() const {
  const Vector2 s = get_size();
  const float r = static_cast<float>(get_as_ratio());
  switch (_fill_mode) {
    // The filled length is rounded to a whole unit: a width of 200 at ratio 0.333 gives 67.
    // EndToBegin uses the same width but starts at 200 - 67 = 133.
    case FillMode::BeginToEnd: return Rect2(0, 0, std::round(s.x * r), s.y);
    case FillMode::EndToBegin: {
      float w = std::round(s.x * r);
      return Rect2(s.x - w, 0, w, s.y);
    }
    case FillMode::TopToBottom: return Rect2(0, 0, s.x, std::round(s.y * r));
    case FillMode::BottomToTop: {
      float h = std::round(s.y * r);
      return Rect2(0, s.y - h, s.x, h);
    }
  }
  return {};
}

std::string ProgressBar::get_percentage_text() const {
  // Rounding down keeps 100% for a full bar: 0.999 shows 99%. The small addition makes up for
  // binary error, as 0.29 * 100 comes out just below 29 and would show 28%.
  return std::to_string(static_cast<int>(std::floor(get_as_ratio() * 100.0 + 1e-9))) + "%";
}

Vector2 ProgressBar::_get_minimum_size() const {
  StyleBoxPtr bg = get_theme_stylebox("background");
  StyleBoxPtr fill = get_theme_stylebox("fill");
  Vector2 m = bg ? bg->get_minimum_size() : Vector2();
  if (fill) {
    Vector2 f = fill->get_minimum_size();
    // Both styles are drawn over the same area, so the larger one counts in each direction, not
    // their sum.
    m = Vector2(std::max(m.x, f.x), std::max(m.y, f.y));
  }
  if (_show_percentage) {
    const auto& font = _font.get(*this, "font", "font_size");
    // Just the height allows for the text; its width adds nothing to the minimum.
    m.y = std::max(m.y, std::ceil(font->line_height()));
  }
  return m;
}

void ProgressBar::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  if (StyleBoxPtr bg = get_theme_stylebox("background")) bg->draw(list, rect);
  const Rect2 fr = get_fill_rect();
  // A tiny ratio can round to an empty rectangle, and then no fill is drawn.
  if (fr.has_area()) {
    if (StyleBoxPtr fill = get_theme_stylebox("fill")) fill->draw(list, fr);
  }
  if (_show_percentage) {
    const auto& font = _font.get(*this, "font", "font_size");
    const std::string t = get_percentage_text();
    const float w = font->string_width_utf8(t);
    Vector2 pos(std::floor((rect.size.x - w) * 0.5f),
                std::floor((rect.size.y - font->line_height()) * 0.5f + font->ascent()));
    Color c = has_theme_color("font_color") ? get_theme_color("font_color") : Color::white();
    list.draw_text(font, pos, t, font->size(), c, std::max(0, get_theme_constant("outline_size")),
                   get_theme_color("font_outline_color"));
  }
}

}  // namespace engine
