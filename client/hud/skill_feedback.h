#pragma once
// What the world scene asks of the combat-feedback hub: use a skill on a
// target, the ground reticle, the node a hit lands on, floating numbers.
// The hub is a service once it exists; until then the stand-in sends the
// use through the session hub and starts the bar slot's cooldown, and shows
// hits as the HUD hub's floating combat text.
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Node;
class SceneTree;
}

namespace client {

class SkillFeedback {
 public:
  // A slot cooling longer than this refuses a new use.
  static constexpr double COOLING_S = 0.05;
  virtual ~SkillFeedback() = default;
  // `target_id` is "" for none. False when the use was refused.
  virtual bool request_use(const std::string& skill_id, const std::string& target_id) = 0;
  // A ground reticle is open; cancel_targeting closes it.
  virtual bool is_targeting() const { return false; }
  virtual void cancel_targeting() {}
  // The hero for the own name, else the monster with that id, else the
  // actor with that name; null for none.
  virtual engine::Node* target_node_of(const std::string& target_name, const std::string& target_id) {
    return nullptr;
  }
  // kind "miss", "crit" or "dmg" at a world position, when the player's
  // damage-number setting lets it show.
  virtual void hit_number(const std::string& kind, engine::Vector2 position, const std::string& text,
                          engine::Color color, const std::string& attacker, bool taken) {}
  // False only when switched off; while true the hub plays its own
  // level-up effect.
  virtual bool enabled() const { return true; }
};

class SkillFeedbackStandin : public SkillFeedback {
 public:
  explicit SkillFeedbackStandin(engine::SceneTree& tree) : _tree(tree) {}
  bool request_use(const std::string& skill_id, const std::string& target_id) override;
  // The hero (group "player") for the HUD hub's player name, else a child
  // named by the id under the monster manager, else an actor of the scene
  // named by the target's name.
  engine::Node* target_node_of(const std::string& target_name, const std::string& target_id) override;
  // The HUD hub's floating text under the current scene.
  void hit_number(const std::string& kind, engine::Vector2 position, const std::string& text, engine::Color color,
                  const std::string& attacker, bool taken) override;

 private:
  engine::SceneTree& _tree;
};

}  // namespace client
