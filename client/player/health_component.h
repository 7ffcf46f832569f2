#pragma once
// The hero's health: the values every reader of it listens to, set from the
// server's, and the local hit model's side (invincibility after a hit,
// damage and death signals). The player owns it as its child
// "HealthComponent".
#include <string>

#include "client/player/damage_data.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace client {

class HealthComponent : public engine::Node {
 public:
  explicit HealthComponent(std::string name = "HealthComponent") : engine::Node(std::move(name)) {}
  std::string_view get_class() const override { return "HealthComponent"; }

  int max_health = 100;
  double invincibility_duration = 0.5;
  int current_health = 0;

  engine::Signal<int, int> health_changed;  // current, max
  engine::Signal<> died;
  engine::Signal<DamageData> damaged;

  void take_damage(const DamageData& damage);
  // The server's values: stores the pair (current kept within 0 .. max, max
  // at least 0) and raises health_changed; no hit, no death. Set before the
  // node enters the tree, they are kept there.
  void set_health(int current, int maximum);
  void heal(int amount);
  bool is_dead() const { return current_health <= 0; }
  bool is_invincible() const { return _invincible; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  bool _invincible = false;
  double _invincible_left = 0;
  bool _started = false;
  bool _set = false;
};

}  // namespace client
