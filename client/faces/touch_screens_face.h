#pragma once
// What the world's keys ask of the touch HUD (a service while it is in the
// world): whether one of its screens is open, so Escape reaches that screen
// before it clears the target.
namespace client {

class TouchScreensFace {
 public:
  virtual ~TouchScreensFace() = default;
  // Any screen open and not closing.
  virtual bool screen_open() const = 0;
};

}  // namespace client
