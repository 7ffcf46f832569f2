#pragma once
// What the world scene asks of the combat-feedback hub: use a skill on a
// target. The hub is a service once it exists; until then the stand-in
// sends the use through the session hub and starts the bar slot's cooldown.
#include <string>

namespace engine {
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
};

class SkillFeedbackStandin : public SkillFeedback {
 public:
  explicit SkillFeedbackStandin(engine::SceneTree& tree) : _tree(tree) {}
  bool request_use(const std::string& skill_id, const std::string& target_id) override;

 private:
  engine::SceneTree& _tree;
};

}  // namespace client
