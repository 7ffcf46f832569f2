/*
 * Answers the slot bars' questions from the live services, touch view and GUI on each call and
 * keeps nothing between calls; a missing ability bar or touch view reads as not shown.
 */
#include "client/hud/bottom_bar_nodes.h"

#include "client/faces/touch_controls_view.h"

#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace client::bottom_bar {

std::optional<engine::Rect2> visible_ability_bar(engine::SceneTree&) {
  AbilityRowView* view = engine::services::get<AbilityRowView>();
  engine::Control* bar = view ? view->ability_row() : nullptr;
  // A bar under a hidden parent gives no rectangle either.
  if (!bar || !bar->is_visible_in_tree()) return std::nullopt;
  return bar->get_global_rect();
}

bool touch_controls_visible(engine::SceneTree& tree) {
  const TouchControlsView* view = TouchControlsView::find(tree);
  return view && view->controls_visible();
}

bool typing_in_a_line(engine::SceneTree& tree) {
  return engine::Gui::of(tree).focus_text_field_kind() == engine::TextFieldKind::SingleLine;
}

}  // namespace client::bottom_bar
