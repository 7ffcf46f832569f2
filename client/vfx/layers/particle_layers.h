#pragma once
// Layers that emit particles or launch things that travel: bursts and
// streams, projectiles from the caster or the sky, rains over an area, a
// falling meteor, and what stays stuck in the target after a hit.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "client/vfx/vfx_context.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::particle_layers {

inline constexpr std::array<std::string_view, 6> TYPES{"burst", "stream", "projectile", "rain", "meteor", "stuck"};
inline constexpr double BURST_TAIL = 0.4;
inline constexpr float SKY_HEIGHT = 170, SKY_JITTER = 12;
inline constexpr const char* METEOR_TEX = "assets/vfx/meteor.png";
inline constexpr double STUCK_GAP_MS = 900;
inline constexpr const char* STUCK_IMP_META = "_stuck_imp_ms";
inline constexpr const char* STUCK_VFX_META = "_stuck_vfx_ms";
inline constexpr double SETTLE_S = 0.28;

// Count a burst or stream asks the budget for: n scaled by pscale (at least 1).
int asked(const engine::Dict& L, const VfxContext& ctx);

struct Launch {
  engine::Vector2 start, end;
  float side;
  double delay;
};
std::vector<Launch> launches(const engine::Dict& L, const VfxContext& ctx);

struct Drop {
  engine::Vector2 start, end;
  double delay;
};
int rain_count(const engine::Dict& L, const VfxContext& ctx);
std::vector<Drop> drops(const engine::Dict& L, const VfxContext& ctx);
// The layer one rain drop flies.
engine::Dict drop_layer(const engine::Dict& L, const VfxContext& ctx);

struct MeteorPath {
  engine::Vector2 start, end;
  double dur;
  engine::Vector2 at(double t) const;  // quadratic ease-in
};
MeteorPath meteor_path(const engine::Dict& L, const VfxContext& ctx);

struct StuckLook {
  std::string texture;
  int frames = 1, frame = 0;
};
StuckLook stuck_look(const engine::Dict& L, const VfxContext& ctx);
// Rotation (degrees) over the stuck timeline, and the dissolve amount.
struct StuckTimes {
  double settle, hold, dissolve;
  double life() const { return settle + hold + dissolve; }
};
StuckTimes stuck_times(double life);
// False when the hit reactions stuck one into the node within 900 ms; marks it otherwise.
bool claim_stuck(engine::Node2D* node, double now_ms);

void draw(const engine::Dict& L, const VfxContext& ctx);
void register_all();

}  // namespace client::particle_layers
