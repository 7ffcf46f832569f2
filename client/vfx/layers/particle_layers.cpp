/*
 * Turns effect records into emitters and flying or stuck sprites. draw picks the path by the
 * record's type: bursts and streams become one budgeted emitter, projectiles and rain become lists
 * of start, end and delay that launch turns into VfxProjectile nodes, and meteor and stuck build
 * their own sprites with a tween that also removes them. Counts, paths, looks and times come from
 * separate functions that add no nodes; the drawing functions add them and give up when there is
 * nowhere to put them. Random values come from the shared vfx_layers stream, so the order of the
 * draws shapes the result for a given seed.
 */
#include "client/vfx/layers/particle_layers.h"

#include <algorithm>
#include <cmath>

#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_programs.h"
#include "client/vfx/vfx_projectile.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_sprites.h"
#include "client/vfx/vfx_tables.h"
#include "engine/core/clock.h"
#include "engine/core/easing.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::particle_layers {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;
using vfx_layers::field;

// The override goes into a copy, so the caller's record keeps its own `at`.
Vector2 placed_at(const Dict& L, const VfxContext& ctx, const char* at) {
  Dict copy = L;
  copy["at"] = at;
  return VfxFx::_where(copy, ctx).point;
}

// A delay up to NOW_S runs fn inside this very call. A longer one needs the scene tree's timer, so
// it is dropped when the layer is outside the tree. Without a layer nothing runs at all.
void later(const VfxContext& ctx, double delay, std::function<void()> fn) {
  engine::Node2D* layer = ctx.layer.get();
  if (!layer) return;
  if (delay <= VfxFx::NOW_S) return fn();
  if (!layer->is_inside_tree()) return;
  auto timer = layer->get_tree()->create_timer(delay);
  timer->timeout.connect(layer, std::move(fn), engine::CONNECT_ONE_SHOT);
}

// The closure holds copies of the record and context because it may run after the caller's data
// has gone; rain, for one, passes a record that lives only inside draw. The layer is looked up
// again on firing, since it may have been freed during the delay.
void launch(const Dict& L, const VfxContext& ctx, Vector2 start, Vector2 end, float side, double delay) {
  later(ctx, delay, [L, ctx, start, end, side] {
    engine::Node2D* layer = ctx.layer.get();
    if (!layer) return;
    auto* p = layer->add_child<VfxProjectile>();
    p->setup(L, ctx, start, end, side);
  });
}

// Runs the layers nested under `impact` at the point of arrival, with a changed copy of the
// context so that the caller's stays as it was. A missing or non-array `impact` means no
// follow-up, and entries that are not objects are skipped.
void run_impact(const Dict& L, const VfxContext& ctx, Vector2 end) {
  const Dict* impact = engine::find(L, "impact");
  if (!impact || !impact->is_array()) return;
  VfxContext c = ctx;
  c.impact_pos = end;
  c.default_at = "impact";
  for (const Dict& l : *impact)
    if (l.is_object()) VfxFx::run_layer(l, c);
}

// Asks the budget for the wanted count, writes the granted number into a copy of the record and
// builds the emitter from that copy. A grant of zero draws nothing.
void draw_emitter(const Dict& L, const VfxContext& ctx, bool burst) {
  const Dict* pv = engine::find(L, "p");
  const std::string kind = VfxFx::_sub(pv ? *pv : Dict("spark"), ctx);
  const int n = VfxBudget::particles(asked(L, ctx), ctx);
  if (n <= 0) return;
  Dict spec = L;
  spec["n"] = n;
  auto e = vfx_particles::make(kind, spec, vfx_layers::colour(L, "color", "c1", ctx),
                               vfx_layers::colour(L, "color2", "c2", ctx), ctx.dir, burst);
  auto* placed = static_cast<engine::ParticleEmitter2D*>(VfxFx::_mount(std::move(e), L, ctx));
  if (!placed) return;
  VfxBudget::track(placed);
  vfx_particles::start(*placed);
  const double life = field(L, "life", 0.5);
  // A burst is recycled after one particle life plus BURST_TAIL, so 0.9 s with the default life of
  // 0.5.
  if (burst) {
    VfxBudget::recycle_after(placed, life + BURST_TAIL);
    return;
  }
  // A stream stops emitting first and is recycled one particle life later, so the last particles
  // born can finish. With dur 1.0 and life 0.5, emission ends at 1.0 s and the node goes at 1.5 s.
  const double dur = VfxFx::duration(L, ctx, 1.0);
  auto tw = placed->create_tween();
  tw->tween_interval(dur);
  tw->tween_callback([ref = engine::Ref<engine::ParticleEmitter2D>(placed)] {
    if (ref) ref->set_emitting(false);
  });
  VfxBudget::recycle_after(placed, dur + life);
}

// One holder carries sprite and embers, so a single tween moves both. Without the texture the
// embers still fall and the impact still runs, because only the sprite depends on it.
void draw_meteor(const Dict& L, const VfxContext& ctx) {
  engine::Node2D* layer = ctx.layer.get();
  if (!layer) return;
  const MeteorPath path = meteor_path(L, ctx);
  const Color c1 = vfx_layers::colour(L, "color", "#f2531f", ctx);
  const Color c2 = vfx_layers::colour(L, "color2", "#ffd34a", ctx);
  const float scale = float(field(L, "scale", 1.0));
  auto* holder = layer->add_child<engine::Node2D>("VfxMeteor");
  holder->set_global_position(path.start);
  holder->set_z_index(engine::get_int(L, "z", 5));
  holder->set_texture_filter(engine::TextureFilter::Nearest);
  if (auto t = vfx_sprites::texture(METEOR_TEX)) {
    vfx_programs::ensure();
    auto* s = holder->add_child<engine::Sprite2D>("Meteor");
    s->set_texture(t);
    s->set_scale({scale, scale});
    // A quarter turn is added to the flight angle. The default slant of -80 and height of 240 give
    // a flight of (80, 240), about 71.6 degrees, so the sprite is turned by about 161.6.
    s->set_rotation(vfx_layers::angle_of(path.end - path.start) + float(M_PI / 2));
    auto m = engine::Material::make(vfx_shaders::METEOR);
    m->set_uniform("glow_color", c2);
    m->set_uniform("glow_intensity", float(field(L, "glow", 2.5)));
    s->set_material(std::move(m));
  }
  const Dict spec{{"n", 24},  {"life", 0.45}, {"speed", Dict::array({20, 80})}, {"dir", "out"}, {"spread", 60},
                  {"size", Dict::array({2, 4})}, {"radius", 12 * scale}};
  auto* e = holder->add_child(vfx_particles::make("ember", spec, c1, c2, ctx.dir, false));
  vfx_particles::start(*e);
  auto tw = holder->create_tween();
  // path.at takes seconds, so the tween's 0 to 1 is scaled back by dur. The acceleration lives in
  // path.at, not in the tween.
  tw->tween_method(
      [h = engine::Ref<engine::Node2D>(holder), path](const double& u) {
        if (h) h->set_global_position(path.at(u * path.dur));
      },
      std::max(path.dur, 0.01));
  tw->tween_callback([L, ctx, h = engine::Ref<engine::Node2D>(holder), em = engine::Ref<engine::ParticleEmitter2D>(e),
                      end = path.end] {
    engine::Node2D* layer = ctx.layer.get();
    // The emitter moves to the layer before the holder is freed, or the embers still in the air
    // would vanish with it. Its world position is read first and set again because the parent
    // changes. It then gets 0.5 s, just over the embers' life of 0.45.
    if (em && layer) {
      em->set_emitting(false);
      const Vector2 world = em->get_global_position();
      engine::ParticleEmitter2D* moved = em.get();
      layer->add_child(moved->get_parent()->remove_child(moved));
      moved->set_global_position(world);
      VfxFx::_free_after(moved, 0.5);
    }
    if (h) h->queue_free();
    run_impact(L, ctx, end);
  });
}

// The sprite wobbles into its resting angle, holds, dissolves and is freed. A set impact_node
// takes precedence over the target, even if its node is gone. Only an existing node is put to
// claim_stuck; without one the sprite is drawn unchecked.
void draw_stuck(const Dict& L, const VfxContext& ctx) {
  engine::Node2D* struck = ctx.impact_node ? ctx.impact_node->get() : ctx.target ? ctx.target->get() : nullptr;
  if (struck && !claim_stuck(struck, double(engine::clock().ticks_msec()))) return;
  const StuckLook look = stuck_look(L, ctx);
  auto t = vfx_sprites::texture(look.texture);
  if (!t) return;
  auto& rng = vfx_layers::rng();
  vfx_programs::ensure();
  auto sp = std::make_unique<engine::Sprite2D>("VfxStuck");
  sp->set_texture(t);
  sp->set_hframes(look.frames);
  sp->set_frame(look.frame);
  // `tip` shifts the picture against its pivot, the point the wobble turns about. It is read with
  // get_float because its usual values are negative, which field would reject.
  sp->set_offset({float(engine::get_float(L, "tip", -8)), 0});
  auto m = engine::Material::make(vfx_shaders::ARROW);
  m->set_uniform("fade", 1.0f);
  m->set_uniform("glow", vfx_layers::colour(L, "color", "c1", ctx));
  m->set_uniform("glow_amt", float(engine::get_float(L, "glow", 0.25)));
  m->set_uniform("seed", vfx_layers::seed_value());
  m->set_uniform("dissolve", 0.0f);
  sp->set_material(m);
  double rest;
  if (engine::has(L, "aim")) {
    // With `aim` the sprite follows the flight direction within 8 degrees either way; otherwise
    // the angle is drawn from the `tilt` range, 60 to 120 by default.
    rest = vfx_layers::angle_of(ctx.dir) * 180 / M_PI + rng.randf_range(-8, 8);
  } else {
    const Dict* tilt = engine::find(L, "tilt");
    const Vector2 tr = tilt ? VfxFx::_vec(*tilt) : Vector2{60, 120};
    rest = rng.randf_range(tr.x, tr.y);
  }
  auto* node = static_cast<engine::Sprite2D*>(VfxFx::_mount(std::move(sp), L, ctx));
  if (!node) return;
  node->set_position(node->get_position() + Vector2{float(rng.randf_range(-3, 3)), 0});
  // Starts at the angle the settle tween gives for u = 0, so there is no jump on its first step.
  node->set_rotation_degrees(float(rest + 16));
  const float k = float(field(L, "scale", 1.0));
  node->set_scale({k, k});
  node->set_z_index(engine::get_int(L, "z", 5));
  const StuckTimes times = stuck_times(field(L, "life", 1.3));
  auto tw = node->create_tween();
  auto ref = engine::Ref<engine::Sprite2D>(node);
  // Elastic ease-out carries u past 1 before it settles, which swings the sprite beyond its rest:
  // u = 1.1 gives rest - 1.6 degrees.
  tw->tween_method(
        [ref, rest](const double& u) {
          if (ref) ref->set_rotation_degrees(float(rest + 16 * (1 - u)));
        },
        times.settle)
      .set_trans(engine::Trans::ELASTIC)
      .set_ease(engine::Ease::OUT);
  tw->tween_interval(times.hold);
  tw->tween_method([m](const double& u) { m->set_uniform("dissolve", float(u)); }, times.dissolve);
  tw->tween_callback([ref] {
    if (ref) ref->queue_free();
  });
}

}  // namespace

// The floor of 1 applies only under pscale: n 8 with pscale 0.05 gives 0.4, which rounds to 0 and
// is raised to 1, while n 0 without pscale stays 0.
int asked(const Dict& L, const VfxContext& ctx) {
  int n = int(std::lround(field(L, "n", 8)));
  if (ctx.pscale) n = std::max(1, int(std::lround(n * *ctx.pscale)));
  return n;
}

// self_cast overrides the record's `at`, and any `at` other than "ground" means the target. The
// end is worked out first because it also stands in for the caster's position when neither a live
// caster nor caster_pos exists.
std::vector<Launch> launches(const Dict& L, const VfxContext& ctx) {
  const Vector2 end = ctx.self_cast ? placed_at(L, ctx, "caster")
                      : engine::get_str(L, "at") == "ground" ? placed_at(L, ctx, "ground")
                                                              : placed_at(L, ctx, "target");
  const Vector2 cp = ctx.caster && ctx.caster->get() ? ctx.caster->get()->get_global_position()
                                                     : ctx.caster_pos.value_or(end);
  const Dict* ov = engine::find(L, "off");
  Vector2 start = cp + vfx::CHEST + (ov ? VfxFx::_vec(*ov) : Vector2{0, 0});
  if (engine::get_str(L, "from") == "sky") {
    start = end + Vector2{float(vfx_layers::rng().randf_range(-SKY_JITTER, SKY_JITTER)), -SKY_HEIGHT};
  } else {
    const Vector2 d = end - start;
    // Moves the start towards the end by the muzzle distance. Coinciding points have no direction
    // to normalise, so they are left alone.
    if (d.length_squared() > 1e-12f) start += d.normalized() * float(engine::get_float(L, "muzzle", vfx::MUZZLE_PX));
  }
  const int count = std::max(1, engine::get_int(L, "count", 1));
  const double spread = field(L, "spread", 30), stagger = field(L, "stagger", 0);
  std::vector<Launch> out;
  // Side values are centred on zero: count 3 with spread 30 gives -14, 0 and 14. Delays grow by
  // `stagger`, the first being 0.
  for (int i = 0; i < count; ++i)
    out.push_back({start, end, count == 1 ? 0.0f : float((i - (count - 1) / 2.0) * spread / count * 1.4),
                   stagger * i});
  return out;
}

// Scales n by pscale with rounding, then, for priorities below 2, by LIGHT_N rounded down. Both
// steps keep at least 1, so even n 0 yields a drop.
int rain_count(const Dict& L, const VfxContext& ctx) {
  int n = std::max(1, int(std::lround(field(L, "n", 10) * ctx.pscale.value_or(1.0))));
  if (VfxBudget::prio(ctx) < 2) n = std::max(1, int(std::floor(n * VfxBudget::LIGHT_N)));
  return n;
}

// A copy of the record with the flight keys overwritten. The shape is resolved once here, so all
// drops of a rain share it.
Dict drop_layer(const Dict& L, const VfxContext& ctx) {
  Dict d = L;
  const Dict* sv = engine::find(L, "shape");
  const std::string shape = VfxFx::_sub(sv ? *sv : Dict("orb"), ctx);
  d["shape"] = shape;
  d["speed"] = field(L, "speed", 380);
  d["legacy_speed"] = true;
  d["trail"] = shape == "bolt" || shape == "arrow_tex" ? "" : "spark";
  return d;
}

std::vector<Drop> drops(const Dict& L, const VfxContext& ctx) {
  const Vector2 centre = VfxFx::_where(L, ctx).point;
  const double radius = field(L, "r", 40) * ctx.scale;
  const double dur = VfxFx::duration(L, ctx, 0.8);
  const double slant = engine::get_float(L, "slant", 0), height = field(L, "height", 160);
  auto& rng = vfx_layers::rng();
  std::vector<Drop> out;
  const int n = rain_count(L, ctx);
  for (int i = 0; i < n; ++i) {
    const double ang = rng.randf() * 2 * M_PI;
    // The square root spreads the points evenly over the area; a plain random factor would crowd
    // them at the centre. Half the drops thus land beyond about 0.71 of the radius.
    const double d = radius * std::sqrt(rng.randf());
    const Vector2 end = centre + Vector2{float(std::cos(ang) * d), float(vfx::GROUND_ASPECT * std::sin(ang) * d)};
    const Vector2 start = end + Vector2{float(rng.randf_range(-10, 10) + slant), float(-height)};
    out.push_back({start, end, rng.randf() * dur});
  }
  return out;
}

// Squaring u makes the fall speed up: halfway through dur, only a quarter of the way is covered.
// Times outside 0 to dur are clamped to the end points.
Vector2 MeteorPath::at(double t) const {
  const double u = std::clamp(t / std::max(dur, 1e-6), 0.0, 1.0);
  return start + (end - start) * float(u * u);
}

// `off` moves the end and, as the start is derived from it, the whole path. Height is subtracted
// because y grows downwards.
MeteorPath meteor_path(const Dict& L, const VfxContext& ctx) {
  MeteorPath p;
  const Dict* ov = engine::find(L, "off");
  p.end = VfxFx::_where(L, ctx).point + (ov ? VfxFx::_vec(*ov) : Vector2{0, 0});
  p.start = p.end + Vector2{float(engine::get_float(L, "slant", -80)), float(-field(L, "height", 240))};
  p.dur = field(L, "dur", 0.6);
  return p;
}

// A javelin is a single picture and keeps frame 0 of 1. The others are strips, and an unknown
// `tex` falls back to arrows.
StuckLook stuck_look(const Dict& L, const VfxContext& ctx) {
  StuckLook s;
  const std::string tex = engine::get_str(L, "tex");
  if (tex == "javelin") {
    s.texture = vfx::JAVELIN_TEX;
    return s;
  }
  s.texture = tex == "lance" ? vfx::LANCES_TEX : tex == "knife" ? vfx::KNIVES_TEX : vfx::ARROWS_TEX;
  s.frames = vfx::STRIP_FRAMES;
  const Dict* kv = engine::find(L, "kind");
  // A negative result from arrow_frame becomes frame 0.
  s.frame = std::max(0, vfx::arrow_frame(VfxFx::_sub(kv ? *kv : Dict("$arrow"), ctx)));
  return s;
}

StuckTimes stuck_times(double life) { return {SETTLE_S, std::max(0.7 * life - SETTLE_S, 0.05), 0.3 * life}; }

// Reads one meta key and writes another, so repeated calls here do not block each other; only a
// recent STUCK_IMP_META stamp does. Both stamps must use the same millisecond clock.
bool claim_stuck(engine::Node2D* node, double now_ms) {
  if (!node) return true;
  const Dict imp = node->get_meta(STUCK_IMP_META, Dict());
  if (imp.is_number() && now_ms - imp.get<double>() < STUCK_GAP_MS) return false;
  node->set_meta(STUCK_VFX_META, now_ms);
  return true;
}

void draw(const Dict& L, const VfxContext& ctx) {
  const std::string type = engine::get_str(L, "type");
  if (type == "burst" || type == "stream") return draw_emitter(L, ctx, type == "burst");
  if (type == "projectile") {
    for (const Launch& l : launches(L, ctx)) launch(L, ctx, l.start, l.end, l.side, l.delay);
  } else if (type == "rain") {
    const Dict d = drop_layer(L, ctx);
    for (const Drop& drop : drops(L, ctx)) launch(d, ctx, drop.start, drop.end, 0, drop.delay);
  } else if (type == "meteor") {
    draw_meteor(L, ctx);
  } else if (type == "stuck") {
    draw_stuck(L, ctx);
  }
}

void register_all() {
  for (std::string_view type : TYPES) VfxFx::register_type(std::string(type), &draw);
}

}  // namespace client::particle_layers
