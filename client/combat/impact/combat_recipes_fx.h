#pragma once
// The effect recipes the hub hands its moments to: hit reactions, the
// level-up, passive mark, pet capture and the warm-up. Installed as the
// CombatRecipes service at start-up.
#include "client/combat/combat_recipes.h"

namespace client {

class CombatRecipesFx : public CombatRecipes {
 public:
  void hit(engine::Node2D* layer, engine::Node2D* target, engine::Node2D* attacker, const engine::Dict& hit) override;
  void level_up(engine::Node2D* layer, engine::Node2D* node, int level, bool remote) override;
  void passive_mark(engine::Node2D* layer, engine::Node2D* player, const std::string& element, int rank) override;
  void capture_zone(engine::Node2D* layer, engine::Node2D* monster, int idle_timeout_ms) override;
  void capture_result(engine::Node2D* layer, engine::Node2D* monster, bool success, const std::string& rating) override;
  void warmup(engine::Node2D* layer, engine::Vector2 at) override;
  engine::Node2D* body_of(engine::Node2D* actor) override;
};

}  // namespace client
