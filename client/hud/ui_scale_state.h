#pragma once
// What the scaling service holds between fits: the mode and scale it last
// reported and the content factor it last wrote.
#include <string>

#include "client/hud/ui_scale_rules.h"

namespace client {

class UIScaleState {
 public:
  const std::string& mode() const { return _mode; }
  double scale() const { return _scale; }
  double factor() const { return _factor; }
  int ui_size() const { return _ui_size; }
  // Stores the clamped step; returns it.
  int set_ui_size(int v);

  // Takes a new fit. Returns true when the factor differs from the one held
  // (the caller writes it to the viewport).
  bool take_factor(const ScaleFit& fit);
  // Stores mode and scale when they differ from the held ones and logs the
  // mode line; true when they changed (the caller emits scale_changed).
  bool take_mode(const ScaleFit& fit, int window_w, int window_h);

 private:
  std::string _mode = "compact";
  // Reported with the mode; the visible scale lives in the factor.
  double _scale = 1.0;
  double _factor = 1.0;
  int _ui_size = 0;
};

}  // namespace client
