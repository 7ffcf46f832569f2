#pragma once
// The stand-alone level-up effect's timeline as plain functions of the time
// since play: the view sets its parts from these values each frame.
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::level_up {

inline constexpr double FLASH_S = 0.4, RING_S = 0.7, PARTICLES_S = 1.0, VIGNETTE_S = 0.6, TITLE_S = 1.5;
inline constexpr double CLEANUP_S = TITLE_S + 0.2;
inline constexpr float RING_SIZE = 128;
inline constexpr int PARTICLES = 24;
inline constexpr int TITLE_SIZE = 28;
inline constexpr int LAYER = 100;
inline constexpr double VIGNETTE_PEAK = 0.6, VIGNETTE_PEAK_AT = 0.15;
inline const engine::Color GOLD{0.957f, 0.816f, 0.247f, 1.0f};
inline const engine::Vector2 TITLE_AT{-150, -80};
inline constexpr float TITLE_RISE_TO = -140;

std::string title(int level);

struct Title {
  bool visible = false;
  double alpha = 0, scale = 0.5;
  float y = TITLE_AT.y;  // top edge, relative to the effect
};

double flash_at(double t);     // flash_intensity
double ring_at(double t);      // progress; negative once hidden
double vignette_at(double t);  // intensity; negative once hidden
Title title_at(double t);

}  // namespace client::level_up
