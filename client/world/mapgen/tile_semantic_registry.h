#pragma once
// The gate between the outdoor tile art and everything that places tiles
// by rule: for one asset family and season it knows where each sheet lies,
// which sheet cell a semantic tile id is and which cells make a recipe, and
// it answers only with content approved in both the manifest and the tile
// catalogue file. Reads its three data files once, at creation.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::mapgen {

inline constexpr const char* TILESET_ROOT = "assets/tilesets/";
inline constexpr const char* MANIFEST_PATH = "data/world/tile_semantics.json";
inline constexpr const char* ELEVATION_RECIPES_PATH = "data/world/tile_elevation_recipes.json";
inline constexpr const char* CATALOG_PATH = "data/world/tile_catalog.json";

struct SheetPath {
  const char* family;
  const char* season;
  const char* sheet;
  const char* path;  // below TILESET_ROOT
};

// Families, then seasons spring, summer, autumn, winter, then sheets: the
// order of all_sheet_paths. Winter has no water sheet.
inline constexpr std::array<SheetPath, 30> FAMILY_PATHS = {{
    {"pixel16woods", "spring", "terrain", "pixel16woods/spring/tileset.png"},
    {"pixel16woods", "spring", "water", "pixel16woods/spring/waterfall_watertiles.png"},
    {"pixel16woods", "spring", "trees", "pixel16woods/spring/trees_stuff.png"},
    {"pixel16woods", "spring", "forest", "pixel16woods/spring/newTree_tiles.png"},
    {"pixel16woods", "spring", "cliff", "pixel16woods/spring/cliff_high.png"},
    {"pixel16woods", "spring", "cliff_modular", "pixel16woods/spring/cliff_modular.png"},
    {"pixel16woods", "spring", "color_trees", "pixel16woods/spring/Color_trees.png"},
    {"pixel16woods", "summer", "terrain", "pixel16woods/summer/summer_tileset.png"},
    {"pixel16woods", "summer", "water", "pixel16woods/summer/summer_waterfall_watertiles.png"},
    {"pixel16woods", "summer", "trees", "pixel16woods/summer/summer_trees_stuff.png"},
    {"pixel16woods", "autumn", "terrain", "pixel16woods/autumn/fall_tileset.png"},
    {"pixel16woods", "autumn", "water", "pixel16woods/autumn/fall_waterfall_watertiles.png"},
    {"pixel16woods", "autumn", "trees", "pixel16woods/autumn/fall_trees_stuff.png"},
    {"pixel16woods", "winter", "terrain", "pixel16woods/winter/snow_tileset.png"},
    {"pixel16woods", "winter", "trees", "pixel16woods/winter/tiled_trees.png"},
    {"pixel16woods_v2", "spring", "terrain", "pixel 16 woods v2/!spring[main]/tileset.png"},
    {"pixel16woods_v2", "spring", "water", "pixel 16 woods v2/!spring[main]/waterfall & watertiles.png"},
    {"pixel16woods_v2", "spring", "trees", "pixel 16 woods v2/!spring[main]/trees & stuff.png"},
    {"pixel16woods_v2", "spring", "forest", "pixel 16 woods v2/!spring[main]/newTree_tiles.png"},
    {"pixel16woods_v2", "spring", "cliff", "pixel 16 woods v2/!spring[main]/cliff_high.png"},
    {"pixel16woods_v2", "spring", "cliff_modular", "pixel 16 woods v2/!spring[main]/cliff_modular.png"},
    {"pixel16woods_v2", "spring", "color_trees", "pixel 16 woods v2/!spring[main]/Color_trees.png"},
    {"pixel16woods_v2", "summer", "terrain", "pixel 16 woods v2/summer/summer_tileset.png"},
    {"pixel16woods_v2", "summer", "water", "pixel 16 woods v2/summer/summer waterfall & watertiles.png"},
    {"pixel16woods_v2", "summer", "trees", "pixel 16 woods v2/summer/summer trees & stuff.png"},
    {"pixel16woods_v2", "autumn", "terrain", "pixel 16 woods v2/autumn/fall_tileset.png"},
    {"pixel16woods_v2", "autumn", "water", "pixel 16 woods v2/autumn/fall waterfall & watertiles.png"},
    {"pixel16woods_v2", "autumn", "trees", "pixel 16 woods v2/autumn/fall_trees & stuff.png"},
    {"pixel16woods_v2", "winter", "terrain", "pixel 16 woods v2/winter/[tiled]snow_tileset.png"},
    {"pixel16woods_v2", "winter", "trees", "pixel 16 woods v2/winter/tiled_trees.png"},
}};

// An array of exactly two numbers, each truncated; anything else (0, 0).
engine::Vector2i cell_pair(const engine::Dict& value);

struct SemanticTile {
  std::string sheet;  // sheet name of FAMILY_PATHS
  engine::Vector2i coords;
  std::string id, category;  // filled by validated_tiles only
};

struct RecipePiece {
  std::string sheet;
  engine::Vector2i source_cell, target_offset;
  bool walkable = false;
  engine::Dict entry;  // the piece object as written (other keys ride along)
};

struct Recipe {
  std::string id, category;
  engine::Vector2i origin, size, anchor, footprint;
  std::optional<engine::Vector2i> water_footprint, render_offset_px;
  std::vector<RecipePiece> pieces;
  engine::Dict entry;  // a copy of the whole entry ("placement_rule", ...)
};

class TileSemanticRegistry {
 public:
  TileSemanticRegistry();

  // Read on every call: a change takes effect on the next lookup.
  std::string family = "pixel16woods";
  std::string season = "spring";

  // Every sheet of every family and season that exists under the data root,
  // in table order, each once.
  std::vector<std::string> all_sheet_paths() const;
  // The sheet's path for the current family and season; empty when absent.
  std::string sheet_path(std::string_view sheet) const;
  std::optional<Recipe> recipe(std::string_view id) const;
  std::optional<SemanticTile> tile(std::string_view id) const;
  std::vector<std::string> recipes_for(std::string_view category) const;
  std::vector<SemanticTile> validated_tiles() const;

 private:
  const engine::Dict& branch(const engine::Dict& file) const;  // families → family → season
  std::vector<const engine::Dict*> candidates() const;
  bool approved(std::string_view sheet, engine::Vector2i cell) const;

  engine::Dict _manifest, _elevation, _catalog;
};

}  // namespace client::mapgen
