/*
 * Turns a window size, the player's size step and the touch flag into one ScaleFit, and answers
 * the small layout questions that go with it. Nothing is kept between calls, so equal input gives
 * equal output. The fit picks the mode from the width alone, while the scale comes from whichever
 * side is tighter.
 */
#include "client/hud/ui_scale_rules.h"

#include <algorithm>
#include <cmath>

namespace client {

std::string_view UIScaleRules::mode_for_width(int window_w) {
  return window_w >= COMPACT_BREAKPOINT ? "full" : "compact";
}

double UIScaleRules::stretch_scale(int window_w, int window_h) {
  const double s = std::min(static_cast<double>(window_w) / BASE_W, static_cast<double>(window_h) / BASE_H);
  // A minimised (0×0) window must not turn the factor into a division by zero.
  return s > 1e-6 ? s : 1e-6;
}

// At 1600x900 the stretch is 1.25, so 2.5 rounds to 3 half steps. The floor of 1 matters for tiny
// windows: a stretch of 0.25 rounds to 1, and a step of -1 would otherwise leave 0 and an
// interface of no size.
int UIScaleRules::steps(double stretch, int step, int boost) {
  const long r = std::lround(2.0 * stretch);  // halves away from zero
  return static_cast<int>(std::max<long>(1, r + step + boost));
}

ScaleFit UIScaleRules::fit(const ScaleInput& in) {
  ScaleFit f;
  f.mode = std::string(mode_for_width(in.window_w));
  f.stretch = stretch_scale(in.window_w, in.window_h);
  const int step = in.new_mobile_hud ? 0 : clamp_ui_size(in.ui_size);
  f.steps = steps(f.stretch, step, in.touch ? 1 : 0);
  // The factor corrects the plain stretch to the half-step grid: 3 / 2.5 = 1.2, and 1.25 * 1.2
  // gives the scale of 1.5.
  f.factor = f.steps / (2.0 * f.stretch);
  f.scale = f.steps / 2.0;
  return f;
}

int UIScaleRules::clamp_ui_size(int v) { return std::clamp(v, -1, 1); }

bool UIScaleRules::counts_as_phone(bool phone_platform, int window_w, int window_h) {
  return phone_platform || std::min(window_w, window_h) < PHONE_SIDE;
}

// The comparison is strict, so a square window does not count as upright.
bool UIScaleRules::is_upright(bool phone_platform, int window_w, int window_h) {
  return counts_as_phone(phone_platform, window_w, window_h) && window_h > window_w;
}

bool UIScaleRules::debug_keys(bool editor_run, bool dev_switch, bool touch) {
  return (editor_run || dev_switch) && !touch;
}

int UIScaleRules::ability_slot_size(bool compact, bool touch) {
  const int base = compact ? 46 : 52;
  return touch ? std::max(base, 48) : base;
}

}  // namespace client
