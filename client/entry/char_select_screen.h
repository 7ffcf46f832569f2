#pragma once
// The desktop character select screen ("scenes/hud/char_select_screen"):
// the account's heroes with portraits, a large preview of the chosen one,
// and play, create, delete (after a typed confirmation) and back.
#include <vector>

#include "client/entry/char_select_model.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Button;
class Container;
class PanelContainer;
class VBoxContainer;
class ScrollContainer;
}  // namespace engine

namespace client {

class AuthManager;
class NetworkClient;
class DeleteConfirm;

class CharSelectScreen : public engine::Control {
 public:
  static constexpr const char* SCENE = "scenes/hud/char_select_screen";
  static constexpr const char* WORLD_SCENE = "scenes/world/world";
  static constexpr const char* CREATE_SCENE = "scenes/ui/character_select";

  // Rows built with the list (more than a screen holds); the rest follow as
  // the player scrolls near the last built row, at most ROWS_PER_FRAME a
  // frame, so a server-sized list never stalls one.
  static constexpr size_t FIRST_ROWS = 6;
  static constexpr int ROWS_PER_FRAME = 4;

  CharSelectScreen();
  std::string_view get_class() const override { return "CharSelectScreen"; }
  void _ready() override;
  void _process(double delta) override;
  // Arrows move the selection, Return or Space plays, Escape goes back,
  // whatever button has the focus or none.
  void _unhandled_input(engine::InputEvent& event) override;

  const CharSelectModel& model() const { return _model; }
  const CharSelectModel::Layout& layout() const { return _layout; }
  std::vector<engine::Button*> entries() const { return _entries; }
  engine::Label* info_label() const { return _info; }
  engine::Label* welcome_label() const { return _welcome; }
  engine::Label* empty_note() const { return _empty; }
  engine::Control* preview() const { return _preview; }
  engine::Button* play_button() const { return _play; }
  engine::Button* create_button() const { return _create; }
  engine::Button* delete_button() const { return _delete; }
  engine::Button* back_button() const { return _back; }
  engine::Container* button_box() const { return _buttons; }
  DeleteConfirm* delete_dialog() const { return _dialog.get(); }

 private:
  void _apply_layout();
  void _set_list(const engine::Dict& list);
  // Appends the row of the next hero not yet shown.
  void _build_row();
  // A share of the rest when the scroll nears the built end, under the frame budget.
  void _build_pending_rows();
  void _select(int index);
  void _build_preview(const engine::Dict& summary);
  void _on_character_selected(const engine::Dict& record);
  void _ask_delete();
  void _on_back();

  CharSelectModel _model;
  CharSelectModel::Layout _layout;
  AuthManager* _auth = nullptr;
  // The network client service, asked at each use.
  NetworkClient* _network() const;
  bool _opened = false;
  bool _first_frame_done = false;
  bool _world_select = false;
  engine::PanelContainer* _panel = nullptr;
  engine::VBoxContainer* _vbox = nullptr;
  engine::Label* _ornament = nullptr;
  engine::Label* _welcome = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::VBoxContainer* _list = nullptr;
  engine::Label* _scroll_hint = nullptr;
  engine::Label* _empty = nullptr;
  engine::Control* _preview_frame = nullptr;
  engine::Control* _preview = nullptr;
  engine::Label* _info = nullptr;
  engine::Container* _buttons = nullptr;
  engine::Button *_play = nullptr, *_create = nullptr, *_delete = nullptr, *_back = nullptr;
  std::vector<engine::Button*> _entries;
  engine::Ref<DeleteConfirm> _dialog;
  int _dialog_index = -1;
  std::string _dialog_name;
};

}  // namespace client
