#pragma once
// The drawing area of the skill tree: the school shown, laid out by
// TalentLayout, with its row stripes, level labels, the guide line and the
// elbow arrows, and one cell per skill of that school only.
#include <map>
#include <string>
#include <vector>

#include "client/windows/skills/talent_layout.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace client {

class SkillCell;

struct TalentInput {
  std::vector<SkillTreeEntry> skills;
  std::vector<std::string> exclusive_ids;
  std::string subclass_name;
  int points = 0;
  std::string selected;
  std::vector<SubclassRecord> subclasses;
  std::string current_subclass;
  std::string class_title;
};

class TalentTree : public engine::Control {
 public:
  explicit TalentTree(bool touch = false);
  std::string_view get_class() const override { return "TalentTree"; }

  void set_data(TalentInput input);
  const std::vector<SchoolGroup>& columns_info() const { return _set.groups; }
  void fit(float width);
  void set_school(int index);
  // The selection changes the cells' look in place: a press that starts a
  // drag must find its cell still there.
  void set_selected(const std::string& id);
  int school() const { return _school; }
  int cols() const { return _cols; }
  const std::map<std::string, SkillCell*>& cells() const { return _cells; }
  SkillCell* cell(const std::string& id) const;
  const GroupLayout& layout() const { return _layout; }
  const std::vector<TreeArrow>& arrows() const { return _arrows; }
  int rebuilds() const { return _rebuilds; }

  engine::Signal<std::string> skill_pressed, plus_pressed, minus_pressed;

  void _draw(engine::DrawList& list) override;

 private:
  void _rebuild();
  bool _touch;
  TalentInput _in;
  SchoolSet _set;
  int _school = -1, _cols = 6;
  float _width = 0;
  engine::Color _color;
  GroupLayout _layout;
  std::vector<TreeArrow> _arrows;
  std::map<std::string, SkillCell*> _cells;
  int _rebuilds = 0;
};

}  // namespace client
