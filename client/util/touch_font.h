#pragma once
// Raises a font size on touch interfaces so that text is never drawn
// smaller than MIN_SCREEN_PX screen pixels, whatever the canvas scale.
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

  // The interface and scale come from the TouchMode service.
};

}  // namespace client
