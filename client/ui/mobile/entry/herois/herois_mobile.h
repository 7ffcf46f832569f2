#pragma once
// The mobile hero list: the header (title, welcome line, exit), the hero
// cards with "+ Novo herói", and the detail panel with the hero stage, the
// info column and "JOGAR" (or the loading, empty or error state over it).
// The rules live in HeroListModel; this builds, forwards and paints.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/entry/herois/hero_list_model.h"
#include "client/ui/mobile/entry/m_entry_root.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Control;
class HBoxContainer;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class EntryPresenter;
class MButton;
class MConfirm;
class MHeroStage;
class MPortrait;
class MState;
class WorldPreload;

// One hero of the list: a release anywhere but its delete button chooses it.
class MHeroCard : public engine::PanelContainer {
 public:
  static constexpr float MIN_H = 60;
  MHeroCard();
  std::string_view get_class() const override { return "MHeroCard"; }
  void fill(const engine::Dict& hero);
  void set_selected(bool on);
  bool selected() const { return _selected; }

  MPortrait& portrait() const { return *_portrait; }
  engine::Label& name_label() const { return *_name; }
  engine::Label& line_label() const { return *_line; }
  MButton& delete_button() const { return *_delete; }

  engine::Signal<> chosen;
  engine::Signal<> delete_pressed;

  void _gui_input(engine::InputEvent& e) override;

 private:
  bool _selected = false;
  MPortrait* _portrait = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _line = nullptr;
  MButton* _delete = nullptr;
};

class HeroisMobile : public MEntryRoot {
 public:
  static constexpr const char* SCENE = "ui/mobile/entry/Herois/herois_mobile";

  explicit HeroisMobile(EntryPresenter* presenter = nullptr);
  ~HeroisMobile() override;
  std::string_view get_class() const override { return "HeroisMobile"; }

  // Preview entry points: set before the screen enters the tree.
  std::string user_name, world_name;
  void show_characters(const engine::Dict& list);
  void set_loading();
  void set_error(const std::string& text);
  void select(int index);

  const HeroListModel& model() const { return _model; }
  const std::vector<MHeroCard*>& cards() const { return _cards; }
  MHeroStage& stage() const { return *_stage; }
  MState& state() const { return *_state; }
  MButton& play_button() const { return *_play; }
  MButton& new_button() const { return *_new; }
  MButton& exit_button() const { return *_exit; }
  engine::Label& title_label() const { return *_title; }
  engine::Label& welcome_label() const { return *_welcome; }
  engine::Label& name_label() const { return *_name; }
  engine::Label& info_label() const { return *_info; }
  engine::Label& level_label() const { return *_level; }
  engine::Label& message_label() const { return *_message; }
  engine::Control& left_column() const { return *_left; }
  // The open delete confirm, or null.
  MConfirm* confirm() const;
  // The world scene made ahead while the list is open (null in a preview).
  WorldPreload* preload() const { return _preload.get(); }

 protected:
  void _ready() override;
  void _exit_tree() override;
  void _on_fit() override;
  void _on_back() override;

 private:
  void _build();
  void _wait_for_list();
  void _draw_cards();
  void _refresh();
  void _fill_detail();
  void _play_pressed();
  void _ask_delete(int index);
  void _on_selected(const engine::Dict& record);
  void _create();
  bool _uses_world_select() const;

  EntryPresenter* _presenter = nullptr;
  HeroListModel _model;
  bool _started = false;
  bool _subscribed = false;
  engine::Label* _title = nullptr;
  engine::Label* _welcome = nullptr;
  MButton* _exit = nullptr;
  engine::Control* _left = nullptr;
  engine::VBoxContainer* _card_box = nullptr;
  std::vector<MHeroCard*> _cards;
  MButton* _new = nullptr;
  engine::Control* _detail = nullptr;
  engine::HBoxContainer* _detail_row = nullptr;
  MHeroStage* _stage = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _info = nullptr;
  engine::Label* _level = nullptr;
  engine::Label* _message = nullptr;
  MButton* _play = nullptr;
  MState* _state = nullptr;
  engine::Ref<MConfirm> _confirm;
  std::vector<engine::Connection> _links;
  std::unique_ptr<WorldPreload> _preload;
};

}  // namespace client
