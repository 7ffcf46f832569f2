#pragma once
// The minimap's pixel monsters: three patterns, each grown by one pixel on
// every side with a dark outline round the body. The pixels are pure data;
// the minimap turns each into a texture once per run.
#include <cstdint>
#include <vector>

#include "client/windows/map/minimap_model.h"
#include "engine/core/color.h"

namespace client {

struct MonsterIconPixels {
  int w = 0, h = 0;
  std::vector<engine::Color> rgba;  // row by row; alpha 0 is transparent
  engine::Color at(int x, int y) const { return rgba[static_cast<size_t>(y * w + x)]; }
};

MonsterIconPixels monster_icon_pixels(MonsterIconKind kind);

}  // namespace client
