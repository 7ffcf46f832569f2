#pragma once
// What the world scene alone asks of the windows and services it joins:
// each a small interface owned here (the parts shared with other folders
// are faces, client/faces). The parts it creates come from the installed
// WorldParts factory (none: those steps are skipped); the start-up unit
// installs the stand-ins of client/standins until the real ones exist.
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

// ---- windows (each also a control of the HUD)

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
