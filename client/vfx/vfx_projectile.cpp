/*
 * Flies one projectile from launch to impact. setup() fixes the flight time, builds the path and
 * picks a body: a projectile sheet first, then an older sprite or strip, or plain shapes drawn in
 * _draw(). Each _process() re-aims the path at a homing target, moves and turns the node, feeds
 * the ribbon and advances the frames, until arrive() hands over to the impact layers. Whatever
 * must outlast the projectile lives in, or is moved to, the context's layer, because the node's
 * own children go when it is freed.
 */
#include "client/vfx/vfx_projectile.h"

#include <algorithm>
#include <cmath>

#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_proj_fx.h"
#include "client/vfx/vfx_programs.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_sprites.h"
#include "client/vfx/vfx_tables.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/ribbon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {
namespace vfx_projectile {

using engine::Dict;
using engine::Vector2;

// Picks a speed that would cover the distance in the nominal time, limits it, and then limits the
// resulting time as well. With the default 340 ms, 170 px gives 500 px/s and 0.34 s; 500 px would
// need about 1470 px/s, is held to 900 and takes about 0.56 s; 50 px is raised to 350 px/s and the
// 0.14 s that follows to 0.25 s. Legacy and sky records use their own speed and wider time limits.
double flight_time(double dist, const Dict& L) {
  dist = std::max(dist, 12.0);
  if (engine::get_bool(L, "legacy_speed") || engine::get_str(L, "from") == "sky") {
    const double speed = std::max(1e-3, engine::get_float(L, "speed", 320));
    return std::clamp(dist / speed, 0.1, 1.2);
  }
  const double nominal = std::max(0.05, engine::get_float(L, "flight_ms", FLIGHT_MS) / 1000.0);
  const double speed = std::clamp(dist / nominal, SPEED_MIN, SPEED_MAX);
  return std::clamp(dist / speed, MIN_FLIGHT_S, MAX_FLIGHT_S);
}

// Homing is on unless "home" is the boolean false; a value of another type leaves it on. Shots
// from the sky or at the ground keep their fixed end point, and so does a shot whose target is
// absent.
bool homes(const Dict& L, const VfxContext& ctx) {
  const Dict* h = engine::find(L, "home");
  const bool on = !h || !h->is_boolean() || h->get<bool>();
  return on && engine::get_str(L, "from") != "sky" && engine::get_str(L, "at") != "ground" && ctx.target &&
         ctx.target->get();
}

// A "ribbon" that is not a boolean also counts as on. Bolts and projectiles smaller than 5 get
// none.
bool has_ribbon(const Dict& L) {
  const Dict* r = engine::find(L, "ribbon");
  const bool on = !r || !r->is_boolean() || r->get<bool>();
  return on && engine::get_str(L, "shape", "orb") != "bolt" && engine::get_float(L, "size", 6.0) >= 5;
}

void Path::aim(Vector2 end) {
  b = end;
  const Vector2 d = b - a;
  // When start and end coincide there is no direction to normalize, so the path falls back to +x
  // and perp stays a unit vector.
  const Vector2 u = d.length_squared() > 1e-12f ? d.normalized() : Vector2{1, 0};
  perp = {u.y, -u.x};
  // A quadratic curve passes halfway between the middle of its chord and its control point, hence
  // the factor 2: the path bows by exactly side at its middle, but is lifted by only half of arc.
  // From (0,0) to (100,0) with side 10 and arc 0, control is (50,-20) and at(0.5) gives (50,-10).
  control = (a + b) * 0.5f + perp * side * 2.0f - Vector2{0, arc};
}

Vector2 Path::at(double u) const {
  const float t = float(std::clamp(u, 0.0, 1.0));
  const Vector2 p0 = a + (control - a) * t, p1 = control + (b - control) * t;
  Vector2 p = p0 + (p1 - p0) * t;
  // The sway shrinks with 1 - t, so it is gone at the end and the projectile lands exactly on b.
  // At t = 0 it is not zero but sin(phase) * wobble.
  if (wobble != 0) p += perp * float(std::sin(9 * t + phase) * wobble * (1 - t));
  return p;
}

Path make_path(Vector2 a, Vector2 b, float side, float arc, float wobble, float phase) {
  Path p;
  p.a = a;
  p.side = side;
  p.arc = arc;
  p.wobble = wobble;
  p.phase = phase;
  // aim() computes perp and control from a, side and arc, so it has to come after they are set.
  p.aim(b);
  return p;
}

// Only decides what to fly and loads no texture. It fills both the sheet and its fallback, because
// whether the sheet can be used is known only once fly_sheet() has tried it. A "legacy_tex" key,
// whatever its value, leaves the sheet empty and so goes straight to the fallback.
Body body_of(const Dict& L, const VfxContext& ctx) {
  Body b;
  const std::string shape = engine::get_str(L, "shape", "orb");
  const bool legacy = engine::has(L, "legacy_tex");
  const Dict* px = engine::find(L, "size_px");
  if (shape == "sprite") {
    const Dict* sv = engine::find(L, "sprite");
    std::string name = VfxFx::_sub(sv ? *sv : Dict(""), ctx);
    if (!engine::find(VfxDb::sprites(), name)) name = "dw_magic_orb";
    b.sprite = name;
    const std::string orb(vfx::orb_sheet(name));
    const std::string sheet = engine::get_str(L, "sheet");
    // A sheet named in the record wins over the one matched to the sprite name.
    if ((!orb.empty() || !sheet.empty()) && !legacy) b.sheet = sheet.empty() ? orb : sheet;
    b.size_px = float(px && px->is_number() ? px->get<double>() : 28);
  } else if (shape == "arrow_tex") {
    const Dict* av = engine::find(L, "arrow");
    const std::string kind = VfxFx::_sub(av ? *av : Dict("$arrow"), ctx);
    const std::string tex = engine::get_str(L, "tex");
    std::string sheet = "normal";
    if (tex == "javelin" || tex == "lance")
      sheet = "javelin";
    else if (tex == "knife")
      sheet = "knife";
    else if (std::find(vfx::ELEM_ARROW_NAMES.begin(), vfx::ELEM_ARROW_NAMES.end(), kind) != vfx::ELEM_ARROW_NAMES.end())
      sheet = kind;
    if (!legacy) b.sheet = sheet;
    // An explicit numeric size wins; otherwise knives get 28 and the other arrows, javelins and
    // lances 40.
    b.size_px = float(px && px->is_number() ? px->get<double>() : tex == "knife" ? 28 : 40);
    b.strip = tex == "javelin" ? vfx::JAVELIN_TEX
              : tex == "lance" ? vfx::LANCES_TEX
              : tex == "knife" ? vfx::KNIVES_TEX
                               : vfx::ARROWS_TEX;
    b.frame = tex == "javelin" ? 0 : std::max(0, vfx::arrow_frame(kind));
  }
  return b;
}

double sheet_scale(double size_px, double fw, double vis, double max_px) {
  fw = std::max(fw, 1.0);
  return std::min(size_px / (fw * std::max(vis, 1e-3)), max_px / fw);
}

}  // namespace vfx_projectile

namespace {
using engine::Color;
using engine::Dict;
using engine::Vector2;
namespace vp = vfx_projectile;

Color col(const Dict& L, const char* key, const char* def, const VfxContext& ctx) {
  return vfx_layers::colour(L, key, def, ctx);
}

}  // namespace

// Returns false before adding anything to the node, so setup() can still take the fallback. It
// reads _L, _c1 and _c2, which must be set by then. _style is set here alone and stays 0 for
// projectiles that fly no sheet.
bool VfxProjectile::fly_sheet(const std::string& name, float size_px) {
  const vfx::ProjSheet* entry = vfx::proj_sheet(name);
  if (!entry) return false;
  auto t = vfx_sprites::texture(std::string(vfx::PROJ_DIR) + name + ".png");
  if (!t) return false;
  auto sp = std::make_unique<engine::Sprite2D>("Sheet");
  sp->set_texture(t);
  sp->set_hframes(vfx::PROJ_FRAMES);
  sp->set_texture_filter(engine::TextureFilter::Nearest);
  sp->set_rotation_degrees(entry->rot);
  const double fw = t->width() / double(vfx::PROJ_FRAMES);
  const float k = float(vp::sheet_scale(size_px, fw, entry->vis, engine::get_float(_L, "max_px", vp::MAX_PX)));
  sp->set_scale({k, k});
  _style = vfx_proj_fx::style_of(name);
  vfx_proj_fx::body(*sp, _style, _c1);
  _sheet = add_child(std::move(sp));
  _halo = vfx_proj_fx::halo(this, _style, _c1, _c2.lerp(Color::white(), 0.5f), size_px);
  _sheet_trail = vfx_proj_fx::trail(this, _style);
  return true;
}

// The flash belongs to the layer and not to the projectile, so it stays at the launch point while
// the projectile leaves. It needs _path and, for the colour of the sparks, the _style found by
// fly_sheet().
void VfxProjectile::muzzle() {
  engine::Node2D* layer = _ctx.layer.get();
  if (!layer) return;
  vfx_programs::ensure();
  auto q = VfxFx::_quad(vfx_shaders::GLOW, {vp::MUZZLE_FROM, vp::MUZZLE_FROM});
  auto m = q->get_material();
  m->set_uniform("color_a", _c1);
  m->set_uniform("color_b", _c2);
  m->set_uniform("energy", 1.0f);
  m->set_uniform("pixels", 12.0f);
  auto* flash = layer->add_child(std::move(q));
  flash->set_global_position(_path.a);
  auto tw = flash->create_tween();
  tw->tween_method(
      [ref = engine::Ref<engine::Sprite2D>(flash), m](const double& u) {
        if (!ref) return;
        // Halfway through, the scale is 21 and the fade 0.5.
        const float s = vp::MUZZLE_FROM + (vp::MUZZLE_TO - vp::MUZZLE_FROM) * float(u);
        ref->set_scale({s, s});
        m->set_uniform("fade", float(1 - u));
      },
      vp::MUZZLE_S);
  tw->tween_callback([ref = engine::Ref<engine::Sprite2D>(flash)] {
    if (ref) ref->queue_free();
  });
  vfx_proj_fx::burst(layer, _path.a, _style, vp::MUZZLE_BURST);
}

// Call once, before the first _process(). The fields come first because the helpers below read
// them.
void VfxProjectile::setup(const Dict& L, const VfxContext& ctx, Vector2 start, Vector2 end, float side) {
  _L = L;
  _ctx = ctx;
  _shape = engine::get_str(L, "shape", "orb");
  _size = float(vfx_layers::field(L, "size", 6.0));
  _c1 = col(L, "color", "c1", ctx);
  _c2 = col(L, "color2", "c2", ctx);
  _spin = float(engine::get_float(L, "spin", 0));
  // Measured along the straight line and never updated, so a homing projectile speeds up or slows
  // down with its target instead of arriving at another time.
  _flight = vp::flight_time((end - start).length(), L);
  if (vp::homes(L, ctx)) _homed = *ctx.target;
  // The random phase keeps projectiles with the same wobble from swaying in step.
  _path = vp::make_path(start, end, side, float(engine::get_float(L, "arc", 0)),
                        float(engine::get_float(L, "wobble", 0)), float(vfx_layers::rng().randf() * 2 * M_PI));
  set_global_position(start);
  _last = start;
  set_texture_filter(engine::TextureFilter::Nearest);
  engine::Node2D* layer = ctx.layer.get();
  vfx_programs::ensure();

  // Ribbon, or for arrows and fx orbs a textured trail.
  if (vp::has_ribbon(L) && layer) {
    // The ribbon hangs in the layer because its points are world positions; as a child it would be
    // moved and turned along with the projectile. It also has to outlive the projectile to fade
    // out.
    auto r = std::make_unique<engine::Ribbon2D>("Ribbon");
    r->set_z_index(-1);
    r->set_blend_mode(engine::BlendMode::Add);
    r->set_texture_filter(engine::TextureFilter::Nearest);
    r->set_width(std::max(3.0f, 0.9f * _size));
    // New points are appended, so position 0 is the oldest end and tapers to almost nothing.
    r->set_width_curve(engine::Curve({{0, 0.05f}, {1, 1.0f}}));
    if (_shape == "arrow_tex" || _shape == "orb_fx") {
      r->set_width(float(engine::get_float(L, "trail_w", 9.0)));
      r->set_texture(VfxFx::white());
      auto m = engine::Material::make(vfx_shaders::TRAIL);
      m->set_uniform("fade", 1.0f);
      m->set_uniform("core", _c2.lerp(Color::white(), 0.55f));
      m->set_uniform("edge", _c1);
      m->set_uniform("seed", vfx_layers::seed_value());
      m->set_uniform("speed", float(engine::get_float(L, "trail_speed", 7.0)));
      r->set_material(std::move(m));
      // A line needs at least two points, whatever the record says.
      _ribbon_max = std::max(2, engine::get_int(L, "trail_pts", 22));
    } else {
      // Stepped mode gives three hard bands, from an invisible tail to a nearly opaque head, in
      // place of a smooth blend.
      r->set_gradient(engine::Gradient(
          {{0.0f, _c1.with_alpha(0)}, {1 / 3.0f, _c1.with_alpha(0.55f)}, {2 / 3.0f, _c2.with_alpha(0.85f)}},
          engine::Gradient::Mode::Stepped));
    }
    _ribbon = layer->add_child(std::move(r));
  }

  // The body.
  const vp::Body b = vp::body_of(L, ctx);
  const double max_px = engine::get_float(L, "max_px", vp::MAX_PX);
  if (_shape == "sprite") {
    if (!b.sheet.empty() && fly_sheet(b.sheet, b.size_px)) {
      muzzle();
    } else if (const vfx_sprites::Sheet* s = vfx_sprites::sheet(b.sprite)) {
      const Dict* e = engine::find(VfxDb::sprites(), b.sprite);
      // Estimated visible width of a frame at scale 1. With fw 64 and base_scale 1 it is 51.2, so
      // a size of 28 gives a scale of about 0.55 and the 64 px cap allows 1.25 at most.
      const double w = std::max(1.0, engine::get_float(*e, "fw", 64) * s->base_scale * vp::SPRITE_VISIBLE);
      double scale = engine::has(L, "size_px") ? b.size_px / w : engine::get_float(L, "scale", 1.0);
      scale = std::min(scale, max_px / w);
      if (auto sp = vfx_sprites::make_sprite(b.sprite, scale)) {
        _frames = vfx_sprites::frame_list(b.sprite, Dict{{"seq", Dict::array({"start", "loop*20"})}});
        _fps = engine::get_float(*e, "fps", 16);
        const std::string tint = engine::get_str(ctx.vars, "ptint");
        if (!tint.empty() && !engine::has(L, "no_tint")) sp->set_modulate(VfxFx::_col(Dict(tint), ctx));
        _anim = add_child(std::move(sp));
      }
    }
  } else if (_shape == "arrow_tex") {
    if (!b.sheet.empty() && fly_sheet(b.sheet, b.size_px)) {
      muzzle();
    } else if (auto t = vfx_sprites::texture(b.strip)) {
      // The javelin texture is a single picture; the other strips hold STRIP_FRAMES side by side,
      // and the frame is clamped to fit.
      const bool one = b.strip == std::string(vfx::JAVELIN_TEX);
      auto sp = std::make_unique<engine::Sprite2D>("Strip");
      sp->set_texture(t);
      sp->set_hframes(one ? 1 : vfx::STRIP_FRAMES);
      sp->set_frame(std::min(b.frame, one ? 0 : vfx::STRIP_FRAMES - 1));
      sp->set_texture_filter(engine::TextureFilter::Nearest);
      const double fw = std::max(1.0, t->width() / double(one ? 1 : vfx::STRIP_FRAMES));
      double scale = engine::has(L, "size_px") ? b.size_px / fw : engine::get_float(L, "scale", _size / 9.0);
      scale = std::min(scale, max_px / fw);
      sp->set_scale({float(scale), float(scale)});
      auto m = engine::Material::make(vfx_shaders::ARROW);
      m->set_uniform("fade", 1.0f);
      m->set_uniform("glow", _c1);
      m->set_uniform("glow_amt", float(engine::get_float(L, "glow", 0.75)));
      m->set_uniform("seed", vfx_layers::seed_value());
      sp->set_material(std::move(m));
      _anim = add_child(std::move(sp));
    }
  } else if (_shape == "orb_fx") {
    const float side = float(2.4 * _size * engine::get_float(L, "scale", 1.0));
    auto q = VfxFx::_quad(vfx_shaders::ORB, {side, side});
    auto m = q->get_material();
    const Dict* c3 = engine::find(ctx.c, "c3");
    // A negative result from orb_style() falls back to style 0.
    m->set_uniform("style", float(std::max(0, vfx::orb_style(engine::get_str(L, "style", "fire")))));
    m->set_uniform("color_dark", c3 && c3->is_string() ? VfxFx::_col(Dict("c3"), ctx) : Color{0.3f, 0.1f, 0.1f, 1});
    m->set_uniform("color_mid", _c1);
    m->set_uniform("color_light", _c2);
    m->set_uniform("color_core", _c2.lerp(Color::white(), 0.7f));
    m->set_uniform("seed", vfx_layers::seed_value());
    m->set_uniform("va", float(engine::get_float(L, "va", 1.0)));
    m->set_uniform("vb", float(engine::get_float(L, "vb", 0.26)));
    m->set_uniform("vc", float(engine::get_float(L, "vc", 0.0)));
    m->set_uniform("vd", float(engine::get_float(L, "vd", 0.0)));
    add_child(std::move(q));
  }
  if (_shape == "orb") {
    // The flame is longer than it is high: for size 6 it is 48 by 30, drawn on a grid of 18 cells.
    auto q = VfxFx::_quad(vfx_programs::FLAME, {8 * _size, 5 * _size});
    auto m = q->get_material();
    const Dict* c3 = engine::find(ctx.c, "c3");
    m->set_uniform("color_a", c3 && c3->is_string() ? VfxFx::_col(Dict("c3"), ctx) : Color{0.3f, 0.1f, 0.1f, 1});
    m->set_uniform("color_b", _c1);
    m->set_uniform("color_c", _c2);
    m->set_uniform("pixels", std::clamp(3 * _size, 16.0f, 48.0f));
    m->set_uniform("seed", vfx_layers::seed_value());
    auto* flame = add_child(std::move(q));
    // _process() turns the node so that +x points along the flight, which makes negative x the
    // space behind the body.
    flame->set_position({-1.8f * _size, 0});
  }
  if (_shape == "orb" || _shape == "star") {
    auto q = VfxFx::_quad(vfx_shaders::GLOW, {3.2f * _size, 3.2f * _size});
    auto m = q->get_material();
    m->set_uniform("color_a", _c1);
    m->set_uniform("color_b", _c2);
    m->set_uniform("energy", 0.9f);
    m->set_uniform("pixels", 14.0f);
    add_child(std::move(q));
  }

  // Particle trail, outside the budget.
  const Dict* tv = engine::find(L, "trail");
  const std::string kind = VfxFx::_sub(tv ? *tv : Dict(""), ctx);
  if (!kind.empty()) {
    const Dict spec{{"n", 16},       {"life", 0.32}, {"speed", Dict::array({4, 16})}, {"dir", "out"},
                    {"size", Dict::array({1, 2})}, {"radius", 2}};
    auto e = vfx_particles::make(kind, spec, _c1, _c2, ctx.dir, false);
    _trail = add_child(std::move(e));
    vfx_particles::start(*_trail.get());
  }
  queue_redraw();
}

void VfxProjectile::_process(double delta) {
  if (_done) return;
  _age += delta;
  // Re-aims from the original start, so bend and arc are kept while the end follows the target. If
  // the target is gone, the last end point stands.
  if (engine::Node2D* h = _homed.get()) _path.aim(h->get_global_position() + vfx::TARGET_LIFT);
  const double u = std::clamp(_age / std::max(_flight, 1e-6), 0.0, 1.0);
  const Vector2 p = _path.at(u);
  // A step this small gives no reliable direction, so the old heading is kept.
  if ((p - _last).length() > 0.1f) set_rotation(vfx_layers::angle_of(p - _last));
  set_global_position(p);
  _last = p;
  if (engine::Ribbon2D* r = _ribbon.get()) {
    r->add_point(p);
    while (r->get_point_count() > _ribbon_max) r->remove_point(0);
  }
  if (engine::Sprite2D* s = _sheet.get()) {
    // Loops at 8 frames a second: at age 0.3 s, 8 * 0.3 = 2.4 selects frame 2.
    s->set_frame(int(std::floor(vp::SHEET_FPS * _age)) % vfx::PROJ_FRAMES);
    // Spin adds to the sprite's own rotation, on top of the heading that the node already has.
    if (_spin != 0) s->set_rotation(s->get_rotation() + _spin * float(delta));
  }
  // Unlike the sheet, this list plays once and then holds its last frame.
  if (engine::Sprite2D* a = _anim.get(); a && !_frames.empty())
    a->set_frame(_frames[size_t(std::min(int(std::floor(_age * _fps)), int(_frames.size()) - 1))]);
  // Comes last, so the node already stands at the end point when its children are handed to the
  // layer.
  if (u >= 1) arrive();
}

void VfxProjectile::arrive() {
  // Keeps a further _process() from arriving twice, since queue_free() does not delete the node at
  // once.
  _done = true;
  set_process(false);
  engine::Node2D* layer = _ctx.layer.get();
  const Vector2 end = _path.b;
  // Has to happen before the node is freed: the emitter is on loan, and dying as a child would
  // leave its sparks reserved. retire() accepts a null emitter, and with no layer it releases at
  // once.
  vfx_proj_fx::retire(_sheet_trail.get(), layer);
  if (layer) vfx_proj_fx::burst(layer, end, _style, vp::ARRIVAL_BURST);
  // The halo moves to the layer, where it grows to 1.8 times its size and fades within 0.25 s.
  // With no layer it simply goes with the projectile.
  if (engine::Sprite2D* h = _halo.get(); h && layer) {
    auto owned = remove_child(h);
    layer->add_child(std::move(owned));
    h->set_global_position(end);
    const Vector2 s0 = h->get_scale();
    auto m = h->get_material();
    auto tw = h->create_tween();
    tw->tween_method(
        [ref = engine::Ref<engine::Sprite2D>(h), m, s0](const double& u) {
          if (!ref) return;
          ref->set_scale(s0 * float(1 + 0.8 * u));
          m->set_uniform("fade", float(1 - u));
        },
        0.25);
    tw->tween_callback([ref = engine::Ref<engine::Sprite2D>(h)] {
      if (ref) ref->queue_free();
    });
  }
  // Emission stops but the emitter stays for 0.5 s, enough for particles given a life of 0.32 s to
  // finish.
  if (engine::ParticleEmitter2D* t = _trail.get(); t && layer) {
    t->set_emitting(false);
    const Vector2 world = t->get_global_position();
    auto owned = remove_child(t);
    layer->add_child(std::move(owned));
    t->set_global_position(world);
    VfxFx::_free_after(t, 0.5);
  }
  if (engine::Ribbon2D* r = _ribbon.get()) {
    auto tw = r->create_tween();
    tw->tween_method(
        [ref = engine::Ref<engine::Ribbon2D>(r)](const double& u) {
          if (ref) ref->set_modulate(Color::white().with_alpha(float(1 - u)));
        },
        0.18);
    tw->tween_callback([ref = engine::Ref<engine::Ribbon2D>(r)] {
      if (ref) ref->queue_free();
    });
  }
  // Impact layers run on a copy of the context, placed at the landing point by default.
  VfxContext c = _ctx;
  c.impact_pos = end;
  c.default_at = "impact";
  // The target becomes the impact node even when the projectile did not home. If it no longer
  // exists, the node is cleared so that none carried over from the copied context is used.
  if (_ctx.target && _ctx.target->get())
    c.impact_node = *_ctx.target;
  else
    c.impact_node.reset();
  if (const Dict* impact = engine::find(_L, "impact"); impact && impact->is_array())
    for (const Dict& layer_rec : *impact)
      if (layer_rec.is_object()) VfxFx::run_layer(layer_rec, c);
  queue_free();
}

// Draws in local space with the tip towards +x; the node's rotation points it along the flight.
// The shapes named in the first test are shown by child nodes instead.
void VfxProjectile::_draw(engine::DrawList& list) {
  const float s = _size;
  if (_shape == "orb" || _shape == "sprite" || _shape == "arrow_tex" || _shape == "orb_fx") return;
  if (_shape == "star") {
    list.draw_rect({{-s / 2, -1}, {s, 2}}, _c1);
    list.draw_rect({{-1, -s / 2}, {2, s}}, _c1);
    list.draw_rect({{-1, -1}, {2, 2}}, _c2);
  } else if (_shape == "arrow") {
    // The shaft runs from -s to 0.4 * s, which is where the head starts: for size 6, from -6 to
    // 2.4.
    list.draw_rect({{-s, -0.75f}, {1.4f * s, 1.5f}}, _c2);
    const float h = 0.4f * s;
    list.draw_colored_polygon({{h, 0.2f}, {h - 3, -2.5f}, {h + 3, 0.2f}, {h - 3, 2.9f}}, _c1);
    list.draw_rect({{-s, -2}, {2, 1}}, _c1);
    list.draw_rect({{-s, 1.5f}, {2, 1}}, _c1);
  } else if (_shape == "shard") {
    list.draw_colored_polygon({{0.7f * s, 0}, {0, -0.28f * s}, {-0.7f * s, 0}, {0, 0.28f * s}}, _c1);
    list.draw_rect({{-0.3f * s, -0.5f}, {0.6f * s, 1}}, _c2);
  } else if (_shape == "bolt") {
    const std::vector<Vector2> zig{{-s, -2}, {-0.3f * s, 2}, {0.2f * s, -2}, {s, 2}};
    // The wide line goes first, so the thin one lies on top as a bright core with a border one
    // pixel wide on each side.
    list.draw_polyline(zig, _c1, 3);
    list.draw_polyline(zig, _c2, 1);
  } else {
    // A shape name not known here becomes a plain disc of diameter s.
    list.draw_circle({0, 0}, s / 2, _c1);
  }
}

}  // namespace client
