#pragma once
// Three scenes that show approved tile content by itself: the two elevation
// recipes on a grass field with a wall and a walker, every validated
// semantic tile with its id and category, and the water edge cells with
// their captions.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {
class TileLayer;
class CharacterBody2D;
class SceneRegistry;
}  // namespace engine

namespace client::mapgen {
class TilesetCatalog;
}

namespace client::dev {

inline constexpr const char* ELEVATION_SCENE = "scripts/world/test_tile_elevation";
inline constexpr const char* RECIPE_GALLERY_SCENE = "scripts/world/tile_recipe_gallery";
inline constexpr const char* WATER_LEGEND_SCENE = "scripts/world/water_tile_legend";

namespace inspection_texts {
inline constexpr const char* NOT_APPROVED = "Receita não aprovada: %s";
inline constexpr const char* DUPLICATE_OFFSET = "Offset duplicado em %s";
inline constexpr const char* NO_SOURCE = "Fonte ausente: %s";
inline constexpr const char* ELEVATION_DONE = "[TileElevationTest] platô e rampa aprovados por receita";
inline constexpr const char* ELEVATION_LABEL = "Teste isolado: WASD/setas | rampa e topo livres | parede bloqueada";
inline constexpr const char* LEGEND_TITLE = "Mapa de água — base embaixo; margem com alpha por cima";
}  // namespace inspection_texts

// ---- elevation test
inline constexpr engine::Vector2i ELEVATION_FIELD{30, 20};
inline constexpr engine::Vector2i ELEVATION_GRASS{3, 3};
inline constexpr engine::Vector2i PLATEAU_AT{8, 3}, RAMP_AT{15, 3};
inline constexpr engine::Rect2 ELEVATION_WALL{{128, 112}, {96, 64}};
inline constexpr engine::Vector2 WALKER_START{304, 176};
inline constexpr float WALKER_RADIUS = 5;
inline constexpr float WALKER_SPEED = 120;

// A source id for a sheet name; -1 when it has none.
using SourceOfSheet = std::function<int(std::string_view sheet)>;
// Paints `recipe` at `at` (each piece at at + its offset). Checks first that
// it is approved, that no two pieces share an offset and that every piece's
// sheet has a source; the first failure is logged with its message and
// returned, and nothing of that recipe is painted.
std::optional<std::string> paint_recipe(engine::TileLayer& layer, const mapgen::TileSemanticRegistry& registry,
                                        std::string_view recipe, engine::Vector2i at, const SourceOfSheet& source_of);

// ---- validated-tile gallery
struct GalleryTile {
  mapgen::SemanticTile tile;
  engine::Vector2i cell;
  engine::Vector2 label_at;
  std::string label;  // "id\ncategory"
};
inline constexpr engine::Vector2i GALLERY_START{2, 3};
inline constexpr int GALLERY_STEP_X = 6, GALLERY_STEP_Y = 5, GALLERY_LAST_COLUMN = 44;
std::vector<GalleryTile> recipe_gallery_layout(const std::vector<mapgen::SemanticTile>& tiles);

// ---- water legend
struct LegendEntry {
  const char* caption;
  std::optional<engine::Vector2i> cell;  // none: the backing square alone
};
extern const std::array<LegendEntry, 13> WATER_LEGEND;
inline constexpr const char* LEGEND_SHEET = "assets/tilesets/pixel16woods/spring/tileset.png";
inline constexpr uint32_t LEGEND_WATER = 0x2b87baffu;
inline constexpr int LEGEND_SCALE = 3;
engine::Vector2 legend_origin(int i);

// The shared start of the tiled scenes: registry, catalogue over the
// analysed terrain sheet and every sliced sheet, one layer.
struct InspectionTiles {
  InspectionTiles();
  ~InspectionTiles();
  mapgen::TileSemanticRegistry registry;
  std::unique_ptr<mapgen::TilesetCatalog> catalog;
  bool analysed = false;
  int source_of(std::string_view sheet) const;
};
// Empty when the terrain sheet cannot be analysed (logged).
void build_inspection_tiles(InspectionTiles& tiles, const std::string& family, const std::string& season,
                            bool shore_from_registry);

class TileElevationTest : public engine::Node2D {
 public:
  TileElevationTest() : engine::Node2D("TileElevationTest") {}
  void _ready() override;
  engine::TileLayer* layer() const { return _layer; }
  engine::CharacterBody2D* walker() const { return _walker; }
  const std::vector<std::string>& faults() const { return _faults; }

 private:
  InspectionTiles _tiles;
  engine::TileLayer* _layer = nullptr;
  engine::CharacterBody2D* _walker = nullptr;
  std::vector<std::string> _faults;
};

class TileRecipeGallery : public engine::Node2D {
 public:
  TileRecipeGallery() : engine::Node2D("TileRecipeGallery") {}
  std::string family = "pixel16woods_v2";
  std::string season = "spring";
  void _ready() override;
  engine::TileLayer* layer() const { return _layer; }
  int label_count() const { return _labels; }

 private:
  InspectionTiles _tiles;
  engine::TileLayer* _layer = nullptr;
  int _labels = 0;
};

class WaterTileLegend : public engine::Node2D {
 public:
  WaterTileLegend() : engine::Node2D("WaterTileLegend") {}
  void _ready() override;
  void _draw(engine::DrawList& list) override;

 private:
  std::shared_ptr<engine::Texture> _sheet;
};

void register_tile_inspection_scenes(engine::SceneRegistry& registry);

}  // namespace client::dev
