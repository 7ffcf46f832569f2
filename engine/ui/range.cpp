/*
 * Holds a number within bounds and reports its changes. New values and changed bounds both go
 * through snapped(), which applies the step and then the limits. set_value() reports through
 * _value_changed() and value_changed, while a change of bounds emits changed alone, even if it
 * moves the value.
 */
#include "engine/ui/range.h"

#include <algorithm>
#include <cmath>

namespace engine {

Range::Range(std::string name) : Control(std::move(name)) {}

// Decimal places of a step such as 0.05 (2) or 0.125 (3); at most 8.
static int step_decimals(double step) {
  for (int d = 0; d < 8; ++d) {
    double scaled = step * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) < 1e-7 * std::max(1.0, scaled)) return d;
  }
  return 8;
}

double Range::snapped(double v) const {
  if (!std::isfinite(v)) v = _min;
  if (_step > 0) {
    // Steps count from _min, not from zero: with _min 1 and step 2, 4.2 becomes 5.
    double n = std::round((v - _min) / _step);
    v = _min + n * _step;
    const double scale = std::pow(10.0, step_decimals(_step));
    v = std::round(v * scale) / scale;
  }
  const double top = _max - _page;
  // A page of 20 in 0 to 100 stops the value at 80. The inner max holds the limit at _min if the
  // range later shrinks below the page.
  if (!_allow_greater && v > top) v = std::max(_min, top);
  if (!_allow_lesser && v < _min) v = _min;
  return v;
}

void Range::set_value(double v) {
  v = snapped(v);
  // Compared after snapping, so a move too small to reach another step sends nothing.
  if (v == _value) return;
  _value = v;
  queue_redraw();
  Ref<Range> self(this);
  _value_changed(v);
  if (self) value_changed.emit(v);
}

void Range::set_value_no_signal(double v) {
  _value = snapped(v);
  queue_redraw();
}

void Range::_clamp_after_bounds() {
  _value = snapped(_value);
  queue_redraw();
  changed.emit();
}

void Range::set_min(double v) {
  _min = v;
  if (_max < _min) _max = _min;
  _clamp_after_bounds();
}
void Range::set_max(double v) {
  _max = std::max(v, _min);
  _clamp_after_bounds();
}
void Range::set_step(double v) {
  _step = std::max(0.0, v);
  _clamp_after_bounds();
}
void Range::set_page(double v) {
  _page = std::clamp(v, 0.0, _max - _min);
  _clamp_after_bounds();
}

double Range::get_as_ratio() const {
  const double span = _max - _min;
  // An empty range counts as ratio 0, which also avoids dividing by zero.
  if (span <= 0) return 0;
  return std::clamp((_value - _min) / span, 0.0, 1.0);
}

void Range::set_as_ratio(double r) { set_value(_min + std::clamp(r, 0.0, 1.0) * (_max - _min)); }

}  // namespace engine
