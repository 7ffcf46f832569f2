#pragma once
// The record a local hit carries, and how a node names itself the owner of
// the hitboxes below it.
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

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

}  // namespace client
