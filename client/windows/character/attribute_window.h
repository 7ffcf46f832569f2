/*
 * Declares the window as an AttributeModel holding the state and a set of pointers to the nodes
 * that redraw writes to. The press methods are public, so code can act as the buttons do, and the
 * accessors hand out the same nodes. Those pointers are null until build has run, which happens on
 * entering the tree.
 */
#pragma once
// The window ("Personagem") where the hero's points are laid out as pending
// and sent with "Aplicar", one request per point; its second tab shows the
// server's combat sheet. It redraws from every stats record.
#include <array>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/character/attribute_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
class Control;
class Label;
class ProgressBar;
class VBoxContainer;
}  // namespace engine

namespace client {

class CombatSheetView;
class LPCCharacter;

class AttributeWindow : public DraggableWindow {
 public:
  // The node's name in the tree, handed to DraggableWindow; it differs from get_class().
  static constexpr const char* NODE_NAME = "CharacterStatsWindow";

  AttributeWindow();
  std::string_view get_class() const override { return "AttributeWindow"; }

  // Carries the attribute key, once per applied point, just before that point is sent.
  engine::Signal<std::string> allocate_requested;

  void set_stats(const engine::Dict& stats);
  void press_plus(std::string_view key);
  void press_minus(std::string_view key);
  void press_apply();
  void press_undo();
  void show_tab(AttributeModel::Tab tab);
  void open() override;

  const AttributeModel& model() const { return _model; }
  engine::Label* points_label() const { return _points; }
  // i is a place in AttributeModel::ATTRIBUTES, 0 (str) to 5 (vit), and is not checked.
  engine::Label* value_label(size_t i) const { return _cards[i].value; }
  engine::Label* effect_label(size_t i) const { return _cards[i].effect; }
  engine::Button* plus_button(size_t i) const { return _cards[i].plus; }
  engine::Button* minus_button(size_t i) const { return _cards[i].minus; }
  engine::Button* apply_button() const { return _apply; }
  engine::Button* undo_button() const { return _undo; }
  engine::Button* combat_tab() const { return _tab_combat; }
  engine::Label* summary_label() const { return _summary; }
  CombatSheetView* sheet() const { return _sheet; }
  // The hero's head in the portrait frame, made again on every opening.
  LPCCharacter* portrait() const { return _portrait.get(); }

  void _enter_tree() override;
  void _ready() override;

 private:
  // The parts of one attribute's card that are used again after the build.
  struct CardNodes {
    engine::Label* value = nullptr;
    engine::Label* effect = nullptr;
    engine::Button* plus = nullptr;
    engine::Button* minus = nullptr;
  };
  void build();
  void redraw();
  void ask_sheet();
  void build_portrait();
  void fit();

  AttributeModel _model;
  // Two guards, one for making nodes and one for connecting signals, so that each happens once
  // however often the window enters the tree.
  bool _built = false, _wired = false;
  // Plain pointers from here down to _portrait_clip: the node tree owns what they point to.
  engine::Label* _name = nullptr;
  engine::Label* _class_line = nullptr;
  std::array<engine::ProgressBar*, 3> _bars{};
  std::array<engine::Label*, 3> _bar_texts{};
  engine::Control* _head = nullptr;
  engine::Control* _head_sep = nullptr;
  engine::Control* _page = nullptr;
  engine::Label* _points = nullptr;
  // Six to match ATTRIBUTES, whose size bounds the loops that index it.
  std::array<CardNodes, 6> _cards{};
  engine::Button* _apply = nullptr;
  engine::Button* _undo = nullptr;
  engine::Button* _tab_attrs = nullptr;
  engine::Button* _tab_combat = nullptr;
  engine::Label* _summary = nullptr;
  CombatSheetView* _sheet = nullptr;
  engine::Control* _portrait_clip = nullptr;
  engine::Ref<LPCCharacter> _portrait;
};

}  // namespace client
