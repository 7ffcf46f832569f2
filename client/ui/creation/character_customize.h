#pragma once
// The second desktop hero-creation screen ("scenes/ui/character_customize"):
// one drop-down list per appearance option, a random face, the hero drawn
// live, the name checked as it is typed and the creation request. Its rules
// live in CharacterCustomizeModel; this view builds, forwards and paints.
#include <memory>
#include <vector>

#include "client/ui/creation/character_customize_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Button;
class LineEdit;
class OptionButton;
class PanelContainer;
class MarginContainer;
}  // namespace engine

namespace client {

class AuthManager;
class LPCCharacter;

class CharacterCustomize : public engine::Control {
 public:
  static constexpr const char* SCENE = CharacterCustomizeModel::SCENE;
  static constexpr float PREVIEW_SCALE = 4;

  CharacterCustomize();
  std::string_view get_class() const override { return "CharacterCustomize"; }
  void _ready() override;

  const CharacterCustomizeModel* model() const { return _model.get(); }
  const std::vector<engine::OptionButton*>& option_lists() const { return _lists; }
  engine::Button* random_button() const { return _random; }
  engine::LineEdit* name_field() const { return _name; }
  engine::Label* info_label() const { return _info; }
  engine::PanelContainer* error_box() const { return _error; }
  engine::Label* error_label() const { return _error_label; }
  engine::Button* confirm_button() const { return _confirm; }
  engine::Button* back_button() const { return _back; }
  engine::Control* preview_box() const { return _preview_box; }
  LPCCharacter* preview() const { return _figure; }
  bool compact() const { return _compact; }

 private:
  void _on_name(const std::string& text);
  void _show_error(const std::string& text);
  void _hide_error();
  void _randomize();
  void _rebuild_preview();
  void _place_preview();
  void _on_confirm();
  void _on_result(bool ok, const std::string& reason);

  std::unique_ptr<CharacterCustomizeModel> _model;
  AuthManager* _auth = nullptr;
  bool _opened = false, _compact = false, _waiting = false;
  engine::MarginContainer* _main = nullptr;
  engine::Label* _title = nullptr;
  std::vector<engine::OptionButton*> _lists;
  engine::Button *_random = nullptr, *_confirm = nullptr, *_back = nullptr;
  engine::LineEdit* _name = nullptr;
  engine::Label *_info = nullptr, *_error_label = nullptr;
  engine::PanelContainer* _error = nullptr;
  engine::Control* _preview_box = nullptr;
  LPCCharacter* _figure = nullptr;
};

}  // namespace client
