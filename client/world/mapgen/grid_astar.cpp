/*
 * Grows a search from the start cell and reads the route back through the _from links. The buffers
 * belong to the object and are reset by each search, so one instance cannot run two searches at
 * the same time.
 */
#include "client/world/mapgen/grid_astar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace client::mapgen {

using engine::Vector2i;

bool GridAstar::find(int w, int h, const std::vector<uint8_t>& cost, Vector2i start, Vector2i goal,
                     std::vector<Vector2i>& route) {
  route.clear();
  _expanded = 0;
  auto inside = [&](Vector2i c) { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; };
  const size_t n = size_t(std::max(0, w)) * size_t(std::max(0, h));
  if (cost.size() < n || !inside(start) || !inside(goal)) return false;
  auto idx = [&](Vector2i c) { return int(c.y) * w + c.x; };
  if (!cost[size_t(idx(start))] || !cost[size_t(idx(goal))]) return false;
  _g.assign(n, std::numeric_limits<double>::infinity());
  _from.assign(n, -1);
  _closed.assign(n, 0);
  _heap.clear();
  // Every step costs at least 1, so the straight line never exceeds the cost still to come. A
  // closed cell's cost is therefore final, and the search may stop at the goal.
  auto estimate = [&](int cell) {
    const double dx = double(cell % w - goal.x), dy = double(cell / w - goal.y);
    return std::sqrt(dx * dx + dy * dy);
  };
  // Smallest f first, then the earliest pushed.
  auto later = [](const Open& a, const Open& b) { return a.f != b.f ? a.f > b.f : a.order > b.order; };
  uint64_t order = 0;
  const int s = idx(start), goal_i = idx(goal);
  _g[size_t(s)] = 0;
  _heap.push_back({estimate(s), order++, s});
  constexpr Vector2i STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!_heap.empty()) {
    std::pop_heap(_heap.begin(), _heap.end(), later);
    const Open top = _heap.back();
    _heap.pop_back();
    // A cheaper way pushes a cell again and leaves its old entry in the heap; such leftovers are
    // dropped here.
    if (_closed[size_t(top.cell)]) continue;
    _closed[size_t(top.cell)] = 1;
    ++_expanded;
    if (top.cell == goal_i) break;
    const Vector2i c(top.cell % w, top.cell / w);
    for (Vector2i d : STEPS) {
      const Vector2i nb = c + d;
      if (!inside(nb)) continue;
      const int ni = idx(nb);
      const uint8_t step = cost[size_t(ni)];
      if (!step || _closed[size_t(ni)]) continue;
      const double g = _g[size_t(top.cell)] + double(step);
      if (g >= _g[size_t(ni)]) continue;
      _g[size_t(ni)] = g;
      _from[size_t(ni)] = top.cell;
      _heap.push_back({g + estimate(ni), order++, ni});
      std::push_heap(_heap.begin(), _heap.end(), later);
    }
  }
  if (!_closed[size_t(goal_i)]) return false;
  // The start keeps -1, which ends the walk. If start and goal are the same, the route is that one
  // cell.
  for (int at = goal_i; at != -1; at = _from[size_t(at)]) route.emplace_back(at % w, at / w);
  std::reverse(route.begin(), route.end());
  return true;
}

}  // namespace client::mapgen
