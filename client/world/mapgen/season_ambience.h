#pragma once
// Tints the whole view by the season under the camera and lets leaves fall
// in autumn and snow in winter. Each frame: one season lookup, one tint
// blend, two emitter moves; nothing allocated.
#include <array>
#include <functional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
class CanvasTint;
class ParticleEmitter2D;
}  // namespace engine

namespace client::mapgen {

class MapGenerator;

struct SeasonTint {
  std::string_view season;
  engine::Color tint;
};
inline constexpr std::array<SeasonTint, 4> TINTS = {{
    {"spring", {1.0f, 1.0f, 1.0f}},
    {"summer", {1.0f, 0.98f, 0.94f}},
    {"autumn", {1.0f, 0.92f, 0.82f}},
    {"winter", {0.88f, 0.93f, 1.0f}},
}};
inline constexpr float BLEND_SPEED = 1.5f;
// White for a season without an entry.
engine::Color season_tint(std::string_view season);

struct FallSettings {
  int amount;
  float lifetime;
  engine::Vector2 gravity;
  engine::Color first, last;
  float size, spin;
};
inline constexpr FallSettings LEAVES = {40, 7.0f, {18, 30}, engine::Color::hex(0xd9772bff), engine::Color::hex(0xb8502aff),
                                        2.5f, 90.0f};
inline constexpr FallSettings SNOW = {90, 9.0f, {4, 22}, {1, 1, 1, 0.9f}, {0.9f, 0.95f, 1.0f, 0.8f}, 1.5f, 0.0f};
inline constexpr float FALL_SPREAD = 25.0f, FALL_SPEED_MIN = 8.0f, FALL_SPEED_MAX = 20.0f;
inline constexpr float FALL_LAST_AT = 0.85f, FALL_ABOVE_VIEW = 0.6f, FALL_HALF_WIDTH = 0.6f, FALL_HALF_HEIGHT = 8.0f;
inline constexpr int FALL_DRAW_ORDER = 10;

class SeasonAmbience : public engine::Node2D {
 public:
  explicit SeasonAmbience(std::string name = "SeasonAmbience");
  std::string_view get_class() const override { return "SeasonAmbience"; }

  // Set by the owner; without both nothing changes.
  MapGenerator* generator = nullptr;
  engine::Camera2D* camera = nullptr;
  // The view's size in canvas units before the zoom (the app's viewport
  // unless replaced).
  std::function<engine::Vector2()> viewport_size;

  // One frame.
  void tick(double delta);

  engine::CanvasTint* tint() const { return _tint; }
  engine::ParticleEmitter2D* leaves() const { return _leaves; }
  engine::ParticleEmitter2D* snow() const { return _snow; }

  void _enter_tree() override;
  void _process(double delta) override { tick(delta); }

 private:
  void build();
  engine::CanvasTint* _tint = nullptr;
  engine::ParticleEmitter2D *_leaves = nullptr, *_snow = nullptr;
};

}  // namespace client::mapgen
