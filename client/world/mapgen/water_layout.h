#pragma once
// Where a generated map has water, decided before anything is painted:
// river segments, lakes with islands, bank notches and ponds; on a level
// map also the two ledge lines and the path trunk columns. Computed on a
// private generator seeded with seed + 5000, so the layout depends on the
// parameters alone.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace client::mapgen {

inline constexpr int64_t LAYOUT_SEED_OFFSET = 5000;
inline constexpr int64_t POND_NOISE_OFFSET = 7070;
inline constexpr double POND_NOISE_FREQUENCY = 0.25;

struct WaterLayoutParams {
  int64_t seed = 42;
  int map_width = 80, map_height = 80;
  int river_width = 4;
  bool height_levels = false;
  bool operator==(const WaterLayoutParams&) const = default;
};

class WaterLayout {
 public:
  // Recomputes when any parameter differs from the cached layout's or no
  // segment exists; true when it did.
  bool ensure(const WaterLayoutParams& p);

  bool is_river_cell(engine::Vector2i c) const;
  // Ledge tables at or below the cell: 2 north, 1 middle, 0 south.
  int level_at(engine::Vector2i c) const;

  const WaterLayoutParams& params() const { return _p; }
  const std::vector<engine::Rect2i>& river_segments() const { return _segments; }
  const std::vector<engine::Vector2i>& river_diagonal_cells() const { return _diagonal; }
  const std::vector<engine::Rect2i>& lake_rects() const { return _lakes; }
  const std::vector<engine::Vector2i>& island_cells() const { return _islands; }
  const std::vector<engine::Vector2i>& pond_cells() const { return _ponds; }
  const std::vector<engine::Rect2i>& pond_rects() const { return _pond_rects; }
  // Ledge k's row by column (-1 for a column without an entry).
  const std::array<std::vector<int>, 2>& level_bounds() const { return _bounds; }
  // River columns at each ledge's turn, in river order.
  const std::array<std::vector<int>, 2>& ledge_river_columns() const { return _river_cols; }
  int path_x() const { return _path_x; }
  const std::vector<int>& trunks() const { return _trunks; }
  // The ledge rows after smoothing, before the trunk rewrites.
  const std::array<std::vector<int>, 2>& smoothed_bounds() const { return _smoothed; }
  int ledge_row(int k) const { return _ledge_rows[size_t(k)]; }

 private:
  void clear();
  void plain();
  void level();
  void mark(std::vector<uint8_t>& mask, engine::Vector2i c) const;
  void finish_mask();
  bool raw_water(engine::Vector2i c) const;

  WaterLayoutParams _p;
  bool _computed = false;
  std::vector<engine::Rect2i> _segments, _lakes, _pond_rects;
  std::vector<engine::Vector2i> _diagonal, _islands, _ponds;
  std::array<std::vector<int>, 2> _bounds, _smoothed, _river_cols;
  std::array<int, 2> _ledge_rows{-1, -1};
  int _path_x = -1;
  std::vector<int> _trunks;
  // In-map masks for the lookups: island, pond, diagonal, final water.
  std::vector<uint8_t> _island_mask, _pond_mask, _diag_mask, _water;
};

}  // namespace client::mapgen
