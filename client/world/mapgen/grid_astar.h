#pragma once
// Four-neighbour A* over a grid of entry costs (0 blocks a cell): Manhattan
// steps, a straight-line estimate, and ties broken by insertion order so a
// route is the same on every run. Buffers are kept between calls; each
// cell is expanded at most once, so a grid without a route ends in bounded
// time.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace client::mapgen {

class GridAstar {
 public:
  // `cost` holds width × height entries, row-major. The route runs from
  // start to goal, both included; false (route emptied) when there is none
  // or an end is blocked or outside.
  bool find(int width, int height, const std::vector<uint8_t>& cost, engine::Vector2i start, engine::Vector2i goal,
            std::vector<engine::Vector2i>& route);
  // Cells expanded by the last call.
  int expanded() const { return _expanded; }

 private:
  struct Open {
    double f;
    uint64_t order;
    int cell;
  };
  std::vector<double> _g;
  std::vector<int> _from;
  std::vector<uint8_t> _closed;
  std::vector<Open> _heap;
  int _expanded = 0;
};

}  // namespace client::mapgen
