#pragma once
// A local hit model that works without the server: a damage record, a
// health node, an area that deals damage, an area that receives it and a
// straight-flying projectile. In live play the server decides all damage;
// these let two nodes that both carry them hit each other.
#include <memory>

#include "client/player/damage_data.h"
#include "client/player/health_component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/collision_object_2d.h"

namespace engine {
class Texture;
}

namespace client {

class HurtboxComponent : public engine::Area2D {
 public:
  explicit HurtboxComponent(std::string name = "HurtboxComponent") : engine::Area2D(std::move(name)) {}
  std::string_view get_class() const override { return "HurtboxComponent"; }
  // To the first health node found among the children of the parent, then
  // of each ancestor in turn; swallowed when there is none.
  void receive_damage(const DamageData& damage);
};

class HitboxComponent : public engine::Area2D {
 public:
  explicit HitboxComponent(std::string name = "HitboxComponent") : engine::Area2D(std::move(name)) {}
  std::string_view get_class() const override { return "HitboxComponent"; }

  int damage_amount = 10;
  int damage_types = DamageData::PHYSICAL;
  float knockback_force = 200.0f;

  void enable() { _set_shapes(true); }
  void disable() { _set_shapes(false); }
  engine::Node* owner_node() const { return _owner.get(); }
  // The record a hit on `hurtbox` deals, knock-back included.
  DamageData damage_for(const HurtboxComponent& hurtbox) const;

  void _enter_tree() override;

 private:
  void _set_shapes(bool on);
  void _on_area_entered(engine::Area2D* area);
  engine::Ref<engine::Node> _owner;
  bool _listening = false;
};

class Projectile : public engine::Area2D {
 public:
  explicit Projectile(std::string name = "Projectile") : engine::Area2D(std::move(name)) {}
  std::string_view get_class() const override { return "Projectile"; }

  float speed = 400.0f;
  double lifetime = 1.5;
  engine::Vector2 direction{1, 0};
  double flown() const { return _flown; }

  // The owner is accepted and not used.
  void setup(engine::Vector2 dir, engine::Node* owner, std::shared_ptr<engine::Texture> texture);
  void _physics_process(double delta) override;

 private:
  double _flown = 0;
  bool _gone = false;
};

}  // namespace client
