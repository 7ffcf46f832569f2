#pragma once
// The rules of MPortrait without its widget: the clip area, the figure's
// pixel scale and head shift by portrait size, when the corner mark shows
// and where, the silhouette's rectangles, and the frame colours by role.
#include <optional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class PortraitGeometry {
 public:
  enum class Role { HERO, PET, BOSS };

  static constexpr int FRAME_W = 2;
  static constexpr int MARK_SIZE = 16;
  static constexpr int MARK_MIN_PORTRAIT = 32;
  static constexpr int SMALL_PORTRAIT = 40;
  static constexpr engine::Vector2 SMALL_HEAD_SHIFT{0, -3};
  static constexpr float HEAD_SPAN = 26.0f;
  static constexpr float MARK_RING = 1.0f;
  static constexpr float MARK_BASELINE = 2.0f;
  static constexpr int CLIP_INSET = 1 + FRAME_W;

  // 3 in from every edge.
  static engine::Rect2 clip(int size);
  static int pixel_scale(int size);
  static engine::Vector2 head_shift(int size);
  static bool mark_shown(int size, std::string_view text) { return !text.empty() && size >= MARK_MIN_PORTRAIT; }
  static engine::Rect2 mark_rect(int size);
  // The mark text's baseline below the mark's top for a text `height` high.
  static float mark_baseline(float height) { return (MARK_SIZE + height) / 2 - MARK_BASELINE; }

  struct Silhouette {
    engine::Rect2 head, shoulders;  // in the portrait's space
  };
  static Silhouette silhouette(int size);

  struct Frame {
    engine::Color ring;
    std::optional<engine::Color> top_line, bottom_line;
  };
  static Frame frame(Role role);
};

}  // namespace client
