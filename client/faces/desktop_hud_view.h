#pragma once
// The desktop HUD as the touch HUD over it reads it: the notification layer
// it lowers below its own top area, the minimap's drawing area its round
// minimap takes over, and the experience bars it keeps hidden. The desktop HUD installs itself for this face while
// it is in the tree; either part may be null.
#include <vector>

namespace engine {
class CanvasLayer;
class Control;
}  // namespace engine

namespace client {

class DesktopHudView {
 public:
  virtual ~DesktopHudView() = default;
  virtual engine::CanvasLayer* notification_layer() const = 0;
  virtual engine::Control* minimap_area() const = 0;
  virtual std::vector<engine::Control*> xp_bars() const = 0;
};

}  // namespace client
