#pragma once
// The screen-edge vignette without its drawing: which situation's tint
// applies, the easing towards it and the shader strength.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace client {

struct VignetteTarget {
  engine::Color color;
  float opacity = 0;
};

// What the vignette reads of the world each time it chooses.
struct VignetteSituation {
  bool boss_bar_visible = false;
  bool inside = false;  // any interior, house or cave
  bool night = false;
  std::string biome;    // as the weather reports it; empty without weather
};

class VignetteModel {
 public:
  static constexpr float STRENGTH_K = 1.9f;
  // Share of the half-diagonal over which the tint fades in toward the edge.
  static constexpr float SOFTNESS = 0.6f;
  static constexpr double RECHOOSE_S = 0.4;
  static const VignetteTarget BOSS, CAVE, NIGHT, VILLAGE;

  static VignetteTarget biome_target(std::string_view biome);
  static VignetteTarget choose(const VignetteSituation& s);
  // current opacity × 1.9 × percentage, clamped to 0..1.
  static float strength(float opacity, double pct);

  // Starts at the first target, already reached.
  void start(const VignetteTarget& first);
  // One visible frame: every 0.4 s the target is chosen again by `choose`,
  // then colour and opacity move towards it by min(1, 2 × delta).
  void step(double delta, const std::function<VignetteTarget()>& choose);

  const VignetteTarget& current() const { return _current; }
  const VignetteTarget& target() const { return _target; }

 private:
  VignetteTarget _current, _target;
  double _since = 0;
};

}  // namespace client
