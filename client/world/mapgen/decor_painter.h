#pragma once
// Dressing the grass: multi-cell recipes scattered by salted picks on a
// plain map; on a level map decor objects stamped in clusters (canopy
// masses, points of interest, dense forests, trees with undergrowth, flower
// beds, rocks near banks). Trees, dead trees, rocks, logs and stumps become
// resource nodes when the generator has a resource parent.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "client/world/mapgen/ledge_painter.h"
#include "engine/core/math.h"
#include "engine/render/tile_layer.h"

namespace client::mapgen {

class MapGenerator;

struct PlainRule {
  int salt;
  uint32_t period;
  int grass_from, grass_to, grass_row;  // columns and row offset that must be grass (from > to: none)
  double chance;                        // a negative value names the generator's own chance (below)
  std::string_view recipe;              // "forest_patch" or a category
  bool by_category;
};
inline constexpr double TREE_CHANCE = -1, ROCK_CHANCE = -2, FLOWER_CHANCE = -3;
inline constexpr std::array<PlainRule, 7> PLAIN_RULES = {{
    {1, 98, -1, 6, 6, 0.35, "forest_patch", false},
    {2, 15, -2, 2, 0, TREE_CHANCE, "tree", true},
    {3, 44, -1, 1, 0, 0.55, "dead_tree", true},
    {4, 27, 1, 0, 0, 0.85, "log", true},
    {5, 24, 1, 0, 0, ROCK_CHANCE, "rock", true},
    {6, 6, 1, 0, 0, FLOWER_CHANCE, "flower", true},
    {7, 10, 1, 0, 0, 0.65, "grass", true},
}};

struct PoiPiece {
  std::string_view kind;
  engine::Vector2i offset;
};
struct PoiScene {
  std::string_view kind;
  std::array<PoiPiece, 6> pieces;
  int count;
};
inline constexpr std::array<PoiScene, 4> POI_SCENES = {{
    {"clearing",
     {{{"stump", {0, 0}}, {"mushroom", {-2, 1}}, {"mushroom", {2, 0}}, {"mushroom", {1, 2}}, {"flower", {-1, -2}},
       {"flower", {2, -2}}}},
     6},
    {"rocks", {{{"rock", {0, 0}}, {"rock", {-2, 1}}, {"flower", {2, 1}}, {"flower", {-1, -2}}, {"bush", {2, -1}}, {}}}, 5},
    {"bushes",
     {{{"bush", {-2, 0}}, {"bush", {0, -1}}, {"bush", {2, 0}}, {"bush", {-1, 2}}, {"bush", {1, 2}}, {"flower", {0, 1}}}},
     6},
    {"deadwood",
     {{{"dead_tree", {0, 0}}, {"log", {-2, 2}}, {"log", {2, 2}}, {"mushroom", {1, 1}}, {"stump", {-2, -1}}, {}}},
     5},
}};

inline constexpr int MAX_CANOPY_MASSES = 10, MAX_FOREST_BLOCKS = 5, MIN_FOREST_TREES = 8;
inline constexpr engine::Vector2i CANOPY_BLOCK{6, 8};
inline constexpr int64_t CANOPY_NOISE_OFFSET = 3131, FOREST_NOISE_OFFSET = 991, TREE_NOISE_OFFSET = 777;

// Paints a registry recipe with its anchor on `anchor`; false when it does
// not fit or a piece has no sheet.
bool paint_recipe(MapGenerator& gen, engine::TileLayer& layer, engine::Vector2i anchor, std::string_view recipe_id);

// Plain-layout recipe decoration; `draws` (when given) counts the reals
// drawn for the chances.
int recipe_decoration(MapGenerator& gen, int* draws = nullptr);

// The stamping of one level-layout decor object.
class DecorStamper {
 public:
  explicit DecorStamper(MapGenerator& gen);
  // -1 prefers nothing.
  bool stamp(engine::TileLayer& layer, std::string_view kind, engine::Vector2i base, int preferred, bool in_forest,
             bool for_poi);

 private:
  MapGenerator& _g;
  CellMask _nodes;
  std::map<engine::TileLayer*, CellMask> _layers;
};

int clustered_decoration(MapGenerator& gen);
// Water pieces, then the layout's own decoration: the decoration step.
int paint_decoration(MapGenerator& gen);

// The canopy block's cell for a mass cell, stretching a 6 × 8 block to
// `size`.
engine::Vector2i canopy_cell(engine::Vector2i cell, engine::Vector2i size);

}  // namespace client::mapgen
