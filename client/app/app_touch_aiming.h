#pragma once
// The touch controls' ground aiming as the app has it: the combat-feedback
// hub's reticle. Without a hub nothing is ever being aimed.
#include "client/input/touch_neighbours.h"
#include "engine/core/node.h"

namespace client {

class AppTouchAiming final : public engine::Node, public TouchAiming {
 public:
  AppTouchAiming() : engine::Node("AppTouchAiming") {}
  bool is_targeting() const override;
  void update_touch_targeting(engine::Vector2 screen_pos) override;
  void end_touch_targeting(bool confirm) override;
};

}  // namespace client
