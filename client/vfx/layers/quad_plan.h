#pragma once
// What a shader-quad layer draws, worked out once from its record: the
// quad's start state plus a timeline (seconds since start -> size, shift and
// uniforms). The timeline is pure, so the formulas are tested as tables
// without a GPU; build() makes the quad, runs one tween over the timeline
// and frees the quad at its end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/vfx/vfx_context.h"
#include "client/vfx/vfx_fx.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class Sprite2D;
}

namespace client::vfx_layers {

struct QuadFrame {
  engine::Vector2 size;
  engine::Vector2 shift;  // added to the start position
  VfxFx::Uniforms uniforms;
};

struct QuadPlan {
  std::string shader;
  engine::Vector2 size;
  engine::Vector2 pos;     // world point (unused when mounted)
  engine::Vector2 mount_shift;  // added after _mount (a pillar stands on its point)
  float rotation = 0;
  int z = 0;
  bool mounted = false;
  bool z_always = false;
  bool reads_screen = false;  // distorts what lies beneath   // keeps its order on the ground node (a holder carries it)
  double life = 0.4;
  VfxFx::Uniforms start;
  std::function<void(double t, QuadFrame&)> at;

  QuadFrame frame(double t) const;
};

// Random numbers of the layer families: one stream, reseedable by tests.
engine::Rng& rng();
float seed_value();  // uniform [0, 10)

// Reads a size, count or duration; a non-finite or negative value takes the
// default, with one warning per layer record and key.
double field(const engine::Dict& L, const char* key, double def);
// `color`/`color2` resolved, or the given default text.
engine::Color colour(const engine::Dict& L, const char* key, const char* def, const VfxContext& ctx);
engine::Vector2 off_of(const engine::Dict& L, engine::Vector2 def);
float angle_of(engine::Vector2 dir);

// 1 - (1 - x)^2 on [0, 1].
double ease_out(double x);
double clamp01(double x);
// The timed-quad timeline: `progress` over grow, then hold, then `fade` out.
void timed(double t, double grow, double hold, double fade, QuadFrame& f);
double timed_life(double grow, double hold, double fade);

const engine::UniformValue* find_uniform(const VfxFx::Uniforms& u, std::string_view name);
float uniform_f(const VfxFx::Uniforms& u, std::string_view name);  // NaN when absent or not a number
void set_uniform(VfxFx::Uniforms& u, std::string name, engine::UniformValue v);

// Puts the quad in the world and starts its timeline; null when there is
// nowhere to put it.
engine::Sprite2D* build(const QuadPlan& plan, const engine::Dict& L, const VfxContext& ctx);

}  // namespace client::vfx_layers
