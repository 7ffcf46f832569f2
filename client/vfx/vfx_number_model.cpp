/*
 * Computes where a floating number is and how it looks at a given age. Making a motion picks the
 * kind, the font size and one random drift; after that everything but the shake depends on the age
 * alone, so the same age gives the same picture. Most curves first turn the age into a 0 to 1
 * share of the kind's life, while the pop, shake, flicker and sparks run on plain seconds and so
 * last equally long for kinds of different life.
 */
#include "client/vfx/vfx_number_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/rounding.h"

namespace client::vfx_number {
namespace {
float rnd(double v) { return float(engine::round_half_away(v)); }
}  // namespace

// The reference points into constant tables that live as long as the program, which lets a motion
// keep it as a bare pointer. An unknown name gets OTHER, which has the values of "dmg" without the
// sag.
const Kind& kind_of(std::string_view name) {
  for (const Kind& k : KINDS)
    if (k.name == name) return k;
  return OTHER;
}

// The fraction is cut off, not rounded: "dmg" at 1.3 is 18.2 and gives 18. "miss", "heal" and
// "mana" ignore the factor.
int size_of(const Kind& k, double big) { return int(k.size * (k.scaled ? big : 1.0)); }

NumberMotion NumberMotion::make(std::string_view kind, double big, engine::Rng& rng) {
  NumberMotion m;
  m.kind = &kind_of(kind);
  m.size = size_of(*m.kind, big);
  // A fixed drift goes the full 12 px to one side or the other; the rest land anywhere between.
  m.drift = m.kind->fixed_drift ? (rng.randf() < 0.5 ? -DRIFT : DRIFT) : float(rng.randf_range(-DRIFT, DRIFT));
  return m;
}

// Clamped, so an age past the life holds the end of the curve.
double NumberMotion::u(double age) const { return std::clamp(age / kind->life, 0.0, 1.0); }

engine::Vector2 NumberMotion::offset(double age) const {
  const double t = u(age);
  // Negative y is up, and the rise slows towards its end. The sag grows with the square of t, so a
  // "dmg" number peaks about 16 px up near t = 0.73 and ends at -22 + 8 = -14.
  double y = -kind->rise * (1 - (1 - t) * (1 - t));
  if (kind->sag) y += SAG * t * t;
  return {rnd(drift * t), rnd(y)};
}

// The extra scale shrinks linearly to nothing within 0.1 s: a critical is 1.4 at birth, 1.2 at
// 0.05 s and 1.0 from 0.1 s on.
float NumberMotion::pop(double age) const { return 1.0f + kind->pop * float(std::max(0.0, 1 - age / 0.1)); }

engine::Vector2 NumberMotion::shake(double age, engine::Rng& rng) const {
  // Returns before touching the generator, so numbers that do not shake use up no random values.
  if (!kind->crit || age >= 0.22) return {0, 0};
  return {rnd(rng.randf_range(-1, 1)), rnd(rng.randf_range(-1, 1))};
}

float NumberMotion::opacity(double age) const {
  const double t = u(age);
  double a = t < 0.65 ? 1.0 : 1.0 - (t - 0.65) / 0.35;
  // Snaps to 0, 1/3, 2/3 or 1. At t = 0.8 the raw value 0.571 becomes 2/3, or 0.5 for "miss" after
  // its 0.75 factor. Below 1/6, which is reached near t = 0.94, the number is already invisible.
  a = std::floor(3 * std::max(0.0, a) + 0.5) / 3;
  return float(a) * kind->alpha;
}

engine::Color NumberMotion::crit_color(double age) const {
  if (age < 0.05) return engine::Color::white();
  // The colour changes every 1/16 s: gold at 0.06 s, orange at 0.07 s.
  return int(std::floor(16 * age)) % 2 == 0 ? CRIT_GOLD : CRIT_ORANGE;
}

std::array<engine::Vector2, 8> NumberMotion::spark_points(double age) const {
  // The ring widens from 6 to 32 px in 0.2 s, being 19 px at 0.1 s, around a centre raised by 0.3
  // of the text size.
  const double r = 6 + 26 * (age / 0.2);
  const engine::Vector2 centre{0, -0.3f * size};
  std::array<engine::Vector2, 8> out{};
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    out[i] = {rnd(centre.x + std::cos(a) * r), rnd(centre.y + std::sin(a) * r)};
  }
  return out;
}

// Falls below zero past 0.2 s, so ask spark_ring first, as the node's _draw does.
float NumberMotion::spark_alpha(double age) const { return opacity(age) * float(1 - age / 0.2); }

// Three columns 14 px apart, each starting 5 px above the one before and swaying 2 px out of step
// with it, climb 18 px over the life.
std::array<engine::Vector2, 3> NumberMotion::motes(double age) const {
  const double t = u(age);
  std::array<engine::Vector2, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[i] = {rnd(-14 + 14 * i + 2 * std::sin(9 * age + i)), rnd(-6 - 18 * t - 5 * i)};
  return out;
}

}  // namespace client::vfx_number
