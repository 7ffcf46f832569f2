/*
 * Turns a seed and a size into a painted tile map and answers questions about it. The generate
 * method builds the tile set and the lookup, empties what the last run left, fills the biome and
 * walkable grids from the water layout, then lets the hooks in steps paint over that in a fixed
 * order. Collision is built after the hooks, because it copies the walkable grid as it stands at
 * that moment, while can_walk_world reads the grid live.
 */
#include "client/world/mapgen/map_generator.h"

#include <cmath>

#include "client/world/mapgen/mapgen_hash.h"
#include "client/world/mapgen/mapgen_texts.h"
#include "client/world/mapgen/painting_steps.h"
#include "client/world/mapgen/season_painter.h"
#include "client/world/mapgen/tile_animation.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"

namespace client::mapgen {

using engine::Vector2i;

std::vector<engine::Rect2> unwalkable_runs(const CellTable<Walk>& walkable, int tile_size) {
  std::vector<engine::Rect2> out;
  const int w = walkable.width(), h = walkable.height();
  const auto& cells = walkable.cells();
  const float ts = float(tile_size);
  for (int y = 0; y < h; ++y) {
    const Walk* row = cells.data() + size_t(y) * size_t(w);
    int x = 0;
    while (x < w) {
      if (row[x] != Walk::No) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < w && row[x] == Walk::No) ++x;
      // Rows are not merged with each other. With 16-pixel tiles, blocked cells 3 to 5 of row 2
      // give start 3 and x 6, so the rectangle lies at (48, 32) and measures 48 by 16.
      out.emplace_back(float(start) * ts, float(y) * ts, float(x - start) * ts, ts);
    }
  }
  return out;
}

MapGenerator::MapGenerator(std::string name) : engine::Node2D(std::move(name)), steps(painting_steps()) {}

WaterLayoutParams MapGenerator::layout_params() const {
  return {seed, map_width, map_height, river_width, height_levels};
}

bool MapGenerator::_is_river_cell(Vector2i c) {
  _layout.ensure(layout_params());
  return _layout.is_river_cell(c);
}

int MapGenerator::_level_at(Vector2i c) {
  _layout.ensure(layout_params());
  return _layout.level_at(c);
}

bool MapGenerator::_pick(Vector2i c, int salt, uint32_t period) const { return salted_pick(c.x, c.y, salt, seed, period); }

// Answers -1 for a sheet the registry has no path for, and also before the first generate, when
// there is no registry yet.
int MapGenerator::source_of_sheet(std::string_view sheet) const {
  if (!catalog || !_registry) return -1;
  const std::string path = _registry->sheet_path(sheet);
  return path.empty() ? -1 : catalog->get_sheet_source_id(path);
}

void MapGenerator::generate(engine::TileLayer* ground_layer, engine::TileLayer* water_layer,
                            engine::TileLayer* decor_layer, engine::TileLayer* bridge_layer,
                            engine::TileLayer* elevation_wall_layer, engine::TileLayer* elevation_top_layer,
                            engine::TileLayer* waterfall_layer, engine::TileLayer* road_layer) {
  // 1. Nothing changes without an analysed catalogue and the two layers.
  if (!catalog || !catalog->texture || !ground_layer || !water_layer) {
    engine::log_error(texts::GENERATOR_NO_CATALOG);
    return;
  }
  // 2.
  _rng.seed(uint64_t(seed));
  // The registry outlives one call, but family and season are written again each time, so changed
  // parameters reach the lookup built below.
  if (!_registry) _registry = std::make_unique<TileSemanticRegistry>();
  _registry->family = asset_family;
  _registry->season = asset_season;
  // 3.
  _tile_set = catalog->create_tileset();
  _layers = {ground_layer, water_layer, decor_layer, bridge_layer, elevation_wall_layer, elevation_top_layer,
             waterfall_layer, road_layer};
  engine::TileLayer* all[] = {ground_layer,         water_layer,         decor_layer,     bridge_layer,
                              elevation_wall_layer, elevation_top_layer, waterfall_layer, road_layer,
                              foreground_layer};
  for (auto* l : all)
    if (l) l->set_tile_set(_tile_set);
  // 4. Semantic tiles, the animations (which change the tile set), then the approved tiles.
  _lookup.clear();
  _lookup.build_semantic(*_registry, [&](std::string_view sheet) { return source_of_sheet(sheet); });
  std::optional<engine::Dict> approved;
  // An unreadable file is tolerated: approved stays empty, and both users below are handed a null
  // pointer.
  if (auto bytes = engine::vfs::read(APPROVED_TILES_PATH)) approved = engine::parse_object(*bytes);
  LookupSources sources;
  sources.terrain = source_of_sheet("terrain");
  sources.water = source_of_sheet("water");
  sources.trees = source_of_sheet("trees");
  sources.forest = source_of_sheet("forest");
  for (const auto& s : SEASON_SHEETS) sources.season_trees[s.season] = catalog->get_sheet_source_id(s.trees);
  if (auto* water = sources.water >= 0 ? _tile_set->get_source(sources.water) : nullptr)
    _lookup.set_water_decor_options(animate_water_tiles(*water, approved ? &*approved : nullptr));
  _lookup.build_approved(approved ? &*approved : nullptr, *_tile_set, sources);
  // 5.
  for (auto* l : all)
    if (l) l->clear();
  _grid.reset(map_width, map_height);
  // The water cells and points of interest are appended to, so without clearing them a second run
  // would still hold those of the first map.
  _water_cells.clear();
  waterfall_rects.clear();
  poi_spots.clear();
  if (resource_parent)
    for (engine::Node* child : resource_parent->get_children()) child->queue_free();
  // 6. First fill.
  int grass = 0;
  for (int y = 0; y < map_height; ++y)
    for (int x = 0; x < map_width; ++x) {
      const Vector2i c(x, y);
      const bool water = _is_river_cell(c);
      _grid.biome.set(c, water ? Biome::Water : Biome::Grass);
      _grid.walkable.set(c, water ? Walk::No : Walk::Yes);
      if (water) _water_cells.push_back(c);
      else ++grass;
    }
  // 7 to 13.
  if (steps.ground_and_water) steps.ground_and_water(*this);
  if (bridge_layer && steps.bridges) steps.bridges(*this);
  if (waterfall_layer && elevation_wall_layer && elevation_top_layer && steps.levels) steps.levels(*this);
  if (decor_layer && steps.decoration)
    engine::log_line(engine::format(texts::GENERATOR_DECOR, {steps.decoration(*this)}));
  // The test elevation and the winding paths belong to plain maps. With height levels on, the
  // default levels hook lays its own paths when there is a road layer.
  if (!height_levels && elevation_wall_layer && elevation_top_layer && steps.test_elevation) steps.test_elevation(*this);
  if (!height_levels && road_layer && steps.paths)
    engine::log_line(engine::format(texts::GENERATOR_PATHS, {steps.paths(*this)}));
  if (season_transition && steps.seasons) steps.seasons(*this);
  // 14.
  if (resource_parent) build_terrain_collision();
  // 15.
  engine::log_line(engine::format(texts::GENERATOR_DONE, {map_width, map_height, seed}));
  // Both figures come from the first fill, so a grass cell that a hook later turned into path or
  // stairs is still counted as grass.
  engine::log_line(engine::format(texts::GENERATOR_COUNTS, {grass, 0, int(_water_cells.size()), 0, 0, 0}));
}

// Needs a resource_parent, which generate checks. The body hangs beside that node, not under it,
// so it is not among the children generate frees at the start of a run.
void MapGenerator::build_terrain_collision() {
  engine::Node* target = resource_parent->get_parent();
  if (!target) return;
  // Gone at once, not at the end of the frame: the new body takes its name.
  if (engine::Node* old = target->get_node_or_null(TERRAIN_COLLISION_NAME)) target->remove_child(old);
  auto* body = target->add_child<engine::StaticBody2D>(TERRAIN_COLLISION_NAME);
  for (const auto& r : unwalkable_runs(_grid.walkable, tile_size())) body->add_rect(r);
}

// Reseeding makes the answer depend on the seed and the map, not on how many draws came before. It
// also restarts the sequence for whoever draws from rng() next. When no try hits grass the map's
// centre is returned, whatever its biome.
Vector2i MapGenerator::find_spawn_position() {
  _rng.seed(uint64_t(seed + SPAWN_SEED_OFFSET));
  if (map_width > 0 && map_height > 0)
    for (int i = 0; i < SPAWN_TRIES; ++i) {
      // Two statements keep the order of the draws fixed; as arguments of one call they could be
      // evaluated either way round.
      const int x = int(_rng.randi() % uint32_t(map_width));
      const int y = int(_rng.randi() % uint32_t(map_height));
      if (_grid.biome.get({x, y}) == Biome::Grass) return {x, y};
    }
  return {map_width / 2, map_height / 2};
}

engine::Vector2 MapGenerator::map_to_world(Vector2i cell) const {
  const float ts = float(tile_size());
  // This is the cell's top left corner, not its middle: cell (3, 2) with 16-pixel tiles gives (48,
  // 32).
  return {float(cell.x) * ts, float(cell.y) * ts};
}

std::string MapGenerator::get_biome_at(Vector2i cell) const {
  const Biome b = _grid.biome.get(cell);
  return b == Biome::None ? "grass" : std::string(biome_text(b));
}

std::string MapGenerator::_season_at(Vector2i cell) const {
  if (!season_transition || map_width <= 0) return "spring";
  // The noise is cached and made anew when the seed has changed since the last query.
  if (!_season_noise || _season_noise->settings().seed != seed + SEASON_NOISE_OFFSET)
    _season_noise = std::make_unique<engine::SimplexNoise>(season_noise_settings(seed));
  // The first noise coordinate is constant, so a whole row shifts by the same amount and the
  // season borders waver from row to row. Column 40 of 80 starts from 0.5 before that shift.
  return std::string(season_band(double(cell.x) / double(map_width) +
                                 SEASON_WAVE * _season_noise->fbm(0.0, double(cell.y))));
}

bool MapGenerator::can_walk_world(engine::Vector2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const float ts = float(tile_size());
  // Floor, not truncation: x = -0.5 becomes cell -1 and is refused, where a plain cast would make
  // it cell 0. The range is tested while the values are still doubles, since casting one too large
  // for an int is undefined.
  const double cx = std::floor(double(p.x) / ts), cy = std::floor(double(p.y) / ts);
  if (cx < 0 || cy < 0 || cx >= map_width || cy >= map_height) return false;
  return _grid.walkable.get({int(cx), int(cy)}) == Walk::Yes;
}

}  // namespace client::mapgen
