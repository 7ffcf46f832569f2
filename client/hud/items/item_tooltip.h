#pragma once
// The one floating item tooltip of every desktop item slot: the item
// record's mark-up (with the comparison against the worn item of the same
// slot) in a panel beside the slot, on its own layer above the HUD windows.
#include <string>

#include "engine/core/math.h"
#include "engine/core/dict_value.h"

namespace engine {
class Node;
class CanvasLayer;
class PanelContainer;
class RichTextLabel;
}  // namespace engine

namespace client::item_tooltip {

inline constexpr const char* LAYER_NAME = "ItemTooltipLayer";
inline constexpr int LAYER = 90;
inline constexpr int MARGIN = 8;
inline constexpr float MIN_WIDTH = 240;
inline constexpr float GAP = 6;        // between slot and tooltip
inline constexpr float RISE = 4;       // above the slot's top
inline constexpr float EDGE = 4;       // kept clear of the screen edges

// Where the panel goes beside `anchor` once it has its size: right of the
// slot, or left of it when the right edge would pass the screen, then kept
// inside the screen (the top left winning when it is larger than the screen).
engine::Vector2 place(engine::Rect2 anchor, engine::Vector2 panel_size, engine::Vector2 screen);

// The comparison dictionary: `compare` when given; else, for equippable
// items, the first worn item of the same slot; else none (empty).
engine::Dict comparison_for(const engine::Dict& item, const engine::Dict& compare, const engine::Dict& equipped);

// Shows the tooltip of `item` beside `anchor` (screen coordinates); an
// empty item hides it. `host` is the calling window, for the tree and the
// screen size.
void show_for(engine::Node* host, const engine::Dict& item, engine::Rect2 anchor,
              const engine::Dict& compare = engine::Dict());
void hide_now();

// The parts, while they exist (tests and screenshots).
engine::CanvasLayer* layer();
engine::PanelContainer* panel();
engine::RichTextLabel* label();

}  // namespace client::item_tooltip
