/*
 * Chooses a tint for a situation and eases the current tint towards it over time. start() sets
 * both to the same value; step() then renews the target at intervals and moves the current tint on
 * every call.
 */
#include "client/hud/world/vignette_model.h"

#include <algorithm>
#include <cctype>

namespace client {
namespace {
// Splits 0xRRGGBB into channels from 0 to 1: 0x2a0606 gives a red of 42 / 255, about 0.165.
constexpr engine::Color rgb(unsigned hex) {
  return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f};
}
}  // namespace

const VignetteTarget VignetteModel::BOSS{rgb(0x2a0606), 0.3f};
const VignetteTarget VignetteModel::CAVE{rgb(0x000000), 0.45f};
const VignetteTarget VignetteModel::NIGHT{rgb(0x0a0f2a), 0.3f};
const VignetteTarget VignetteModel::VILLAGE{rgb(0x1a1208), 0.12f};

VignetteTarget VignetteModel::biome_target(std::string_view biome) {
  std::string b(biome);
  // The cast is needed because std::tolower is undefined for negative char values.
  for (auto& ch : b) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (b == "forest") return {rgb(0x0d1f10), 0.2f};
  if (b == "swamp") return {rgb(0x10200f), 0.25f};
  if (b == "desert") return {rgb(0x3a2410), 0.1f};
  if (b == "snow" || b == "winter") return {rgb(0x1a2a3a), 0.12f};
  return VILLAGE;
}

// The first match wins, so a boss fought indoors at night still gives BOSS.
VignetteTarget VignetteModel::choose(const VignetteSituation& s) {
  if (s.boss_bar_visible) return BOSS;
  if (s.inside) return CAVE;
  if (s.night) return NIGHT;
  return biome_target(s.biome);
}

float VignetteModel::strength(float opacity, double pct) {
  return std::clamp(float(opacity * STRENGTH_K * pct), 0.0f, 1.0f);
}

void VignetteModel::start(const VignetteTarget& first) {
  _current = _target = first;
  _since = 0;
}

void VignetteModel::step(double delta, const std::function<VignetteTarget()>& choose) {
  _since += delta;
  // The small tolerance keeps rounding in the summed deltas from delaying a choice by a whole
  // frame.
  if (_since + 1e-9 >= RECHOOSE_S) {
    _since = 0;
    if (choose) _target = choose();
  }
  // A delta of 0.1 gives k = 0.2, so an opacity of 0.12 heading for 0.3 moves to 0.156. From half
  // a second upwards k stays at 1, which lands on the target without overshooting.
  const float k = float(std::min(1.0, 2.0 * delta));
  _current.color = _current.color.lerp(_target.color, k);
  _current.opacity += (_target.opacity - _current.opacity) * k;
}

}  // namespace client
