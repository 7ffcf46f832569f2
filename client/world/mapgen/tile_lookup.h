#pragma once
// The caches through which the generator's steps choose tiles, rebuilt at
// every generation: semantic tiles from the registry, tiles approved by
// material and role in the approved-tiles file, and that file's bridge,
// decor, canopy and water-decor catalogues.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"

namespace client::mapgen {

class TileSemanticRegistry;

inline constexpr const char* APPROVED_TILES_PATH = "data/world/approved_tiles.json";

inline constexpr std::array<std::string_view, 28> SEMANTIC_IDS = {
    "grass_center",          "water_edge_north",      "water_edge_south",      "water_edge_west",
    "water_edge_east",       "water_bank_north_west", "water_bank_north_east", "water_bank_south_west",
    "water_bank_south_east", "water_point_north_west", "water_point_north_east", "water_point_south_west",
    "water_point_south_east", "path_center",          "path_north",            "path_south",
    "path_west",             "path_east",             "path_center_b",         "path_north_b",
    "path_south_b",          "path_west_b",           "path_east_b",           "path_center_c",
    "path_north_c",          "path_south_c",          "path_west_c",           "path_east_c"};

inline constexpr std::array<std::string_view, 9> DECOR_TYPES = {"tree", "bush",     "flower",    "mushroom", "stump",
                                                                "log",  "rock",     "dead_tree", "plant"};

// The terrain sheet's cell that fills a grass bank.
inline constexpr engine::Vector2i GRASS_BANK_FILL{5, 17};
// A tile is opaque enough to fill when every pixel's alpha reaches this.
inline constexpr double FILL_MIN_ALPHA = 0.99;

struct TileOption {
  int source_id = -1;
  engine::Vector2i coords;
  bool operator==(const TileOption&) const = default;
};

struct DecorObject {
  int source = -1;
  engine::Rect2i rect;
};

struct CachedTile {
  std::string sheet;
  engine::Vector2i coords;
  int source_id = -1;
};

// Source ids of the sheets the approved tiles sit on (-1: not in the tile set).
struct LookupSources {
  int terrain = -1, water = -1, trees = -1, forest = -1;
  std::map<std::string, int> season_trees;  // "autumn", "winter"
};

// "12,3" → (12, 3): two decimal integers joined by a comma, nothing else.
std::optional<engine::Vector2i> parse_cell_key(std::string_view key);

class TileLookup {
 public:
  using Materials = std::map<std::string, std::map<std::string, std::vector<TileOption>>>;
  using DecorKinds = std::map<std::string, std::vector<DecorObject>>;

  void clear();
  // Each semantic id the registry answers, with its sheet's source id.
  void build_semantic(const TileSemanticRegistry& registry, const std::function<int(std::string_view sheet)>& source_of);
  // From the parsed approved-tiles file (null when missing or unparsable).
  void build_approved(const engine::Dict* approved, const engine::TileSet& set, const LookupSources& sources);
  void set_water_decor_options(std::vector<engine::Rect2i> rects) { _water_decor = std::move(rects); }

  bool set_semantic_tile(engine::TileLayer& layer, engine::Vector2i cell, std::string_view id) const;
  bool approved_has(std::string_view material, std::string_view role) const;
  // Paints the option the cell-hash choice picks; false when there is none.
  bool set_approved_tile(engine::TileLayer& layer, engine::Vector2i cell, std::string_view material,
                         std::string_view role, int64_t seed) const;
  const std::vector<TileOption>* options(std::string_view material, std::string_view role) const;

  const std::map<std::string, CachedTile>& semantic_tiles() const { return _semantic; }
  const Materials& approved_tiles() const { return _approved; }
  const std::map<std::string, engine::Rect2i>& bridge_bboxes() const { return _bridges; }
  const DecorKinds& decor_objects() const { return _decor; }
  const std::map<std::string, DecorKinds>& season_decor() const { return _season_decor; }
  const std::vector<engine::Rect2i>& canopy_rects() const { return _canopy; }
  const std::vector<engine::Rect2i>& water_decor_options() const { return _water_decor; }

 private:
  std::map<std::string, CachedTile> _semantic;
  Materials _approved;
  std::map<std::string, engine::Rect2i> _bridges;
  DecorKinds _decor;
  std::map<std::string, DecorKinds> _season_decor;
  std::vector<engine::Rect2i> _canopy;
  std::vector<engine::Rect2i> _water_decor;
};

}  // namespace client::mapgen
