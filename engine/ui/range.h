#pragma once
#include "engine/ui/control.h"

namespace engine {

// A value between a minimum and a maximum, snapped to a step (0 = no
// snapping). Steps like 0.05 snap without binary drift: 0.35 stays 0.35,
// not 0.35000000000000003. Only changes from outside the code (a drag, a
// key) and set_value emit value_changed; set_value_no_signal never does.
class Range : public Control {
 public:
  explicit Range(std::string name = {});
  std::string_view get_class() const override { return "Range"; }

  void set_min(double v);
  double get_min() const { return _min; }
  void set_max(double v);
  double get_max() const { return _max; }
  void set_step(double v);
  double get_step() const { return _step; }
  // Page size (scroll bars): the value goes up to max - page.
  void set_page(double v);
  double get_page() const { return _page; }
  // Emits value_changed when the snapped, clamped value differs.
  void set_value(double v);
  void set_value_no_signal(double v);
  double get_value() const { return _value; }
  // Let the value go past max / below min.
  void set_allow_greater(bool on) { _allow_greater = on; }
  void set_allow_lesser(bool on) { _allow_lesser = on; }

  // 0..1 of the way from min to max.
  double get_as_ratio() const;
  void set_as_ratio(double r);

  // The value `v` would become: snapped from min by step, then clamped.
  double snapped(double v) const;

  Signal<double> value_changed;
  Signal<> changed;  // min, max, step or page changed

 protected:
  virtual void _value_changed(double) {}

 private:
  void _clamp_after_bounds();

  double _min = 0, _max = 100, _step = 1, _page = 0, _value = 0;
  bool _allow_greater = false, _allow_lesser = false;
};

}  // namespace engine
