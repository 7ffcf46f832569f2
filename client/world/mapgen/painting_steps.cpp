/*
 * Fills the generator's hooks with the default painters; the levels hook alone makes a choice,
 * between terraces on a plain map and full height levels.
 */
#include "client/world/mapgen/painting_steps.h"

#include "client/world/mapgen/decor_painter.h"
#include "client/world/mapgen/ledge_painter.h"
#include "client/world/mapgen/path_planner.h"
#include "client/world/mapgen/season_painter.h"
#include "client/world/mapgen/shore_painter.h"

namespace client::mapgen {

MapGenerator::Steps painting_steps() {
  MapGenerator::Steps s;
  s.ground_and_water = paint_ground_and_water;
  s.bridges = lay_river_bridges;
  s.levels = [](MapGenerator& g) {
    if (!g.height_levels) {
      place_terraces(g);
      return;
    }
    paint_height_levels(g);
    if (g.layers().road) {
      paint_deep_water(g);
      // Comes after the ledges, because its stairs replace cliff cells and make them walkable
      // again.
      plan_level_paths(g);
    }
  };
  s.test_elevation = place_test_elevation;
  s.decoration = paint_decoration;
  s.paths = trace_winding_paths;
  s.seasons = paint_seasons;
  return s;
}

}  // namespace client::mapgen
