#pragma once
// The stand-in combat-feedback hub with its hits drawn as the effect
// engine's floating numbers (damage, critical, miss) instead of the HUD's
// floating text. Goes when the real hub arrives.
#include <string>

#include "client/standins/skill_feedback_standin.h"

namespace client {

class AppSkillFeedback : public SkillFeedbackStandin {
 public:
  std::string_view get_class() const override { return "AppSkillFeedback"; }
  void hit_number(const std::string& kind, engine::Vector2 position, const std::string& text, engine::Color color,
                  const std::string& attacker, bool taken) override;
};

}  // namespace client
