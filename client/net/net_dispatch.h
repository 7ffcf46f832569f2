#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/io/json_view.h"

namespace client {

// A chest's tile cell.
struct ChestCell {
  int x = 0;
  int y = 0;
  bool operator==(const ChestCell&) const = default;
};

// A player_spawn message, fields as the protocol names them; `look` gathers
// race, sex, appearance, equip and equip_level.
struct PlayerSpawn {
  std::string username;
  std::string charName;
  double x = 0.0;
  double y = 0.0;
  std::string klass;  // the protocol's "class"
  int level = 1;
  std::string subclassId;
  engine::Dict look = engine::Dict::object();
};

// A damage message, fields as the protocol names them.
struct Damage {
  std::string target;
  std::string attacker;
  int amount = 0;
  std::string damageType = "physical";
  bool isCritical = false;
  bool evaded = false;
  int targetHp = 0;
  int targetMaxHp = 0;
  std::string targetId;
};

// Turns each decoded server message into its typed signal and keeps the
// little state the rest of the client reads about the session and world.
// Every field is read with its default, so no message can crash a listener.
class NetDispatcher {
 public:
  using Dict = engine::Dict;
  using S = std::string;
  static constexpr const char* KEEP_TOT = "#keep";
  // Warnings about what the server sent, logged of each kind (_warn_budget).
  static constexpr size_t MAX_WARNED = 256;

  NetDispatcher();
  virtual ~NetDispatcher() = default;

  // Runs the handler of `msg` (an object; its "type" is `type`). Exact types
  // first (one lookup; the link's own types reach _connection_message
  // before their handler), then the prefix families, else a log line (once
  // per type). Over-long texts are cut and a message with a position out of
  // the world's reach is refused first, each with one warning per type.
  void dispatch(const std::string& type, const Dict& msg);
  // The same for one line that is an object with a text "type", parsed
  // once: read in place when its type's handler reads fields there and the
  // line is clean (no record is built unless a listener takes one), else
  // through the record built from that reading (also a held update, and a
  // line too long for its record to be kept). Unread, and nothing ran, for every other line (the
  // caller parses and dispatch()es it), and for a line met while another
  // is being read in place. `spare` bytes after the line may be read
  // (JsonLineReader::read): a line within a larger received buffer is
  // parsed where it lies.
  enum class LineRoute { Unread, InPlace, Record };
  // Hot, as the in-place handlers and the reader are: every line's road
  // lies in few code lines.
  [[gnu::hot]] LineRoute dispatch_line(std::string_view line, size_t spare = 0);
  // Every exact type this dispatcher handles.
  static std::vector<std::string> exact_types();
  // Between these, the own hero's state updates (stats_update, whose fields
  // merge, and combat_stats, whose last one wins) are held, and each type's
  // handler runs once at the end with what was held: a burst of them in
  // one frame costs one update.
  void begin_coalescing() { _coalescing = true; }
  void end_coalescing();

  int staff_tag_of(const std::string& username) const;
  void _set_staff(const std::string& username, int64_t tag);
  // The same for the own hero.
  void _set_own_staff(int64_t tag);
  // The guild and party fields of a player message, each as text.
  static Dict _guild_info(const Dict& d);
  // What the loading overlay resets when it starts entering the world.
  void reset_world_load_progress();

  // Used by the handler table.
  void _item_definitions(const Dict& msg);
  void _notify_for_dispatch(const std::string& text, engine::Color color) { _notify(text, color, false); }
  // The records the handlers refill from line to line, one per message
  // type read whole and one per part a handler hands on: once a type's
  // shape repeats, its record costs no allocation. Null while `slot`'s is
  // lent (a listener brought in another line of its kind); a listener that
  // keeps a record copies it. Given back unkept, a record is freed.
  Dict* _lend_record(size_t slot);
  void _return_record(size_t slot, bool keep);

  // State read by the rest of the client.
  std::unordered_map<std::string, int> staff_tags;
  bool player_dead = false;
  std::string local_cast_skill;  // set by the combat feedback when it predicts a cast
  Dict subclass_pending = Dict::object();
  int subclass_reset_cost = 0;
  bool item_defs_complete = false;
  int item_defs_parts = 0;
  // The item definitions gathered over the parts of one catalogue.
  static constexpr size_t MAX_ITEM_DEFINITIONS = 20000;
  // Item links named by chat lines, the newest MAX_ITEM_LINKS: the oldest
  // go first, so a server's flood cannot grow them without end.
  static constexpr size_t MAX_ITEM_LINKS = 512;
  std::unordered_map<std::string, Dict> item_links;
  void remember_item_link(const std::string& id, const Dict& link);
  Dict last_outdoor_npcs = Dict::object();
  // Every open void rift, id → [x, y] in world px, kept from the rift
  // messages (opened, or a stay inside one that names its place; closed and
  // finished ones leave). The network client publishes it as its metadata
  // "rifts" after every rift message, which the weather's rift pull reads.
  static constexpr const char* RIFTS_META = "rifts";
  // No world holds more open at once: a flood of new ids goes unheard.
  static constexpr size_t MAX_OPEN_RIFTS = 256;
  Dict open_rifts = Dict::object();
  void _note_rift(const std::string& type, const Dict& msg);
  // The server's last position since the hero was chosen: it may arrive
  // before the world scene exists, whose hero then takes it (and clears it).
  std::optional<std::pair<double, double>> entry_position;

  // Accounts, worlds and characters.
  engine::Signal<bool, S, S> login_result;     // success, reason, username
  engine::Signal<bool, S, S> register_result;  // success, reason, username
  engine::Signal<Dict> world_list_received, characters_received;
  engine::Signal<bool, S, S> world_selected;  // success, reason, world_id
  engine::Signal<bool, S> character_created;
  engine::Signal<bool> character_deleted;
  engine::Signal<bool, Dict> character_selected;
  engine::Signal<S> character_select_failed;

  // Other players.
  engine::Signal<PlayerSpawn> player_spawned;
  engine::Signal<S, Dict> player_guild_changed;
  engine::Signal<S, bool> remote_dead_changed;
  engine::Signal<S, double, double, S, S> player_moved;
  engine::Signal<S> player_despawned;
  engine::Signal<S, int> player_level_updated, staff_tag_changed;
  engine::Signal<S, S, S> subclass_notify_received;

  // The own character.
  engine::Signal<double, double> pos_corrected;
  engine::Signal<Dict> stats_update_received, player_effects_received, combat_stats_received, player_died_received,
                       player_respawned_received, respawn_error_received;
  engine::Signal<int, int, int, int, int> level_up_received;
  engine::Signal<int64_t, S> xp_rewarded;
  engine::Signal<S> error_received;

  // Monsters.
  engine::Signal<Dict> monster_spawned;
  engine::Signal<S> monster_despawned;
  engine::Signal<S, double, double, S> monster_moved;
  engine::Signal<S, S, S> monster_state_changed;
  engine::Signal<S, int> monster_shield_changed;
  engine::Signal<S, Dict, S, bool> monster_extra_received;  // id, effects, aggro name, has effects
  engine::Signal<S, int, int> monster_hp_changed;
  engine::Signal<S, Dict> mob_cast_received, unit_cast_received;

  // Combat.
  engine::Signal<Damage> damage_received;
  engine::Signal<Dict> dot_tick_received;
  engine::Signal<S> attack_rejected;
  engine::Signal<S, int> attack_blocked;

  // Skills, casts and subclasses (the cast signals are also raised by the combat feedback).
  engine::Signal<Dict> skill_list_received, skill_tree_received, skill_unlocked_received, skill_used,
                       skill_cast_received, basic_attack_list_received, subclass_pending_changed;
  engine::Signal<S, S> skill_error;
  engine::Signal<S, int, bool> player_cast_started;    // skill, cast ms, move cancels
  engine::Signal<S, bool, S, int> player_cast_ended;   // skill, ok, reason, cooldown remaining ms
  engine::Signal<Dict, S> subclass_list_received;
  engine::Signal<bool, S, S, S> choose_subclass_response;
  engine::Signal<bool, S, int, S> reset_subclass_response;

  // Items, loot and inventory.
  engine::Signal<Dict> item_definitions_received, inventory_received, equip_received, loot_item_received, drop_spawned,
                       item_used_received, item_error_received, item_discard_result;
  engine::Signal<S, int, S, S> loot_received;
  engine::Signal<S, S> drop_despawned, loot_pickup_failed;

  // Chat and whispers.
  engine::Signal<S, S, S> chat_received;    // username, text, channel
  engine::Signal<S, S, S, S> chat_message;  // username, char name, text, channel
  engine::Signal<Dict> whisper_received;
  engine::Signal<S, S> whisper_error;

  // Party.
  engine::Signal<S, S> party_invite_received;
  engine::Signal<S> party_name_received, party_disbanded, party_error;
  engine::Signal<S, S, Dict, bool, bool> party_update_received;
  engine::Signal<Dict> party_member_joined;
  engine::Signal<S, S, S> party_member_left;
  engine::Signal<S, int, int, int, int> party_member_hp_changed;
  engine::Signal<S, double, double, S, S> party_member_moved;
  engine::Signal<S, double, double, S> party_member_pos_received;
  engine::Signal<S, Dict> party_member_buffs_received;

  // Friends.
  engine::Signal<Dict> friend_list_received, friend_added, friend_request_received;
  engine::Signal<S> friend_removed, friend_error;
  engine::Signal<S, bool> friend_online_changed;
  engine::Signal<S, bool, S, bool> friend_request_sent;  // target, ok, reason, added
  engine::Signal<S, bool, S> friend_request_result;

  // Trade and the personal stash.
  engine::Signal<S, S> trade_invite_received, trade_start_received;
  engine::Signal<Dict, Dict, bool, bool> trade_state_received;
  engine::Signal<int64_t, int64_t> trade_gold_received, trade_gold_completed, stash_gold_received;
  engine::Signal<Dict> trade_completed, stash_update_received, inspect_response_received;
  engine::Signal<S> trade_cancelled, trade_error, stash_error;

  // Shops, bank, auction house, crafting, pets, quests, rifts.
  engine::Signal<Dict> shop_state_received, shop_result_received, quest_tracked;
  engine::Signal<S, Dict> bank_message_received, auction_message_received, craft_message_received,
                          pet_message_received, quest_message_received, rift_message;

  // Places of the world.
  engine::Signal<Dict> interior_state_received, interior_exit_received, world_gates_received, gate_warning_received,
                       bind_town_result_received;
  engine::Signal<S> interior_error_received;
  engine::Signal<S, Dict> world_markers_received;
  engine::Signal<ChestCell, S> chest_opened;
  engine::Signal<S, Dict, Dict> outdoor_npcs_received;  // village, respawn, npcs

  // Notices and staff results.
  engine::Signal<Dict> global_notice_received, debug_result_received;
  engine::Signal<S> global_notice_cleared;
  engine::Signal<S, int, S> server_notice;  // text, shutdown in s, reason
  engine::Signal<bool, S> admin_result_received, report_result_received;

  // Families recognised by prefix.
  engine::Signal<S, Dict> guild_message, mail_message, ranking_message, bestiary_message;

 protected:
  // The user name of the last login or registration (the own staff tag).
  virtual std::string _own_username() const { return {}; }
  // Posts a HUD notice; the network client routes it to the HUD hub.
  virtual void _notify(const std::string& /*text*/, engine::Color /*color*/, bool /*important*/) {}
  // The link's own reading of a message about the connection (pings,
  // logins, world and hero choice, kicks, updates), before its handler:
  // true when it consumed the message.
  virtual bool _connection_message(const std::string& /*type*/, const Dict& /*msg*/) { return false; }
  // After the handler of a message the link read but left to it.
  virtual void _connection_message_handled(const std::string& /*type*/) {}
  // After every rift message, with `open_rifts` up to date.
  virtual void _rifts_changed() {}

  // The kinds of warning about what the server sent, each with a budget of
  // its own: a flood of one kind never silences another.
  enum class WarnKind : uint8_t { Unknown, Refused, Trimmed, Capped, NotJson, COUNT };
  // Whether a line of `kind` may be logged: once per `key` (an empty key
  // counts every line), the first MAX_WARNED of the kind; the next one is
  // answered with the kind's closing line instead.
  bool _warn_budget(WarnKind kind, std::string_view key);
  void _warn_once(WarnKind kind, std::string_view key, const std::string& text);

 private:
  std::deque<std::string> _item_link_order;

  using Handler = void (*)(NetDispatcher&, const std::string& type, const Dict& msg);
  using InPlaceHandler = void (*)(NetDispatcher&, const engine::JsonView& msg);
  struct Entry {
    Handler handler = nullptr;  // none: only the link reads it
    InPlaceHandler in_place = nullptr;
    bool connection = false;
    uint8_t coalesce = 0;  // 0: never; else how held updates combine (Coalesce)
    uint16_t kept = 0;  // its record's slot (_lend_record)
  };
  enum Coalesce : uint8_t { NO_COALESCE, MERGE_FIELDS, LAST_WINS };
  struct Held {
    const Entry* entry;
    std::string type;
    Dict msg;
  };
  bool _coalescing = false;
  std::vector<Held> _held;
  // Found by a view of the line's type too. Types are short words: their
  // length and first and last eight bytes tell them apart, at a few
  // instructions (the library's hash reads every byte).
  struct TypeHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const {
      uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
      if (s.size() >= 8) {
        uint64_t head = 0, tail = 0;
        std::memcpy(&head, s.data(), 8);
        std::memcpy(&tail, s.data() + s.size() - 8, 8);
        h ^= head * 0xBF58476D1CE4E5B9ull;
        h ^= (tail ^ (h >> 29)) * 0x94D049BB133111EBull;
      } else {
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
      }
      return static_cast<size_t>(h ^ (h >> 31));
    }
  };
  using Table = std::unordered_map<std::string, Entry, TypeHash, std::equal_to<>>;
  static const Table& _table();
  // The table's entry for `type`, or null: a flat copy of its index, found
  // without the map's division and node walk.
  static const Entry* _entry_of(std::string_view type);
  [[gnu::hot]] static const Entry* _entry_of(std::string_view type, const engine::json_line::KeyPrint& print);
  void _dispatch_checked(const std::string& type, const Dict& msg);
  // `entry` is the type's in the table, or null for one it lacks.
  void _dispatch_entry(const std::string& type, const Dict& msg, const Entry* entry);

  Dict _item_defs_acc = Dict::array();
  engine::JsonLineReader _line_reader;
  bool _reading_in_place = false;
  struct KeptRecord {
    Dict record;
    bool lent = false;
  };
  std::vector<KeptRecord> _kept;  // sized once: a lent record never moves
  struct Warned {
    std::unordered_set<std::string, TypeHash, std::equal_to<>> keys;
    size_t count = 0;
    bool closed = false;
  };
  Warned _warned[static_cast<size_t>(WarnKind::COUNT)];
};

}  // namespace client
