#pragma once
// Stand-ins for the world's windows, managers and overlays whose own parts
// are not built yet. Each keeps its contract's defaults and signals and
// records what it is asked (`asked`), so the world scene's fields, lookups
// and connections are real: windows are plain titled windows, created
// hidden; overlays are empty named controls; the party manager follows the
// session hub's party; the invite centre keeps timed cards answered by Y and
// N. StandinWorldParts makes them all; the start-up unit installs it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_place_views.h"
#include "client/hud/plain_window.h"
#include "client/world/world_combat.h"
#include "client/world/world_scene_model.h"
#include "client/world/world_social.h"
#include "engine/core/node.h"
#include "engine/io/dict.h"
#include "engine/ui/control.h"

namespace engine {
class LineEdit;
}

namespace client {

// A window not built yet: its title, hidden, each call recorded.
class SocialWindowStandin : public PlainWindow,
                            public SocialWindowView,
                            public SubclassChooser,
                            public CombatFriendsPanel,
                            public CombatStashWindow,
                            public CombatBindTownWindow {
 public:
  SocialWindowStandin(std::string name, std::string title) : PlainWindow(std::move(name), std::move(title)) {}
  void toggle_window() override;
  void toggle() override;
  bool is_visible() const override { return PlainWindow::is_visible(); }
  void open_party_tab() override { asked.push_back("open_party_tab"); }
  void toggle_stash() override;
  void show_data(const engine::Dict& data) override;
  void open_for_town(const std::string& town) override;
  void set_party_manager(engine::Node* party) override;
  void set_managers(engine::Node* party, engine::Node* friends) override;
  void set_settings_popup(engine::Node* popup) override;
  void setup(engine::Node* guild) override;
  std::vector<std::string> asked;
};

// An overlay not built yet: an empty control under its name.
class OverlayStandin : public engine::Control, public ChatCovered {
 public:
  explicit OverlayStandin(std::string name);
  void set_hidden_by_chat(bool hidden) override { hidden_by_chat = hidden; }
  bool hidden_by_chat = false;
};

class ChatWindowStandin : public PlainWindow, public ChatView, public CombatChatWindow {
 public:
  static constexpr const char* NODE_NAME = "ChatWindow";
  ChatWindowStandin();
  bool chat_minimized() const override { return is_minimized(); }
  void set_chat_minimized(bool on) override { _set_minimized(on); }
  void set_compact(bool on) override { compact = on; }
  void open_pm(const std::string& char_name) override { asked.push_back("open_pm " + char_name); }
  void insert_item_link(const std::string& item_id) override { asked.push_back("insert_item_link " + item_id); }
  bool is_visible() const override { return PlainWindow::is_visible(); }
  bool is_minimized() const override { return PlainWindow::is_minimized(); }
  const engine::Node* window_node() const override { return this; }
  engine::LineEdit* input_field() const;
  void _ready() override;
  // The chat stays open on Esc.
  void _input(engine::InputEvent& event) override;
  bool compact = false;
  std::vector<std::string> asked;
};

class PlayerMenuStandin : public PlainWindow, public PlayerMenuView, public CombatPlayerMenu {
 public:
  PlayerMenuStandin() : PlainWindow("PlayerContextMenu", "Jogador") {}
  void show_for_player(const std::string& username, const std::string& char_name, const std::string& char_class,
                       int level, bool near) override;
  std::vector<std::string> asked;
};

// No party until the session hub reports one; a member who left keeps his
// last known character name.
class PartyManagerStandin : public engine::Node, public WorldParty, public PartyView, public CombatParty {
 public:
  PartyManagerStandin() : engine::Node("PartyManager") {}
  std::string get_leader_char() const override;
  std::string get_member_char(const std::string& username) const override;
  bool has_party() const override { return !engine::array_ref(_party, "members").empty(); }
  engine::Dict get_members() const override { return engine::get_array(_party, "members"); }
  engine::Dict get_party() const override { return _party; }
  bool is_leader(const std::string& username) const override { return engine::get_str(_party, "leader") == username; }
  const engine::Dict& party() const { return _party; }
  void _enter_tree() override;

 private:
  void _on_update(const std::string& leader, const engine::Dict& members);
  engine::Dict _party = engine::Dict::object();
  std::map<std::string, std::string, std::less<>> _known;
  bool _connected = false;
};

// No guild; invitations and answers recorded.
class GuildManagerStandin : public engine::Node, public GuildView, public CombatGuild {
 public:
  GuildManagerStandin() : engine::Node("GuildManager") {}
  engine::Dict guild() const override { return _guild; }
  bool has_guild() const override { return !_guild.empty(); }
  int my_rank_id() const override { return engine::get_int(_guild, "myRankId", 99); }
  std::string rank_name(int) const override { return "?"; }
  void summon_respond(bool accept) override { asked.push_back(accept ? "summon_respond yes" : "summon_respond no"); }
  void invite(const std::string& username) override { asked.push_back("invite " + username); }
  void respond_invite(const std::string& guild_id, bool accept) override {
    asked.push_back("respond_invite " + guild_id + (accept ? " yes" : " no"));
  }
  engine::Dict _guild = engine::Dict::object();
  std::vector<std::string> asked;
};

// Timed cards, newest answered by Y (accept) and N (decline) while nobody
// types; a card replaces one of its kind and key, at most six are kept.
class InviteCenterStandin : public engine::Node, public InviteCenterView {
 public:
  static constexpr size_t MAX_CARDS = 6;
  static constexpr const char* EXPIRED = "O convite expirou.";
  struct Card {
    std::string kind, key, who, detail;
    double seconds_left = 0;
    std::function<void()> on_accept, on_decline;
    bool decline_on_timeout = true;
  };
  InviteCenterStandin() : engine::Node("InviteCenter") {}
  void add_invite(const std::string& kind, const std::string& key, const std::string& who, const std::string& detail,
                  double seconds, std::function<void()> on_accept, std::function<void()> on_decline,
                  bool decline_on_timeout = true) override;
  void remove_invite(const std::string& kind, const std::string& key) override;
  bool has_invite(const std::string& kind) const override;
  bool expecting(const std::string& kind) override;
  // The newest card answered.
  void answer(bool accept);
  const std::vector<Card>& cards() const { return _cards; }
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_key_input(engine::InputEvent& event) override;

 private:
  std::vector<Card> _cards;
  InviteExpectation _expect;
};

// The combat log's sentences until the chat's relevance rules exist: what
// touches the hero always, the party's fights with `combat_party`, anyone's
// with `combat_all`; an empty line when it is not relevant.
class CombatRelevanceStandin final : public CombatRelevance {
 public:
  std::string damage_line(const std::string& attacker, const std::string& target, int amount, bool critical,
                          bool evaded, const std::string& hero_name, const std::vector<std::string>& party_names,
                          bool combat_party, bool combat_all) override;
  std::vector<std::string> skill_lines(const std::string& caster, const std::string& target,
                                       const std::string& skill_id, int damage, int heal, const std::string& hero_name,
                                       const std::vector<std::string>& party_names, bool combat_party,
                                       bool combat_all) override;
};

class StandinWorldParts final : public engine::Node, public WorldParts {
 public:
  StandinWorldParts() : engine::Node("StandinWorldParts") {}
  std::unique_ptr<engine::Node> make(std::string_view kind) override;
};

}  // namespace client
