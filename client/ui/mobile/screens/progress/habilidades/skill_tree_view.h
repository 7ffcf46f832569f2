#pragma once
// The skills screen's tree: branch chips, the branch's info line and a
// vertically scrolling area of level rows, skill nodes and prerequisite
// arrows, all from SkillTreeLayout. It only shows and tells which skill
// was tapped; a redraw rebuilds the shown branch's nodes only.
#include <string>
#include <unordered_map>
#include <vector>

#include "client/ui/mobile/screens/progress/habilidades/skill_tree_layout.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class HFlowContainer;
class Label;
class ScrollContainer;
}  // namespace engine

namespace client {

class MButton;
class MSlot;
class SkillTreeCanvas;

class SkillTreeView : public engine::VBoxContainer {
 public:
  SkillTreeView();
  std::string_view get_class() const override { return "SkillTreeView"; }

  void set_data(std::vector<SkillTreeEntry> skills, std::vector<SubclassRecord> subclasses, std::string current,
                std::string selected);
  void set_selected(const std::string& id);
  // Shows branch i (clamped), from the top.
  void show_branch(int i);

  int branch() const { return _branch; }
  int columns() const { return _cols; }
  int redraws() const { return _redraws; }
  const std::vector<SkillTreeBranch>& branches() const { return _branches; }
  const SkillTreePlacement& placement() const { return _placement; }
  engine::HFlowContainer& chips() const { return *_chips; }
  engine::Label& info() const { return *_info; }
  engine::ScrollContainer& scroll() const { return *_scroll; }
  const std::vector<MButton*>& chip_buttons() const { return _chip_buttons; }
  // The slot of a drawn skill, or null.
  MSlot* slot_of(const std::string& id) const;

  engine::Signal<std::string> skill_pressed;

 private:
  void _redraw();
  void _measure_resize();

  std::vector<SkillTreeEntry> _skills;
  std::vector<SubclassRecord> _subs;
  std::string _current, _selected;
  std::vector<SkillTreeBranch> _branches;
  SkillTreePlacement _placement;
  int _branch = 0, _cols = SkillTreeLayout::START_COLS, _redraws = 0;
  engine::HFlowContainer* _chips = nullptr;
  engine::Label* _info = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  SkillTreeCanvas* _canvas = nullptr;
  std::vector<MButton*> _chip_buttons;
  std::unordered_map<std::string, MSlot*> _slots;
};

}  // namespace client
