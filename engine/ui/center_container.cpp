/*
 * Gives its children their minimum size and puts them in the middle, or round the top-left corner.
 */
#include "engine/ui/center_container.h"

#include <cmath>

namespace engine {

void CenterContainer::set_use_top_left(bool on) {
  if (on == _top_left) return;
  _top_left = on;
  update_minimum_size();
  queue_sort();
}

Vector2 CenterContainer::_get_minimum_size() const { return _top_left ? Vector2() : Container::_get_minimum_size(); }

void CenterContainer::_sort_children() {
  Vector2 size = get_size();
  for (Control* c : get_sortable_children()) {
    Vector2 m = c->get_combined_minimum_size();
    // Floor keeps whole pixels: width 101 with a minimum of 40 gives 30, not 30.5.
    Vector2 pos = _top_left ? (m * -0.5f).floor() : ((size - m) * 0.5f).floor();
    fit_child_in_rect(c, Rect2(pos, m));
  }
}

}  // namespace engine
