/*
 * Stateless arithmetic for a bar: target makes raw values usable, and the rest turns ratios, sizes
 * and elapsed time into colours, bands and the displayed value.
 */
#include "client/ui/mobile/kit/bar_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"

namespace client {

using T = UITokens;

int BarModel::height(Size s) {
  switch (s) {
    case Size::MD: return T::BAR_MD;
    case Size::SM: return T::BAR_SM;
    case Size::LG: break;
  }
  return T::BAR_LG;
}

engine::Color BarModel::track_color(Role r) {
  switch (r) {
    case Role::MP: return T::MP_900;
    case Role::EXP: return T::EXP_900;
    case Role::SP: return T::SP_900;
    case Role::HP: break;
  }
  return T::HP_900;
}

engine::Color BarModel::fill_color(Role r, double ratio, bool colorblind) {
  switch (r) {
    case Role::MP: return T::MP_500;
    case Role::EXP: return T::EXP_500;
    case Role::SP: return T::SP_500;
    case Role::HP: break;
  }
  // Only HP changes colour with the ratio; the other roles ignore both arguments.
  return T::hp_color(ratio, colorblind);
}

BarModel::Target BarModel::target(double current, double max) {
  Target t;
  // The finite test comes first because NaN defeats comparisons. target(150, 0) gives a maximum of
  // 1 and a value of 1.
  t.max = std::max(std::isfinite(max) ? max : 0.0, 1.0);
  t.value = std::clamp(std::isfinite(current) ? current : 0.0, 0.0, t.max);
  return t;
}

std::string BarModel::number_text(const Target& t) {
  return std::to_string(std::llround(t.value)) + " / " + std::to_string(std::llround(t.max));
}

std::optional<BarModel::Bands> BarModel::bands(engine::Vector2 size, float ring, double ratio) {
  if (ring <= 0) return std::nullopt;
  // Floored to whole units: 104 wide with ring 2 at ratio 0.505 gives 50.
  const float w = std::floor((size.x - 2 * ring) * float(std::clamp(ratio, 0.0, 1.0)));
  if (w <= 0) return std::nullopt;
  return Bands{engine::Rect2(ring, ring, w, ring), engine::Rect2(ring, size.y - 2 * ring, w, ring)};
}

double BarModel::slide(double from, double to, double elapsed, double duration) {
  // Also keeps a zero duration out of the division.
  if (duration <= 0 || elapsed >= duration - 1e-9) return to;
  return from + (to - from) * std::max(0.0, elapsed) / duration;
}

bool BarModel::settled(double shown, double target, double max) {
  // The tolerance grows with the maximum: 0.001 for 1000.
  return std::abs(shown - target) <= 1e-6 * std::max(1.0, max);
}

}  // namespace client
