#pragma once
// What the world's combat and the touch controls ask of the combat-feedback
// hub (a service): use a skill on a target, aim a ground skill's reticle
// with a finger, the node a hit lands on and its floating number.
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace client {

class SkillFeedbackFace {
 public:
  // A slot cooling longer than this refuses a new use.
  static constexpr double COOLING_S = 0.05;
  virtual ~SkillFeedbackFace() = default;
  // `target_id` is "" for none. False when the use was refused.
  virtual bool request_use(const std::string& skill_id, const std::string& target_id) = 0;
  // The ground reticle. Without one open, moving or ending it does nothing.
  virtual bool is_targeting() const { return false; }
  virtual void cancel_targeting() {}
  // Moves the reticle to a screen point.
  virtual void update_touch_targeting(engine::Vector2 /*screen_pos*/) {}
  // Confirmed: the ground skill goes at the reticle; else it is dropped.
  // Either way the reticle closes.
  virtual void end_touch_targeting(bool /*confirm*/) {}
  // The hero for the own name, else the monster with that id, else the
  // actor with that name; null for none.
  virtual engine::Node* target_node_of(const std::string& /*target_name*/, const std::string& /*target_id*/) {
    return nullptr;
  }
  // kind "miss", "crit" or "dmg" at a world position, when the player's
  // damage-number setting lets it show.
  virtual void hit_number(const std::string& /*kind*/, engine::Vector2 /*position*/, const std::string& /*text*/,
                          engine::Color /*color*/, const std::string& /*attacker*/, bool /*taken*/) {}
  // False only when switched off; while true the hub plays its own
  // level-up effect.
  virtual bool enabled() const { return true; }
};

}  // namespace client
