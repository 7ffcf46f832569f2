#pragma once
// Which chunks must exist around the focus: built within the view radius,
// dropped only beyond one more chunk, so walking back and forth across a
// border rebuilds nothing. Widget-free; the loader node runs it.
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "client/world/ground/world_grid.h"

namespace client::world {

struct StreamPlanResult {
  bool planned = false;          // the focus chunk changed (or a plan was forced)
  std::vector<ChunkKey> dropped; // built chunks to unload
};

class StreamPlanner {
 public:
  int radius = 2;
  bool suspended = false;

  // `built` holds the keys of chunks that exist; dropped keys are removed.
  StreamPlanResult plan(ChunkKey focus, std::set<ChunkKey>& built);
  void force() { _last = NO_CHUNK; }
  ChunkKey last_chunk() const { return _last; }
  std::deque<ChunkKey>& queue() { return _queue; }
  const std::deque<ChunkKey>& queue() const { return _queue; }

 private:
  ChunkKey _last = NO_CHUNK;
  std::deque<ChunkKey> _queue;
};

// The view radius that covers the viewport at the camera's zoom: grows at
// once, shrinks after 25 low ticks (5 s) in a row.
class AdaptiveRadius {
 public:
  static constexpr int LOW_TICKS = 25;
  // Returns true when the radius changed (the caller forces a new plan).
  bool tick(int& radius, int radius_max, engine::Vector2 view_size, float zoom);
  int base() const { return _base; }
  int low_count() const { return _low; }

 private:
  int _base = -1;
  int _low = 0;
};

}  // namespace client::world
