#pragma once
// What the ability bar asks of the skill tree window (the first node of
// the group "skill_tree_panel"): put a dragged skill on a hotbar column.
// The window checks and saves it; the bar refills from its report.
#include <string>

namespace client {

class SkillTreeFace {
 public:
  static constexpr const char* FACE = "SkillTreeFace";
  static constexpr const char* GROUP = "skill_tree_panel";
  // The drag data a skill carries: {"skill_id": id}.
  static constexpr const char* DRAG_KEY = "skill_id";
  virtual ~SkillTreeFace() = default;
  virtual void place_on_bar(const std::string& skill_id, int column) = 0;
  // Opens the window, or closes it when open (the skill-points badge).
  virtual void toggle_window() {}
};

}  // namespace client
