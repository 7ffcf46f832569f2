/*
 * Carries a local hit from contact to health: an enabled hitbox that meets a hurtbox builds a
 * damage record, and the hurtbox passes it up the tree to a health node. Hitboxes enter the tree
 * with their shapes being disabled, so enable must be called before they can hit. Projectiles only
 * fly and expire here.
 */
#include "client/player/combat_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/deferred.h"
#include "engine/render/sprite_2d.h"

namespace client {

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
  // The owner is looked up again on each entry into the tree, but the signal is connected once, so
  // re-entering adds no second handler.
  if (!_listening) {
    _listening = true;
    area_entered.connect(this, &HitboxComponent::_on_area_entered);
  }
}

void HitboxComponent::_set_shapes(bool on) {
  // Deferred: the change takes effect after the running physics query.
  engine::Ref<HitboxComponent> self(this);
  // The node may be gone when this runs, hence the test. The shapes are looked up then, not when
  // the call is queued.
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
    // With the target at (30, 40) from the owner, the direction is (0.6, 0.8) and the default
    // force gives (120, 160). Coinciding positions have no direction to normalize.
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
  // queue_free does not remove the node at once; the flag keeps a further step from moving or
  // freeing it again.
  if (_gone) return;
  set_position(get_position() + direction * (speed * static_cast<float>(delta)));
  _flown += delta;
  if (_flown >= lifetime) {
    _gone = true;
    queue_free();
  }
}

}  // namespace client
