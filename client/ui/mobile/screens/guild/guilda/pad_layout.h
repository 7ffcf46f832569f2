#pragma once
// The emblem pad's geometry without widgets: the cell size fitted to the
// pad's width, the cell under a canvas point and the colour under a point
// of the colour grid.
#include <optional>

#include "engine/core/math.h"

namespace client::pad_layout {

inline constexpr int CELL_MAX = 9;
inline constexpr int CELL_MIN = 6;
inline constexpr int SWATCH = 32;
inline constexpr int SWATCH_COLS = 5;
inline constexpr int SWATCH_ROWS = 3;
inline constexpr int STEP = 36;  // a square and the gap after it
inline constexpr int SEPARATION = 12;
inline constexpr int PREVIEW = 48;

// ⌊(width − tool column − 12) ÷ 24⌋ clamped to 6..9.
int cell_size(float width, float tool_min_w);

struct Cell {
  int x = 0, y = 0;
};
// Rounded down, so a point left of or above the canvas has no cell.
std::optional<Cell> cell_at(engine::Vector2 point, int cell);

// The palette index 1..15 under a point of the grid; none in no square's
// column or row.
std::optional<int> colour_at(engine::Vector2 point);
// Where square `index` is drawn.
engine::Rect2 swatch_rect(int index);

}  // namespace client::pad_layout
