/*
 * Insets children by four theme constants, which both the minimum size and the layout read afresh,
 * so the space asked for matches the space taken away.
 */
#include "engine/ui/margin_container.h"

namespace engine {

void MarginContainer::set_margins(int left, int top, int right, int bottom) {
  add_theme_constant_override("margin_left", left);
  add_theme_constant_override("margin_top", top);
  add_theme_constant_override("margin_right", right);
  add_theme_constant_override("margin_bottom", bottom);
  queue_sort();
}

Vector2 MarginContainer::_get_minimum_size() const {
  Vector2 m = Container::_get_minimum_size();
  m.x += float(get_theme_constant("margin_left") + get_theme_constant("margin_right"));
  m.y += float(get_theme_constant("margin_top") + get_theme_constant("margin_bottom"));
  return m;
}

void MarginContainer::_sort_children() {
  float l = float(get_theme_constant("margin_left")), t = float(get_theme_constant("margin_top"));
  float r = float(get_theme_constant("margin_right")), b = float(get_theme_constant("margin_bottom"));
  // In the container's own coordinates: size 200x100 with margins 10, 5, 20, 15 (left, top, right,
  // bottom) gives a 170x80 area at (10, 5).
  Rect2 area(l, t, get_size().x - l - r, get_size().y - t - b);
  for (Control* c : get_sortable_children()) fit_child_in_rect(c, area);
}

}  // namespace engine
