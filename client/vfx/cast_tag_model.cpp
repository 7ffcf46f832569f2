/*
 * Works out a cast tag's timing and geometry as plain functions of the time passed in, so the same
 * life and time give the same picture. begin fixes the start and the length, finish or cancel may
 * then stamp one end time, and the remaining methods read these stamps without changing them.
 */
#include "client/vfx/cast_tag_model.h"

#include <algorithm>
#include <cmath>

namespace client::cast_tag {

CastTagLife CastTagLife::begin(int64_t now_ms, int64_t bar_ms, int64_t start_ms) {
  CastTagLife l;
  l.start_ms = start_ms > 0 ? start_ms : now_ms;
  l.bar_ms = std::max<int64_t>(0, bar_ms);
  // A bar of 2000 ms shows for 2500 ms; one of 300 ms would give 800 and is raised to 1100.
  l.show_ms = std::max(SHOW_MIN_MS, l.bar_ms + SHOW_EXTRA_MS);
  return l;
}

void CastTagLife::finish(int64_t now_ms) {
  // Zero means unset, so a stamp at time 0 is stored as 1.
  if (!finished() && !cancelled()) finish_ms = std::max<int64_t>(1, now_ms);
}

void CastTagLife::cancel(int64_t now_ms) {
  if (!finished() && !cancelled()) cancel_ms = std::max<int64_t>(1, now_ms);
}

bool CastTagLife::alive(int64_t now_ms) const {
  if (cancelled() && now_ms - cancel_ms > CANCEL_MS) return false;
  if (finished() && now_ms - finish_ms > FINISH_MS) return false;
  return now_ms - start_ms <= show_ms + GRACE_MS;
}

float CastTagLife::fade_in(int64_t now_ms) const {
  return std::clamp(float(now_ms - start_ms) / FADE_IN_MS, 0.0f, 1.0f);
}

float CastTagLife::alpha(int64_t now_ms) const {
  const int64_t age = now_ms - start_ms;
  float a = fade_in(now_ms);
  // Finishing can shorten the show, not lengthen it: done at age 500 of 1100, the end stays 1100;
  // done at age 500 of 2500, it becomes 1100 and the fade starts at age 800.
  const int64_t end = finished() ? std::min(show_ms, finish_ms - start_ms + FINISH_MS) : show_ms;
  if (age > end - FADE_OUT_MS) a *= std::clamp(float(end - age) / FADE_OUT_MS, 0.0f, 1.0f);
  if (cancelled()) a *= std::clamp(1.0f - float(now_ms - cancel_ms) / CANCEL_MS, 0.0f, 1.0f);
  return a;
}

float CastTagLife::progress(int64_t now_ms) const {
  if (finished()) return 1.0f;
  if (bar_ms <= 0) return 0.0f;
  return std::clamp(float(now_ms - start_ms) / float(bar_ms), 0.0f, 1.0f);
}

int CastTagLife::fill_px(int64_t now_ms) const { return int(BAR_W * progress(now_ms)); }

float CastTagLife::text_top(int64_t now_ms) const {
  const float top = bar_ms > 0 ? -(BAR_H + 6) : -2;
  return top + (1.0f - fade_in(now_ms)) * 5;
}

TagLayout layout(float text_w, float baseline, bool with_icon) {
  TagLayout out;
  if (!with_icon) {
    out.text_x = -text_w / 2;
    return out;
  }
  // Text 40 wide gives -29.5, rounded to -30, so the icon sits on a whole pixel and the name
  // starts at -11.
  const float left = std::round(-(ICON_SIDE + ICON_GAP + text_w) / 2);
  out.icon = engine::Rect2(left, baseline + ICON_DROP - ICON_SIDE, ICON_SIDE, ICON_SIDE);
  out.text_x = left + ICON_SIDE + ICON_GAP;
  return out;
}

engine::Vector2 clamp_to_screen(engine::Vector2 screen, float screen_w, float scale_y) {
  // The inner max keeps the upper bound from falling below the lower one on a narrow screen, which
  // std::clamp does not allow.
  screen.x = std::clamp(screen.x, MARGIN_X, std::max(MARGIN_X, screen_w - MARGIN_X));
  screen.y = std::max(screen.y, MARGIN_TOP * scale_y);
  return screen;
}

}  // namespace client::cast_tag
