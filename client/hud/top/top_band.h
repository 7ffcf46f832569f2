#pragma once
// Rectangle rules shared by everything placed along the top of the screen.
#include <vector>

#include "engine/core/math.h"

namespace client {

class TopBand {
 public:
  static constexpr int MAX_PASSES = 12;
  static constexpr float GAP = 4.0f;

  // `r` moved down until it overlaps none of `obstacles` (positive area;
  // touching edges are clear): each overlap puts its top 4 px under that
  // obstacle's bottom. At most twelve passes; keeps x and size.
  static engine::Rect2 below(engine::Rect2 r, const std::vector<engine::Rect2>& obstacles);
  // Overlap of positive area.
  static bool overlaps(const engine::Rect2& a, const engine::Rect2& b);
};

}  // namespace client
