#pragma once
// The world map's view rules: tile and screen conversions, the fitting zoom
// and the clamp, wheel zoom about the cursor, the drag threshold, which
// markers show, and the grouping of services. Pure.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace client {

inline constexpr float MAP_Z_MAX = 8.0f;
inline constexpr float MAP_WORLD_TILES = 2048.0f;
inline constexpr int MAP_SEARCH_MAX = 8;

class MapView {
 public:
  engine::Vector2 size;                    // canvas size, px
  float zoom = 0.25f;                      // px per tile
  engine::Vector2 centre{1024.0f, 1024.0f};  // tile at the canvas middle
  float world_tiles = MAP_WORLD_TILES;

  // "size_tiles" below 1 (or not finite) reads as 2048.
  void set_world_tiles(float tiles);
  engine::Vector2 to_screen(engine::Vector2 tile) const;
  engine::Vector2 to_tile(engine::Vector2 screen) const;
  float fit_zoom() const;
  void clamp();
  // One wheel step about `cursor`: ×1.25 up, ×0.8 down.
  void wheel(engine::Vector2 cursor, bool up);
  // A drag step: the centre moves against it.
  void pan(engine::Vector2 step);
  void focus(engine::Vector2 tile, float min_zoom);
};

// A left-button drag: a step longer than 0.5 px counts as a move.
struct MapDrag {
  bool active = false, moved = false;
  void press() { active = true, moved = false; }
  void step(engine::Vector2 d) {
    if (active && d.length() > 0.5f) moved = true;
  }
  // True for a click (a release without a move).
  bool release() {
    bool click = active && !moved;
    active = false;
    return click;
  }
};

// The marker filters of the window, shared with the canvas.
struct MapFilters {
  bool town = true, cave = true, poi = false, party = true;
  bool on(const std::string& group) const;
};
// "town", "cave", "poi", or "" for kinds without a check box.
std::string marker_group(const std::string& kind);
// Whether a marker of `kind` is drawn at `zoom` under `filters`.
bool marker_drawn(const std::string& kind, float zoom, const MapFilters& filters);
// Whether its name is written beside it.
bool marker_named(const std::string& kind, float zoom);
// Whether clicks and tooltips name it.
bool marker_clickable(const std::string& kind, const MapFilters& filters);

// One drawn service entry: the first service's index and how many joined it.
struct ServiceEntry {
  size_t first = 0;
  int count = 1;
};
// Groups services (given as screen points in file order): while `grouping`,
// those within 26 px of the player are left out and one within 34 px of an
// entry joins it.
std::vector<ServiceEntry> group_services(const std::vector<engine::Vector2>& points, bool grouping,
                                         const engine::Vector2* player_screen);
inline bool map_grouping(float zoom, const std::string& search) { return zoom < 2.0f && search.empty(); }

// "Tile %d, %d" with the fractions cut.
std::string tile_text(engine::Vector2 tile);

// Cells of a fixed size over the world in tiles, each holding item indices
// in file order, so a view finds what it covers without walking the world.
class MapBuckets {
 public:
  explicit MapBuckets(float cell_tiles = 64.0f) : _cell(cell_tiles) {}
  void clear() { _cells.clear(); }
  void add(size_t index, engine::Vector2 tile);
  // Indices of items in the tile rectangle, ascending (file order).
  std::vector<size_t> query(engine::Vector2 from, engine::Vector2 to) const;

 private:
  float _cell;
  std::map<std::pair<int, int>, std::vector<size_t>> _cells;
};

}  // namespace client
