#pragma once
// Raises a font size on touch interfaces so that text is never drawn
// smaller than MIN_SCREEN_PX screen pixels, whatever the canvas scale.
#include <functional>

namespace engine {
class Node;
}

namespace client {

class TouchFont {
 public:
  static constexpr double MIN_SCREEN_PX = 17.0;

  // The font size for `item`: `base` when there is no item, it is outside
  // the tree, or the interface is not a compact touch one.
  static int px(const engine::Node* item, int base);
  // The rule itself for a canvas scale (kept at 0.1 or more).
  static int px_for_scale(int base, double canvas_scale_x);

  // What the rule reads of its neighbours; empty hooks mean "desktop" and a
  // scale of 1. The scaling service fills `is_touch_compact`, the canvas
  // layer `canvas_scale_x` (horizontal scale of the item's viewport
  // canvas transform).
  struct Hooks {
    std::function<bool()> is_touch_compact;
    std::function<double(const engine::Node&)> canvas_scale_x;
  };
  static Hooks& hooks();
};

}  // namespace client
