#pragma once
// Grass under everything, water with its banks, the small water pieces and
// the bridges over straight river stretches: steps 7 and 8 of the
// generator and the first part of its decoration step.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client::mapgen {

class MapGenerator;

inline constexpr int MIN_BRIDGE_SEGMENT = 12;
inline constexpr int WATER_DECOR_SALT = 11;
inline constexpr uint32_t WATER_DECOR_PERIOD = 4;
inline constexpr double WATER_DECOR_SKIP_ABOVE = 0.7;

// The semantic shore piece of a water cell by which sides are land; empty
// when no side is.
std::string_view shore_tile(bool land_n, bool land_s, bool land_w, bool land_e);

struct PointTile {
  std::string_view id;
  engine::Vector2i target;  // offset from the land cell
};
// The point piece a land cell puts on a diagonal by which sides are water.
std::optional<PointTile> point_tile(bool water_n, bool water_s, bool water_w, bool water_e);

void paint_ground_and_water(MapGenerator& gen);
// Returns the pieces placed; marks no occupancy.
int paint_water_decor(MapGenerator& gen);
void lay_river_bridges(MapGenerator& gen);
// The same over given segments and lakes; returns the bridges laid.
int lay_bridges_over(MapGenerator& gen, const std::vector<engine::Rect2i>& segments,
                     const std::vector<engine::Rect2i>& lakes);
// The water cells of the grid, row by row.
std::vector<engine::Vector2i> grid_water_cells(const MapGenerator& gen);

}  // namespace client::mapgen
