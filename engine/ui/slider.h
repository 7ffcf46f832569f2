#pragma once
#include "engine/ui/range.h"

namespace engine {

// A draggable value on a track; HSlider and VSlider pick the direction.
// Pressing the track jumps there and starts a drag; arrow keys step while
// focused. Not editable: shown, never changed by the player.
//
// Theme (types "HSlider" / "VSlider", base "Slider"): style slider (the
// track), grabber_area (the part from the start to the grabber),
// grabber_area_highlight (while hovered or dragged); icons grabber,
// grabber_highlight, grabber_disabled; constant center_grabber.
class Slider : public Range {
 public:
  explicit Slider(bool vertical, std::string name = {});
  std::string_view get_class() const override { return "Slider"; }

  bool is_vertical() const { return _vertical; }
  void set_editable(bool on);
  bool is_editable() const { return _editable; }
  bool is_dragging() const { return _dragging; }

  // Value at a local point along the track.
  double value_at(Vector2 local) const;
  // Where the grabber's centre sits along the track, local pixels.
  float grabber_offset() const;

  Signal<> drag_started;
  // True when the value differs from what it was when the drag started.
  Signal<bool> drag_ended;

  void _gui_input(InputEvent& event) override;
  void _gui_pointer_cancelled() override;
  Vector2 _get_minimum_size() const override;

 protected:
  void _draw(DrawList& list) override;

 private:
  Vector2 _grabber_size() const;
  void _end_drag();

  bool _vertical;
  bool _editable = true;
  bool _dragging = false;
  bool _hovering = false;
  double _drag_start_value = 0;
};

}  // namespace engine
