#include "client/player/combat_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/deferred.h"
#include "engine/render/sprite_2d.h"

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
  current_health = max_health;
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

void HurtboxComponent::receive_damage(const DamageData& damage) {
  for (engine::Node* n = get_parent(); n; n = n->get_parent()) {
    for (engine::Node* c : n->get_children()) {
      if (auto* health = dynamic_cast<HealthComponent*>(c)) {
        health->take_damage(damage);
        return;
      }
    }
  }
}

void HitboxComponent::_enter_tree() {
  engine::Area2D::_enter_tree();
  _set_shapes(false);
  engine::Node* owner = get_parent();
  for (engine::Node* n = get_parent(); n; n = n->get_parent()) {
    if (auto* src = dynamic_cast<DamageSource*>(n)) {
      owner = src->get_damage_source();
      break;
    }
  }
  _owner = engine::Ref<engine::Node>(owner);
  if (!_listening) {
    _listening = true;
    area_entered.connect(this, &HitboxComponent::_on_area_entered);
  }
}

void HitboxComponent::_set_shapes(bool on) {
  // Deferred: the change takes effect after the running physics query.
  engine::Ref<HitboxComponent> self(this);
  engine::call_deferred([self, on] {
    if (!self) return;
    for (auto* shape : self->find_children_of<engine::CollisionShape2D>(false)) shape->set_disabled(!on);
  });
}

DamageData HitboxComponent::damage_for(const HurtboxComponent& hurtbox) const {
  DamageData d = DamageData::create(damage_amount, damage_types, _owner.get());
  auto* from = dynamic_cast<engine::Node2D*>(_owner.get());
  auto* to = dynamic_cast<engine::Node2D*>(hurtbox.get_parent());
  if (from && to) {
    const engine::Vector2 delta = to->get_global_position() - from->get_global_position();
    if (delta.length() > 0.0f) d.knockback = delta.normalized() * knockback_force;
  }
  return d;
}

void HitboxComponent::_on_area_entered(engine::Area2D* area) {
  auto* hurtbox = dynamic_cast<HurtboxComponent*>(area);
  if (!hurtbox) return;
  hurtbox->receive_damage(damage_for(*hurtbox));
}

void Projectile::setup(engine::Vector2 dir, engine::Node*, std::shared_ptr<engine::Texture> texture) {
  direction = dir.length() > 0.0f ? dir.normalized() : engine::Vector2{1, 0};
  if (auto* sprite = get_first_child_of<engine::Sprite2D>()) {
    if (texture) {
      sprite->set_texture(std::move(texture));
      sprite->set_region_enabled(false);
      sprite->set_scale({1, 1});
    }
    sprite->set_rotation(std::atan2(direction.y, direction.x));
  }
}

void Projectile::_physics_process(double delta) {
  if (_gone) return;
  set_position(get_position() + direction * (speed * static_cast<float>(delta)));
  _flown += delta;
  if (_flown >= lifetime) {
    _gone = true;
    queue_free();
  }
}

}  // namespace client
