/*
 * Works out shader quads for rings, glows, beams, blades and similar shapes. plans wraps the
 * record and context in In, picks a function by type and gets back quad plans: size, place, start
 * uniforms and a timeline over seconds. draw hands each plan to vfx_layers::build, which creates
 * and frees the nodes. The functions here add no nodes, but many take values from the shared
 * random stream, so the same record can give different plans. Timelines run after In has gone and
 * therefore capture plain numbers by value.
 */
#include "client/vfx/layers/shape_layers.h"

#include <algorithm>
#include <cmath>

#include "client/vfx/layers/ground_layers.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_tables.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"

namespace client::shape_layers {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;
using vfx_layers::clamp01;
using vfx_layers::ease_out;
using vfx_layers::field;
using vfx_layers::QuadFrame;
using vfx_layers::QuadPlan;
using vfx_layers::set_uniform;
namespace sh = vfx_shaders;

constexpr double PI = 3.14159265358979323846;
float rad(double deg) { return float(deg * PI / 180.0); }

// Holds references only, so it must not outlive the record and context of the call.
struct In {
  const Dict& L;
  const VfxContext& ctx;
  double s() const { return ctx.scale; }
  // Grows more slowly than the scale itself: scale 4 doubles a size. A negative scale counts as 0,
  // which keeps the root valid.
  double rs() const { return std::sqrt(std::max(0.0, ctx.scale)); }
  double num(const char* k, double d) const { return field(L, k, d); }
  Color col(const char* k, const char* d) const { return vfx_layers::colour(L, k, d, ctx); }
  Vector2 point() const { return VfxFx::_where(L, ctx).point; }
  Vector2 off(Vector2 d) const { return vfx_layers::off_of(L, d); }
  bool flag(const char* k) const { return engine::get_bool(L, k); }
  int z(int d) const { return engine::get_int(L, "z", d); }
  double dur(double d) const { return VfxFx::duration(L, ctx, d); }
  // Plain durations: a number only.
  double plain(double d) const { return num("dur", d); }
  // A unit vector in every case; a near-zero facing falls back to the right, so callers can
  // multiply by it without a check.
  Vector2 dir() const {
    const Vector2 d = ctx.dir;
    return d.length_squared() > 1e-12f ? d.normalized() : Vector2{1, 0};
  }
};

void colours(const In& in, QuadPlan& p, const char* d1 = "c1", const char* d2 = "c2") {
  set_uniform(p.start, "color_a", in.col("color", d1));
  set_uniform(p.start, "color_b", in.col("color2", d2));
}

// The quad is flattened only when the record itself says "ground" or "front"; a place taken from
// the context does not count. `alpha` is folded into both colours. Growth slows down while the
// fade comes late: halfway through, progress is about 0.88 and fade still about 0.82.
QuadPlan ring(const In& in) {
  QuadPlan p;
  const double r = in.num("r", 24) * in.s();
  const double alpha = in.num("alpha", 1.0);
  p.shader = sh::RING;
  const std::string own_at = engine::get_str(in.L, "at");
  const bool flat = own_at == "ground" || own_at == "front";
  p.size = {float(2 * r), float(2 * r * (flat ? vfx::GROUND_ASPECT : 1.0))};
  p.mounted = true;
  p.life = in.dur(0.4);
  set_uniform(p.start, "color_a", in.col("color", "c1").with_alpha(float(alpha)));
  set_uniform(p.start, "color_b", in.col("color2", "c2").with_alpha(float(alpha)));
  set_uniform(p.start, "mode", float(vfx::ring_mode(engine::get_str(in.L, "mode", "ring"))));
  set_uniform(p.start, "thickness", float(in.num("thick", 0.16)));
  set_uniform(p.start, "pixels", float(vfx::pixels(float(2 * r))));
  set_uniform(p.start, "noise_amt", float(in.num("noise", 0)));
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    const double e = 1 - std::pow(1 - u, 3);
    set_uniform(f.uniforms, "progress", float(0.06 + 0.94 * e));
    set_uniform(f.uniforms, "fade", float(1 - std::pow(u, 2.5)));
  };
  return p;
}

// The energy rises from 0 to its peak at half life and falls back to 0. The timeline sets the size
// from the first frame, so p.size is not what shows: radius 16 grows from 19.2 to 35.2 across.
QuadPlan glow(const In& in) {
  QuadPlan p;
  const double r = in.num("r", 16) * in.s();
  const double energy = in.num("energy", 1.2);
  p.shader = sh::GLOW;
  p.size = {float(2 * r), float(2 * r)};
  p.mounted = true;
  p.life = in.dur(0.4);
  colours(in, p);
  set_uniform(p.start, "pixels", float(0.6 * vfx::pixels(float(2 * r))));
  set_uniform(p.start, "flicker", float(in.num("flicker", 0)));
  const double life = p.life;
  p.at = [life, r, energy](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    set_uniform(f.uniforms, "energy", float(energy * std::pow(std::sin(PI * u), 0.7)));
    const float side = float(2 * r * (0.6 + 0.5 * u));
    f.size = {side, side};
  };
  return p;
}

// The quad is wider than the arc, so that r lies at 0.85 of its half side: r 40 gives about 94
// across.
QuadPlan arc(const In& in) {
  QuadPlan p;
  const double r = in.num("r", 40) * in.s();
  const double side = 2 * r / 0.85;
  p.shader = sh::ARC;
  p.size = {float(side), float(side)};
  p.mounted = true;
  // Lasts longer than the nominal duration: the default 0.2 becomes 0.27 s.
  p.life = 1.35 * in.dur(0.2);
  // off_deg may be negative, hence get_float instead of field. `flip` turns the arc by half a
  // circle.
  double a = vfx_layers::angle_of(in.dir()) + rad(engine::get_float(in.L, "off_deg", 0));
  if (in.flag("flip")) a += PI;
  set_uniform(p.start, "dir", float(a));
  set_uniform(p.start, "half_arc", rad(in.num("arc", 150) / 2));
  set_uniform(p.start, "width", float(in.num("width", 0.3)));
  colours(in, p);
  set_uniform(p.start, "pixels", float(vfx::pixels(float(side))));
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / life);
    set_uniform(f.uniforms, "progress", float(1 - (1 - u) * (1 - u)));
    // Full strength until u = 0.55, then a quadratic drop: at 0.775, k is 0.5 and fade 0.75.
    const double k = std::max(0.0, u - 0.55) / 0.45;
    set_uniform(f.uniforms, "fade", float(1 - k * k));
  };
  return p;
}

QuadPlan streak(const In& in) {
  QuadPlan p;
  const double len = in.num("len", 56), width = in.num("width", 6);
  const Vector2 d = in.dir();
  // The quad is placed by its centre. Going forward, its near end starts 8 beyond the point, so
  // the default length 56 gives a shift of 36; with `back` it trails behind and its front end
  // touches the point.
  const double shift = in.flag("back") ? -len / 2 : len / 2 + 8;
  p.shader = sh::BEAM;
  p.size = {float(len), float(width)};
  p.rotation = vfx_layers::angle_of(d);
  p.pos = in.point() + in.off({0, 0}) + d * float(shift);
  p.z = 0;
  p.life = in.dur(0.18);
  colours(in, p);
  set_uniform(p.start, "px_x", float(len / 2));
  set_uniform(p.start, "px_y", float(std::max(3.0, width / 2)));
  set_uniform(p.start, "width", 0.9f);
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    // Fully grown at about 45 percent of life.
    set_uniform(f.uniforms, "grow", float(clamp01(2.2 * u)));
    set_uniform(f.uniforms, "fade", float(1 - u * u));
  };
  return p;
}

// A quad laid along a -> b, at least `min_len` long.
void along(QuadPlan& p, Vector2 a, Vector2 b, double min_len, double width) {
  const Vector2 ab = b - a;
  // The minimum stretches the quad about the midpoint, so a short span overhangs equally at both
  // ends.
  const double len = std::max(double(ab.length()), min_len);
  p.size = {float(len), float(width)};
  p.pos = (a + b) * 0.5f;
  // Coinciding points give no direction, so the quad stays level.
  p.rotation = ab.length_squared() > 1e-12f ? vfx_layers::angle_of(ab) : 0.0f;
}

// A live node gives the current position; caster_pos serves when the node has gone, and the
// fallback when neither is known.
Vector2 caster_or(const VfxContext& ctx, Vector2 fallback) {
  if (ctx.caster && ctx.caster->get()) return ctx.caster->get()->get_global_position();
  return ctx.caster_pos.value_or(fallback);
}

// Replaces the record's own `at`, so a beam ends at the target, or at the caster for a self cast,
// whatever the record says.
Vector2 target_point(const In& in) {
  Dict at_target = in.L;
  at_target["at"] = in.ctx.self_cast ? "caster" : "target";
  return VfxFx::_where(at_target, in.ctx).point;
}

// The end point comes first, because the other end is derived from it or falls back to it. "sky"
// starts 150 above with a random sideways offset, "target" runs from the target by `to_off`, or 40
// to the right, and any other value starts at the caster's chest.
QuadPlan beam(const In& in) {
  QuadPlan p;
  const double width = in.num("width", 10);
  const std::string from = engine::get_str(in.L, "from", "caster");
  Vector2 b = target_point(in), a;
  if (from == "sky") {
    a = b + Vector2{float(vfx_layers::rng().randf_range(-18, 18)), -150};
  } else if (from == "target") {
    a = b;
    const Dict* to = engine::find(in.L, "to_off");
    b = a + (to ? VfxFx::_vec(*to) : Vector2{40, 0});
  } else {
    a = caster_or(in.ctx, b) + vfx::CHEST;
  }
  p.shader = sh::BEAM;
  along(p, a, b, 8, width);
  p.z = 0;
  p.life = in.dur(0.2);
  colours(in, p);
  const Dict* sd = engine::find(in.L, "seed");
  const double seed0 = sd && sd->is_number() ? sd->get<double>() : 0.0;
  set_uniform(p.start, "jag", float(in.num("jag", 0)));
  set_uniform(p.start, "seed", sd && sd->is_number() ? float(seed0) : vfx_layers::seed_value());
  set_uniform(p.start, "px_x", p.size.x / 3);
  set_uniform(p.start, "px_y", float(std::max(4.0, width / 2)));
  const double life = p.life;
  p.at = [life, seed0](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    // Reaches full length after a sixth of the life.
    set_uniform(f.uniforms, "grow", float(clamp01(6 * u)));
    set_uniform(f.uniforms, "seed", float(seed0 + std::floor(8 * u)));
    // Flickers by dimming every other twelfth of the life: at u = 0.1 the step is 1, which is odd,
    // so fade is 0.9 * 0.6 = 0.54.
    set_uniform(f.uniforms, "fade", float((1 - u) * (int(std::floor(12 * u)) % 2 == 0 ? 1.0 : 0.6)));
  };
  return p;
}

QuadPlan pillar(const In& in) {
  QuadPlan p;
  const double w = in.num("w", 22), h = in.num("h", 64);
  p.shader = sh::PILLAR;
  p.size = {float(w), float(h)};
  p.mounted = true;
  // Raises the centre by half the height, so that the bottom edge stands on the mount point: 32
  // for the default height of 64.
  p.mount_shift = {0, float(-h / 2)};
  p.life = in.dur(0.4);
  colours(in, p);
  set_uniform(p.start, "px", float(std::max(6.0, w / 2)));
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    // Fades in and out again, strongest at half life.
    set_uniform(f.uniforms, "fade", float(std::sin(PI * u)));
    set_uniform(f.uniforms, "scroll", float(2 * u));
  };
  return p;
}

QuadPlan shock(const In& in) {
  QuadPlan p;
  const double r = in.num("r", 50) * in.s();
  p.shader = sh::SHOCK;
  // Makes build mark the material as reading the screen.
  p.reads_screen = true;
  p.size = {float(2 * r), float(2 * r)};
  p.mounted = true;
  p.life = in.dur(0.4);
  set_uniform(p.start, "strength", float(in.num("strength", 0.015)));
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    // Starts at 0.1 rather than 0, and reaches 1 with a slowing spread; at half life it is 0.775.
    set_uniform(f.uniforms, "progress", float(0.1 + 0.9 * (1 - (1 - u) * (1 - u))));
    set_uniform(f.uniforms, "fade", float(1 - u));
  };
  return p;
}

// Unlike beam, it ends at the record's own place plus `off`, and anything but "caster" comes from
// above. `slant` moves only the upper end, so it tilts the bolt without moving the strike point.
QuadPlan bolt2(const In& in) {
  QuadPlan p;
  const Vector2 b = in.point() + in.off({0, 0});
  Vector2 a;
  if (engine::get_str(in.L, "from", "sky") == "caster")
    a = caster_or(in.ctx, b) + vfx::CHEST;
  else
    a = b + Vector2{float(vfx_layers::rng().randf_range(-22, 22) + engine::get_float(in.L, "slant", 0)),
                    float(-in.num("height", 150))};
  p.shader = sh::BOLT;
  along(p, a, b, 10, in.num("width", 26));
  p.z = in.z(3);
  p.life = in.plain(0.24);
  colours(in, p);
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "amp", float(in.num("amp", 0.28)));
  set_uniform(p.start, "grow", 0.0f);
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    // The strike is complete after an eighth of the life; the remainder is a flickering fade in
    // fourteenths.
    set_uniform(f.uniforms, "grow", float(clamp01(8 * u)));
    set_uniform(f.uniforms, "fade", float((1 - u) * (int(std::floor(14 * u)) % 2 == 0 ? 1.0 : 0.55)));
  };
  return p;
}

// The size follows the root of the scale, and the default offset lifts the centre 14 above the
// point. The cuts are complete at u = 0.625 and fade slowly at first.
QuadPlan cuts(const In& in) {
  QuadPlan p;
  const double r = in.num("r", 40) * in.rs();
  p.shader = sh::CUTS;
  p.size = {float(2 * r), float(2 * r)};
  p.pos = in.point() + in.off({0, -14});
  p.z = in.z(3);
  p.life = in.plain(0.3);
  colours(in, p);
  set_uniform(p.start, "count", float(in.num("n", 4)));
  set_uniform(p.start, "spread", float(in.num("spread", 0.5)));
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "progress", 0.0f);
  const double life = p.life;
  p.at = [life](double t, QuadFrame& f) {
    const double u = clamp01(t / std::max(life, 1e-6));
    set_uniform(f.uniforms, "progress", float(clamp01(1.6 * u)));
    set_uniform(f.uniforms, "fade", float(1 - u * u));
  };
  return p;
}

// Smear and thrust waves: move along the facing while building up, then fade.
void travel(QuadPlan& p, Vector2 d, double dist, double dur, double build) {
  // Life is the travel time plus a fade of 0.7 times that, so the quad is gone exactly when its
  // fade reaches 0. For a smear with dur 0.24 and build 0.55, progress is full at 0.132 s, motion
  // stops at 0.24 and the fade ends at 0.408.
  p.life = 1.7 * dur;
  p.at = [d, dist, dur, build](double t, QuadFrame& f) {
    // The shift slows down towards `dist` and stays there during the fade, because ease_out clamps
    // its input.
    f.shift = d * float(dist * ease_out(t / std::max(dur, 1e-6)));
    set_uniform(f.uniforms, "progress", float(clamp01(t / std::max(build * dur, 1e-6))));
    set_uniform(f.uniforms, "fade", float(1 - clamp01((t - dur) / std::max(0.7 * dur, 1e-6))));
  };
}

QuadPlan smear(const In& in) {
  QuadPlan p;
  const double len = in.num("len", 90);
  const Vector2 d = in.dir();
  p.shader = sh::SMEAR;
  p.size = {float(len), float(in.num("width", 22))};
  // angle_off turns only the picture; placement and travel keep following the facing.
  p.rotation = vfx_layers::angle_of(d) + rad(engine::get_float(in.L, "angle_off", 0));
  // Half the length is added because the position is the centre. By default that puts it 10 + 45 =
  // 55 ahead, so an unturned smear begins 10 from the offset point.
  p.pos = in.point() + in.off({0, -14}) + d * float(in.num("d", 10)) + d * float(len / 2);
  p.z = in.z(2);
  colours(in, p);
  set_uniform(p.start, "curve", float(engine::get_float(in.L, "curve", 0)));
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "progress", 0.0f);
  travel(p, d, in.num("dist", 40), in.plain(0.24), 0.55);
  return p;
}

// The rays finish growing at dur, while the fade runs over 1.3 times dur. At the moment of full
// growth the fade has already dropped to about 0.41, and the quad is freed at 0.
QuadPlan rays(const In& in) {
  QuadPlan p;
  const double r = in.num("r", 90) * in.rs();
  p.shader = sh::RAYS;
  p.size = {float(2 * r), float(2 * r * in.num("squash", 0.7))};
  p.pos = in.point() + in.off({0, -4});
  p.z = in.z(2);
  const double dur = in.plain(0.3);
  p.life = 1.3 * dur;
  colours(in, p);
  set_uniform(p.start, "n", float(in.num("n", 24)));
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  p.at = [dur](double t, QuadFrame& f) {
    set_uniform(f.uniforms, "progress", float(clamp01(t / std::max(dur, 1e-6))));
    const double v = clamp01(t / std::max(1.3 * dur, 1e-6));
    set_uniform(f.uniforms, "fade", float(1 - v * v));
  };
  return p;
}

QuadPlan blade(const In& in) {
  QuadPlan p;
  // `radius` is the share of the quad's half side that the blade's r takes up. It is a divisor
  // below, hence the floor of 0.01. Before scaling, r 52 and 0.78 give a quad about 133 across.
  const double r = in.num("r", 52) * in.rs(), radius = std::max(in.num("radius", 0.78), 0.01);
  const Vector2 d = in.dir();
  p.shader = sh::BLADE;
  p.size = {float(2 * r / radius), float(2 * r / radius)};
  p.pos = in.point() + in.off({0, -14}) + d * float(in.num("d", 0));
  p.z = in.z(2);
  const double sweep = in.num("sweep", 0.13), dur = in.plain(0.22);
  // The fade starts only when the sweep is done, so life is their sum: 0.13 + 0.22 = 0.35 s by
  // default.
  p.life = sweep + dur;
  set_uniform(p.start, "dir", vfx_layers::angle_of(d) + rad(engine::get_float(in.L, "off_deg", 0)));
  set_uniform(p.start, "span", rad(in.num("span", 150)));
  set_uniform(p.start, "thickness", float(in.num("thick", 0.42)));
  set_uniform(p.start, "radius", float(radius));
  set_uniform(p.start, "trail", float(in.num("trail", 0.85)));
  set_uniform(p.start, "flip", in.flag("flip") ? -1.0f : 1.0f);
  colours(in, p);
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "progress", 0.0f);
  p.at = [sweep, dur](double t, QuadFrame& f) {
    set_uniform(f.uniforms, "progress", float(clamp01(t / std::max(sweep, 1e-6))));
    set_uniform(f.uniforms, "fade", float(1 - clamp01((t - sweep) / std::max(dur, 1e-6))));
  };
  return p;
}

// Builds n separate quads, at least one. Several waves vary in length and sideways place, while a
// single one keeps the exact length and draws nothing random but its seed. They all travel along
// the facing, even when their pictures are fanned out.
std::vector<QuadPlan> thrustwave(const In& in) {
  std::vector<QuadPlan> out;
  const int n = std::max(1, int(in.num("n", 1)));
  const double len = in.num("len", 90), spread = in.num("spread", 0);
  const Vector2 d = in.dir();
  const Vector2 perp{-d.y, d.x};
  const double base = vfx_layers::angle_of(d) + rad(engine::get_float(in.L, "angle_off", 0));
  const double step = engine::get_float(in.L, "angle_step", 0);
  const Vector2 start = in.point() + in.off({0, -14}) + d * float(in.num("d", 18));
  for (int i = 0; i < n; ++i) {
    QuadPlan p;
    // Between 0.7 and 1.2 times the nominal length.
    const double l = n > 1 ? len * (0.7 + 0.5 * vfx_layers::rng().randf()) : len;
    const Vector2 shift = n > 1 ? perp * float(vfx_layers::rng().randf_range(-1, 1) * spread) : Vector2{0, 0};
    p.shader = sh::THRUST;
    p.size = {float(l), float(in.num("width", 18))};
    // The fan is centred on the base angle: three waves with a step of 10 lie at -10, 0 and 10
    // degrees.
    p.rotation = float(base + rad((i - (n - 1) / 2.0) * step));
    // Half of this wave's own length is added, so waves of different lengths still start from the
    // same line when they are not turned.
    p.pos = start + shift + d * float(l / 2);
    p.z = in.z(2);
    colours(in, p);
    set_uniform(p.start, "body", float(in.num("body", 0.75)));
    set_uniform(p.start, "seed", vfx_layers::seed_value());
    set_uniform(p.start, "progress", 0.0f);
    travel(p, d, in.num("dist", 40), in.plain(0.2), 0.6);
    out.push_back(std::move(p));
  }
  return out;
}

// Common frame for quads that grow, hold and fade. Life and timeline get the same three times and
// so end together; callers add the colours and the uniforms of their shader afterwards.
QuadPlan timed_quad(const In& in, const char* shader, Vector2 size, Vector2 pos, int z, double grow, double hold,
                    double fade) {
  QuadPlan p;
  p.shader = shader;
  p.size = size;
  p.pos = pos;
  p.z = z;
  p.life = vfx_layers::timed_life(grow, hold, fade);
  set_uniform(p.start, "seed", vfx_layers::seed_value());
  set_uniform(p.start, "progress", 0.0f);
  p.at = [grow, hold, fade](double t, QuadFrame& f) { vfx_layers::timed(t, grow, hold, fade, f); };
  (void)in;
  return p;
}

// With the defaults it sweeps for 0.12 s, holds for 0.08 and fades for 0.3, half a second in all.
QuadPlan claw(const In& in) {
  const double r = in.num("r", 44) * in.rs();
  QuadPlan p = timed_quad(in, sh::CLAW, {float(2 * r), float(2 * r)}, in.point() + in.off({0, -14}), in.z(3),
                          in.num("sweep", 0.12), 0.08, in.num("fade", 0.3));
  colours(in, p, "#d82a2a", "#ffe8d0");
  set_uniform(p.start, "claws", float(in.num("n", 3)));
  set_uniform(p.start, "angle", rad(engine::get_float(in.L, "angle", 35)));
  return p;
}

// The hold is what remains of dur after 0.7 for the default grow and fade: 1.4 gives 0.35 + 0.7 +
// 0.35. Below 0.75 the hold stays at 0.05, so a shorter dur does not shorten the halo further.
QuadPlan halo(const In& in) {
  const double dur = in.dur(1.4);
  QuadPlan p = timed_quad(in, sh::HALO, {float(in.num("w", 100)), float(in.num("h", 70))},
                          in.point() + in.off({0, -34}), in.z(1), in.num("grow", 0.35), std::max(dur - 0.7, 0.05), 0.35);
  set_uniform(p.start, "style", float(in.num("style", 0)));
  colours(in, p, "#ffd86a", "#ffffff");
  return p;
}

// Subtracting half the height turns the point into the column's foot. With the default offset and
// a height of 150, the centre is 71 above the point and the foot 4 below it.
QuadPlan lightcol(const In& in) {
  const double w = in.num("w", 60) * in.rs(), h = in.num("h", 150);
  QuadPlan p = timed_quad(in, sh::LIGHTCOL, {float(w), float(h)}, in.point() + in.off({0, 4}) - Vector2{0, float(h / 2)},
                          in.z(3), in.num("grow", 0.18), in.num("hold", 0.35), in.num("fade", 0.4));
  colours(in, p, "#ffd86a", "#ffffff");
  return p;
}

}  // namespace

// Most types give one plan and thrustwave may give several. An unknown type gives an empty list,
// for which draw does nothing.
std::vector<QuadPlan> plans(const Dict& L, const VfxContext& ctx) {
  const In in{L, ctx};
  const std::string type = engine::get_str(L, "type");
  if (type == "ring") return {ring(in)};
  if (type == "glow") return {glow(in)};
  if (type == "arc") return {arc(in)};
  if (type == "streak") return {streak(in)};
  if (type == "beam") return {beam(in)};
  if (type == "pillar") return {pillar(in)};
  if (type == "shock") return {shock(in)};
  if (type == "bolt2") return {bolt2(in)};
  if (type == "cuts") return {cuts(in)};
  if (type == "smear") return {smear(in)};
  if (type == "rays") return {rays(in)};
  if (type == "blade") return {blade(in)};
  if (type == "thrustwave") return thrustwave(in);
  if (type == "claw") return {claw(in)};
  if (type == "halo") return {halo(in)};
  if (type == "lightcol") return {lightcol(in)};
  return {};
}

// The record goes along with the plan because build needs it to mount quads that are tied to a
// node.
void draw(const Dict& L, const VfxContext& ctx) {
  for (const QuadPlan& p : plans(L, ctx)) vfx_layers::build(p, L, ctx);
}

// "ring" is shared with ground_layers, so its handler looks at the mode on each draw: "rune" and
// "disc" go there and the other modes stay here. Registering draw directly for "ring" would send
// those two to the ring shader.
void register_all() {
  for (std::string_view type : TYPES) {
    if (type == "ring") {
      VfxFx::register_type("ring", [](const Dict& L, const VfxContext& ctx) {
        const std::string mode = engine::get_str(L, "mode");
        if (mode == "rune" || mode == "disc")
          ground_layers::draw(L, ctx);
        else
          draw(L, ctx);
      });
    } else {
      VfxFx::register_type(std::string(type), &draw);
    }
  }
}

}  // namespace client::shape_layers
