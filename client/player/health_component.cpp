/*
 * Tracks a node's health and reports changes through signals. A hit that leaves health above zero
 * can start a spell of invincibility, which _process counts down and during which take_damage
 * ignores further hits.
 */
#include "client/player/health_component.h"

#include <algorithm>

namespace client {

DamageData DamageData::create(int amount, int types, engine::Node* source) {
  DamageData d;
  d.amount = amount;
  d.damage_types = types;
  d.source = engine::Ref<engine::Node>(source);
  return d;
}

void HealthComponent::_enter_tree() {
  if (_started) return;
  _started = true;
  // Health given through set_health before the node entered the tree is kept instead of being
  // filled to the maximum.
  if (!_set) current_health = max_health;
  health_changed.emit(current_health, max_health);
}

void HealthComponent::_process(double delta) {
  if (!_invincible) return;
  _invincible_left -= delta;
  if (_invincible_left <= 0) _invincible = false;
}

void HealthComponent::take_damage(const DamageData& damage) {
  if (_invincible || current_health <= 0) return;
  current_health = std::max(current_health - damage.amount, 0);
  health_changed.emit(current_health, max_health);
  damaged.emit(damage);
  // Tested after the signals, so a listener that changes health also decides whether death or
  // invincibility follows.
  if (current_health == 0) {
    died.emit();
  } else if (invincibility_duration > 0) {
    _invincible = true;
    _invincible_left = invincibility_duration;
  }
}

void HealthComponent::heal(int amount) {
  current_health = std::min(current_health + amount, max_health);
  health_changed.emit(current_health, max_health);
}

void HealthComponent::set_health(int current, int maximum) {
  _set = true;
  // The maximum is floored at zero first so that clamp gets valid bounds: (150, 100) gives 100.
  max_health = std::max(maximum, 0);
  current_health = std::clamp(current, 0, max_health);
  health_changed.emit(current_health, max_health);
}

}  // namespace client
