/*
 * Turns the window size, visible width and camera scale into one unit, then that unit and a role
 * name into the pixel sizes and colours of text over the world. The result of unit() feeds
 * line_metrics() and label_style(), which scale their base sizes by it and round to whole pixels.
 * Nothing is stored, so a caller has to ask again after the zoom or window changes.
 */
#include "client/ui/mobile/world/world_text_rules.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/router/ui_router.h"

namespace client::world_text {

using engine::Color;

namespace {
int whole(float v) { return int(std::lround(v)); }
}  // namespace

float unit(engine::Vector2i window, float visible_width, float canvas_scale) {
  // NaN compares false: an unknown width or scale reads as none.
  if (window.x <= 0 || !(visible_width > 0)) return 1.0f;
  // For a 1920x1080 window the factor is 3, so a visible width of 640 gives 3 * 640 / 1920 = 1,
  // and a camera scale of 2 then gives a unit of 0.5.
  const float s = float(UIRouter::bp_k_for(window)) * visible_width / float(window.x);
  // An infinite or NaN scale counts as 1, and zero or a negative one is raised to the minimum, so
  // the division below is always by a positive number.
  const float scale = std::isfinite(canvas_scale) ? std::max(canvas_scale, MIN_CANVAS_SCALE) : 1.0f;
  return s / scale;
}

Color role_color(std::string_view role, bool sub_line) {
  if (sub_line || role == "guild") return UITokens::NP_GUILD;
  if (role == "self") return UITokens::NP_SELF;
  if (role == "party") return UITokens::NP_PARTY;
  if (role == "pet") return UITokens::NP_PET;
  if (role == "npc") return UITokens::NP_NPC;
  if (role == "enemy" || role == "elite" || role == "boss") return UITokens::NP_ENEMY;
  return UITokens::NP_PLAYER;
}

Color frame_color(std::string_view role, bool sub_line) {
  if (!sub_line && role == "elite") return UITokens::NP_ELITE;
  if (!sub_line && role == "boss") return UITokens::NP_BOSS;
  return Color::transparent();
}

bool has_frame(std::string_view role, bool sub_line) { return frame_color(role, sub_line).a > 0; }

LineMetrics line_metrics(float u, bool sub_line) {
  LineMetrics m;
  // At u = 0.4 a name would round from 4.8 to 5 and is held at 6. Shadow and pad have no such
  // floor and can reach 0.
  m.px = std::max(MIN_PX, whole(float(sub_line ? SUB_SIZE : NAME_SIZE) * u));
  m.depth = std::max(1, whole(THICK_BP * u));
  m.outline = std::max(1, whole(u));
  m.shadow = whole(SHADOW_BP * u);
  m.pad = whole(2 * u);
  m.frame_w = std::max(1, whole(u));
  return m;
}

LabelStyle label_style(float u, std::string_view role, bool sub_line) {
  LabelStyle s;
  s.size = std::max(MIN_PX, whole(u * float(sub_line ? PLAYER_NAME_BP - 1 : PLAYER_NAME_BP)));
  s.outline = std::max(2, whole(2 * u));
  s.shadow_y = std::max(1, whole(2 * u));
  s.color = role_color(role, sub_line);
  return s;
}

}  // namespace client::world_text
