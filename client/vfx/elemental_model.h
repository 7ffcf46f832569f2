#pragma once
// The elemental companion's palettes and its per-frame motion, free of
// nodes: the companion node feeds it the frame time and applies the result.
#include <array>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::elemental {

struct Palette {
  std::string_view element;
  engine::Color shadow, body, light, core;
};
extern const std::array<Palette, 7> PALETTES;
// Elements without a palette look like water.
const Palette& palette_of(std::string_view element);

inline constexpr int FRAME_COLS = 6, FRAME_ROWS = 2;
inline constexpr double FPS = 7.0;
inline constexpr double FIRST_PULSE_S = 1.6;
inline constexpr double PULSE_EVERY_S = 2.2;
inline constexpr double HEAL_GLOW_S = 1.2;
inline constexpr double BODY_Y = -34;
inline const engine::Vector2 FOLLOW_OFFSET{-26, -2};

// Fraction of the remaining distance covered toward the owner this frame.
double follow_step(double dt);

struct Orb {
  engine::Vector2 pos;
  bool front = false;  // drawn in front of the body
};

struct Pose {
  int frame = 0;
  engine::Vector2 body;  // relative to the body's anchor, whole pixels
  double bob = 0;
  double flash = 0;
  std::array<Orb, 3> orbs;
};

class Clock {
 public:
  explicit Clock(double phase = 0) : _phase(phase) {}
  // Advances by dt; true when a heal pulse is due in this frame.
  bool step(double dt);
  // Starts the heal glow (a pulse played).
  void heal() { _glow = HEAL_GLOW_S; }
  bool healing() const { return _glow > 0; }
  double time() const { return _t; }
  double glow() const { return _glow; }
  Pose pose() const;

 private:
  double _phase;
  double _t = 0;
  double _glow = 0;
  double _countdown = FIRST_PULSE_S;
};

}  // namespace client::elemental
