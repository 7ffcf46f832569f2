#pragma once
// "Pet ativo": the active pet in full — head, bars, needs, stance, skill
// mode and three skill cards — or, with none, an empty state that leads to
// the stable. It raises requests; the pet controller sends them.
#include <array>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/windows/pets/pet_window_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
class Label;
class LineEdit;
class PanelContainer;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

class PetWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "PetWindow";
  static constexpr float WIDTH = 440;
  PetWindow();
  std::string_view get_class() const override { return "PetWindow"; }

  void set_pet(const PetRecord& pet);
  const PetRecord& pet() const { return _pet; }

  engine::Signal<std::string> rename_requested;
  engine::Signal<> feed_requested;
  engine::Signal<std::string> stance_requested;
  engine::Signal<std::string> skill_requested;
  engine::Signal<std::string> mode_requested;
  engine::Signal<> open_stable_requested;

  // Parts the tests and the controller reach.
  engine::Button* stance_button(std::string_view id) const;
  engine::Button* mode_button(std::string_view id) const;
  engine::Control* skill_card(int i) const;
  engine::LineEdit* rename_field() const { return _field.get(); }
  engine::Button* rename_button() const { return _rename.get(); }

  void toggle_rename();
  void submit_rename(const std::string& typed);

  void _ready() override;

 private:
  void _build();
  void _mark_stance(std::string_view id);
  void _mark_mode(std::string_view id);
  void _cards();
  void _refit();

  PetRecord _pet;
  bool _built = false;
  engine::Ref<engine::VBoxContainer> _content, _empty, _cards_box;
  engine::Ref<engine::TextureRect> _portrait;
  engine::Ref<engine::Label> _name, _head, _faint, _hint;
  engine::Ref<engine::LineEdit> _field;
  engine::Ref<engine::Button> _rename;
  BarRow _hp, _sp, _xp, _hunger, _loyalty;
  std::array<engine::Ref<engine::Button>, 4> _stances;
  std::array<engine::Ref<engine::Button>, 2> _modes;
  std::array<engine::Ref<engine::PanelContainer>, PetWindowModel::SKILL_SLOTS> _card;
  // What a skill card shows, kept where the card is built.
  struct CardParts {
    engine::TextureRect* icon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* detail = nullptr;
  };
  std::array<CardParts, PetWindowModel::SKILL_SLOTS> _card_parts;
};

}  // namespace client
