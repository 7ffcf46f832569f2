#pragma once
// The world scene's rules without its nodes: the hero's values the HUD hub
// starts from, the stats record it is given once the interface exists, the
// placement of the loot feed and the chat in the lower left corner, the
// invite cards and their time, the joined notices' window, the statue's
// dialogue and the texts of every notice the scene shows.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

// ---- the hero's values on entering

struct HeroSeed {
  std::string name;
  int level = 1;
  int hp = 100, max_hp = 100;
  int mp = 50, max_mp = 50;
  int xp = 0, max_xp = 100;
};

struct WorldSeeding {
  // Whatever the record says, until the server's stats replace it.
  static constexpr int64_t ENTRY_GOLD = 350;
  // The hub's values from the chosen character's record (`session_name`
  // when it has no name); an empty record gives the hero of a fresh start.
  static HeroSeed seed(const engine::Dict& record, const std::string& session_name);
  // The presence's level: the record's, 1 without one.
  static int presence_level(const engine::Dict& record);
  // The stats record given to the hub after the interface is built.
  static engine::Dict stats(const engine::Dict& record, const HeroSeed& seeded);
  // The bar's experience after a kill's reward, before the server's next
  // stats set it exactly: it grows by a positive amount up to the level's
  // maximum (the level-up message takes it from there).
  static int xp_after_reward(int current, int maximum, int64_t amount);
};

// ---- the loot feed and the chat in the corner

struct CornerInput {
  engine::Vector2 view;             // visible width and height
  bool compact = false;             // touch-compact mode
  bool loot_docked = false;         // a dock holds the loot feed in a box
  bool has_chat = true;
  std::optional<engine::Rect2> bar;  // the ability bar's global rectangle, when shown
  engine::Vector2 user_size;         // zero: never resized
  bool minimized = false;
  engine::Vector2 chat_size;         // the chat's size before this layout
  bool phone_collapsed = false;      // the one-time phone collapse happened
  bool touch_visible = false;        // the touch controls are shown
  engine::Vector2 joy_rest;          // the joystick's rest point
  std::optional<float> profile_bottom;  // the visible player profile's bottom edge
  float keyboard_px = 0;             // the virtual keyboard's height in window pixels
  float window_height = 0;           // the window's height in pixels
};

struct CornerLayout {
  std::optional<engine::Vector2> loot_at;  // unset: left where its dock put it
  bool place_chat = false;
  bool collapse_now = false;   // set the flag, minimise the chat
  bool minimized = false;      // after the collapse
  std::optional<engine::Vector2> min_size, size;  // unset: left as they are
  engine::Vector2 position;
  bool visible = false;
  bool compact_form = false;
  bool covered = false;        // the open phone chat covers the potions, badge and quick-use bar
};

struct WorldCorners {
  static constexpr float LOOT_RIGHT = 300, LOOT_Y = 288;
  static constexpr float BAR_HALF = 280;
  static CornerLayout layout(const CornerInput& in);
};

// ---- invite cards

struct InviteCard {
  enum class Answer { GuildInvite, Party, Trade, Notification };
  std::string kind, key, who, detail;
  double seconds = 0;
  bool decline_on_timeout = true;
  Answer answer = Answer::Party;
  std::string guild_id;     // GuildInvite
  int64_t notif_id = 0;     // Notification
};

struct WorldInvites {
  static constexpr double GUILD_SECONDS = 60, PARTY_SECONDS = 30, TRADE_SECONDS = 30;
  static constexpr double NOTIF_MIN_SECONDS = 1, NOTIF_MAX_SECONDS = 60;
  static InviteCard guild(const engine::Dict& info);
  static InviteCard party(const std::string& username, const std::string& char_name);
  static InviteCard trade(const std::string& username, const std::string& char_name);
  // A card for an actionable friend request or guild invite; none for other
  // notifications, nor for a guild invite while a guild card is shown.
  static std::optional<InviteCard> notification(const engine::Dict& notif, int64_t now_epoch_ms, bool guild_card_shown);
  // "party_invite" → "party", "trade_invite" → "trade", "guild_invite" → "guild"; "" otherwise.
  static std::string answered_card(const std::string& notif_kind);
};

// ---- notices

struct WorldNotice {
  std::string text;
  engine::Color color;
  bool important = false;  // a pill as well as the log line
};

struct WorldNotices {
  static constexpr engine::Color WELCOME{0.85f, 0.75f, 0.4f};
  static constexpr engine::Color MUTED{0.659f, 0.596f, 0.467f};
  static constexpr engine::Color ERROR{0.545f, 0.102f, 0.102f};
  static constexpr engine::Color FRIENDLY{0.298f, 0.788f, 0.298f};
  static WorldNotice welcome(const std::string& name);
  static WorldNotice level_up(int level, int stat_points, int skill_points);
  static WorldNotice member_left(const std::string& name, const std::string& reason);
  static WorldNotice party_disbanded(const std::string& reason);
  static WorldNotice joined_party(const std::string& leader_char);
  static WorldNotice joined_guild(const engine::Dict& guild);
  static WorldNotice friend_added(const engine::Dict& friend_record);
  static WorldNotice friend_removed(const std::string& username);
  static WorldNotice friend_online(const std::string& username, bool online);
  // "party", "trade", "stash", "friend".
  static WorldNotice error(const std::string& kind, const std::string& reason);
};

// ---- the statue

struct WorldStatue {
  static constexpr const char* NAME = "Estátua Sagrada";
  static constexpr const char* ROLE = "Altar";
  static constexpr const char* LINE = "Sintonize sua alma aqui para renascer nesta cidade quando cair em batalha.";
  static constexpr const char* BIND = "Sintonizar aqui";
  static constexpr const char* CLOSE = "Até mais";
  // The mobile dialogue screen's arguments for the statue of `village_id`.
  static engine::Dict dialog_args(const std::string& village_id);
};

}  // namespace client
