/*
 * Plays shader quads from a plan and holds the helpers that layer families share for reading
 * records and writing uniforms. build creates the quad, applies the start uniforms and then the
 * frame at time 0, and runs one tween that feeds seconds to the plan's timeline and frees the node
 * at the end. Random numbers and the set of warnings already given live in one shared state.
 */
#include "client/vfx/layers/quad_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "client/vfx/vfx_programs.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"

namespace client::vfx_layers {
namespace {

using engine::Dict;
using engine::Vector2;

// The fixed seed makes the stream repeatable from the start.
struct LayerState {
  engine::Rng rng{0x5eed};
  std::set<std::pair<const void*, std::string>> warned;
};
LayerState& st() { return engine::services::state<LayerState>(); }

}  // namespace

// Each frame begins with the plan's size, no shift and no uniforms, so a timeline writes only what
// it changes.
QuadFrame QuadPlan::frame(double t) const {
  QuadFrame f{size, {0, 0}, {}};
  if (at) at(t, f);
  return f;
}

engine::Rng& rng() { return st().rng; }
float seed_value() { return float(rng().randf() * 10.0); }

// A missing or null value takes the default silently. A non-number is turned into NaN so that it
// fails the same check as a negative; zero passes.
double field(const Dict& L, const char* key, double def) {
  const Dict* v = engine::find(L, key);
  if (!v || v->is_null()) return def;
  const double x = v->is_number() ? v->get<double>() : std::numeric_limits<double>::quiet_NaN();
  if (std::isfinite(x) && x >= 0) return x;
  if (st().warned.insert({&L, key}).second)
    engine::log_warning("vfx: layer \"" + engine::get_str(L, "type") + "\" has a bad \"" + key + "\" (" + v->dump() +
                        "); using " + std::to_string(def));
  return def;
}

engine::Color colour(const Dict& L, const char* key, const char* def, const VfxContext& ctx) {
  const Dict* v = engine::find(L, key);
  return VfxFx::_col(v && !v->is_null() ? *v : Dict(def), ctx);
}

Vector2 off_of(const Dict& L, Vector2 def) {
  const Dict* v = engine::find(L, "off");
  return v ? VfxFx::_vec(*v) : def;
}

float angle_of(Vector2 dir) { return std::atan2(dir.y, dir.x); }

// Fast at first, then slowing: 0.5 gives 0.75.
double ease_out(double x) {
  x = clamp01(x);
  return 1.0 - (1.0 - x) * (1.0 - x);
}
double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

void timed(double t, double grow, double hold, double fade, QuadFrame& f) {
  grow = std::max(grow, 0.01);
  hold = std::max(hold, 0.0);
  fade = std::max(fade, 0.01);
  set_uniform(f.uniforms, "progress", float(clamp01(t / grow)));
  set_uniform(f.uniforms, "fade", float(1.0 - clamp01((t - grow - hold) / fade)));
}
// Must use the same floors as timed, or the quad would be freed before or after its fade reaches
// 0.
double timed_life(double grow, double hold, double fade) {
  return std::max(grow, 0.01) + std::max(hold, 0.0) + std::max(fade, 0.01);
}

// The pointer aims into the list, so adding a uniform may invalidate it.
const engine::UniformValue* find_uniform(const VfxFx::Uniforms& u, std::string_view name) {
  for (const auto& [n, v] : u)
    if (n == name) return &v;
  return nullptr;
}

float uniform_f(const VfxFx::Uniforms& u, std::string_view name) {
  const engine::UniformValue* v = find_uniform(u, name);
  if (!v) return std::numeric_limits<float>::quiet_NaN();
  if (const float* f = std::get_if<float>(v)) return *f;
  return std::numeric_limits<float>::quiet_NaN();
}

// Replacing in place keeps names unique, which lets find_uniform stop at the first match.
void set_uniform(VfxFx::Uniforms& u, std::string name, engine::UniformValue v) {
  for (auto& [n, old] : u)
    if (n == name) {
      old = std::move(v);
      return;
    }
  u.emplace_back(std::move(name), std::move(v));
}

// The returned sprite frees itself when its timeline ends, so callers must not keep a plain
// pointer beyond that.
engine::Sprite2D* build(const QuadPlan& plan, const Dict& L, const VfxContext& ctx) {
  engine::Node2D* layer = ctx.layer.get();
  if (!layer) return nullptr;
  vfx_programs::ensure();
  auto q = VfxFx::_quad(plan.shader, plan.size);
  auto material = q->get_material();
  for (const auto& [name, value] : plan.start) material->set_uniform(name, value);
  material->set_reads_screen(plan.reads_screen);
  q->set_rotation(plan.rotation);
  engine::Sprite2D* placed = nullptr;
  engine::Node2D* holder = nullptr;
  if (plan.z_always) {
    // The ground node resets its direct children to order 0; a holder keeps ours.
    holder = layer->add_child<engine::Node2D>("VfxHolder");
    holder->set_global_position(plan.pos);
    placed = holder->add_child(std::move(q));
    placed->set_z_index(plan.z);
  } else if (plan.mounted) {
    placed = static_cast<engine::Sprite2D*>(VfxFx::_mount(std::move(q), L, ctx));
    if (!placed) return nullptr;
    placed->set_position(placed->get_position() + plan.mount_shift);
  } else {
    placed = layer->add_child(std::move(q));
    placed->set_global_position(plan.pos);
    placed->set_z_index(plan.z);
  }
  // Taken after any mount shift. Each step sets base plus shift afresh, so shifts do not add up.
  const Vector2 base = placed->get_position();
  {
    // Applied after the start uniforms, so the timeline wins where both set a name, and the quad
    // is right before the tween's first step. The size is used as the node's scale.
    const QuadFrame f0 = plan.frame(0);
    placed->set_scale(f0.size);
    for (const auto& [name, value] : f0.uniforms) material->set_uniform(name, value);
  }
  auto tween = placed->create_tween();
  const double life = std::max(plan.life, 0.01);
  // Copies what it needs from the plan, since the plan may be gone while the tween still runs.
  tween->tween_method(
      [plan_at = plan.at, size = plan.size, material, base, node = engine::Ref<engine::Sprite2D>(placed),
       life](const double& u) {
        if (!node) return;
        QuadFrame f{size, {0, 0}, {}};
        if (plan_at) plan_at(u * life, f);
        node->set_scale(f.size);
        node->set_position(base + f.shift);
        for (const auto& [name, value] : f.uniforms) material->set_uniform(name, value);
      },
      life);
  // With a holder, the holder is freed and takes the quad along; freeing only the quad would leave
  // an empty node behind.
  engine::Node* doomed = holder ? static_cast<engine::Node*>(holder) : placed;
  tween->tween_callback([ref = engine::Ref<engine::Node>(doomed)] {
    if (ref) ref->queue_free();
  });
  return placed;
}

}  // namespace client::vfx_layers
