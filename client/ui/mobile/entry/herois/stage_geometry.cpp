/*
 * Pure arithmetic for the stage; only Drag keeps state, the x its next turn is measured from.
 */
#include "client/ui/mobile/entry/herois/stage_geometry.h"

#include <algorithm>
#include <cmath>

namespace client {

std::optional<int> StageGeometry::scale_for(engine::Vector2 box) {
  if (!(box.x > 0) || !(box.y > 0)) return std::nullopt;
  // A frame may be a third wider than the stage: its sides are empty.
  const float fit = std::min(box.x / (FRAME * 0.75f), box.y / FRAME);
  // Box 200x300: min(200/48, 300/64) is 4.17, so scale 4. A 30x30 box gives 0 and is raised to 1,
  // overflowing.
  return std::clamp(int(std::floor(fit)), 1, SCALE_MAX);
}

engine::Vector2 StageGeometry::place(engine::Vector2 box, int k) {
  const engine::Vector2 p = box * 0.5f - BODY_CENTER * float(k);
  return {std::round(p.x), std::round(p.y)};
}

int StageGeometry::turn(int index, int step) {
  const int n = int(DIRS.size());
  // turn(0, -1): -1 + 4 gives 3.
  return ((index + step) % n + n) % n;
}

int StageGeometry::Drag::move(float x) {
  if (!_start) return 0;
  const float dx = x - *_start;
  if (std::fabs(dx) < DRAG_STEP) return 0;
  _start = x;
  return dx < 0 ? 1 : -1;
}

}  // namespace client
