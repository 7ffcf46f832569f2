/*
 * Each scene builds its whole content once, in _ready, and the last function hands their factories
 * to the scene registry. The two tiled scenes share one path: build_inspection_tiles fills a
 * registry and a catalogue, add_layer makes the layer's tile set from that catalogue, and cells
 * are then set with source ids looked up by sheet name. That order matters, because the ids belong
 * to sheets the catalogue already holds. The water legend uses neither registry nor layer and
 * draws straight from one texture. Painting and layout are free functions that keep no scene
 * state.
 */
#include "client/dev/world/tile_inspection_scenes.h"

#include <cstdio>
#include <set>

#include "client/dev/world/dev_label.h"
#include "client/dev/world/tile_tools.h"
#include "client/input/input_actions.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/input/input_map.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"

namespace client::dev {
namespace {
// Only the first "%s" is replaced, and the value goes in as plain text, so a percent sign inside
// it has no effect. A pattern without the mark comes back unchanged.
std::string with(const char* pattern, std::string_view value) {
  std::string out = pattern;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The walker: its velocity from the movement actions every physics step.
class TestWalker : public engine::CharacterBody2D {
 public:
  TestWalker() : engine::CharacterBody2D("TestWalker") {}
  void _physics_process(double) override {
    float x = 0, y = 0;
    engine::input_map().get_vector(InputActions::MOVE_LEFT, InputActions::MOVE_RIGHT, InputActions::MOVE_UP,
                                   InputActions::MOVE_DOWN, x, y);
    // The frame time is left unused: WALKER_SPEED is a speed, and move_and_slide makes the
    // movement from the velocity set just before it.
    set_velocity(engine::Vector2{x, y} * WALKER_SPEED);
    move_and_slide();
  }
};

class GoldTriangle : public engine::Node2D {
 public:
  GoldTriangle() : engine::Node2D("Marker") {}
  void _draw(engine::DrawList& list) override {
    // Twelve units wide and high around the node's origin, tip upwards since y grows downwards.
    list.draw_colored_polygon({{0, -6}, {6, 6}, {-6, 6}}, engine::Color::hex(0xffd700ff));
  }
};
}  // namespace

std::optional<std::string> paint_recipe(engine::TileLayer& layer, const mapgen::TileSemanticRegistry& registry,
                                        std::string_view id, engine::Vector2i at, const SourceOfSheet& source_of) {
  // Logs before moving the message into the result; the other way round an emptied string could be
  // logged.
  auto fault = [](std::string message) {
    engine::log_error(message);
    return std::optional<std::string>(std::move(message));
  };
  const std::optional<mapgen::Recipe> recipe = registry.recipe(id);
  if (!recipe) return fault(with(inspection_texts::NOT_APPROVED, id));
  // Two pieces with one offset would aim at the same cell, and the later one would replace the
  // earlier.
  std::set<std::pair<int, int>> offsets;
  for (const auto& p : recipe->pieces)
    if (!offsets.insert({p.target_offset.x, p.target_offset.y}).second)
      return fault(with(inspection_texts::DUPLICATE_OFFSET, id));
  // All sources are found before the first set_cell, so a missing sheet cannot leave half a recipe
  // on the layer. Entry i belongs to piece i.
  std::vector<int> sources;
  for (const auto& p : recipe->pieces) {
    const int s = source_of(p.sheet);
    if (s < 0) return fault(with(inspection_texts::NO_SOURCE, p.sheet));
    sources.push_back(s);
  }
  for (size_t i = 0; i < recipe->pieces.size(); ++i)
    layer.set_cell(at + recipe->pieces[i].target_offset, sources[i], recipe->pieces[i].source_cell);
  return std::nullopt;
}

std::vector<GalleryTile> recipe_gallery_layout(const std::vector<mapgen::SemanticTile>& tiles) {
  std::vector<GalleryTile> out;
  // Columns run 2, 8, 14 … 44, eight tiles to a row. The ninth would land on 50, past the last
  // column, so it wraps to cell (2, 8).
  engine::Vector2i cursor = GALLERY_START;
  for (const auto& t : tiles) {
    // The label sits 18 pixels above the tile's top edge: cell (2, 3) starts at pixel (32, 48) and
    // its label at (32, 30).
    out.push_back({t, cursor, {float(cursor.x * 16), float(cursor.y * 16 - 18)}, t.id + "\n" + t.category});
    cursor.x += GALLERY_STEP_X;
    if (cursor.x > GALLERY_LAST_COLUMN) {
      cursor.x = GALLERY_START.x;
      cursor.y += GALLERY_STEP_Y;
    }
  }
  return out;
}

// Cells are column and row in 16-pixel steps. The captions repeat them as text, so a changed cell
// needs its caption changed too.
const std::array<LegendEntry, 13> WATER_LEGEND = {{
    {"Água-base (gerada)", std::nullopt},
    {"Borda N  (9,21)", engine::Vector2i{9, 21}},
    {"Borda S  (9,17)", engine::Vector2i{9, 17}},
    {"Borda O  (11,19)", engine::Vector2i{11, 19}},
    {"Borda L  (7,19)", engine::Vector2i{7, 19}},
    {"Canto externo NO (8,18)", engine::Vector2i{8, 18}},
    {"Canto externo NE (10,18)", engine::Vector2i{10, 18}},
    {"Canto externo SO (8,20)", engine::Vector2i{8, 20}},
    {"Canto externo SE (10,20)", engine::Vector2i{10, 20}},
    {"Curva externa rio NO (8,17)", engine::Vector2i{8, 17}},
    {"Curva externa rio NE (10,17)", engine::Vector2i{10, 17}},
    {"Curva externa rio SO (8,21)", engine::Vector2i{8, 21}},
    {"Curva externa rio SE (10,21)", engine::Vector2i{10, 21}},
}};

// Five entries to a row, by whole-number division: entry 7 is column 2 of row 1, at (478, 203).
engine::Vector2 legend_origin(int i) { return {float(18 + (i % 5) * 230), float(58 + (i / 5) * 145)}; }

// Defined here rather than in the header, where TilesetCatalog is only declared: unique_ptr needs
// the complete type to delete it.
InspectionTiles::InspectionTiles() = default;
InspectionTiles::~InspectionTiles() = default;

// Gives −1 for a sheet without a path, which paint_recipe takes as a missing source.
int InspectionTiles::source_of(std::string_view sheet) const {
  if (!catalog) return -1;
  const std::string path = registry.sheet_path(sheet);
  return path.empty() ? -1 : catalog->get_sheet_source_id(path);
}

void build_inspection_tiles(InspectionTiles& tiles, const std::string& family, const std::string& season,
                            bool shore_from_registry) {
  // Set before any sheet path is asked of the registry. The catalogue exists even when the
  // analysis fails, so callers test `analysed` and not the pointer.
  tiles.registry.family = family;
  tiles.registry.season = season;
  tiles.catalog = std::make_unique<mapgen::TilesetCatalog>();
  tiles.analysed = tiles.catalog->analyze(tiles.registry.sheet_path("terrain"));
  if (!tiles.analysed) return;
  if (shore_from_registry) tiles.catalog->shore_texture_path = tiles.registry.sheet_path("water");
  tiles.catalog->catalog_sheets(tiles.registry.all_sheet_paths());
}

namespace {
engine::TileLayer* add_layer(engine::Node2D& parent, InspectionTiles& tiles, const char* name) {
  auto* layer = parent.add_child<engine::TileLayer>(name);
  layer->set_texture_filter(engine::TextureFilter::Nearest);
  // After a failed analysis the layer still exists, only without a tile set, so layer() is not
  // null once _ready has run.
  if (tiles.analysed) layer->set_tile_set(tiles.catalog->create_tileset());
  return layer;
}
}  // namespace

void TileElevationTest::_ready() {
  build_inspection_tiles(_tiles, "pixel16woods_v2", "spring", false);
  _layer = add_layer(*this, _tiles, "TileLayer");
  if (_tiles.analysed) {
    const int grass = _tiles.source_of("terrain");
    // Grass goes down first because the recipes paint into the same layer and replace its cells.
    for (int y = 0; y < ELEVATION_FIELD.y; ++y)
      for (int x = 0; x < ELEVATION_FIELD.x; ++x) _layer->set_cell({x, y}, grass, ELEVATION_GRASS);
    auto source_of = [this](std::string_view sheet) { return _tiles.source_of(sheet); };
    // A fault in one recipe is kept for faults() and the other recipe is still tried.
    for (auto [id, at] : {std::pair{"elevated_plateau_small", PLATEAU_AT}, {"slope_ramp", RAMP_AT}})
      if (auto f = paint_recipe(*_layer, _tiles.registry, id, at, source_of)) _faults.push_back(*f);
    print(inspection_texts::ELEVATION_DONE);
  }
  // Wall, walker and label do not depend on the tiles and are added even when the analysis failed.
  auto* wall = add_child<engine::StaticBody2D>("Wall");
  auto* box = wall->add_child<engine::CollisionShape2D>("Shape");
  // The shape is placed by its centre: position (128, 112) plus half of 96 × 64 gives (176, 144).
  box->set_position(ELEVATION_WALL.position + ELEVATION_WALL.size * 0.5f);
  box->set_rect_size(ELEVATION_WALL.size);
  _walker = add_child(std::make_unique<TestWalker>());
  _walker->set_position(WALKER_START);
  _walker->add_child<engine::CollisionShape2D>("Shape")->set_circle_radius(WALKER_RADIUS);
  // A child of the walker, so the marker moves with it.
  _walker->add_child(std::make_unique<GoldTriangle>());
  add_dev_label(this, inspection_texts::ELEVATION_LABEL, {8, 8}, 16, 4);
}

void TileRecipeGallery::_ready() {
  build_inspection_tiles(_tiles, family, season, true);
  _layer = add_layer(*this, _tiles, "RecipeLayer");
  // Without a tile set there is nothing to caption, so label_count() stays 0.
  if (!_tiles.analysed) return;
  for (const GalleryTile& g : recipe_gallery_layout(_tiles.registry.validated_tiles())) {
    _layer->set_cell(g.cell, _tiles.source_of(g.tile.sheet), g.tile.coords);
    add_dev_label(this, g.label, g.label_at, 12, 3);
    ++_labels;
  }
}

void WaterTileLegend::_ready() {
  _sheet = sheet_texture(LEGEND_SHEET);
  // A missing sheet is logged but does not stop the scene: captions and backing squares still
  // appear, and _draw skips the texture.
  if (!_sheet) engine::log_error(std::string("[WaterTileLegend] planilha ausente: ") + LEGEND_SHEET);
  set_texture_filter(engine::TextureFilter::Nearest);
  add_dev_label(this, inspection_texts::LEGEND_TITLE, {18, 12}, 20, 0);
  for (int i = 0; i < int(WATER_LEGEND.size()); ++i) add_dev_label(this, WATER_LEGEND[size_t(i)].caption, legend_origin(i), 16, 0);
  queue_redraw();
}

void WaterTileLegend::_draw(engine::DrawList& list) {
  const float side = 16.0f * LEGEND_SCALE;
  for (int i = 0; i < int(WATER_LEGEND.size()); ++i) {
    // Uses the caption's origin, so both move together. Entry 0 has its caption at (18, 58) and
    // its 48-pixel square from (18, 90) to (66, 138), clear of the next row at y 203.
    const engine::Rect2 square{legend_origin(i) + engine::Vector2{0, 32}, {side, side}};
    // The water colour must be drawn before the tile, so that it shows through the tile's
    // transparent parts.
    list.draw_rect(square, engine::Color::hex(LEGEND_WATER));
    const auto& cell = WATER_LEGEND[size_t(i)].cell;
    // Cell (9, 21) reads the 16 × 16 region at pixel (144, 336), enlarged three times.
    if (cell && _sheet) list.draw_texture_rect_region(_sheet, square, {{float(cell->x * 16), float(cell->y * 16)}, {16, 16}});
  }
}

void register_tile_inspection_scenes(engine::SceneRegistry& registry) {
  registry.add(ELEVATION_SCENE, [] { return std::make_unique<TileElevationTest>(); });
  registry.add(RECIPE_GALLERY_SCENE, [] { return std::make_unique<TileRecipeGallery>(); });
  registry.add(WATER_LEGEND_SCENE, [] { return std::make_unique<WaterTileLegend>(); });
}

}  // namespace client::dev
