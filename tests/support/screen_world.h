#pragma once
// The world as the screen tests stage it in the real window: a "World"
// scene with a flat coloured ground, a camera at the world's zoom of 2 and,
// when asked, the skill effects' layer; then shown as the tree's scene with
// its camera current. A test adds what it needs before or after showing.
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Camera2D;
class ColorRect;
class Node2D;
}  // namespace engine

namespace engine::test {

class ScreenTest;

struct WorldStage {
  Color ground;
  Vector2 camera;  // where the camera looks
  Rect2 ground_rect{{-200, -200}, {1000, 700}};
  bool ground_below = true;  // at z -10, under everything, as the world's ground is
  bool fx_layer = false;     // a "SkillVfxLayer" at z 40
};

struct StagedWorld {
  std::unique_ptr<Node2D> scene;  // until shown
  Node2D* world = nullptr;
  ColorRect* ground = nullptr;
  Camera2D* camera = nullptr;
  Node2D* fx = nullptr;
};

// Opens the window at `size`, the viewport's base size the same; false,
// with the reason, when no GL context can be made here (the caller skips).
bool open_world_window(ScreenTest& screen, Vector2i size, std::string* why);
StagedWorld stage_world(const WorldStage& stage);
// Makes the staged world the tree's scene, runs one frame and makes its
// camera current; returns the world.
Node2D* show_world(ScreenTest& screen, StagedWorld& staged);

}  // namespace engine::test
