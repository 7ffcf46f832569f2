#pragma once
// The local player as the interface reads it: the node "Player" of the
// world scene, first of the group "player", with its health component.
// Movement, animation and input join it with the world scene.
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client {

class HealthComponent;

class Player : public engine::Node2D {
 public:
  static constexpr const char* NODE_NAME = "Player";
  static constexpr const char* GROUP = "player";
  Player();
  std::string_view get_class() const override { return "Player"; }

  HealthComponent* health() const { return _health.get(); }

 private:
  engine::Ref<HealthComponent> _health;
};

}  // namespace client
