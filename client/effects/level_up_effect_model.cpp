/*
 * Turns the time since play into the value of each part by easing a clamped 0 to 1 progress,
 * without keeping any state.
 */
#include "client/effects/level_up_effect_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/easing.h"

namespace client::level_up {

namespace {
// Progress through a window of `len` seconds that starts at `from`.
double u(double t, double from, double len) { return std::clamp((t - from) / len, 0.0, 1.0); }
// The smooth curve the view's parts follow.
double out(double x) { return engine::ease(engine::Trans::QUAD, engine::Ease::OUT, x); }
double in(double x) { return engine::ease(engine::Trans::QUAD, engine::Ease::IN, x); }
double in_out(double x) { return engine::ease(engine::Trans::QUAD, engine::Ease::IN_OUT, x); }
}  // namespace

std::string title(int level) {
  return level > 0 ? "\u2605 LEVEL UP! Nv " + std::to_string(level) + " \u2605" : "\u2605 LEVEL UP! \u2605";
}

double flash_at(double t) { return t >= FLASH_S ? 0 : 1 - out(u(t, 0, FLASH_S)); }

double ring_at(double t) { return t >= RING_S ? -1 : out(u(t, 0, RING_S)); }

// Rises, then falls: at 0.375 s half of the fall has passed, in(0.5) is 0.25, and the result is
// 0.6 * 0.75 = 0.45.
double vignette_at(double t) {
  if (t >= VIGNETTE_S) return -1;
  if (t < VIGNETTE_PEAK_AT) return VIGNETTE_PEAK * out(u(t, 0, VIGNETTE_PEAK_AT));
  return VIGNETTE_PEAK * (1 - in(u(t, VIGNETTE_PEAK_AT, VIGNETTE_S - VIGNETTE_PEAK_AT)));
}

// The scale overshoots to 1.2 and settles at 1, the rise starts at 0.35 s, and the fade at 1.1 s.
Title title_at(double t) {
  Title r;
  if (t >= TITLE_S) return r;
  r.visible = true;
  if (t < 0.2)
    r.scale = 0.5 + 0.7 * out(u(t, 0, 0.2));
  else
    r.scale = 1.2 - 0.2 * in_out(u(t, 0.2, 0.15));
  r.alpha = t < 1.1 ? std::min(1.0, u(t, 0, 0.15)) : 1 - in(u(t, 1.1, 0.4));
  r.y = float(TITLE_AT.y + (TITLE_RISE_TO - TITLE_AT.y) * out(u(t, 0.35, 1.15)));
  return r;
}

}  // namespace client::level_up
