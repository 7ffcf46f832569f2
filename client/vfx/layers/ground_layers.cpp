/*
 * Draws the effects that lie on the ground, with heights squeezed by GROUND_ASPECT. draw picks one
 * of two paths by the layer's type: zones and sanctuaries build a holder node with an emitter and
 * run on run_timeline, while the other types become a QuadPlan handed to vfx_layers::build. A plan
 * holds the shader, the uniforms set once at the start and a function of time that fills in the
 * changing ones. Those functions outlive the call that made them, so they capture plain values and
 * never the layer or the context.
 */
#include "client/vfx/layers/ground_layers.h"

#include <algorithm>
#include <cmath>

#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_programs.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_sprites.h"
#include "client/vfx/vfx_tables.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::ground_layers {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;
using vfx_layers::clamp01;
using vfx_layers::field;
using vfx_layers::QuadFrame;
using vfx_layers::QuadPlan;
using vfx_layers::set_uniform;
namespace sh = vfx_shaders;

// Softens the context's scale: a scale of 4 only doubles a radius. Ring decals and zones multiply
// by the scale itself instead. A negative scale counts as 0, which keeps the root defined.
double root_s(const VfxContext& ctx) { return std::sqrt(std::max(0.0, ctx.scale)); }
Vector2 point(const Dict& L, const VfxContext& ctx) { return VfxFx::_where(L, ctx).point; }

Dict spec(double n, double life, Vector2 speed, const char* dir, double spread, Vector2 size, double radius) {
  return Dict{{"n", n},
              {"life", life},
              {"speed", Dict::array({speed.x, speed.y})},
              {"dir", dir},
              {"spread", spread},
              {"size", Dict::array({size.x, size.y})},
              {"radius", radius}};
}

// Remaining-time fade: 1 until `window` before the end, then down to 0.
double tail(double t, double life, double window) { return clamp01((life - t) / window); }

// Rune and disc modes share one shader and differ only in their default fill and rune amounts. The
// quad is 5% wider than the ring: r 40 at scale 1 gives 84.
QuadPlan ring_decal(const Dict& L, const VfxContext& ctx) {
  const bool disc = engine::get_str(L, "mode", "rune") == "disc";
  const double r = field(L, "r", 40) * ctx.scale;
  // The defaults are resolved into a copy of the layer, because decal_plan would otherwise apply
  // its own 0.6 and 1.0 for absent values.
  Dict settings = L;
  settings["fill"] = field(L, "fill", disc ? 0.9 : 0.45);
  settings["runes"] = field(L, "runes", disc ? 0.25 : 1.0);
  QuadPlan p = decal_plan(2 * r * 1.05, variant_of(L, ctx), ctx, settings);
  p.mounted = true;
  p.life = VfxFx::duration(L, ctx, 0.8);
  const double alpha = field(L, "alpha", 1.0), life = p.life;
  // Opacity starts at full alpha and the opening is left to intro, which ends at 0.28 s. With a
  // life of 0.8, fade holds until 0.5 s and is at half of alpha at 0.65 s.
  p.at = [alpha, life](double t, QuadFrame& f) {
    set_uniform(f.uniforms, "t", float(t));
    set_uniform(f.uniforms, "intro", float(clamp01(t / 0.28)));
    set_uniform(f.uniforms, "fade", float(alpha * tail(t, life, 0.3)));
  };
  return p;
}

QuadPlan sigil(const Dict& L, const VfxContext& ctx) {
  QuadPlan p;
  const double r = field(L, "r", 70) * root_s(ctx);
  p.shader = sh::SIGIL;
  p.size = {float(2 * r), float(2 * r * vfx::GROUND_ASPECT)};
  p.pos = point(L, ctx) + vfx_layers::off_of(L, {0, 3});
  p.z = engine::get_int(L, "z", -1);
  p.life = VfxFx::duration(L, ctx, 1.2);
  set_uniform(p.start, "style", float(field(L, "style", 0)));
  set_uniform(p.start, "color_a", vfx_layers::colour(L, "color", "c1", ctx));
  set_uniform(p.start, "color_b", vfx_layers::colour(L, "color2", "c2", ctx));
  set_uniform(p.start, "spin", float(engine::get_float(L, "spin", 0.6)));
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "progress", 0.0f);
  const double alpha = field(L, "alpha", 0.95), life = p.life;
  // The opening takes 0.3 s and the closing fade the last 0.4 s. A life below 0.4 s never reaches
  // full alpha: 0.2 s starts at half of it.
  p.at = [alpha, life](double t, QuadFrame& f) {
    set_uniform(f.uniforms, "progress", float(clamp01(t / 0.3)));
    set_uniform(f.uniforms, "fade", float(alpha * tail(t, life, 0.4)));
  };
  return p;
}

// Runs in two phases, a fill over dur and a fade over linger. With the defaults the quad lives
// 0.95 s: progress is 0.5 at t 0.3, and fade is back down to 0.5 at t 0.775.
QuadPlan marker(const Dict& L, const VfxContext& ctx) {
  QuadPlan p;
  const double r = field(L, "r", 100) * root_s(ctx);
  p.shader = sh::MARKER;
  p.size = {float(2 * r), float(2 * r * vfx::GROUND_ASPECT)};
  p.pos = point(L, ctx) + vfx_layers::off_of(L, {0, 2});
  p.z = -1;
  p.z_always = true;
  const double dur = field(L, "dur", 0.6), linger = field(L, "linger", 0.35);
  p.life = dur + linger;
  set_uniform(p.start, "color_a", vfx_layers::colour(L, "color", "#ff5a3a", ctx));
  set_uniform(p.start, "color_b", vfx_layers::colour(L, "color2", "#ffe0c0", ctx));
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  p.at = [dur, linger](double t, QuadFrame& f) {
    if (t <= dur) {
      // The lower bound keeps a dur of 0 from dividing 0 by 0 on the first step.
      set_uniform(f.uniforms, "progress", float(clamp01(t / std::max(dur, 1e-6))));
      set_uniform(f.uniforms, "fade", float(clamp01(t / 0.12)));
    } else {
      set_uniform(f.uniforms, "progress", 1.0f);
      set_uniform(f.uniforms, "fade", float(1 - clamp01((t - dur) / std::max(linger, 1e-6))));
    }
  };
  return p;
}

QuadPlan fissure(const Dict& L, const VfxContext& ctx) {
  QuadPlan p;
  const double r = field(L, "r", 70) * root_s(ctx);
  const double grow = field(L, "grow", 0.22), hold = field(L, "hold", 0.6), fade = field(L, "fade", 0.6);
  p.shader = sh::FISSURE;
  p.size = {float(2 * r), float(2 * r * vfx::GROUND_ASPECT)};
  p.pos = point(L, ctx) + vfx_layers::off_of(L, {0, 6});
  p.z = engine::get_int(L, "z", -1);
  // The same three times feed both the life and the curve below, so the quad ends when its fade
  // does; change them together.
  p.life = vfx_layers::timed_life(grow, hold, fade);
  set_uniform(p.start, "color_glow", vfx_layers::colour(L, "color", "#ff7a2a", ctx));
  set_uniform(p.start, "color_hot", vfx_layers::colour(L, "color2", "#ffe08a", ctx));
  set_uniform(p.start, "color_dark", vfx_layers::colour(L, "dark", "#1c1008", ctx));
  set_uniform(p.start, "glow", float(field(L, "glow", 0.8)));
  set_uniform(p.start, "branches", float(field(L, "branches", 9)));
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "progress", 0.0f);
  p.at = [grow, hold, fade](double t, QuadFrame& f) { vfx_layers::timed(t, grow, hold, fade, f); };
  return p;
}

// Emitters that belong to a holder: not counted by the budget, freed with it.
engine::ParticleEmitter2D* add_emitter(engine::Node2D* holder, const std::string& kind, const Dict& spec, Color c1,
                                       Color c2, Vector2 aim) {
  auto e = vfx_particles::make(kind, spec, c1, c2, aim, false);
  // The holder takes ownership here, so the emitter is used through the returned pointer from now
  // on, which is valid only as long as the holder keeps it.
  auto* placed = holder->add_child(std::move(e));
  placed->set_position({0, 0});
  vfx_particles::start(*placed);
  return placed;
}

// Drives step with seconds from 0 to life, then stops the emitter and frees the holder with all
// its children. The tween is created on the holder, and no caller has to clean up.
void run_timeline(engine::Node2D* holder, double life, std::function<void(double)> step,
                  engine::ParticleEmitter2D* emitter) {
  // Applies the opening state at once, so nothing shows with unset values before the tween's first
  // update. It must come before step is moved into the tween.
  step(0);
  auto tween = holder->create_tween();
  // The tween hands over a fraction, turned back into seconds here. The 0.01 floor lengthens only
  // the tween; step still sees times up to life.
  tween->tween_method([step = std::move(step), life](const double& u) { step(u * life); }, std::max(life, 0.01));
  // This runs a whole life later, so both handles are tested before use. The emitter may be null.
  tween->tween_callback([h = engine::Ref<engine::Node2D>(holder), e = engine::Ref<engine::ParticleEmitter2D>(emitter)] {
    if (e) e->set_emitting(false);
    if (h) h->queue_free();
  });
}

void draw_zone(const Dict& L, const VfxContext& ctx) {
  const Area a = zone_plan(L, ctx);
  auto* holder = VfxFx::_mount(std::make_unique<engine::Node2D>("VfxZone"), L, ctx);
  // Without a mounted holder nothing is drawn, and the plan is simply dropped.
  if (!holder) return;
  vfx_programs::ensure();
  auto q = VfxFx::_quad(a.decal.shader, a.decal.size);
  // Taken before the quad is moved into the holder, since q is empty afterwards and the timeline
  // still needs the material.
  auto mat = q->get_material();
  for (const auto& [n, v] : a.decal.start) mat->set_uniform(n, v);
  holder->add_child(std::move(q));
  auto* e = add_emitter(holder, a.kind, a.emitter, vfx_layers::colour(L, "color", "c1", ctx),
                        vfx_layers::colour(L, "color2", "c2", ctx), ctx.dir);
  // Captures copies of the time function and size, because the plan is gone once this function
  // returns.
  run_timeline(holder, a.life,
               [at = a.decal.at, size = a.decal.size, mat](double t) {
                 // Each step starts from a fresh frame and applies only its uniforms, so a change
                 // of size or position made by the time function would have no effect on a zone.
                 QuadFrame f{size, {0, 0}, {}};
                 at(t, f);
                 for (const auto& [n, v] : f.uniforms) mat->set_uniform(n, v);
               },
               e);
}

// Unlike a zone, this adds its holder straight to the context's layer and places it itself, so a
// missing layer means nothing is drawn.
void draw_sanctuary(const Dict& L, const VfxContext& ctx) {
  engine::Node2D* layer = ctx.layer.get();
  if (!layer) return;
  const SanctuaryPlan p = sanctuary_plan(L, ctx);
  auto sheet_tex = vfx_sprites::texture(SANC_TEX);
  auto* holder = layer->add_child<engine::Node2D>("VfxSanctuary");
  holder->set_global_position(p.pos);
  holder->set_z_index(p.z);
  holder->set_texture_filter(engine::TextureFilter::Nearest);
  engine::Sprite2D* sprite = nullptr;
  // Without the sheet texture the sprite stays null: the emitter still plays for the full life and
  // the timeline still frees the holder, while each step returns early.
  if (sheet_tex) {
    vfx_programs::ensure();
    sprite = holder->add_child<engine::Sprite2D>("Sheet");
    sprite->set_texture(sheet_tex);
    sprite->set_hframes(SANC_FRAMES);
    auto m = engine::Material::make(sh::SANCTUARY);
    m->set_uniform("holy_color", p.color);
    m->set_uniform("pulse_speed", float(p.pulse_speed));
    sprite->set_material(std::move(m));
  }
  auto* e = add_emitter(holder, "plus", p.emitter, p.color, p.color2, ctx.dir);
  run_timeline(holder, p.life,
               [p, s = engine::Ref<engine::Sprite2D>(sprite)](double t) {
                 if (!s) return;
                 const SanctuaryPlan::Frame f = p.at(t);
                 // Converts the wanted width into a scale of one sheet frame, then squeezes the
                 // height by the ground aspect.
                 const float k = f.width / float(SANC_FRAME_PX);
                 s->set_scale({k, k * float(vfx::GROUND_ASPECT)});
                 s->set_frame(f.frame);
                 s->set_modulate(Color::white().with_alpha(f.opacity));
               },
               e);
}

}  // namespace

// The layer's own variant wins, then the "decal_variant" table's entry for the context's element,
// then "a". A missing table and a missing entry end the same way.
std::string variant_of(const Dict& L, const VfxContext& ctx) {
  const std::string v = engine::get_str(L, "variant");
  if (!v.empty()) return v;
  const Dict* table = engine::find(VfxDb::data(), "decal_variant");
  const std::string from = table ? engine::get_str(*table, ctx.element) : "";
  return from.empty() ? "a" : from;
}

// Fills in only what stays constant. Life and the time function are left to the caller, as are the
// "t", "intro" and "fade" uniforms.
QuadPlan decal_plan(double diameter, const std::string& variant, const VfxContext& ctx, const Dict& settings) {
  QuadPlan p;
  p.shader = sh::DECAL;
  p.size = {float(diameter), float(diameter * vfx::GROUND_ASPECT)};
  // A texture that cannot be found leaves its uniform unset and the rest of the plan goes ahead.
  for (const auto& [uniform, name] : {std::pair{"runes", "rune_" + variant}, std::pair{"noise", std::string("noise_fbm")},
                                      std::pair{"streak", std::string("noise_streak")}})
    if (auto t = vfx_sprites::tex(name)) set_uniform(p.start, uniform, t);
  // The third palette colour is optional; when it is absent or not a string, a dark red stands in.
  const Dict* c3 = engine::find(ctx.c, "c3");
  set_uniform(p.start, "color_a",
              c3 && c3->is_string() ? VfxFx::_col(Dict("c3"), ctx) : Color{0.3f, 0.1f, 0.1f, 1.0f});
  set_uniform(p.start, "color_b", vfx_layers::colour(settings, "color", "c1", ctx));
  set_uniform(p.start, "color_c", vfx_layers::colour(settings, "color2", "c2", ctx));
  set_uniform(p.start, "fill_amt", float(field(settings, "fill", 0.6)));
  set_uniform(p.start, "rune_amt", float(field(settings, "runes", 1.0)));
  // One setting scales all three speeds, and the middle one has the opposite sign: a spin of 0.6
  // gives 0.21, -0.36 and 0.54.
  const double spin = engine::get_float(settings, "spin", 1.0);
  set_uniform(p.start, "spin_outer", float(0.35 * spin));
  set_uniform(p.start, "spin_mid", float(-0.6 * spin));
  set_uniform(p.start, "spin_inner", float(0.9 * spin));
  return p;
}

// For callers that run a decal themselves: they receive the sprite unmounted, plus its material,
// through which they must set the time uniforms. Only the constant ones are applied here.
Decal make_decal(double diameter, const std::string& variant, const VfxContext& ctx, const Dict& settings) {
  vfx_programs::ensure();
  const QuadPlan p = decal_plan(diameter, variant, ctx, settings);
  Decal d;
  d.sprite = VfxFx::_quad(p.shader, p.size);
  d.mat = d.sprite->get_material();
  for (const auto& [n, v] : p.start) d.mat->set_uniform(n, v);
  return d;
}

// Any type not named here becomes a ring decal, "zone" and "sanctuary" included, so draw has to
// branch those off first.
QuadPlan plan(const Dict& L, const VfxContext& ctx) {
  const std::string type = engine::get_str(L, "type");
  if (type == "sigil") return sigil(L, ctx);
  if (type == "marker") return marker(L, ctx);
  if (type == "fissure") return fissure(L, ctx);
  return ring_decal(L, ctx);  // "ring" rune/disc and "decal"
}

Area zone_plan(const Dict& L, const VfxContext& ctx) {
  Area a;
  const double r = field(L, "r", 30) * ctx.scale;
  Dict settings = L;
  // These three replace whatever the layer says, whereas ring_decal treats the layer's values as
  // overrides of its defaults.
  settings["fill"] = 0.75;
  settings["runes"] = 0.7;
  settings["spin"] = 0.6;
  a.decal = decal_plan(2.1 * r, variant_of(L, ctx), ctx, settings);
  // The fallback life follows the context's dot_s within 1.5 to 8 s: 0.5 becomes 1.5 and 12
  // becomes 8.
  a.life = VfxFx::duration(L, ctx, std::clamp(ctx.dot_s, 1.5, 8.0));
  const double life = a.life;
  a.decal.life = life;
  a.decal.at = [life](double t, QuadFrame& f) {
    set_uniform(f.uniforms, "t", float(t));
    set_uniform(f.uniforms, "intro", float(clamp01(t / 0.3)));
    set_uniform(f.uniforms, "fade", float(tail(t, life, 0.5)));
  };
  const Dict* p = engine::find(L, "p");
  a.kind = VfxFx::_sub(p ? *p : Dict("$p"), ctx);
  // The particle count grows with the radius but never drops below 8: r 30 gives 12, while r 15
  // would give 6 and gets 8. They spread over 0.8 of the radius.
  a.emitter = spec(std::max(8.0, std::floor(r / 2.5)), 1.0, {8, 26}, "up", 40, {1, 2}, 0.8 * r);
  return a;
}

// The sheet grows from 80% to full width in 0.35 s, so r 72 goes from 115.2 to 144. The smaller of
// the two ramps sets the opacity, which lets a short life fade out before it was ever fully in.
SanctuaryPlan::Frame SanctuaryPlan::at(double t) const {
  const double in = clamp01(t / 0.35), out = clamp01((life - t) / 0.5);
  Frame f;
  f.base_px = float(2 * r);
  f.width = float(2 * r * (0.8 + 0.2 * in));
  f.opacity = float(std::min(in, out));
  // The animation loops through the modulo; flooring time at 0 keeps the index from going
  // negative.
  f.frame = int(std::floor(SANC_FPS * std::max(t, 0.0))) % SANC_FRAMES;
  return f;
}

SanctuaryPlan sanctuary_plan(const Dict& L, const VfxContext& ctx) {
  SanctuaryPlan p;
  p.r = field(L, "r", 72) * root_s(ctx);
  p.life = VfxFx::duration(L, ctx, 4.0);
  p.pulse_speed = field(L, "pulse_speed", 3.0);
  p.pos = point(L, ctx) + vfx_layers::off_of(L, {0, 4});
  p.z = engine::get_int(L, "z", -1);
  p.color = vfx_layers::colour(L, "color", "#ffe89a", ctx);
  p.color2 = vfx_layers::colour(L, "color2", "#ffffff", ctx);
  // The default radius of 72 at scale 1 gives 36 particles within 54; a radius of 20 would give 10
  // and is raised to 12.
  p.emitter = spec(std::max(12.0, std::floor(p.r / 2)), 1.2, {10, 30}, "up", 45, {1, 3}, 0.75 * p.r);
  return p;
}

void draw(const Dict& L, const VfxContext& ctx) {
  const std::string type = engine::get_str(L, "type");
  if (type == "zone") return draw_zone(L, ctx);
  if (type == "sanctuary") return draw_sanctuary(L, ctx);
  vfx_layers::build(plan(L, ctx), L, ctx);
}

// Each name shares one draw function, which reads the type again from the layer. A name added to
// TYPES without its own branch therefore draws a ring decal.
void register_all() {
  for (std::string_view type : TYPES) VfxFx::register_type(std::string(type), &draw);
}

}  // namespace client::ground_layers
