#pragma once
// The nodes the small slot bars beside the ability bar look up by name, and
// the one typing test their hotkeys share.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class SceneTree;
}

namespace client::bottom_bar {

inline constexpr const char* ABILITY_BAR = "AbilityBar";
inline constexpr const char* TOUCH_CONTROLS = "TouchControls";

// The ability bar's rectangle on screen while it is shown.
std::optional<engine::Rect2> visible_ability_bar(engine::SceneTree& tree);
bool touch_controls_visible(engine::SceneTree& tree);
// A single-line text field holds the keyboard: hotkeys stay quiet.
bool typing_in_a_line(engine::SceneTree& tree);

}  // namespace client::bottom_bar
