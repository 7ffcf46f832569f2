#pragma once
// The effect recipes the hub hands its moments to: hit reactions, the
// level-up, passive-learn and pet-capture effects and the warm-up. A
// service (the effects' own is client/combat/impact/combat_recipes_fx.h).
#include <string>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace engine {
class Node;
class Node2D;
}  // namespace engine

namespace client {

class CombatRecipes {
 public:
  virtual ~CombatRecipes() = default;
  // A plain damage event: target_node, attacker_node, own_attacker,
  // target_is_me, amount, max_hp, crit, dmg_type.
  virtual void hit(engine::Node2D* layer, engine::Node2D* target, engine::Node2D* attacker, const engine::Dict& hit) = 0;
  virtual void level_up(engine::Node2D* layer, engine::Node2D* node, int level, bool remote) = 0;
  virtual void passive_mark(engine::Node2D* layer, engine::Node2D* player, const std::string& element, int rank) = 0;
  virtual void capture_zone(engine::Node2D* layer, engine::Node2D* monster, int idle_timeout_ms) = 0;
  virtual void capture_result(engine::Node2D* layer, engine::Node2D* monster, bool success,
                              const std::string& rating) = 0;
  virtual void warmup(engine::Node2D* layer, engine::Vector2 at) = 0;
  // The body a tint lands on (the actor itself when it has no sprite).
  virtual engine::Node2D* body_of(engine::Node2D* actor) { return actor; }
};

}  // namespace client
