#pragma once
#include "engine/core/math.h"

namespace client {

// What the world loader offers the loading overlay. The loader node joins
// the group "world_walkability" and implements this.
class WorldLoaderView {
 public:
  static constexpr const char* GROUP = "world_walkability";
  virtual ~WorldLoaderView() = default;
  // Built fraction of the chunks around the focus, 1.0 only with all built and no decoration queued.
  virtual double view_progress(engine::Vector2 half_extent) const = 0;
  virtual bool map_data_missing() const = 0;
  virtual int chunk_expected() const = 0;
  virtual int chunk_missing() const = 0;
  virtual void notify_teleport(engine::Vector2 position) = 0;
};

}  // namespace client
