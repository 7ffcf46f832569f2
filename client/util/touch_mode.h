#pragma once
// What the touch font rule reads: whether the interface is a compact touch
// one, and the canvas scale (canvas units to window pixels) an item is drawn
// under. The UI scaling service implements it; with none installed the
// interface counts as desktop.
namespace engine {
class Node;
}

namespace client {

class TouchMode {
 public:
  virtual ~TouchMode() = default;
  virtual bool touch_compact() const = 0;
  virtual double canvas_scale_x(const engine::Node& item) const = 0;
};

}  // namespace client
