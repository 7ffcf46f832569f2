#pragma once
// The combat-feedback hub until it exists: it sends the use through the session
// hub and starts the bar slot's cooldown, keeps a reticle that only a ground
// skill opens (no skill record names its targeting yet, so in a run it stays
// closed), and shows hits as the HUD hub's floating combat text.
#include <string>
#include <vector>

#include "client/faces/skill_feedback_face.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class Node;
class SceneTree;
}

namespace client {

class SkillFeedbackStandin : public engine::Node, public SkillFeedbackFace {
 public:
  // As a service under the root.
  SkillFeedbackStandin() : engine::Node("SkillFeedback") {}
  // For one use on that tree, outside it.
  explicit SkillFeedbackStandin(engine::SceneTree& tree) : engine::Node("SkillFeedback"), _tree(&tree) {}
  std::string_view get_class() const override { return "SkillFeedbackStandin"; }

  bool request_use(const std::string& skill_id, const std::string& target_id) override;
  // The hero (group "player") for the HUD hub's player name, else a child
  // named by the id under the monster manager, else an actor of the scene
  // named by the target's name.
  engine::Node* target_node_of(const std::string& target_name, const std::string& target_id) override;
  // The HUD hub's floating text under the current scene.
  void hit_number(const std::string& kind, engine::Vector2 position, const std::string& text, engine::Color color,
                  const std::string& attacker, bool taken) override;
  bool is_targeting() const override { return !_aimed_skill.empty(); }
  void cancel_targeting() override;
  void update_touch_targeting(engine::Vector2 screen_pos) override;
  void end_touch_targeting(bool confirm) override;

  // Opens the reticle for a ground skill at a screen point.
  void begin_ground_targeting(const std::string& skill_id, engine::Vector2 screen_pos);
  engine::Vector2 reticle() const { return _reticle; }
  // What it was last asked (at most ASKED_KEPT), oldest first: "use <skill>
  // <target>", "aim <skill>", "move <x>,<y>", "confirm <skill> <x>,<y>",
  // "drop <skill>", "cancel".
  static constexpr size_t ASKED_KEPT = 64;
  const std::vector<std::string>& asked() const { return _asked; }

 private:
  engine::SceneTree* tree() const;
  void note(std::string what);
  std::string _aimed_skill;
  engine::Vector2 _reticle;
  std::vector<std::string> _asked;
  engine::SceneTree* _tree = nullptr;
};

}  // namespace client
