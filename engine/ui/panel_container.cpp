/*
 * Draws a style box behind its children, adds that style's minimum size to what the children need,
 * and fits each sortable child into the same content rectangle, so several children overlap
 * instead of being placed in a row.
 */
#include "engine/ui/panel_container.h"

namespace engine {

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) { set_mouse_filter(MouseFilter::Stop); }

Vector2 PanelContainer::_get_minimum_size() const {
  Vector2 m = Container::_get_minimum_size();
  if (auto style = get_theme_stylebox("panel")) m += style->get_minimum_size();
  return m;
}

void PanelContainer::_sort_children() {
  Rect2 area({}, get_size());
  if (auto style = get_theme_stylebox("panel")) area = style->content_rect(area);
  for (Control* c : get_sortable_children()) fit_child_in_rect(c, area);
}

void PanelContainer::_draw(DrawList& list) {
  if (auto style = get_theme_stylebox("panel")) style->draw(list, Rect2({}, get_size()));
}

}  // namespace engine
