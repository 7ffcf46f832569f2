#pragma once
// What the HUD reads of the touch layer (the node "TouchControls"): where
// the joystick ends and the buttons begin, whether it is mirrored and
// shown, and the long hold of its attack button. The touch layer
// implements it; without one the HUD keeps its desktop placement.
#include "engine/core/signal.h"

namespace engine {
class SceneTree;
}

namespace client {

class TouchControlsView {
 public:
  static constexpr const char* NODE_NAME = "TouchControls";
  virtual ~TouchControlsView() = default;
  // The first x right of the joystick that the bar may use.
  virtual float hotbar_left() const = 0;
  // The smallest left edge of the lower buttons (the viewport width when none).
  virtual float buttons_left() const = 0;
  // The joystick on the right.
  virtual bool mirror_layout() const = 0;
  virtual bool controls_visible() const = 0;
  // The attack button held for 450 ms.
  engine::Signal<> attack_style_pressed;
  // The phone layout hides the joystick while the chat is open (true
  // releases a held stick and stops drawing it); the phone overlay sizes
  // its buttons by the touch-size setting (0.8 to 1.4).
  virtual void set_joy_hidden(bool) {}
  virtual bool joy_hidden() const { return false; }
  virtual double ui_scale() const { return 1.0; }

  // The layer anywhere under the root, or null.
  static TouchControlsView* find(engine::SceneTree& tree);
};

}  // namespace client
