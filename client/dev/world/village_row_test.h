#pragma once
// The seven village buildings in one row on a flat green ground, looked at
// through a camera moved by the arrow keys and zoomed by = and -.
#include <array>

#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
struct InputEvent;
}  // namespace engine

namespace client::dev {

inline constexpr const char* VILLAGE_ROW_SCENE = "scripts/world/village_test_scene";

namespace village {
struct BuildingRow {
  const char* sheet;
  std::array<int, 4> bbox;
  engine::Vector2i biome_tile;  // its place in the biome test
  int row_x;                    // its x in the row test (y 0)
};
inline constexpr std::array<BuildingRow, 7> BUILDINGS = {{
    {"blacksmith_forge", {3, 2, 9, 7}, {16, 17}, 60},
    {"tavern", {1, 1, 12, 7}, {31, 17}, 200},
    {"houses", {0, 0, 7, 6}, {14, 31}, 400},
    {"houses", {7, 0, 7, 6}, {24, 31}, 560},
    {"houses", {0, 12, 5, 7}, {34, 31}, 690},
    {"houses", {27, 12, 8, 8}, {44, 31}, 820},
    {"houses", {18, 20, 7, 8}, {46, 17}, 960},
}};
inline constexpr float ZOOM_STEP = 1.2f;
// Zoom keys shared by the village scenes ("=" / keypad "+", "-" / keypad "-");
// 0 for any other key, else +1 or -1.
int zoom_key(int keycode);
// One frame's camera move: `speed` ÷ zoom pixels per second along the held
// interface directions.
engine::Vector2 camera_step(engine::Vector2 direction, float speed, float zoom, double delta);
}  // namespace village

class VillageRowTest : public engine::Node2D {
 public:
  static constexpr float SPEED = 300;
  static constexpr engine::Vector2 CAMERA_AT{400, -60};
  static constexpr float CAMERA_ZOOM = 1.2f;
  static constexpr engine::Rect2 GROUND{{-200, -220}, {1300, 320}};

  VillageRowTest();
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;
  engine::Camera2D* camera() const { return _camera; }
  engine::Node2D* props() const { return _props; }

 private:
  engine::Camera2D* _camera = nullptr;
  engine::Node2D* _props = nullptr;
};

}  // namespace client::dev
