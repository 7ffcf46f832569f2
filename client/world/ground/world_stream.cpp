/*
 * Plans chunk streaming around a focus: plan() queues the missing chunks nearest first and takes
 * far ones out of the caller's set, reporting them as dropped. It does not add to that set, which
 * the caller must do as chunks get built. AdaptiveRadius works out the radius from the view size
 * and zoom.
 */
#include "client/world/ground/world_stream.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rounding.h"

namespace client::world {

StreamPlanResult StreamPlanner::plan(ChunkKey pc, std::set<ChunkKey>& built) {
  // Neighbours and distances of a focus at the int range's edge would overflow.
  constexpr int LIMIT = engine::CELL_INDEX_LIMIT;
  pc = {std::clamp(pc.x, -LIMIT, LIMIT), std::clamp(pc.y, -LIMIT, LIMIT)};
  StreamPlanResult res;
  // A suspended call leaves _last alone, so a move made meanwhile is planned on the first call
  // after resuming.
  if (suspended || pc == _last) return res;
  _last = pc;
  res.planned = true;
  const int r = radius;
  std::set<ChunkKey> keep;
  std::set<ChunkKey> queued(_queue.begin(), _queue.end());
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const ChunkKey k{pc.x + dx, pc.y + dy};
      if (!key_in_world(k)) continue;
      keep.insert(k);
      if (!built.count(k) && !queued.count(k)) {
        _queue.push_back(k);
        queued.insert(k);
      }
    }
  }
  // Chunks queued for an earlier focus go once they leave the square.
  std::erase_if(_queue, [&](ChunkKey k) { return !keep.count(k); });
  auto d2 = [&](ChunkKey k) { return (k.x - pc.x) * (k.x - pc.x) + (k.y - pc.y) * (k.y - pc.y); };
  std::stable_sort(_queue.begin(), _queue.end(), [&](ChunkKey a, ChunkKey b) { return d2(a) < d2(b); });
  for (auto it = built.begin(); it != built.end();) {
    if (std::abs(it->x - pc.x) > r + 1 || std::abs(it->y - pc.y) > r + 1) {
      res.dropped.push_back(*it);
      it = built.erase(it);
    } else {
      ++it;
    }
  }
  return res;
}

bool AdaptiveRadius::tick(int& radius, int radius_max, engine::Vector2 view_size, float zoom) {
  // The first radius seen becomes the floor for good, even above radius_max.
  if (_base < 0) _base = radius;
  const float z = std::max(0.1f, zoom);
  const double extent = std::max(view_size.x, view_size.y) * 0.5 / z;
  // An extent of 1.5 chunks gives ceil(2.5) = 3.
  int need = int(std::ceil((extent + CHUNK_PX) / CHUNK_PX));
  need = std::clamp(need, _base, std::max(radius_max, _base));
  if (need > radius) {
    radius = need;
    _low = 0;
    return true;
  }
  if (need < radius) {
    if (++_low >= LOW_TICKS) {
      radius = need;
      _low = 0;
      return true;
    }
    return false;
  }
  _low = 0;
  return false;
}

}  // namespace client::world
