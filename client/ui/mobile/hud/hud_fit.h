#pragma once
// How the touch HUD fits a window: the breakpoint factor, the layer scale,
// the root size in HUD units, the margins with a phone's safe-area insets,
// and the safe area scaled by the interface size.
#include <array>
#include <optional>

#include "engine/core/math.h"

namespace client {

struct HudFitInput {
  engine::Vector2i window;   // physical pixels
  engine::Vector2 visible;   // the viewport's visible size, logical pixels
  bool phone = false;
  engine::Rect2i safe_area;  // physical pixels; width 0 when the display reports none
  int ui_size = 0;
};

struct HudFit {
  int bp_k = 1;
  float ui_mult = 1;
  float scale = 1;                  // the layer's scale, both axes
  engine::Vector2 root_size;        // HUD units
  std::array<float, 4> margins{};   // left, top, right, bottom, HUD units
  engine::Vector2 safe_position;    // HUD units
  engine::Vector2 safe_size;        // in safe's own units (before its ui_mult scale)
};

struct HudFitRules {
  static constexpr float UI_MULT_SMALL = 0.85f, UI_MULT_LARGE = 1.25f;

  static float ui_mult(int ui_size);
  // None for a window of no width (minimised): the last fit stays.
  static std::optional<HudFit> fit(const HudFitInput& in);
};

}  // namespace client
