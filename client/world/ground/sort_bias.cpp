/*
 * Measures from the lowest block edge to the object's bottom: height 5, blocks ending at 4, gives
 * 32 + 14 = 46.
 */
#include "client/world/ground/sort_bias.h"

#include <algorithm>

namespace client::SortBias {

float px(float h_tiles, const std::vector<std::array<float, 4>>& blocks, float tile, float extra) {
  if (blocks.empty()) return 0.0f;
  float low = 0.0f;
  for (const auto& b : blocks) low = std::max(low, b[1] + b[3]);
  return std::max(0.0f, h_tiles - low) * tile + SLACK + extra;
}

}  // namespace client::SortBias
