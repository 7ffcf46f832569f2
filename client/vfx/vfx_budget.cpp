/*
 * Decides whether an effect plays and how richly, and lends out particle emitters. admit gates a
 * whole effect, then skip_layer and particles thin what was let in; priority 2 and above passes
 * all three untouched. An emitter's path runs through take, track and recycle_after: out of the
 * pool, counted until it leaves the tree, then pooled again or destroyed. The shared State holds
 * the limits' counters, the pool and the statistics.
 */
#include "client/vfx/vfx_budget.h"

#include <algorithm>
#include <cmath>

#include "client/util/current_camera.h"
#include "client/vfx/vfx_context.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/rounding.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/viewport.h"

namespace client {
namespace {

std::optional<VfxBudget::View> app_view(const VfxContext& ctx) {
  engine::Node2D* layer = ctx.layer.get();
  if (!layer || !layer->is_inside_tree()) return std::nullopt;
  engine::Camera2D* camera = VfxBudget::view_camera(*layer->get_tree());
  if (!camera) return std::nullopt;
  engine::App* app = engine::App::current();
  const engine::Vector2 visible = app ? app->viewport().get_visible_size() : engine::Vector2(1280, 720);
  const engine::Vector2 zoom = camera->get_zoom();
  // Zoom 2 on a 1280x720 window shows 640x360 world units. The lower bound keeps a zoom of zero
  // from dividing by zero.
  return VfxBudget::View{camera->get_screen_center_position(),
                         {visible.x / std::max(zoom.x, 1e-3f), visible.y / std::max(zoom.y, 1e-3f)}};
}

template <size_t N>
bool holds(const std::array<std::string_view, N>& list, const std::string& type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// Defined here because destroying the pool needs the full emitter type, which the header merely
// declares.
VfxBudget::State::State() = default;
VfxBudget::State::~State() = default;

engine::Camera2D* VfxBudget::view_camera(engine::SceneTree& tree) { return current_camera(tree); }

VfxBudget::State& VfxBudget::state() { return engine::services::state<State>(); }

int VfxBudget::cap() { return state().low ? CAP_TOUCH : CAP_DESKTOP; }

// With the budget switched off, any effect reads as priority 2 and so escapes all limits.
int VfxBudget::prio(const VfxContext& ctx) { return state().enabled ? ctx.prio.value_or(2) : 2; }

bool VfxBudget::admit(const VfxContext& ctx) {
  if (prio(ctx) >= 2) return true;
  State& s = state();
  // The cap and the screen test come before the rate, so effects refused by them use up none of
  // the window's allowance.
  if (s.live >= cap()) {
    ++s.stats.skipped_fx;
    return false;
  }
  if (!on_screen(ctx)) {
    ++s.stats.culled;
    return false;
  }
  const uint64_t now = engine::clock().ticks_msec();
  // The window is fixed, not sliding: it opens with the first effect to get here and restarts when
  // one arrives 1000 ms or more later.
  if (!s.window_open || now - s.window_start >= WINDOW_MS) {
    s.window_open = true;
    s.window_start = now;
    s.window_count = 0;
  }
  // On desktop the 14th effect in a window passes and the 15th is refused.
  if (++s.window_count > (s.low ? RATE_TOUCH : RATE_DESKTOP)) {
    ++s.stats.skipped_fx;
    return false;
  }
  ++s.stats.light_fx;
  return true;
}

bool VfxBudget::skip_layer(const engine::Dict& layer, const VfxContext& ctx) {
  if (prio(ctx) >= 2) return false;
  const std::string type = engine::get_str(layer, "type");
  return holds(SECONDARY, type) || (state().low && holds(LOW_EXTRA, type));
}

int VfxBudget::particles(int n, const VfxContext& ctx) {
  if (prio(ctx) >= 2) return n;
  State& s = state();
  const double fill = double(s.live) / cap();
  if (fill >= 1.0) {
    ++s.stats.skipped_p;
    return 0;
  }
  // With 800 of 1200 live on desktop the fill is 0.67, so k = 0.55 * 0.5 = 0.275 and 40 particles
  // become 11. Below the cap at least one remains.
  const double k = LIGHT_N * (fill < 0.6 ? 1.0 : 0.5) * (s.low ? 0.6 : 1.0);
  return std::max(1, int(engine::round_half_away(n * k)));
}

bool VfxBudget::on_screen(const VfxContext& ctx) {
  State& s = state();
  const std::optional<View> view = s.view ? s.view(ctx) : app_view(ctx);
  if (!view) return true;
  const engine::Vector2 half = view->size * 0.5f + engine::Vector2(CULL_MARGIN, CULL_MARGIN);
  auto inside = [&](engine::Vector2 p) {
    return std::abs(p.x - view->centre.x) <= half.x && std::abs(p.y - view->centre.y) <= half.y;
  };
  for (const auto* actor : {&ctx.caster, &ctx.target})
    if (*actor && (*actor)->get() && (*actor)->get()->is_inside_tree() && inside((*actor)->get()->get_global_position()))
      return true;
  for (const auto* point : {&ctx.caster_pos, &ctx.target_pos, &ctx.origin})
    if (*point && inside(**point)) return true;
  // A context that names no place at all counts as visible. One whose actor was given but is gone,
  // with no point in view, does not.
  return !ctx.caster && !ctx.target && !ctx.caster_pos && !ctx.target_pos && !ctx.origin;
}

// A reused emitter keeps its earlier settings, as nothing here resets them; the caller has to set
// what it needs.
std::unique_ptr<engine::ParticleEmitter2D> VfxBudget::take() {
  State& s = state();
  while (!s.pool.empty()) {
    std::unique_ptr<engine::ParticleEmitter2D> p = std::move(s.pool.back());
    s.pool.pop_back();
    if (p && !p->get_parent()) {
      ++s.stats.pool_hit;
      return p;
    }
  }
  ++s.stats.pool_new;
  return std::make_unique<engine::ParticleEmitter2D>("VfxParticles");
}

void VfxBudget::track(engine::ParticleEmitter2D* p) {
  if (!p) return;
  // The amount is fixed at this moment, so what is subtracted on leaving equals what was added
  // even if the emitter is changed meanwhile. The connection fires once, so a reused emitter must
  // be tracked again.
  const int amount = p->get_amount();
  state().live += amount;
  p->tree_exiting.connect(
      p,
      [amount] {
        int& live = state().live;
        live = std::max(0, live - amount);
      },
      engine::CONNECT_ONE_SHOT);
}

void VfxBudget::recycle_after(engine::ParticleEmitter2D* p, double seconds) {
  if (!p || !p->is_inside_tree()) return;
  auto tween = p->create_tween();
  tween->tween_interval(std::max(0.0, seconds));
  tween->tween_callback([ref = engine::Ref<engine::ParticleEmitter2D>(p)] {
    engine::ParticleEmitter2D* e = ref.get();
    if (!e) return;
    e->set_emitting(false);
    engine::Node* parent = e->get_parent();
    // Removal hands the ownership back; leaving the tree also lowers the live count for a tracked
    // emitter.
    std::unique_ptr<engine::Node> owned = parent ? parent->remove_child(e) : nullptr;
    if (!owned) return;
    State& s = state();
    if (s.pool_on && s.pool.size() < POOL_MAX)
      s.pool.emplace_back(static_cast<engine::ParticleEmitter2D*>(owned.release()));
    else  // not from inside its own tween's callback
      engine::call_deferred([dead = std::shared_ptr<engine::Node>(std::move(owned))] {});
  });
}

}  // namespace client
