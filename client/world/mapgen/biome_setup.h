#pragma once
// The root logic of the standalone generated-map scene: makes the tile
// layers, analyses the tile art, generates a fixed map, puts the sibling
// "Player" on a walkable cell and answers the hero's walkability
// questions. Everything is built once, on entering the tree.
#include <array>
#include <memory>
#include <string>

#include "client/player/world_walkability.h"
#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "engine/render/node_2d.h"
#include "engine/render/tile_layer.h"

namespace client::mapgen {

inline constexpr int BIOME_TILE_SIZE = 16, BIOME_MAP_WIDTH = 100, BIOME_MAP_HEIGHT = 100;
inline constexpr int64_t BIOME_MAP_SEED = 42;

struct BiomeLayer {
  const char* name;
  int draw_order;
};
// Children in this order (the later of equal orders draws on top).
inline constexpr std::array<BiomeLayer, 7> BIOME_LAYERS = {{
    {"WaterLayer", -1},
    {"GroundLayer", -2},
    {"RoadLayer", -1},
    {"BridgeLayer", 1},
    {"WaterfallLayer", 2},
    {"DecorLayer", 0},
    {"ForegroundLayer", 2},
}};

class BiomeSetup : public engine::Node2D, public WorldWalkability {
 public:
  explicit BiomeSetup(std::string name = "BiomeSetup");
  ~BiomeSetup() override;
  std::string_view get_class() const override { return "BiomeSetup"; }

  std::string asset_family = "pixel16woods";
  std::string asset_season = "spring";

  // WorldWalkability
  bool can_walk_world(engine::Vector2 world_position) override;
  void notify_teleport(engine::Vector2) override {}

  MapGenerator* generator() const { return _generator.get(); }
  TilesetCatalog* catalog() const { return _catalog.get(); }
  engine::TileLayer* layer(std::string_view name) const;
  engine::Vector2i spawn_cell() const { return _spawn_cell; }
  engine::Vector2 spawn_position() const { return _spawn; }

  void _enter_tree() override;

 private:
  void build();
  std::unique_ptr<TilesetCatalog> _catalog;
  std::unique_ptr<MapGenerator> _generator;  // owned, not in the scene
  std::array<engine::TileLayer*, 7> _layers{};
  engine::Vector2i _spawn_cell;
  engine::Vector2 _spawn;
  bool _built = false;
};

// "(800, 800)": whole numbers without a decimal part.
std::string position_text(engine::Vector2 p);

}  // namespace client::mapgen
