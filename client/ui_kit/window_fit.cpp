/*
 * Turns a visible area and a wished-for window into numbers: each function works on its arguments
 * alone, changes no live window and hands back a new value. window_max is the common limit;
 * largest_size adapts it to tight screens, fit_to_viewport cuts and moves a window by that, and
 * the scroll checks compare content height with it. The caller fills in the tight flag of the
 * parameters itself, for which is_tight gives the rule.
 */
#include "client/ui_kit/window_fit.h"

#include <algorithm>
#include <cmath>

namespace client {

using engine::Rect2;
using engine::Vector2;

namespace {
// An empty range keeps its lower end.
float hold(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

Vector2 WindowFit::window_max(Vector2 viewport) {
  // For 1280 × 720 this gives 1152 × 604: 0.9 · 1280 is less than 1280 − 24. The fixed margin is
  // the smaller width only below 240 units.
  return {std::min(viewport.x - WINDOW_MARGIN, viewport.x * WINDOW_MAX_W), viewport.y - 16.0f - HOTBAR_RESERVE};
}

bool WindowFit::is_tight(Vector2 visible, bool touch) { return touch || visible.y <= TIGHT_HEIGHT; }

Vector2 WindowFit::largest_size(const WindowFitParams& p) {
  Vector2 m = window_max(p.visible);
  // At a visible height of 500 and a margin of 8, a tight window may be 492 high instead of 384,
  // because the hotbar reserve is not taken off.
  if (p.tight && p.full_height_small) m.y = p.visible.y - p.full_height_margin;
  return {std::max(0.0f, m.x), std::max(0.0f, m.y)};
}

WindowPlacement WindowFit::fit_to_viewport(const WindowFitParams& p, WindowPlacement w) {
  const Vector2 largest = largest_size(p);
  // The minimum is cut along with the size, so a minimum larger than the screen cannot undo the
  // fit.
  w.min_size = {std::min(w.min_size.x, largest.x), std::min(w.min_size.y, largest.y)};
  w.size = {std::min(w.size.x, largest.x), std::min(w.size.y, largest.y)};

  const float vw = p.visible.x, vh = p.visible.y;
  if (w.position.x + w.size.x > vw - 4.0f) w.position.x = std::max(4.0f, vw - w.size.x - 4.0f);

  const bool tight_full = p.tight && p.full_height_small;
  float bottom = (p.center_on_open && !p.tight) ? HOTBAR_RESERVE : SCREEN_MARGIN;
  float top = SCREEN_MARGIN;
  if (tight_full) {
    bottom = p.full_height_margin / 2.0f;
    top = p.full_height_margin / 2.0f;
  }
  // Runs after the size is cut, since the range depends on it. When the window leaves no room, the
  // range is empty and hold keeps the left or top margin, so the overflow goes right or down.
  w.position.x = hold(w.position.x, SCREEN_MARGIN, vw - w.size.x - SCREEN_MARGIN);
  w.position.y = hold(w.position.y, top, vh - w.size.y - bottom);
  return w;
}

WindowPlacement WindowFit::fit_to_content(WindowPlacement w, Vector2 need, Vector2 min_window_size) {
  w.min_size = {std::max({w.min_size.x, need.x, min_window_size.x}), std::max({w.min_size.y, need.y, min_window_size.y})};
  w.size = {std::max(w.size.x, w.min_size.x), std::max(w.size.y, w.min_size.y)};
  return w;
}

Vector2 WindowFit::centred_position(const WindowFitParams& p, Vector2 size) {
  const float usable = (p.tight && p.full_height_small) ? p.visible.y - 4.0f : p.visible.y - HOTBAR_RESERVE;
  Vector2 pos{std::round((p.visible.x - size.x) / 2.0f), std::round(std::max(SCREEN_MARGIN, (usable - size.y) / 2.0f))};
  const Rect2 a = PROFILE_AREA;
  const bool overlaps = pos.x < a.position.x + a.size.x && pos.x + size.x > a.position.x &&
                        pos.y < a.position.y + a.size.y && pos.y + size.y > a.position.y;
  // On 1280 × 720 (usable height 620) an 800 × 400 window centres at (240, 110), touches the
  // profile area and moves to y = 140. One 500 high would end at 640, so it stays at y = 60.
  if (overlaps && BELOW_PROFILE_Y + size.y <= usable) pos.y = std::max(pos.y, BELOW_PROFILE_Y);
  return pos;
}

// Works from the rect and drag since the press, not from the last step, so clamping does not add
// up. A left handle dragged by 150 on x = 100, width 200, minimum 120 gives width 120 and x = 180:
// the right edge stays at 300.
Rect2 WindowFit::resized(Rect2 at_press, int dir_x, int dir_y, Vector2 delta, Vector2 minimum) {
  Rect2 r = at_press;
  if (dir_x != 0) {
    r.size.x = std::max(minimum.x, at_press.size.x + (dir_x > 0 ? delta.x : -delta.x));
    if (dir_x < 0) r.position.x = at_press.position.x + at_press.size.x - r.size.x;
  }
  if (dir_y != 0) {
    r.size.y = std::max(minimum.y, at_press.size.y + (dir_y > 0 ? delta.y : -delta.y));
    if (dir_y < 0) r.position.y = at_press.position.y + at_press.size.y - r.size.y;
  }
  return r;
}

float WindowFit::minimized_height(bool has_title_bar, float title_bar_height) {
  return has_title_bar ? title_bar_height + 24.0f : 48.0f;
}

bool WindowFit::content_wants_scroll(Vector2 visible, float need_h) { return need_h > window_max(visible).y; }

bool WindowFit::wrap_needed(Vector2 visible, float window_min_h, float box_min_h) {
  // The box's need gets 32 units added before it is compared with the window's own minimum; at a
  // visible height of 720 the wrap starts above 596.
  const float needed = std::max(window_min_h, box_min_h + 32.0f);
  return needed > window_max(visible).y - 8.0f;
}

// The screen sets the value below a visible height of 370; from there on it stays 260.
float WindowFit::scroll_min_height(Vector2 visible) { return std::min(visible.y - 110.0f, 260.0f); }

}  // namespace client
