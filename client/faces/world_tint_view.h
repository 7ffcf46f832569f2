#pragma once
// The colour the day and night tint the world by now, which the bubbles and
// labels drawn over it undo to stay readable. The world's day-night layer
// installs itself for this face while it is in the tree; without it nothing
// is tinted.
#include <optional>

#include "engine/core/color.h"

namespace client {

class WorldTintView {
 public:
  virtual ~WorldTintView() = default;
  // Null while no tint is placed.
  virtual std::optional<engine::Color> world_tint() const = 0;
};

}  // namespace client
