/*
 * Turns a window size and a viewport size into the layer scale, the root's layout size and the
 * margins left free at its edges. The breakpoint factor comes first, since the scale and the
 * phone's insets are both converted with it.
 */
#include "client/ui/mobile/entry/entry_fit.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/router/ui_router.h"

namespace client {

std::optional<EntryFit> EntryFitRules::fit(const EntryFitInput& in) {
  if (in.window.x <= 0 || in.visible.x <= 0 || in.window.y <= 0 || in.visible.y <= 0) return std::nullopt;
  EntryFit f;
  f.bp_k = UIRouter::bp_k_for(in.window);
  // With bp_k 2, a 1920 px window seen as 960 viewport units gives 2 * 960 / 1920 = 1, so the root
  // is 960 units wide.
  f.scale = float(f.bp_k) * in.visible.x / float(in.window.x);
  f.root_size = in.visible / f.scale;
  const float m = float(UITokens::HUD_MARGIN);
  f.margins = {m, m, m, m};
  const engine::SafeArea& s = in.insets;
  // A desktop's reported area is no cut-out: only a phone keeps clear of it.
  if (in.phone && (s.left > 0 || s.top > 0 || s.right > 0 || s.bottom > 0)) {
    const float k = float(f.bp_k);
    f.margins[0] += float(std::max(0, s.left)) / k;
    f.margins[1] += float(std::max(0, s.top)) / k;
    f.margins[2] += float(std::max(0, s.right)) / k;
    f.margins[3] += float(std::max(0, s.bottom)) / k;
  }
  f.safe_position = {f.margins[0], f.margins[1]};
  // Margins wider than the root give a size of 0, not a negative one.
  f.safe_size = {std::max(0.0f, f.root_size.x - f.margins[0] - f.margins[2]),
                 std::max(0.0f, f.root_size.y - f.margins[1] - f.margins[3])};
  return f;
}

}  // namespace client
