#pragma once

namespace client {

// The part of the touch controls (the node "TouchControls") that the
// settings store writes. Each setter lays the controls out again.
class TouchLayoutTarget {
 public:
  virtual ~TouchLayoutTarget() = default;
  // 0.8 .. 1.4
  virtual void set_ui_scale(double scale) = 0;
  virtual void set_mirror_layout(bool on) = 0;
};

}  // namespace client
