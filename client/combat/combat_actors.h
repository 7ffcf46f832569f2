#pragma once
// What the combat feedback reads of the world's actors: monsters by id and
// name, the selected one, other players by account and character name. The
// world scene implements it over its managers' indexes as the scene's child
// NODE_NAME; without it every lookup finds nothing.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Node;
class Node2D;
class SceneTree;
}  // namespace engine

namespace client {

class CombatActors {
 public:
  static constexpr const char* NODE_NAME = "CombatActors";
  virtual ~CombatActors() = default;

  // Live monster nodes; null when unknown or freed.
  virtual engine::Node2D* monster(const std::string& id) const = 0;
  virtual engine::Node2D* monster_by_name(const std::string& name) const = 0;
  // The selected monster, whatever its state.
  virtual engine::Node2D* selected_monster() const = 0;
  // Every monster with its id and whether it is dead (one walk of the list).
  using MonsterVisit = std::function<void(engine::Node2D* node, const std::string& id, bool dead)>;
  virtual void each_monster(const MonsterVisit& visit) const = 0;
  virtual bool monster_dead(const engine::Node* node) const = 0;
  virtual std::string monster_name(const engine::Node* node) const = 0;
  virtual std::string monster_rank(const engine::Node* node) const = 0;
  virtual std::string monster_aggro_target(const engine::Node* node) const = 0;
  // The picture a monster lunges with when it jumps or dashes; null for none.
  virtual engine::Node2D* monster_sprite(const engine::Node* node) const = 0;

  virtual engine::Node2D* remote_by_user(const std::string& username) const = 0;
  virtual engine::Node2D* remote_by_char(const std::string& char_name) const = 0;
  virtual std::string remote_class(const engine::Node* node) const = 0;
  // Plays a character animation facing a direction name; false when the
  // node is no other player.
  virtual bool remote_anim(engine::Node* node, const std::string& anim, const std::string& dir) const = 0;

  // The current scene's child NODE_NAME, or null.
  static CombatActors* find(engine::SceneTree* tree);
};

}  // namespace client
