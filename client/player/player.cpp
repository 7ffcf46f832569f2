#include "client/player/player.h"

#include "client/player/health_component.h"

namespace client {

Player::Player() : engine::Node2D(NODE_NAME) {
  add_to_group(GROUP);
  _health = engine::Ref<HealthComponent>(add_child<HealthComponent>());
}

}  // namespace client
