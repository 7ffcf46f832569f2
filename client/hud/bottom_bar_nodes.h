#pragma once
// What the small slot bars beside the ability bar read of it and of the
// touch layer, and the one typing test their hotkeys share.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class Control;
class SceneTree;
}  // namespace engine

namespace client {

// The ability bar as the slot bars beside it read it. The bar installs
// itself for this face while it is in the tree.
class AbilityRowView {
 public:
  virtual ~AbilityRowView() = default;
  virtual engine::Control* ability_row() = 0;
};

}  // namespace client

namespace client::bottom_bar {

// The ability bar's rectangle on screen while it is shown.
std::optional<engine::Rect2> visible_ability_bar(engine::SceneTree& tree);
bool touch_controls_visible(engine::SceneTree& tree);
// A single-line text field holds the keyboard: hotkeys stay quiet.
bool typing_in_a_line(engine::SceneTree& tree);

}  // namespace client::bottom_bar
