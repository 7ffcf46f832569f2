/*
 * Declares a screen whose state is split in two: the model holds the choice, while the view holds
 * pointers to the widgets that show it. The widgets are created in _ready(), so the accessors
 * return null or empty vectors before that. The select methods are the shared entry for buttons,
 * drop-down lists and outside callers, and each updates model and widgets together.
 */
#pragma once
// The first desktop hero-creation screen ("scenes/ui/character_select"):
// race, class and sex buttons, the hero drawn live, the starting values and
// the race lore. Its rules live in CharacterSelectModel; this view builds,
// forwards and paints.
#include <vector>

#include "client/ui/creation/character_select_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Button;
class OptionButton;
class PanelContainer;
class MarginContainer;
class VBoxContainer;
class HBoxContainer;
class RichTextLabel;
class ScrollContainer;
}  // namespace engine

namespace client {

class LPCCharacter;

class CharacterSelect : public engine::Control {
 public:
  static constexpr const char* SCENE = CharacterSelectModel::SCENE;
  static constexpr const char* BACK_SCENE = "scenes/hud/char_select_screen";
  // Seconds of _process() time after which the preview is placed for the last time by the clock;
  // later placements come from resizes and new figures.
  static constexpr float PREVIEW_SETTLE_S = 0.3f;

  CharacterSelect();
  std::string_view get_class() const override { return "CharacterSelect"; }
  void _ready() override;
  void _process(double delta) override;

  const CharacterSelectModel& model() const { return _model; }
  bool compact() const { return _compact; }
  const std::vector<engine::Button*>& race_buttons() const { return _race_buttons; }
  const std::vector<engine::Button*>& class_buttons() const { return _class_buttons; }
  engine::Button* male_button() const { return _male; }
  engine::Button* female_button() const { return _female; }
  engine::Button* confirm_button() const { return _confirm; }
  engine::Button* back_button() const { return _back; }
  engine::Label* title() const { return _title; }
  engine::Label* race_description() const { return _race_desc; }
  engine::Label* class_description() const { return _class_desc; }
  engine::Label* values_label() const { return _values; }
  engine::RichTextLabel* lore_label() const { return _lore; }
  engine::Control* preview_box() const { return _preview_box; }
  LPCCharacter* preview() const { return _figure; }
  engine::Control* left_column() const { return _left; }
  engine::Control* right_column() const { return _right; }
  // The two lists exist in the compact layout only and are null otherwise.
  engine::OptionButton* race_list() const { return _race_list; }
  engine::OptionButton* class_list() const { return _class_list; }

  // Indexes follow the model's race and class order. One out of range, or a call before the screen
  // is built, changes nothing.
  void select_race(size_t index);
  void select_class(size_t index);
  void select_sex(const std::string& sex);

 private:
  void _build_compact_bar();
  void _rebuild_preview();
  void _place_preview();
  void _mark(const std::vector<engine::Button*>& buttons, size_t selected);
  void _on_confirm();

  CharacterSelectModel _model;
  // _opened is set on the first _ready() even if the screen redirects; _built is set only when the
  // widgets are really created, so it is the one to test before touching them.
  bool _opened = false, _compact = false, _built = false;
  // Each of these lets its placement in _process() run once.
  bool _first_frame_done = false, _settled = false;
  double _elapsed = 0;
  engine::MarginContainer* _main = nullptr;
  engine::Label* _title = nullptr;
  engine::Control *_left = nullptr, *_right = nullptr, *_centre = nullptr;
  engine::VBoxContainer *_race_box = nullptr, *_class_box = nullptr;
  engine::Label *_race_desc = nullptr, *_class_desc = nullptr, *_values = nullptr;
  engine::PanelContainer* _values_panel = nullptr;
  engine::Control* _preview_box = nullptr;
  // Points to the current figure inside _preview_box and is replaced on every selection, so a
  // pointer taken from preview() must not be kept across one.
  LPCCharacter* _figure = nullptr;
  engine::RichTextLabel* _lore = nullptr;
  engine::HBoxContainer *_sex_row = nullptr, *_bottom = nullptr;
  engine::Button *_male = nullptr, *_female = nullptr, *_confirm = nullptr, *_back = nullptr;
  // Position i in these vectors is index i in the model; _mark() relies on that.
  std::vector<engine::Button*> _race_buttons, _class_buttons;
  engine::OptionButton *_race_list = nullptr, *_class_list = nullptr;
};

}  // namespace client
