/*
 * Pure functions of their arguments, so they can be checked without a control or a texture.
 */
#include "client/ui/mobile/hud/combate/hud_button_rules.h"

#include <algorithm>
#include <cmath>

namespace client {

float HudButtonRules::hit_dist(engine::Vector2 center, engine::Vector2 p) {
  const float d = (p - center).length();
  return d <= HIT_RADIUS ? d : -1.0f;
}

std::string HudButtonRules::sprite_path(float diameter, bool pressed) {
  // Tested from the largest size down; a diameter between two sizes takes the smaller one's
  // sprite.
  const char* name = diameter >= UITokens::HUD_ATQ ? "hud_atq" : diameter >= UITokens::HUD_SKILL ? "hud_skill" : "hud_small";
  return std::string(SPRITE_DIR) + name + (pressed ? "_pressed" : "_normal") + ".png";
}

int HudButtonRules::glyph_factor(float diameter, float image_w) {
  // Written as a negation so that NaN is refused too.
  if (!(image_w > 0)) return 1;
  // Diameter 60 and an image 20 wide give 48 / 20 = 2.4, so 2; wider art stays at 1.
  return std::max(1, int(std::floor(ICON_FRAC * diameter / image_w)));
}

}  // namespace client
