#pragma once
// The round HUD button's rules without widgets: its touch radius, the
// sprite it draws by diameter and state, and the whole factor of a glyph.
#include <string>

#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

struct HudButtonRules {
  static constexpr float RING_W = 2;
  static constexpr float ICON_FRAC = 0.8f;
  static constexpr float ICON_ZOOM = 0.8f;
  static constexpr int ARC_STEPS = 40;
  static constexpr float PRESS_SCALE = 0.94f;
  // The same for every diameter: the attack button answers within 22, not 32.
  static constexpr float HIT_RADIUS = UITokens::TOUCH_MIN / 2.0f;
  static constexpr const char* SPRITE_DIR = "assets/ui/mobile/hud/";

  // Distance from the centre when within HIT_RADIUS, else -1.
  static float hit_dist(engine::Vector2 center, engine::Vector2 p);
  static std::string sprite_path(float diameter, bool pressed);
  static int glyph_factor(float diameter, float image_w);
};

}  // namespace client
