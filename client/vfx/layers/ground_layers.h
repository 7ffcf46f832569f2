#pragma once
// Layers that lie on the ground around a point: rune and disc decals (ring
// modes "rune" and "disc", and the type "decal"), lasting zones with rising
// particles, sigils, markers, fissures and the sanctuary. Shapes are
// ellipses 0.62 as high as wide, the world's top-down perspective.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "client/vfx/layers/quad_plan.h"

namespace engine {
class Sprite2D;
class Material;
}  // namespace engine

namespace client::ground_layers {

inline constexpr std::array<std::string_view, 6> TYPES{"zone", "sigil", "marker", "fissure", "sanctuary", "decal"};
inline constexpr const char* SANC_TEX = "assets/vfx/sanc.png";
inline constexpr int SANC_FRAMES = 30;
inline constexpr int SANC_FRAME_PX = 128;
inline constexpr double SANC_FPS = 14;

// The rune texture letter of a layer: its `variant`, else the element's
// entry in the effect data's `decal_variant`, else "a".
std::string variant_of(const engine::Dict& L, const VfxContext& ctx);
// The decal quad (diameter x 0.62 diameter) with its start uniforms; the
// caller drives `t`, `intro` and `fade`.
vfx_layers::QuadPlan decal_plan(double diameter, const std::string& variant, const VfxContext& ctx,
                                const engine::Dict& settings);
struct Decal {
  std::unique_ptr<engine::Sprite2D> sprite;
  std::shared_ptr<engine::Material> mat;
};
Decal make_decal(double diameter, const std::string& variant, const VfxContext& ctx, const engine::Dict& settings);

// The plan of a quad type ("ring" rune/disc, "decal", "sigil", "marker", "fissure").
vfx_layers::QuadPlan plan(const engine::Dict& L, const VfxContext& ctx);

struct Area {
  vfx_layers::QuadPlan decal;
  engine::Dict emitter;   // particle spec: n, life, speed, dir, spread, size, radius
  std::string kind;       // particle kind
  double life = 0;
};
Area zone_plan(const engine::Dict& L, const VfxContext& ctx);

struct SanctuaryPlan {
  double r = 72, life = 4, pulse_speed = 3;
  engine::Vector2 pos;
  int z = -1;
  engine::Color color, color2;
  engine::Dict emitter;
  struct Frame {
    float base_px;  // full width across
    float width;    // width now
    float opacity;
    int frame;
  };
  Frame at(double t) const;
};
SanctuaryPlan sanctuary_plan(const engine::Dict& L, const VfxContext& ctx);

void draw(const engine::Dict& L, const VfxContext& ctx);
void register_all();

}  // namespace client::ground_layers
