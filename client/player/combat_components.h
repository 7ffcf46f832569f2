#pragma once
// A local hit model that works without the server: a damage record, a
// health node, an area that deals damage, an area that receives it and a
// straight-flying projectile. In live play the server decides all damage;
// these let two nodes that both carry them hit each other.
#include <memory>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/physics/collision_object_2d.h"

namespace engine {
class Texture;
}

namespace client {

struct DamageData {
  enum DamageType : int { PHYSICAL = 1, FIRE = 2, ICE = 4, LIGHTNING = 8, POISON = 16 };
  int damage_types = PHYSICAL;
  int amount = 10;
  engine::Vector2 knockback;  // px/s
  engine::Ref<engine::Node> source;
  bool is_crit = false;

  static DamageData create(int amount, int types = PHYSICAL, engine::Node* source = nullptr);
};

// A node offering this is the owner of the hitboxes below it.
class DamageSource {
 public:
  virtual ~DamageSource() = default;
  virtual engine::Node* get_damage_source() = 0;
};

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
  void heal(int amount);
  bool is_dead() const { return current_health <= 0; }
  bool is_invincible() const { return _invincible; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  bool _invincible = false;
  double _invincible_left = 0;
  bool _started = false;
};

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
