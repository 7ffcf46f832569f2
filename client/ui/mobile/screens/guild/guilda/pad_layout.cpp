/*
 * Converts between pixels and grid positions for the emblem pad, in both directions for the colour
 * squares, using plain arithmetic and no stored state.
 */
#include "client/ui/mobile/screens/guild/guilda/pad_layout.h"

#include <algorithm>
#include <cmath>

#include "client/guild/guild_emblem.h"

namespace client::pad_layout {

int cell_size(float width, float tool_min_w) {
  const float free = width - tool_min_w - float(SEPARATION);
  const int cell = int(std::floor(free / float(guild_emblem::N)));
  return std::clamp(cell, CELL_MIN, CELL_MAX);
}

std::optional<Cell> cell_at(engine::Vector2 p, int cell) {
  if (cell <= 0) return std::nullopt;
  // Floored before the cast, because a cast alone rounds toward zero and would put x = -0.5 in
  // column 0.
  const int x = int(std::floor(p.x / float(cell))), y = int(std::floor(p.y / float(cell)));
  if (x < 0 || x >= guild_emblem::N || y < 0 || y >= guild_emblem::N) return std::nullopt;
  return Cell{x, y};
}

std::optional<int> colour_at(engine::Vector2 p) {
  const int col = int(std::floor(p.x / float(STEP))), row = int(std::floor(p.y / float(STEP)));
  if (col < 0 || col >= SWATCH_COLS || row < 0 || row >= SWATCH_ROWS) return std::nullopt;
  // Point (40, 40) is column 1, row 1, so index 7; swatch_rect(7) starts that square at (36, 36).
  const int index = row * SWATCH_COLS + col + 1;
  if (index < 1 || index > 15) return std::nullopt;
  return index;
}

engine::Rect2 swatch_rect(int index) {
  const int i = index - 1;
  return {float((i % SWATCH_COLS) * STEP), float((i / SWATCH_COLS) * STEP), float(SWATCH), float(SWATCH)};
}

}  // namespace client::pad_layout
