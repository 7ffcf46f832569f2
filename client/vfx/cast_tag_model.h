#pragma once
// A cast tag's life and look over time, without a node: when it ends, how
// opaque it is, how full its bar is, and where it sits on the screen.
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::cast_tag {

inline constexpr int BAR_W = 34;
inline constexpr int BAR_H = 4;
inline constexpr float MARGIN_X = 56;
inline constexpr float MARGIN_TOP = 26;
inline constexpr int FONT_SIZE = 14;
inline constexpr int DRAW_ORDER = 70;
inline constexpr const char* FONT = "assets/fonts/Jersey10-Regular.ttf";
inline constexpr int64_t SHOW_MIN_MS = 1100;
inline constexpr int64_t SHOW_EXTRA_MS = 500;
inline constexpr int64_t GRACE_MS = 400;
inline constexpr int64_t FINISH_MS = 600;
inline constexpr int64_t CANCEL_MS = 260;
inline constexpr int64_t FADE_IN_MS = 90;
inline constexpr int64_t FADE_OUT_MS = 300;
inline constexpr float HEAD_GAP = 6;
inline constexpr float DEFAULT_HEAD_TOP = -70;
inline constexpr float NO_PICTURE_TOP = -64;
inline constexpr float HIGHEST_TOP = -16;
inline constexpr float PLATE_GAP = 10;
inline constexpr float TEXT_BOX_W = 140;
// The skill's icon left of its name: its foot a little below the baseline,
// so it sits on the line as a capital does.
inline constexpr float ICON_SIDE = 16;
inline constexpr float ICON_GAP = 3;
inline constexpr float ICON_DROP = 3;
inline constexpr engine::Color ICON_CANCEL_TINT{1.0f, 0.55f, 0.55f, 1.0f};
inline constexpr engine::Color DEFAULT_COLOR{1.0f, 0.83f, 0.29f, 1.0f};
inline constexpr engine::Color CANCEL_COLOR{0.85f, 0.25f, 0.25f, 1.0f};
inline constexpr engine::Color OUTLINE{0.06f, 0.03f, 0.02f, 1.0f};
inline constexpr engine::Color FRAME{0.05f, 0.03f, 0.02f, 1.0f};
inline constexpr engine::Color TRACK{0.22f, 0.15f, 0.1f, 1.0f};

struct CastTagLife {
  int64_t start_ms = 0;
  int64_t bar_ms = 0;
  int64_t show_ms = SHOW_MIN_MS;
  int64_t finish_ms = 0;  // 0: unset
  int64_t cancel_ms = 0;
  bool locked = false;

  static CastTagLife begin(int64_t now_ms, int64_t bar_ms, int64_t start_ms = -1);
  bool finished() const { return finish_ms != 0; }
  bool cancelled() const { return cancel_ms != 0; }
  // Only the first of finish and cancel counts.
  void finish(int64_t now_ms);
  void cancel(int64_t now_ms);
  bool alive(int64_t now_ms) const;
  float fade_in(int64_t now_ms) const;
  float alpha(int64_t now_ms) const;
  float progress(int64_t now_ms) const;  // 0..1 of the bar; 1 once finished
  int fill_px(int64_t now_ms) const;
  engine::Color text_color(engine::Color own) const { return cancelled() ? CANCEL_COLOR : own; }
  // Top of the text box: above the bar when there is one, plus the slide-in.
  float text_top(int64_t now_ms) const;
};

// Where the name starts and where its icon goes: the two centred together
// over the actor; without an icon the name alone, as before.
struct TagLayout {
  float text_x = 0;
  engine::Rect2 icon;  // empty without an icon
};
TagLayout layout(float text_w, float baseline, bool with_icon);

// Screen clamp: the point in canvas units kept MARGIN_X inside horizontally
// and MARGIN_TOP x `scale_y` below the top.
engine::Vector2 clamp_to_screen(engine::Vector2 screen, float screen_w, float scale_y);

}  // namespace client::cast_tag
