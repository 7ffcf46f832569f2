#pragma once
// One cell of the talent tree: the skill's framed icon, a "+" disc right of
// it and a "−" disc over its lower left corner, the name under it, a rich
// tooltip built only when it opens, and the drag of {"skill_id": id} for a
// learned active skill.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/skills/skill_records.h"
#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/ui/base_button.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
}

namespace client {

class SkillIconFrame;

struct TooltipLine {
  std::string text;
  engine::Color color;
  bool title = false;  // the first line, beside the icon
};

// The cell's tooltip as lines, top to bottom.
class SkillTooltip {
 public:
  static std::vector<TooltipLine> lines(const SkillTreeEntry& s, const std::string& state);
  static std::string damage_name(const std::string& type);
  static engine::Color damage_color(const std::string& type);
};

// A round button: a 22 × 22 disc centred in its area with its sign.
class DiscButton : public engine::BaseButton {
 public:
  DiscButton(std::string name, std::string sign, engine::Color disc, engine::Color ink);
  std::string_view get_class() const override { return "DiscButton"; }
  const std::string& sign() const { return _sign; }
  void _draw(engine::DrawList& list) override;

 private:
  std::string _sign;
  engine::Color _disc, _ink;
};

class SkillCell : public engine::Control {
 public:
  static constexpr float SIZE = 48;
  static constexpr float PLUS_W = 30, PLUS_W_TOUCH = 40;

  explicit SkillCell(bool touch = false);
  std::string_view get_class() const override { return "SkillCell"; }

  void setup(const SkillTreeEntry& entry, const std::string& state, bool can_plus, bool selected, bool show_name = false);
  const SkillTreeEntry& skill() const { return _skill; }
  const std::string& state() const { return _state; }
  bool plus_shown() const;
  bool minus_shown() const;
  bool draggable() const { return _skill.learned && !_skill.passive(); }
  SkillIconFrame* frame() const { return _frame; }
  DiscButton* plus() const { return _plus; }
  DiscButton* minus() const { return _minus; }
  engine::Label* name_label() const { return _name; }

  engine::Signal<std::string> pressed, plus_pressed, minus_pressed;

  void _gui_input(engine::InputEvent& event) override;
  engine::DragData _get_drag_data(engine::Vector2 local) override;
  std::unique_ptr<engine::Control> _make_custom_tooltip(const std::string& text) const override;

 private:
  bool _touch;
  SkillTreeEntry _skill;
  std::string _state = "blocked";
  SkillIconFrame* _frame = nullptr;
  DiscButton *_plus = nullptr, *_minus = nullptr;
  engine::Label* _name = nullptr;
};

}  // namespace client
