/*
 * Builds a playable generated map when the node first enters the tree. build() runs in a fixed
 * order: the layers exist before the generator draws into them, the tile catalogue is filled
 * before the generator uses it, and the spawn cell is sought on the finished map. Later
 * walkability questions go straight to the generator.
 */
#include "client/world/mapgen/biome_setup.h"

#include <cmath>

#include "client/world/mapgen/mapgen_texts.h"
#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace client::mapgen {

std::string position_text(engine::Vector2 p) {
  auto num = [](float v) {
    // The 1e9 bound keeps the cast to an integer in range; other values get two decimals, so 2.5
    // reads "2.50".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(int64_t(v));
    return engine::format("%.2f", {double(v)});
  };
  return "(" + num(p.x) + ", " + num(p.y) + ")";
}

BiomeSetup::BiomeSetup(std::string name) : engine::Node2D(std::move(name)) {}
BiomeSetup::~BiomeSetup() = default;

// Gives nullptr for an unknown name, and for a known one until build() has made the layers.
engine::TileLayer* BiomeSetup::layer(std::string_view name) const {
  for (size_t i = 0; i < BIOME_LAYERS.size(); ++i)
    if (name == BIOME_LAYERS[i].name) return _layers[i];
  return nullptr;
}

// Nothing is walkable until the generator exists.
bool BiomeSetup::can_walk_world(engine::Vector2 p) { return _generator && _generator->can_walk_world(p); }

void BiomeSetup::_enter_tree() {
  engine::Node2D::_enter_tree();
  // Leaving and entering the tree again keeps the same map and does not move the player back to
  // the spawn.
  if (!_built) build();
}

void BiomeSetup::build() {
  _built = true;
  // 1.
  add_to_group(WorldWalkability::GROUP);
  // 2.
  for (size_t i = 0; i < BIOME_LAYERS.size(); ++i) {
    _layers[i] = add_child<engine::TileLayer>(BIOME_LAYERS[i].name);
    _layers[i]->set_z_index(BIOME_LAYERS[i].draw_order);
  }
  layer("GroundLayer")->set_collision_enabled(true);
  // 3.
  _catalog = std::make_unique<TilesetCatalog>();
  _catalog->tile_size = BIOME_TILE_SIZE;
  TileSemanticRegistry registry;
  registry.family = asset_family;
  registry.season = asset_season;
  // When the terrain sheet fails to analyse, the other sheets are skipped but generation still
  // runs with the catalogue as it stands.
  if (_catalog->analyze(registry.sheet_path("terrain"))) {
    _catalog->shore_texture_path = registry.sheet_path("water");
    _catalog->catalog_sheets(registry.all_sheet_paths());
    _catalog->log_classification();
  }
  // 4.
  _generator = std::make_unique<MapGenerator>();
  // A borrowed pointer: _catalog is declared before _generator, so it is destroyed after it.
  _generator->catalog = _catalog.get();
  _generator->asset_family = asset_family;
  _generator->asset_season = asset_season;
  _generator->seed = BIOME_MAP_SEED;
  _generator->map_width = BIOME_MAP_WIDTH;
  _generator->map_height = BIOME_MAP_HEIGHT;
  _generator->generate(layer("GroundLayer"), layer("WaterLayer"), layer("DecorLayer"), layer("BridgeLayer"), nullptr,
                       nullptr, layer("WaterfallLayer"), layer("RoadLayer"));
  // 5.
  _spawn_cell = _generator->find_spawn_position();
  _spawn = _generator->map_to_world(_spawn_cell);
  engine::Node* parent = get_parent();
  // The player is looked up beside this node, so it must already be in the parent to be placed;
  // otherwise only the spawn is logged.
  auto* player = parent ? dynamic_cast<engine::Node2D*>(parent->get_node_or_null("Player")) : nullptr;
  if (player) {
    player->set_global_position(_spawn);
    engine::log_line(engine::format(texts::BIOME_PLAYER_PLACED, {position_text(_spawn), cell_text(_spawn_cell)}));
  } else {
    engine::log_line(engine::format(texts::BIOME_NO_PLAYER, {position_text(_spawn)}));
  }
}

}  // namespace client::mapgen
