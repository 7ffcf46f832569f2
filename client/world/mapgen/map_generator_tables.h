#pragma once
// The autumn and winter art that replaces the base art (paths under the
// data root); "trees_sheet" is the sheet's name in the approved-tiles file.
#include <array>

namespace client::mapgen {

struct SeasonSheets {
  const char* season;
  const char* terrain;
  const char* water;  // empty: no water art that season
  const char* trees;
  const char* trees_sheet;
};

inline constexpr std::array<SeasonSheets, 2> SEASON_SHEETS = {{
    {"autumn", "assets/tilesets/pixel16woods/autumn/fall_tileset.png",
     "assets/tilesets/pixel16woods/autumn/fall_waterfall_watertiles.png",
     "assets/tilesets/pixel16woods/autumn/fall_trees_stuff.png", "fall_trees_stuff"},
    {"winter", "assets/tilesets/pixel16woods/winter/snow_tileset.png", "",
     "assets/tilesets/pixel16woods/winter/tiled_trees.png", "tiled_trees"},
}};

}  // namespace client::mapgen
