#pragma once
// What the touch controls ask of their neighbours, each a small interface
// reached as a service: the shared actions (the router's actions presenter,
// installed by the start-up unit) and the combat feedback's touch aiming
// (none yet: no ground skill is ever being aimed).
#include "engine/core/math.h"

namespace client {

class TouchActions {
 public:
  virtual ~TouchActions() = default;
  virtual void use_skill(int slot) = 0;
  virtual void set_attack_held(bool held) = 0;
  virtual void next_target() = 0;
  virtual void nearest_target() = 0;
  virtual void clear_target() = 0;
  virtual void interact() = 0;
  virtual void tap_world(engine::Vector2 screen_pos) = 0;
};

class TouchAiming {
 public:
  virtual ~TouchAiming() = default;
  virtual bool is_targeting() const = 0;
  virtual void update_touch_targeting(engine::Vector2 screen_pos) = 0;
  virtual void end_touch_targeting(bool confirm) = 0;
};

}  // namespace client
