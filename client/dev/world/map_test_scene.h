#pragma once
// A large generated map with every layer, its resource nodes and the season
// ambience, looked at through a free camera and generated again on a key:
// a new seed (R), height levels switched (H), another river width ([ ]).
#include <array>
#include <memory>
#include <string>

#include "client/world/mapgen/tileset_catalog.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
class Label;
class TileLayer;
struct InputEvent;
}  // namespace engine

namespace client::mapgen {
class MapGenerator;
class SeasonAmbience;
}  // namespace client::mapgen

namespace client::dev {

inline constexpr const char* MAP_TEST_SCENE = "scripts/world/map_test_scene";

namespace map_test {
inline constexpr int TILE_SIZE = 16;
inline constexpr int MAP_WIDTH = 540, MAP_HEIGHT = 300;
inline constexpr int FIRST_SEED = 42;
inline constexpr int RIVER_MIN = 3, RIVER_MAX = 10;
inline constexpr float START_ZOOM = 2.0f, MAP_ZOOM = 1.5f, ZOOM_STEP = 1.2f;
inline constexpr float PAN_SPEED = 400;
inline constexpr int SEED_MAX = 99999;
inline constexpr const char* LABEL = "Seed: %d | WASD/Setas: mover | R: regenerar | +/-: zoom";
inline constexpr const char* WATERFALL_LINE = "[MapTestScene] Waterfall tiles: %d";
inline constexpr const char* TILES_LINE = "[MapTestScene] Tiles — Ground: %d, Water: %d, Bridge: %d, Road: %d, Decor: %d";

struct LayerRow {
  const char* name;
  int draw_order;
};
inline constexpr std::array<LayerRow, 9> LAYERS = {{
    {"WaterLayer", -1},
    {"GroundLayer", -2},
    {"RoadLayer", -1},
    {"BridgeLayer", 1},
    {"ElevationWallLayer", 0},
    {"ElevationTopLayer", 1},
    {"WaterfallLayer", 2},
    {"DecorLayer", 0},
    {"ForegroundLayer", 2},
}};

// What a key does (SDL keycode numbering).
enum class KeyAction { None, NewSeed, ToggleHeights, Narrower, Wider, ZoomIn, ZoomOut };
KeyAction key_action(int keycode);
// One pan step for the held directions over `frame_seconds`.
struct Held {
  bool up = false, down = false, left = false, right = false;
};
engine::Vector2 pan_step(const Held& held, double frame_seconds);
// Updates `held` from a key event; false when the key pans nothing.
bool track_held(Held& held, int keycode, bool pressed);
std::string label_text(int seed);
}  // namespace map_test

class MapTestScene : public engine::Node2D {
 public:
  MapTestScene();
  ~MapTestScene() override;
  std::string_view get_class() const override { return "MapTestScene"; }

  std::string asset_family = "pixel16woods_v2";
  std::string asset_season = "spring";
  int river_width = 6;
  bool height_levels = true;
  int seed = map_test::FIRST_SEED;
  // The map's size (tests use a smaller one).
  int map_width = map_test::MAP_WIDTH, map_height = map_test::MAP_HEIGHT;

  void _enter_tree() override;
  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;
  void generate();

  engine::Camera2D* camera() const { return _camera; }
  engine::Label* label() const { return _label; }
  mapgen::MapGenerator* generator() const { return _generator; }
  engine::Node2D* resources() const { return _resources; }
  mapgen::SeasonAmbience* ambience() const { return _ambience; }
  engine::TileLayer* layer(std::string_view name) const;
  int generations() const { return _generations; }

 private:
  engine::Vector2 _centre() const;
  std::unique_ptr<mapgen::TilesetCatalog> _catalog;
  std::array<engine::TileLayer*, 9> _layers{};
  engine::Camera2D* _camera = nullptr;
  engine::Label* _label = nullptr;
  engine::Node2D* _resources = nullptr;
  mapgen::SeasonAmbience* _ambience = nullptr;
  mapgen::MapGenerator* _generator = nullptr;
  map_test::Held _held;
  double _last_frame = 0;
  int _generations = 0;
};

}  // namespace client::dev
