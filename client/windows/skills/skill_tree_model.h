#pragma once
// The skill tree window without widgets: the last tree the server sent, its
// points and mastery, the points the player has put on skills and not yet
// applied (in the order the skills first took them), the learn queue those
// become on "Aplicar", and every text of the tree page and the detail pane.
// It never changes a stored record; the view tree is a copy with the
// pending points laid over it.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/windows/skills/skill_records.h"
#include "engine/core/dict_value.h"

namespace client {

struct SchoolGroup;

struct SkillPoints {
  int earned = 0, spent = 0, available = 0;
};

struct LearnStep {
  bool learn = false;  // else a rank-up
  std::string id;
  bool operator==(const LearnStep&) const = default;
};

struct DetailPane {
  std::string name = "Toque numa skill";
  std::string status, body, button;
  bool button_enabled = false, shown = false;
};

class SkillTreeModel {
 public:
  static constexpr double STEP_S = 0.25;

  // One tree message: the keys it carries replace what they name; a
  // missing `mastery` empties it. The hotbar keys are the bar model's.
  void apply(const engine::Dict& msg);

  const std::vector<SkillTreeEntry>& tree() const { return _tree; }
  const SkillTreeEntry* find(const std::string& id) const;
  const SkillPoints& points() const { return _points; }
  double mastery_damage() const { return _mastery_damage; }
  double mastery_support() const { return _mastery_support; }

  // One more (+1) or one fewer (-1) pending point; false when refused.
  bool pend(const std::string& id, int delta);
  int pending(const std::string& id) const;
  const std::vector<std::pair<std::string, int>>& pending_map() const { return _pending; }
  bool has_pending() const { return !_pending.empty(); }
  int available() const;
  std::vector<SkillTreeEntry> view_tree() const;
  std::optional<SkillTreeEntry> view_entry(const std::string& id) const;

  // "Aplicar": the pending map becomes the queue (replacing what was left).
  void apply_pending();
  std::optional<LearnStep> take_step();
  const std::deque<LearnStep>& queue() const { return _queue; }
  // "Desfazer", and a confirmed reset.
  void undo();

  std::string selected;
  std::string detail_id;

  // Texts.
  std::string points_text(bool touch) const;
  std::string points_tooltip() const;
  std::string mastery_text() const;
  static int percent(double fraction);
  static std::string tab_text(const SchoolGroup& g, bool touch);
  static std::string tab_tooltip(const SchoolGroup& g);
  static std::string damage_text(const SkillTreeEntry& s);
  DetailPane detail() const;

 private:
  std::vector<SkillTreeEntry> _tree;
  SkillPoints _points;
  double _mastery_damage = 0, _mastery_support = 0;
  std::vector<std::pair<std::string, int>> _pending;
  std::deque<LearnStep> _queue;
};

}  // namespace client
