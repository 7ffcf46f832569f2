/*
 * Holds the placement and closing decisions of a screen as functions of plain values. All but the
 * outside tap are stateless; that one remembers a press until its release. Panel width starts from
 * the host's width less the side insets, and the panel's position in turn fixes where its catcher
 * lies.
 */
#include "client/ui/mobile/kit/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_motion.h"
#include "client/ui/shared/theme/mobile_theme.h"

namespace client {

ScreenLayout::Panel ScreenLayout::panel(Presentation p, engine::Vector2 host, Insets m) {
  Panel out;
  if (!is_panel(p)) {
    out.size = host;
    out.catcher = engine::Rect2({0, 0}, host);
    return out;
  }
  const float usable = std::max(0.0f, host.x - m.left - m.right);
  float w = 0, x = 0;
  if (p == Presentation::PANEL_LEFT) {
    // The minimum yields to the room there is: 800 usable gives 400, 600 gives 320, and 300 gives
    // 300.
    w = std::min(usable, std::max(usable * PANEL_LEFT_FRAC, PANEL_LEFT_MIN));
    x = m.left;
  } else {
    // 800 usable gives 440, while 1000 would give 550 and is held to 520.
    w = std::min(usable, std::clamp(usable * PANEL_FRAC, PANEL_MIN, PANEL_MAX));
    x = host.x - m.right - w;
  }
  out.position = {x, m.top};
  out.size = {w, std::max(0.0f, host.y - m.top - m.bottom)};
  // The catcher is in the panel's own space, so shifting it back by the panel's position makes it
  // start at the host's origin.
  out.catcher = engine::Rect2({-x, -m.top}, host);
  return out;
}

// The sign points to the panel's own edge: negative is off to the left, positive to the right.
float ScreenLayout::slide_offset(Presentation p, float width) {
  switch (p) {
    case Presentation::PANEL_LEFT: return -width * MMotion::PANEL_SLIDE;
    case Presentation::PANEL_RIGHT: return width * MMotion::PANEL_SLIDE;
    case Presentation::FULL: break;
  }
  return 0;
}

ScreenLayout::Insets ScreenLayout::column_margins(Presentation p, Insets m) {
  using T = UITokens;
  if (is_panel(p)) return {float(T::SPACE_3), float(T::SPACE_1), float(T::SPACE_3), float(T::SPACE_3)};
  return {std::trunc(m.left), 0, std::trunc(m.right), 0};
}

std::optional<size_t> ScreenLayout::top_index(const std::vector<Child>& children) {
  // The index is unsigned, so it is tested before the decrement; an empty list ends at once.
  for (size_t i = children.size(); i-- > 0;)
    if (children[i].is_screen && !children[i].closing) return i;
  return std::nullopt;
}

bool ScreenLayout::back_closes(bool echo, bool handled, bool modal_open, bool is_top) {
  return !echo && !handled && !modal_open && is_top;
}

bool ScreenLayout::OutsideTap::release(engine::Vector2 at, bool modal_open) {
  if (!_down) return false;
  // The distance is read before the reset, and the reset happens whatever the outcome, so one
  // press can close at most once.
  const bool near = _down->distance_to(at) <= MobileTheme::TAP_MOVE_CANCEL;
  _down.reset();
  return near && !modal_open;
}

}  // namespace client
