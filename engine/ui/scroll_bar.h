#pragma once
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace engine {

// A bare scroll bar: a value in [min, max − page] shown as a grabber on a
// track. Pressing the track pages towards the press; dragging the grabber
// moves the value; the wheel steps it. Theme: "scroll" and "grabber" styles
// of HScrollBar / VScrollBar (base type ScrollBar), constant
// "scrollbar_width" for the minimum thickness. The scroll container draws
// its own bars; this is for custom scrolling views.
class ScrollBar : public Control {
 public:
  explicit ScrollBar(bool vertical = true, std::string name = {});
  std::string_view get_class() const override { return _vertical ? "VScrollBar" : "HScrollBar"; }

  bool is_vertical() const { return _vertical; }
  float get_min() const { return _min; }
  float get_max() const { return _max; }
  float get_page() const { return _page; }
  float get_value() const { return _value; }
  float get_step() const { return _step; }
  void set_min(float v);
  void set_max(float v);
  void set_page(float v);
  void set_step(float v) { _step = v > 0 ? v : 0; }
  // Clamped to [min, max − page]; emits value_changed when it moves.
  void set_value(float v);
  void set_value_no_signal(float v);
  // Grabber rect in local space.
  Rect2 get_grabber_rect() const;

  Signal<float> value_changed;

  Vector2 _get_minimum_size() const override;
  void _gui_input(InputEvent& e) override;
  void _gui_pointer_cancelled() override { _dragging = false; }

 protected:
  void _draw(DrawList& list) override;

 private:
  float _clamped(float v) const;

  bool _vertical;
  float _min = 0, _max = 100, _page = 0, _value = 0, _step = 1;
  bool _dragging = false;
  float _grab_offset = 0;
};

class VScrollBar : public ScrollBar {
 public:
  explicit VScrollBar(std::string name = {}) : ScrollBar(true, std::move(name)) {}
};

class HScrollBar : public ScrollBar {
 public:
  explicit HScrollBar(std::string name = {}) : ScrollBar(false, std::move(name)) {}
};

}  // namespace engine
