#pragma once
// Walking routes. On a level map: three-cell trunks with stairs on each
// ledge, side stairs up to the tongues beside the main trunk, bridges
// linking the trunks below the lakes, points of interest and the paths to
// some of them, painted as sand with a grass edge, then grass patches. On a
// plain map: two winding paths of semantic path tiles.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/world/mapgen/grid_astar.h"
#include "client/world/mapgen/ledge_painter.h"
#include "engine/core/math.h"

namespace client::mapgen {

class MapGenerator;

inline constexpr engine::Vector2i STAIRS_ORIGIN{15, 12};
inline constexpr engine::Vector2i SIDE_STAIRS_UP_RIGHT{14, 12};
inline constexpr engine::Vector2i SAND_FILL{5, 0};
inline constexpr int CHUNK = 24;
inline constexpr int POI_ATTEMPTS = 12;
inline constexpr std::array<std::string_view, 4> POI_KINDS = {"clearing", "rocks", "bushes", "deadwood"};
inline constexpr int64_t POI_SEED_OFFSET = 6060;
inline constexpr double POI_CONNECT_BELOW = 0.3;
inline constexpr uint8_t RESERVED_COST = 8;
inline constexpr int SIDE_STAIRS_OFFSET = 6;
inline constexpr int64_t PATCH_NOISE_OFFSET = 4242;
inline constexpr double PATCH_NOISE_FREQUENCY = 0.08, PATCH_MIN = 0.3;
inline constexpr int64_t WINDING_SEED_OFFSET = 9000;
inline constexpr int MAX_DRIFT = 5;
inline constexpr const char* NO_TRUNK_WARNING = "[MapGenerator] trilha: sem coluna livre de rio";

// Path cells in the order they joined (the earliest wins a tie).
class PathSet {
 public:
  explicit PathSet(int w = 0, int h = 0) : _mask(w, h) {}
  void add(engine::Vector2i c) {
    if (_mask.contains(c) && !_mask(c)) {
      _mask.set(c);
      _order.push_back(c);
    }
  }
  void remove(engine::Vector2i c) { _mask.set(c, false); }
  bool operator()(engine::Vector2i c) const { return _mask(c); }
  const CellMask& mask() const { return _mask; }
  // Joined order, without the cells that left.
  std::vector<engine::Vector2i> cells() const;

 private:
  CellMask _mask;
  std::vector<engine::Vector2i> _order;
};

// The semantic path tile of a cell by which sides hold path, without the
// ending.
std::string_view winding_tile(bool n, bool s, bool w, bool e);

// One winding path from `start` heading `dir` ((1, 0) east, (0, 1) south):
// `take(cell)` says whether a cell joins it, `draw()` gives −1..1 per step.
std::vector<engine::Vector2i> trace_winding(int width, int height, engine::Vector2i start, engine::Vector2i dir,
                                            const std::function<bool(engine::Vector2i)>& take,
                                            const std::function<int()>& draw);

// Level paths on the road layer.
void plan_level_paths(MapGenerator& gen);
// Plain-layout winding paths; returns their cell count.
int trace_winding_paths(MapGenerator& gen);

// Gap filling over a path: `grass(c)` says a cell may close a gap. Gaps
// found in a pass join after it.
void fill_path_gaps(PathSet& path, const std::function<bool(engine::Vector2i)>& grass, int passes);

}  // namespace client::mapgen
