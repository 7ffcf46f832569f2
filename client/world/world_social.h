#pragma once
// What the world scene asks of the windows, managers and services it joins
// and that other folders build: each a small interface owned here. The parts
// it creates come from the installed WorldParts factory (none: those steps
// are skipped); the services are reached as services. The start-up unit
// installs the stand-ins of world_social_standins.h until the real ones exist.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
}

namespace client {

// Kinds the factory is asked for, in the order the scene creates them.
namespace world_part {
inline constexpr const char* CHARACTER_PANEL = "character_panel";
inline constexpr const char* SKILL_TREE_PANEL = "skill_tree_panel";
inline constexpr const char* DEATH_WINDOW = "death_window";
inline constexpr const char* PARTY_FRAMES = "party_frames";
inline constexpr const char* CAST_ALERTS = "cast_alerts";
inline constexpr const char* CHAT_WINDOW = "chat_window";
inline constexpr const char* CHAT_FEED = "chat_feed";
inline constexpr const char* PARTY_MANAGER = "party_manager";
inline constexpr const char* PARTY_SETTINGS_POPUP = "party_settings_popup";
inline constexpr const char* FRIENDS_MANAGER = "friends_manager";
inline constexpr const char* FRIENDS_PANEL = "friends_panel";
inline constexpr const char* GUILD_MANAGER = "guild_manager";
inline constexpr const char* GUILD_WINDOW = "guild_window";
inline constexpr const char* RANKING_WINDOW = "ranking_window";
inline constexpr const char* GM_WINDOW = "gm_window";
inline constexpr const char* BESTIARY_WINDOW = "bestiary_window";
inline constexpr const char* MAIL_WINDOW = "mail_window";
inline constexpr const char* INVITE_CENTER = "invite_center";
inline constexpr const char* GATE_NOTICE = "gate_notice";
inline constexpr const char* RIFT_HUD = "rift_hud";
inline constexpr const char* GATHER_MINIGAME = "gather_minigame";
inline constexpr const char* SKILL_POINTS_BADGE = "skill_points_badge";
inline constexpr const char* SUBCLASS_PENDING = "subclass_pending";
inline constexpr const char* PLAYER_CONTEXT_MENU = "player_context_menu";
inline constexpr const char* TRADE_WINDOW = "trade_window";
inline constexpr const char* STASH_WINDOW = "stash_window";
inline constexpr const char* BIND_TOWN_WINDOW = "bind_town_window";
inline constexpr const char* INSPECT_WINDOW = "inspect_window";
inline constexpr const char* MOBILE_HUD = "mobile_hud";
}  // namespace world_part

class WorldParts {
 public:
  virtual ~WorldParts() = default;
  // A new node of that kind (it names itself), or null when none is built.
  virtual std::unique_ptr<engine::Node> make(std::string_view kind) = 0;
};

// ---- managers

class WorldParty {
 public:
  virtual ~WorldParty() = default;
  virtual std::string get_leader_char() const = 0;
  // Character name, else the last known one, else the user name.
  virtual std::string get_member_char(const std::string& username) const = 0;
  engine::Signal<engine::Dict> party_changed;
  engine::Signal<std::string, int, int, int, int> member_hp_changed;  // member, hp, max hp, mp, max mp
};

class GuildView {
 public:
  virtual ~GuildView() = default;
  virtual engine::Dict guild() const = 0;
  virtual void invite(const std::string& username) = 0;
  virtual void respond_invite(const std::string& guild_id, bool accept) = 0;
  engine::Signal<> changed;
  engine::Signal<engine::Dict> invite_received;  // from, guildName, guildId
  engine::Signal<engine::Dict> summon_received;  // from, guildName, expiresSec
};

class InviteCenterView {
 public:
  virtual ~InviteCenterView() = default;
  // Replaces a card of the same kind and key.
  virtual void add_invite(const std::string& kind, const std::string& key, const std::string& who,
                          const std::string& detail, double seconds, std::function<void()> on_accept,
                          std::function<void()> on_decline, bool decline_on_timeout = true) = 0;
  virtual void remove_invite(const std::string& kind, const std::string& key) = 0;
  virtual bool has_invite(const std::string& kind) const = 0;
  // A card of that kind was accepted within the last 8 s; asking clears it.
  virtual bool expecting(const std::string& kind) = 0;
};

// ---- windows (each also a control of the HUD)

class ChatView {
 public:
  virtual ~ChatView() = default;
  virtual bool chat_minimized() const = 0;
  virtual void set_chat_minimized(bool on) = 0;
  virtual void set_compact(bool on) = 0;
  virtual void open_pm(const std::string& char_name) = 0;
  virtual void insert_item_link(const std::string& item_id) = 0;
  engine::Signal<engine::Vector2> chat_resized;      // by the player
  engine::Signal<bool> chat_minimized_changed;
  engine::Signal<std::string, std::string> name_clicked;  // username, char name
  engine::Signal<bool> input_focus_changed;
};

class PlayerMenuView {
 public:
  static constexpr float TRADE_RANGE = 320;
  virtual ~PlayerMenuView() = default;
  virtual void show_for_player(const std::string& username, const std::string& char_name,
                               const std::string& char_class, int level, bool near) = 0;
  engine::Signal<std::string> inspect_requested, party_invite_requested, friend_add_requested, trade_requested,
      guild_invite_requested;
  engine::Signal<std::string, std::string> pm_requested;  // username, char name
};

// The operations the scene calls on its windows; a window serves those it has.
class SocialWindowView {
 public:
  virtual ~SocialWindowView() = default;
  virtual void toggle_window() = 0;
  virtual void show_data(const engine::Dict&) {}             // inspect
  virtual void open_for_town(const std::string&) {}          // bind town
  virtual void set_party_manager(engine::Node*) {}           // party settings popup
  virtual void set_managers(engine::Node*, engine::Node*) {}  // friends panel: party, friends
  virtual void set_settings_popup(engine::Node*) {}          // friends panel
  virtual void setup(engine::Node*) {}                       // guild window: the guild manager
};

class SubclassChooser {
 public:
  virtual ~SubclassChooser() = default;
  engine::Signal<std::string> subclass_choose_requested;
};

// What hides itself while an open phone chat covers it.
class ChatCovered {
 public:
  virtual ~ChatCovered() = default;
  virtual void set_hidden_by_chat(bool hidden) = 0;
};

// ---- services

// The mail state as the scene uses it.
class WorldMail {
 public:
  virtual ~WorldMail() = default;
  virtual void refresh() = 0;
  virtual void notif_action(int64_t id, const std::string& action) = 0;
  virtual engine::Signal<engine::Dict>& notif_arrived() = 0;
  virtual engine::Signal<std::string>& invite_answered() = 0;
};

// The staff command client's request to toggle the console.
class StaffCommands {
 public:
  virtual ~StaffCommands() = default;
  virtual engine::Signal<>& gm_toggle_requested() = 0;
};

// The router's shared actions as the world hears and uses them.
class WorldActions {
 public:
  virtual ~WorldActions() = default;
  virtual engine::Signal<>& target_clear_requested() = 0;
  virtual engine::Signal<>& target_next_requested() = 0;
  virtual engine::Signal<>& target_nearest_requested() = 0;
  virtual engine::Signal<int>& skill_requested() = 0;
  virtual engine::Signal<engine::Vector2>& world_tapped() = 0;
  virtual bool has_mobile_screen(const std::string& id) const = 0;
  virtual void open_panel(const std::string& id, const engine::Dict& args) = 0;
};

}  // namespace client
