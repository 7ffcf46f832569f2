#pragma once
// Where a desktop window may sit and how large it may be: the pure rules
// behind fit-to-viewport, centring, resizing by a handle, minimising and the
// scroll wrap of tall content. Sizes in canvas units.
#include "engine/core/math.h"

namespace client {

struct WindowFitParams {
  engine::Vector2 visible{1280, 720};  // the visible area
  bool tight = false;                  // short screen or touch interface
  bool full_height_small = true;
  float full_height_margin = 8.0f;
  bool center_on_open = true;
};

struct WindowPlacement {
  engine::Vector2 position;
  engine::Vector2 size;
  engine::Vector2 min_size;
};

class WindowFit {
 public:
  static constexpr float WINDOW_MARGIN = 24.0f;
  static constexpr float WINDOW_MAX_W = 0.9f;
  static constexpr float HOTBAR_RESERVE = 100.0f;
  static constexpr float SCREEN_MARGIN = 8.0f;
  static constexpr float HANDLE_SIZE = 8.0f;
  static constexpr float TIGHT_HEIGHT = 600.0f;
  static constexpr engine::Rect2 PROFILE_AREA{0, 0, 330, 116};
  static constexpr float BELOW_PROFILE_Y = 140.0f;

  // The kit's largest window: min(w − 24, 0.9·w) × (h − 16 − hotbar reserve).
  static engine::Vector2 window_max(engine::Vector2 viewport);
  static bool is_tight(engine::Vector2 visible, bool touch);
  // window_max, or the full height less the margin on a tight screen.
  static engine::Vector2 largest_size(const WindowFitParams& p);
  // Cuts size and minimum to the largest size and keeps the window inside
  // the visible area, clear of the hotbar when it centres on opening.
  static WindowPlacement fit_to_viewport(const WindowFitParams& p, WindowPlacement w);
  // Grows the minimum and the size to what the content needs.
  static WindowPlacement fit_to_content(WindowPlacement w, engine::Vector2 need, engine::Vector2 min_window_size);
  // Centred, in whole units, and moved below the profile area when it would
  // cover it and still fits there.
  static engine::Vector2 centred_position(const WindowFitParams& p, engine::Vector2 size);

  // The rect after dragging handle (dir_x, dir_y ∈ {−1, 0, 1}) by `delta`
  // since the press; a left or top handle keeps the opposite edge in place,
  // also when the minimum stops it.
  static engine::Rect2 resized(engine::Rect2 at_press, int dir_x, int dir_y, engine::Vector2 delta,
                               engine::Vector2 minimum);

  // Height of a minimised window.
  static float minimized_height(bool has_title_bar, float title_bar_height);

  // fit_to_content asks for the scroll wrap when the content needs more
  // height than the largest window.
  static bool content_wants_scroll(engine::Vector2 visible, float need_h);
  // The wrap itself is made only when the needed height passes the largest
  // window height less 8.
  static bool wrap_needed(engine::Vector2 visible, float window_min_h, float box_min_h);
  static float scroll_min_height(engine::Vector2 visible);
};

}  // namespace client
