/*
 * Computes eased progress for a curve family and a direction. ease() clamps t and settles both
 * ends, then hands over to the in, out or in-out curve. in_curve() and out_curve() call each other
 * for mirrored forms, and this ends because each family has its own formula in at least one of
 * them; a new family must keep to that.
 */
#include "engine/core/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double PI = std::numbers::pi;

// Each family is defined by its "in" curve, plus "out" where the mirror of
// "in" is not the classic form (elastic, bounce are built the other way).
double in_curve(Trans trans, double t);

double out_curve(Trans trans, double t) {
  switch (trans) {
    case Trans::BOUNCE: {
      constexpr double k = 7.5625;
      // Four parabolas that meet at 1: at t = 1 / 2.75 this one gives 1, and the next gives 0.25 +
      // 0.75 = 1.
      if (t < 1 / 2.75) return k * t * t;
      if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
      }
      if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
      }
      t -= 2.625 / 2.75;
      return k * t * t + 0.984375;
    }
    case Trans::ELASTIC: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      // A shift of a quarter period makes the sine -1 at t = 0, so the curve starts at 0. At t = 1
      // the formula would give about 1.0005, hence the exact ends above.
      const double p = EASE_ELASTIC_PERIOD, s = p / 4;
      return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * PI) / p) + 1;
    }
    case Trans::EXPO:
      return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    default:
      // The mirror of "in": QUAD at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
      return 1 - in_curve(trans, 1 - t);
  }
}

double in_curve(Trans trans, double t) {
  switch (trans) {
    case Trans::LINEAR: return t;
    case Trans::SINE: return 1 - std::cos(t * PI / 2);
    case Trans::QUAD: return t * t;
    case Trans::CUBIC: return t * t * t;
    case Trans::QUART: return t * t * t * t;
    case Trans::QUINT: return t * t * t * t * t;
    case Trans::EXPO: return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case Trans::CIRC: return 1 - std::sqrt(1 - t * t);
    case Trans::BACK: {
      const double s = EASE_BACK_OVERSHOOT;
      // Negative while t is below s / (s + 1), about 0.63: the pull back before the move.
      return t * t * ((s + 1) * t - s);
    }
    case Trans::ELASTIC: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      const double p = EASE_ELASTIC_PERIOD, s = p / 4;
      const double u = t - 1;
      return -(std::pow(2.0, 10 * u) * std::sin((u - s) * (2 * PI) / p));
    }
    case Trans::BOUNCE: return 1 - out_curve(Trans::BOUNCE, 1 - t);
  }
  return t;
}

double in_out_curve(Trans trans, double t) {
  switch (trans) {
    case Trans::BACK: {
      // The classic in-out back uses a larger overshoot.
      const double s = EASE_BACK_OVERSHOOT * 1.525;
      double u = t * 2;
      if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
      // Puts the second half on [-1, 0]; both halves give 0.5 at t = 0.5.
      u -= 2;
      return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    }
    case Trans::ELASTIC: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      // ... and a longer period.
      const double p = EASE_ELASTIC_PERIOD * 1.5, s = p / 4;
      // u runs from -1 to 1, and both branches reach 0.5 at u = 0.
      double u = t * 2 - 1;
      if (u < 0) return -0.5 * (std::pow(2.0, 10 * u) * std::sin((u - s) * (2 * PI) / p));
      return std::pow(2.0, -10 * u) * std::sin((u - s) * (2 * PI) / p) * 0.5 + 1;
    }
    default:
      if (t < 0.5) return 0.5 * in_curve(trans, t * 2);
      return 0.5 + 0.5 * out_curve(trans, t * 2 - 1);
  }
}

}  // namespace

double ease(Trans trans, Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::IN: return in_curve(trans, t);
    case Ease::OUT: return out_curve(trans, t);
    case Ease::IN_OUT: return in_out_curve(trans, t);
    case Ease::OUT_IN:
      // Each half runs a whole curve at double speed and half height: QUAD at 0.25 gives 0.5 *
      // 0.75 = 0.375.
      if (t < 0.5) return 0.5 * out_curve(trans, t * 2);
      return 0.5 + 0.5 * in_curve(trans, t * 2 - 1);
  }
  return t;
}

}  // namespace engine
