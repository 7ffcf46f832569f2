#pragma once
// The mobile hero creation screen, both steps on one screen: race, class
// and sex with the info card and the lore modal; then the appearance card,
// the name and the create request. The rules live in CreationModel and
// AppearanceModel; this builds, forwards and paints.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/entry/criar_heroi/creation_model.h"
#include "client/ui/mobile/entry/m_entry_root.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Control;
class GridContainer;
class HBoxContainer;
class HFlowContainer;
class Label;
class PanelContainer;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class EntryPresenter;
class MButton;
class MField;
class MHeroStage;
class MModal;
class MTabs;

class CriarHeroiMobile : public MEntryRoot {
 public:
  static constexpr const char* SCENE = "ui/mobile/entry/CriarHeroi/criar_heroi_mobile";
  static constexpr const char* DICE_ICON = "assets/ui/mobile/icons/target_cycle.png";

  explicit CriarHeroiMobile(EntryPresenter* presenter = nullptr);
  ~CriarHeroiMobile() override;
  std::string_view get_class() const override { return "CriarHeroiMobile"; }

  // Where rolled faces come from; none: a fresh random one each roll.
  engine::Rng* dice_rng = nullptr;

  // What a chip, a tab or the next button does, for a preview to set the
  // screen up the way a player would.
  void select_race(size_t index);
  void select_class(size_t index);
  // "male" or "female"; a race without sexes stays male.
  void select_sex(const std::string& sex);
  // 1 or 2; step 2 rolls a look for the race and sex.
  void set_step(int step);
  // An appearance category of step 2, opened as its tab opens it.
  void select_tab(int index);
  // The start button follows the name in the field.
  void refresh_next() { _refresh_primary(); }
  void show_error(const std::string& text);

  CreationModel& model() { return _model; }
  const std::vector<MButton*>& race_chips() const { return _race_chips; }
  const std::vector<MButton*>& class_chips() const { return _class_chips; }
  const std::vector<MButton*>& tab_buttons() const { return _tab_buttons; }
  // Per field of the current category: its option chips.
  const std::vector<std::vector<MButton*>>& option_chips() const { return _option_chips; }
  const std::vector<engine::Label*>& field_heads() const { return _heads; }
  const std::vector<MButton*>& next_buttons() const { return _nexts; }
  MTabs& sex_tabs() const { return *_sex; }
  engine::Label& body_head() const { return *_body_head; }
  engine::Label& step_label() const { return *_step_label; }
  engine::Label& tag_line() const { return *_tag; }
  engine::Label& error_line() const { return *_error; }
  engine::Label& card_heading() const { return *_heading; }
  engine::VBoxContainer& card_lines() const { return *_lines; }
  engine::PanelContainer& info_card() const { return *_card; }
  engine::PanelContainer& look_card() const { return *_look_card; }
  engine::Control& middle() const;
  engine::Control& body() const;
  MButton& lore_button() const { return *_lore_button; }
  MButton& back_button() const { return *_back; }
  MButton& primary() const { return *_primary; }
  MButton& dice() const { return *_dice; }
  MField& name_field() const { return *_name; }
  MHeroStage& stage() const { return *_stage; }
  MModal* lore_modal() const;
  // Stat rows: label, bar and number of each key (tests).
  const std::vector<engine::Control*>& stat_bars() const { return _bars; }
  const std::vector<engine::Label*>& stat_numbers() const { return _numbers; }

 protected:
  void _ready() override;
  void _process(double delta) override;
  void _on_fit() override;
  void _on_back() override;

 private:
  void _build();
  void _build_chips();
  void _enter_step_1();
  void _enter_step_2();
  void _refresh_card();
  void _rebuild_preview();
  void _build_tabs();
  void _build_fields();
  void _refresh_fields();
  void _refresh_primary();
  void _primary_pressed();
  void _submit();
  void _open_lore();
  void _after_answer(bool go_heroes);

  EntryPresenter* _presenter = nullptr;
  CreationModel _model;
  bool _started = false;
  engine::Label* _step_label = nullptr;
  engine::HBoxContainer* _body = nullptr;
  engine::VBoxContainer* _left = nullptr;
  engine::Label* _tag = nullptr;
  engine::HBoxContainer* _name_row = nullptr;
  MField* _name = nullptr;
  MButton* _dice = nullptr;
  MHeroStage* _stage = nullptr;
  engine::Label* _error = nullptr;
  engine::ScrollContainer* _middle = nullptr;
  engine::VBoxContainer* _mid_box = nullptr;
  engine::HFlowContainer* _race_flow = nullptr;
  engine::GridContainer* _class_grid = nullptr;
  std::vector<MButton*> _race_chips, _class_chips;
  engine::Label* _body_head = nullptr;
  MTabs* _sex = nullptr;
  engine::PanelContainer* _card = nullptr;
  engine::Label* _heading = nullptr;
  engine::VBoxContainer* _lines = nullptr;
  std::vector<engine::Control*> _bars;
  std::vector<engine::Label*> _numbers;
  MButton* _lore_button = nullptr;
  engine::PanelContainer* _look_card = nullptr;
  engine::HFlowContainer* _tab_flow = nullptr;
  engine::VBoxContainer* _fields = nullptr;
  std::vector<MButton*> _tab_buttons;
  std::vector<std::vector<MButton*>> _option_chips;
  std::vector<engine::Label*> _heads;
  std::vector<MButton*> _nexts;
  MButton* _back = nullptr;
  MButton* _primary = nullptr;
  engine::Ref<MModal> _lore;
  float _lift = 0;
};

}  // namespace client
