/*
 * Compares each new fit with the values held and answers whether the caller has anything to pass
 * on. Factor and mode are taken separately, because a resize can change one without the other.
 */
#include "client/hud/ui_scale_state.h"

#include <fmt/printf.h>

#include "engine/core/log.h"

namespace client {

int UIScaleState::set_ui_size(int v) {
  _ui_size = UIScaleRules::clamp_ui_size(v);
  return _ui_size;
}

bool UIScaleState::take_factor(const ScaleFit& fit) {
  // Exact comparison is enough here: the same inputs go through the same arithmetic and give the
  // same double.
  if (fit.factor == _factor) return false;
  _factor = fit.factor;
  return true;
}

bool UIScaleState::take_mode(const ScaleFit& fit, int window_w, int window_h) {
  // The held mode starts as "compact", so a first fit that is compact returns false and logs
  // nothing.
  if (fit.mode == _mode) return false;
  _mode = fit.mode;
  engine::log_line(fmt::sprintf("[UIScaleManager] Modo: %s (window=%dx%d)", _mode, window_w, window_h));
  return true;
}

}  // namespace client
