#pragma once
// Builds the tile map of a forest region from a seed in one call: lays out
// the water, keeps a biome tag and a walkable flag for every cell, and
// answers spawn, coordinate, biome, season and walkability questions about
// the map it made. The painting steps (ground, bridges, levels, decoration,
// test elevation, paths, seasons) plug in as hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/player/world_walkability.h"
#include "client/world/mapgen/cell_grid.h"
#include "client/world/mapgen/map_generator_tables.h"
#include "client/world/mapgen/tile_lookup.h"
#include "client/world/mapgen/tile_semantic_registry.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "client/world/mapgen/water_layout.h"
#include "engine/core/random.h"
#include "engine/core/simplex_noise.h"
#include "engine/render/node_2d.h"
#include "engine/render/tile_layer.h"

namespace client::mapgen {

inline constexpr int64_t SPAWN_SEED_OFFSET = 9999;
inline constexpr int SPAWN_TRIES = 1000;
inline constexpr const char* TERRAIN_COLLISION_NAME = "TerrainCollision";

struct MapLayers {
  engine::TileLayer* ground = nullptr;
  engine::TileLayer* water = nullptr;
  engine::TileLayer* decor = nullptr;
  engine::TileLayer* bridge = nullptr;
  engine::TileLayer* elevation_wall = nullptr;
  engine::TileLayer* elevation_top = nullptr;
  engine::TileLayer* waterfall = nullptr;
  engine::TileLayer* road = nullptr;
};

// A point of interest: its centre cell and its kind.
struct PoiSpot {
  engine::Vector2i center;
  std::string kind;
  bool operator==(const PoiSpot&) const = default;
};

// Maximal horizontal runs of unwalkable cells (cells without an entry
// count as walkable), one pixel rectangle each.
std::vector<engine::Rect2> unwalkable_runs(const CellTable<Walk>& walkable, int tile_size);

class MapGenerator : public engine::Node2D, public WorldWalkability {
 public:
  explicit MapGenerator(std::string name = "MapGenerator");
  std::string_view get_class() const override { return "MapGenerator"; }

  // ---- parameters, set before generate
  TilesetCatalog* catalog = nullptr;  // must have been analysed
  std::string asset_family = "pixel16woods";
  std::string asset_season = "spring";
  int64_t seed = 42;
  int map_width = 80, map_height = 80;
  int river_width = 4;
  bool height_levels = false;
  bool season_transition = true;
  double tree_chance = 0.35, rock_chance = 0.15, flower_chance = 0.4;
  engine::TileLayer* foreground_layer = nullptr;
  engine::Node2D* resource_parent = nullptr;

  // ---- the painting steps 7 to 13, each called when its layers are given;
  // the decoration and path steps return what they placed.
  struct Steps {
    std::function<void(MapGenerator&)> ground_and_water;  // 7
    std::function<void(MapGenerator&)> bridges;           // 8, with a bridge layer
    std::function<void(MapGenerator&)> levels;            // 9, waterfall and both elevation layers
    std::function<int(MapGenerator&)> decoration;         // 10, with a decor layer
    std::function<void(MapGenerator&)> test_elevation;    // 11, plain, both elevation layers
    std::function<int(MapGenerator&)> paths;              // 12, plain, with a road layer
    std::function<void(MapGenerator&)> seasons;           // 13, with the season transition on
  } steps;

  void generate(engine::TileLayer* ground_layer, engine::TileLayer* water_layer,
                engine::TileLayer* decor_layer = nullptr, engine::TileLayer* bridge_layer = nullptr,
                engine::TileLayer* elevation_wall_layer = nullptr, engine::TileLayer* elevation_top_layer = nullptr,
                engine::TileLayer* waterfall_layer = nullptr, engine::TileLayer* road_layer = nullptr);

  engine::Vector2i find_spawn_position();
  engine::Vector2 map_to_world(engine::Vector2i cell) const;
  std::string get_biome_at(engine::Vector2i cell) const;
  std::string _season_at(engine::Vector2i cell) const;

  // WorldWalkability
  bool can_walk_world(engine::Vector2 world_position) override;
  void notify_teleport(engine::Vector2) override {}

  // ---- what the steps share
  const MapLayers& layers() const { return _layers; }
  const std::shared_ptr<engine::TileSet>& tile_set() const { return _tile_set; }
  CellGrid& grid() { return _grid; }
  const CellGrid& grid() const { return _grid; }
  const WaterLayout& water_layout() const { return _layout; }
  const TileLookup& lookup() const { return _lookup; }
  TileSemanticRegistry* registry() const { return _registry.get(); }
  engine::Rng& rng() { return _rng; }
  // Water cells of the first fill, row by row.
  const std::vector<engine::Vector2i>& water_cells() const { return _water_cells; }
  int tile_size() const { return catalog ? std::max(1, catalog->tile_size) : 16; }
  // The source id of a registry sheet (-1 when not in the tile set).
  int source_of_sheet(std::string_view sheet) const;
  // The layout's answers, computing it on the first query.
  bool _is_river_cell(engine::Vector2i c);
  int _level_at(engine::Vector2i c);
  // The salted pick of this map's seed.
  bool _pick(engine::Vector2i c, int salt, uint32_t period) const;
  // The waterfall rows of this generation, each one row high.
  std::vector<engine::Rect2i> waterfall_rects;
  // The points of interest of this generation, in the order found.
  std::vector<PoiSpot> poi_spots;

 private:
  void build_terrain_collision();
  WaterLayoutParams layout_params() const;

  engine::Rng _rng{42};
  mutable std::unique_ptr<engine::SimplexNoise> _season_noise;
  std::unique_ptr<TileSemanticRegistry> _registry;
  std::shared_ptr<engine::TileSet> _tile_set;
  MapLayers _layers;
  CellGrid _grid;
  WaterLayout _layout;
  TileLookup _lookup;
  std::vector<engine::Vector2i> _water_cells;
};

}  // namespace client::mapgen
