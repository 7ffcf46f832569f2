/*
 * Draws a themed line centred across the thickness of its rect, and asks for room in that
 * direction only.
 */
#include "engine/ui/separator.h"

#include <cmath>

namespace engine {

Separator::Separator(bool vertical, std::string name) : Control(std::move(name)), _vertical(vertical) {
  static const bool registered =
      (Theme::set_class_base("HSeparator", "Separator"), Theme::set_class_base("VSeparator", "Separator"), true);
  (void)registered;
  set_mouse_filter(MouseFilter::Ignore);
}

Vector2 Separator::_get_minimum_size() const {
  float sep = static_cast<float>(get_theme_constant("separation"));
  // Without a positive separation the style's own thickness is used. A separation of 4 gives (4,
  // 0) when vertical and (0, 4) otherwise.
  if (sep <= 0) {
    StyleBoxPtr s = get_theme_stylebox("separator");
    Vector2 m = s ? s->get_minimum_size() : Vector2();
    sep = _vertical ? m.x : m.y;
  }
  return _vertical ? Vector2(sep, 0) : Vector2(0, sep);
}

void Separator::_draw(DrawList& list) {
  StyleBoxPtr s = get_theme_stylebox("separator");
  if (!s) return;
  const Vector2 size = get_size();
  Vector2 m = s->get_minimum_size();
  if (_vertical) {
    // Floored to start on a whole pixel: a 1 px line in a width of 4 starts at 1.
    s->draw(list, Rect2(std::floor((size.x - m.x) * 0.5f), 0, m.x, size.y));
  } else {
    s->draw(list, Rect2(0, std::floor((size.y - m.y) * 0.5f), size.x, m.y));
  }
}

}  // namespace engine
