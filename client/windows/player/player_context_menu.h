#pragma once
// The popup of another player: name, class line and the seven entries. It
// only announces the choice; the world scene makes the requests.
#include <vector>

#include "client/faces/player_menu_face.h"
#include "client/windows/player/context_menu_model.h"
#include "engine/ui/popup.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace client {

class PlayerContextMenu : public engine::Popup, public PlayerMenuFace {
 public:
  PlayerContextMenu();
  std::string_view get_class() const override { return "PlayerContextMenu"; }

  void show_for_player(const std::string& username, const std::string& char_name, const std::string& char_class,
                       int level, bool near) override;
  // As above, at a given point (the mouse's by default).
  void show_at(engine::Vector2 at, const std::string& username, const std::string& char_name,
               const std::string& char_class, int level, bool near);
  void choose(player_menu::Entry e);
  void _ready() override;

  engine::Label* name_label() const { return _name; }
  engine::Label* info_label() const { return _info; }
  engine::Button* entry_button(player_menu::Entry e) const { return _buttons[size_t(e)]; }

 private:
  void _build();
  player_menu::ContextMenuModel _model;
  engine::Label* _name = nullptr;
  engine::Label* _info = nullptr;
  std::vector<engine::Button*> _buttons;
};

}  // namespace client
