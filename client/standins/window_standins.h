#pragma once
// Stand-ins for the world's windows and overlays whose own parts are not
// built yet. Each keeps its face's defaults and signals and records what it
// is asked (`asked`), so the world scene's fields, lookups and connections
// are real: windows are plain titled windows, created hidden; overlays are
// empty named controls. register_standin_windows (standin_parts.h) gives them to the catalogue.
#include <string>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/faces/player_menu_face.h"
#include "client/faces/window_faces.h"
#include "client/hud/plain_window.h"
#include "engine/core/node.h"
#include "engine/ui/control.h"

namespace engine {
class LineEdit;
}

namespace client {

// A window not built yet: its title, hidden, each call recorded.
class SocialWindowStandin : public PlainWindow,
                            public SubclassChooser,
                            public CombatFriendsPanel,
                            public CombatStashWindow,
                            public CombatBindTownWindow,
                            public InspectFace,
                            public PartySettingsFace {
 public:
  SocialWindowStandin(std::string name, std::string title) : PlainWindow(std::move(name), std::move(title)) {}
  void toggle() override;
  bool is_visible() const override { return PlainWindow::is_visible(); }
  void open_party_tab() override { asked.push_back("open_party_tab"); }
  void toggle_stash() override;
  void show_data(const engine::Dict& data) override;
  void open_for_town(const std::string& town) override;
  void show_settings_at(engine::Vector2 position) override;
  engine::Vector2 settings_size() const override { return get_size(); }
  std::vector<std::string> asked;
};

// An overlay not built yet: an empty control under its name.
class OverlayStandin : public engine::Control, public ChatCovered {
 public:
  explicit OverlayStandin(std::string name);
  void set_hidden_by_chat(bool hidden) override { hidden_by_chat = hidden; }
  bool hidden_by_chat = false;
};

class ChatWindowStandin : public PlainWindow, public ChatFace {
 public:
  ChatWindowStandin();
  bool chat_minimized() const override { return is_minimized(); }
  void set_chat_minimized(bool on) override { _set_minimized(on); }
  void set_compact(bool on) override { compact = on; }
  void open_pm(const std::string& char_name) override { asked.push_back("open_pm " + char_name); }
  void insert_item_link(const std::string& item_id) override { asked.push_back("insert_item_link " + item_id); }
  bool is_visible() const override { return PlainWindow::is_visible(); }
  const engine::Node* window_node() const override { return this; }
  engine::LineEdit* input_field() const override;
  void _ready() override;
  // The chat stays open on Esc.
  void _input(engine::InputEvent& event) override;
  bool compact = false;
  std::vector<std::string> asked;

 private:
  engine::Ref<engine::LineEdit> _input_line;
};

class PlayerMenuStandin : public PlainWindow, public PlayerMenuFace {
 public:
  PlayerMenuStandin() : PlainWindow(NODE_NAME, "Jogador") {}
  void show_for_player(const std::string& username, const std::string& char_name, const std::string& char_class,
                       int level, bool near) override;
  std::vector<std::string> asked;
};

}  // namespace client
