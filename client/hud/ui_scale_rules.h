#pragma once
// The arithmetic of interface scaling: the base canvas, the half-step scale,
// the layout mode and the sizes that depend on it. Pure functions, so the
// service node and its tests share one definition.
#include <string>
#include <string_view>

namespace client {

struct ScaleInput {
  int window_w = 1280;
  int window_h = 720;
  int ui_size = 0;               // the player's step, −1..1
  bool new_mobile_hud = false;   // the step is ignored then
  bool touch = false;            // +1 half step
};

struct ScaleFit {
  std::string mode;    // "full" or "compact"
  double stretch = 1;  // s: base canvas fitted to the window
  int steps = 2;       // k: half steps of screen pixels per canvas unit
  double factor = 1;   // extra content factor k / (2·s)
  double scale = 1;    // k / 2
};

class UIScaleRules {
 public:
  static constexpr int BASE_W = 1280;
  static constexpr int BASE_H = 720;
  static constexpr int COMPACT_BREAKPOINT = 1400;
  // Below this smaller side a window counts as a phone.
  static constexpr int PHONE_SIDE = 560;

  static std::string_view mode_for_width(int window_w);
  // s = min(w / 1280, h / 720); a degenerate window gives a tiny positive s.
  static double stretch_scale(int window_w, int window_h);
  // k = max(1, round(2·s) + step + boost), halves away from zero.
  static int steps(double stretch, int step, int boost);
  static ScaleFit fit(const ScaleInput& in);
  static int clamp_ui_size(int v);

  static bool counts_as_phone(bool phone_platform, int window_w, int window_h);
  // A phone held upright: the rotate notice shows exactly then.
  static bool is_upright(bool phone_platform, int window_w, int window_h);

  // Developer keys: editor run or the dev switch, never on touch.
  static bool debug_keys(bool editor_run, bool dev_switch, bool touch);

  static int panel_margin(bool compact) { return compact ? 12 : 16; }
  static int separation(bool compact) { return compact ? 4 : 8; }
  static int slot_size(bool compact) { return compact ? 44 : 56; }
  static int ability_slot_size(bool compact, bool touch);
};

}  // namespace client
