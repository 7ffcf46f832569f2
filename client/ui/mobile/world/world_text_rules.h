#pragma once
// The rules of text over the world under the touch HUD, without a node:
// the world-text unit that keeps such text at one on-screen size at any
// camera zoom and pixel density, the colours of each role, and the sizes,
// depths and frames a line or a styled label takes at a unit.
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::world_text {

inline constexpr float SHADOW_A = 0.5f;
inline constexpr float THICK_BP = 2;   // the dark underside's depth
inline constexpr float SHADOW_BP = 3;  // how far the shadow drops
inline constexpr int NAME_SIZE = 12;   // a name line
inline constexpr int SUB_SIZE = 11;    // a second line (a guild under a player)
inline constexpr int PLAYER_NAME_BP = NAME_SIZE - 1;
inline constexpr float MIN_CANVAS_SCALE = 0.1f;
inline constexpr int MIN_PX = 6;

// World units per base point: `k` window pixels on screen per unit (k the
// router's breakpoint factor of the window) whatever the zoom. 1 without a window or a visible width; the canvas scale (the
// camera's zoom) is divided out but never below MIN_CANVAS_SCALE.
float unit(engine::Vector2i window, float visible_width, float canvas_scale);

// A second line always reads in the guild colour; roles nobody names are
// other players.
engine::Color role_color(std::string_view role, bool sub_line = false);
// Transparent for roles without a frame; never for a second line.
engine::Color frame_color(std::string_view role, bool sub_line = false);
bool has_frame(std::string_view role, bool sub_line = false);

// A line drawn at unit `u`.
struct LineMetrics {
  int px = MIN_PX;   // font pixel size
  int depth = 1;     // the underside's steps
  int outline = 1;   // outline width
  int shadow = 1;    // shadow drop
  int pad = 0;       // the frame's room around the text
  int frame_w = 1;   // the frame's line width
};
LineMetrics line_metrics(float u, bool sub_line = false);

// What a styled label takes at unit `u`.
struct LabelStyle {
  int size = MIN_PX;
  int outline = 2;
  int shadow_y = 1;
  engine::Color color;
};
LabelStyle label_style(float u, std::string_view role, bool sub_line = false);

}  // namespace client::world_text
