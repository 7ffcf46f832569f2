#pragma once
// Height drawn with ledges: the rim of a raised region takes cliff pieces
// from a 5 × 5 block and blocks the way, and where a river leaves a raised
// region a waterfall row is drawn. The same block rule paints path edges,
// grass patches and deep water without blocking.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/tile_layer.h"

namespace client::mapgen {

class MapGenerator;

inline constexpr engine::Vector2i LEDGE_ORIGIN{7, 11};
inline constexpr engine::Vector2i GRASS_EDGE_ORIGIN{1, 1};
inline constexpr engine::Vector2i GRASS_PATCH_ORIGIN{8, 1};
inline constexpr engine::Vector2i DEEP_WATER_ORIGIN{13, 17};
inline constexpr int WATERFALL_GRASS_ROW = 8;
inline constexpr engine::Vector2i BLOCK_CENTRE{2, 2};
inline constexpr int MIN_TERRACE_SEGMENT = 12;
inline constexpr engine::Vector2i TEST_PLATEAU_CELL{35, 36}, TEST_RAMP_CELL{42, 36};

// A set of map cells; cells outside the map are never in it.
class CellMask {
 public:
  CellMask() = default;
  CellMask(int w, int h) : _w(w), _h(h), _bits(size_t(std::max(0, w)) * size_t(std::max(0, h)), 0) {}
  int width() const { return _w; }
  int height() const { return _h; }
  bool contains(engine::Vector2i c) const { return c.x >= 0 && c.y >= 0 && c.x < _w && c.y < _h; }
  bool operator()(engine::Vector2i c) const { return contains(c) && _bits[index(c)] != 0; }
  void set(engine::Vector2i c, bool on = true) {
    if (contains(c)) _bits[index(c)] = on;
  }
  size_t count() const;
  // Row-major.
  std::vector<engine::Vector2i> cells() const;

 private:
  size_t index(engine::Vector2i c) const { return size_t(c.y) * size_t(_w) + size_t(c.x); }
  int _w = 0, _h = 0;
  std::vector<uint8_t> _bits;
};

// The block offset of a cell from which of its eight neighbours count as
// present (the neighbour bits of cell_roles.h).
engine::Vector2i ledge_offset(uint8_t present);

struct LedgeSets {
  const CellMask* region = nullptr;
  const CellMask* inside = nullptr;       // may be null
  const CellMask* other_water = nullptr;  // counts northward only; may be null
};
// Paints every region cell with origin + its offset. Blocking: centre cells
// are skipped and every painted cell becomes an unwalkable cliff taken by
// "ledge". Returns the cells painted.
int paint_ledge(MapGenerator& gen, engine::TileLayer& layer, int source, const LedgeSets& sets,
                engine::Vector2i origin, bool blocking);

// Drops, `passes` times, the cells lacking a neighbour in the set east or
// west, or north or south.
void thin_mask(CellMask& mask, int passes);

// Drops the region cells whose south neighbour and one side neighbour
// (within the map's columns) are in neither set.
void cut_bottom_corners(CellMask& region, const CellMask& inside);

void paint_height_levels(MapGenerator& gen);
void paint_deep_water(MapGenerator& gen);
void place_terraces(MapGenerator& gen);
void place_test_elevation(MapGenerator& gen);

}  // namespace client::mapgen
