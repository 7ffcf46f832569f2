/*
 * Slides a rectangle down past obstacles by testing overlap with each in turn.
 */
#include "client/hud/top/top_band.h"

#include <algorithm>

namespace client {

bool TopBand::overlaps(const engine::Rect2& a, const engine::Rect2& b) {
  const float w = std::min(a.end().x, b.end().x) - std::max(a.position.x, b.position.x);
  const float h = std::min(a.end().y, b.end().y) - std::max(a.position.y, b.position.y);
  return w > 0 && h > 0;
}

engine::Rect2 TopBand::below(engine::Rect2 r, const std::vector<engine::Rect2>& obstacles) {
  // A move can land on an obstacle tested earlier, so the list is walked again until one pass
  // moves nothing.
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    bool moved = false;
    for (const auto& o : obstacles) {
      if (!overlaps(r, o)) continue;
      r.position.y = o.end().y + GAP;
      moved = true;
    }
    if (!moved) break;
  }
  return r;
}

}  // namespace client
