/*
 * Computes the HUD's scale, root size, margins and safe rectangle from the window's measurements,
 * keeping no state, so the caller decides when to apply a result.
 */
#include "client/ui/mobile/hud/hud_fit.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/router/ui_router.h"

namespace client {

float HudFitRules::ui_mult(int ui_size) {
  switch (ui_size) {
    case -1: return UI_MULT_SMALL;
    case 1: return UI_MULT_LARGE;
    default: return 1.0f;
  }
}

std::optional<HudFit> HudFitRules::fit(const HudFitInput& in) {
  if (in.window.x <= 0 || in.window.y <= 0 || in.visible.x <= 0 || in.visible.y <= 0) return std::nullopt;
  HudFit f;
  f.bp_k = UIRouter::bp_k_for(in.window);
  f.ui_mult = ui_mult(in.ui_size);
  // One HUD unit is bp_k physical pixels whatever the window's content scale.
  f.scale = float(f.bp_k) * in.visible.x / float(in.window.x);
  // With bp_k 3, a window 2400 pixels wide and 1200 visible, the scale is 1.5 and the root 800
  // units wide, which is 2400 / 3.
  f.root_size = in.visible / f.scale;
  const float m = float(UITokens::HUD_MARGIN);
  f.margins = {m, m, m, m};
  if (in.phone && in.safe_area.size.x > 0) {
    const float k = float(f.bp_k);
    const engine::Rect2i& s = in.safe_area;
    f.margins[0] += float(s.position.x) / k;
    f.margins[1] += float(s.position.y) / k;
    // The right inset is what lies beyond the safe area's far edge: 2400 - 2310 = 90 pixels, or 30
    // units at bp_k 3.
    f.margins[2] += float(in.window.x - (s.position.x + s.size.x)) / k;
    f.margins[3] += float(in.window.y - (s.position.y + s.size.y)) / k;
  }
  f.safe_position = {f.margins[0], f.margins[1]};
  // Dividing by ui_mult offsets the scale put on the safe area later: 700 units at 1.25 become
  // 560, drawn 700 wide.
  f.safe_size = (f.root_size - engine::Vector2(f.margins[0] + f.margins[2], f.margins[1] + f.margins[3])) / f.ui_mult;
  return f;
}

}  // namespace client
