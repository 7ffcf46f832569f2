#pragma once

namespace engine {

// Curve families and directions of the usual easing equations.
enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, ELASTIC, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

// Overshoot of BACK and period of ELASTIC (the classic values).
inline constexpr double EASE_BACK_OVERSHOOT = 1.70158;
inline constexpr double EASE_ELASTIC_PERIOD = 0.3;

// Eased progress for t in [0, 1]: 0 at 0, 1 at 1, and in between the
// classic equations (BACK and ELASTIC leave [0, 1] on the way). t is clamped.
double ease(Trans trans, Ease ease, double t);

// Where a caller asks only for "ease in/out".
inline constexpr Trans DEFAULT_SMOOTH_TRANS = Trans::SINE;
inline constexpr Ease DEFAULT_SMOOTH_EASE = Ease::IN_OUT;

}  // namespace engine
