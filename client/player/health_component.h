#pragma once
// The local player's health: the values and the signal every reader of the
// hero's health listens to. The player owns it as its child "Health".
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace client {

class HealthComponent : public engine::Node {
 public:
  HealthComponent() : engine::Node("Health") {}
  std::string_view get_class() const override { return "HealthComponent"; }

  int current_health = 100;
  int max_health = 100;

  // Stores the pair (current kept within 0 .. max, max at least 0), then
  // raises health_changed with what was stored.
  void set_health(int current, int maximum);

  engine::Signal<int, int> health_changed;  // current, max_val
};

}  // namespace client
