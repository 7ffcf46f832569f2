/*
 * Declares a scene node that implements the combat feedback's actor interface, so that code can
 * ask about monsters and other players without knowing the managers. It holds no state of its own
 * and must share a parent with both managers for its lookups to succeed.
 */
#pragma once
// The combat feedback's view of the world's actors, over the scene's
// monster and other-player managers (its siblings, found by type).
#include "client/combat/combat_actors.h"
#include "engine/core/node.h"

namespace client {

class MonsterManager;
class RemotePlayerManager;

class WorldCombatActors : public engine::Node, public CombatActors {
 public:
  WorldCombatActors() : engine::Node(NODE_NAME) {}
  std::string_view get_class() const override { return "WorldCombatActors"; }

  // The returned pointers are borrowed. Entities can be queued for deletion between frames, so
  // look them up again rather than keeping them.
  engine::Node2D* monster(const std::string& id) const override;
  engine::Node2D* monster_by_name(const std::string& name) const override;
  engine::Node2D* selected_monster() const override;
  void each_monster(const MonsterVisit& visit) const override;
  bool monster_dead(const engine::Node* node) const override;
  std::string monster_name(const engine::Node* node) const override;
  std::string monster_rank(const engine::Node* node) const override;
  std::string monster_aggro_target(const engine::Node* node) const override;
  engine::Node2D* monster_sprite(const engine::Node* node) const override;
  engine::Node2D* remote_by_user(const std::string& username) const override;
  engine::Node2D* remote_by_char(const std::string& char_name) const override;
  std::string remote_class(const engine::Node* node) const override;
  // Const covers this object only; the entity behind the node does change.
  bool remote_anim(engine::Node* node, const std::string& anim, const std::string& dir) const override;

 private:
  MonsterManager* monsters() const;
  RemotePlayerManager* players() const;
};

}  // namespace client
