#pragma once
// The touch controls' actions as the app has them: the router's actions
// presenter. Without a router every request is dropped.
#include "client/input/touch_neighbours.h"
#include "engine/core/node.h"

namespace client {

class AppTouchActions final : public engine::Node, public TouchActions {
 public:
  AppTouchActions() : engine::Node("AppTouchActions") {}
  void use_skill(int slot) override;
  void set_attack_held(bool held) override;
  void next_target() override;
  void nearest_target() override;
  void clear_target() override;
  void interact() override;
  void tap_world(engine::Vector2 screen_pos) override;
};

}  // namespace client
