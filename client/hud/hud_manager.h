#pragma once
// The HUD hub: the one place that holds the current hero's values and the
// one place every HUD widget, desktop and mobile, hears about their changes;
// also the player-facing message stream and the short action lock. Passive:
// no timers, no connection, no widgets. A global service node, never reset.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/hud/buff_data.h"
#include "client/hud/quest_list_entry.h"
#include "client/net/net_neighbours.h"
#include "client/session/session_hud.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

class FloatingTextSink;

class HUDManager : public engine::Node, public SessionHud, public NetNotices {
 public:
  static constexpr int64_t ACTION_LOCK_MS = 450;
  static constexpr int64_t POST_CAST_LOCK_MS = 150;
  static constexpr int64_t NOTIFY_MIN_GAP_MS = 700;
  static constexpr int64_t NOTIFY_ANY_GAP_MS = 150;
  static constexpr const char* DEFAULT_PLAYER_NAME = "Herói";
  static constexpr const char* DEFAULT_INTERACTION_ACTION = "Interagir";

  HUDManager();
  std::string_view get_class() const override { return "HUDManager"; }

  // ---- held values (readers read them directly)
  std::string player_name = DEFAULT_PLAYER_NAME;
  int player_level = 1;
  std::string player_class;
  std::string subclass_id;
  int current_health = 100, max_health = 100;
  int current_mana = 50, max_mana = 50;
  int current_xp = 0, max_xp = 100;
  int64_t gold = 0;                // copper
  double basic_attack_range = 0.0; // px; 0: the reader's class default
  int attack_cooldown_ms = 600;
  double move_speed_mult = 1.0;    // always within 0.4 .. 1.25
  double cast_speed_mult = 1.0;
  double mana_cost_mult = 1.0;
  engine::Dict stats;
  std::string current_quest_title, current_quest_objective, current_quest_progress;
  std::vector<QuestListEntry> active_quests;
  std::string interaction_text, interaction_action;
  bool is_inventory_open = false;
  // Monotonic ms; write 0 to end the lock at once.
  int64_t action_lock_until_ms = 0;

  static constexpr double MOVE_SPEED_MIN = 0.4;
  static constexpr double MOVE_SPEED_MAX = 1.25;

  // ---- setters: store first, then emit
  void set_health(int current, int maximum);
  void set_mana(int current, int maximum);
  void set_level(int level);
  void set_xp(int current, int maximum);
  void set_gold(int64_t amount);
  void add_gold(int64_t amount);  // gold may go negative; the server is the judge
  // Applies a stats record (camelCase first, snake_case twins where they
  // exist); emits the changed values, then stats_changed last.
  void set_stats(engine::Dict record) override;
  void set_quest(std::string title, std::string objective, std::string progress);
  void set_quest_list(std::vector<QuestListEntry> quests);
  void show_interaction(std::string text, std::string action = DEFAULT_INTERACTION_ACTION);
  void hide_interaction();
  void set_attack_held(bool held);
  bool attack_held() const { return _attack_held; }
  void toggle_inventory();
  // Lengthens the lock to now + ms; never shortens it.
  void lock_actions(int64_t ms);
  bool action_locked() const override;
  // A "system" log line, plus a pill when important. Dropped (no stamp
  // changes, nothing emitted) when the same text was accepted less than
  // 700 ms ago or any text less than 150 ms ago.
  void notify(const std::string& text, engine::Color color = engine::Color::white(), bool important = false) override;
  // How many texts the repeat rule remembers (those accepted within 700 ms).
  size_t notice_stamps() const { return _notify_stamps.size(); }
  // A "battle" log line; never suppressed.
  void battle(const std::string& text, engine::Color color = engine::Color::white());
  // Should a floating damage number from `source` show (setting ui/damage_mode)?
  bool damage_visible(const std::string& source, bool taken = false) const;

  // ---- relays
  void start_cooldown(int slot, double duration) { ability_cooldown_started.emit(slot, duration); }
  void use_ability(int slot) { ability_used.emit(slot); }
  void add_buff(const BuffData& data) { buff_added.emit(data); }
  void remove_buff(const std::string& id) { buff_removed.emit(id); }
  void show_loot(const std::string& item_name, int quantity, const std::string& rarity, const std::string& item_icon = {}) override {
    loot_received.emit(item_name, quantity, rarity, item_icon);
  }
  void allocate_stat(const std::string& stat_name) { stat_allocated.emit(stat_name); }
  void show_combat_text(engine::Node* parent, engine::Vector2 pos, const std::string& text,
                        engine::Color color = engine::Color::white(), int size = 18);
  void show_damage(engine::Node* parent, engine::Vector2 pos, int amount);
  void show_crit(engine::Node* parent, engine::Vector2 pos, int amount);
  void show_heal(engine::Node* parent, engine::Vector2 pos, int amount);
  void show_mana_gain(engine::Node* parent, engine::Vector2 pos, int amount);
  void show_miss(engine::Node* parent, engine::Vector2 pos);
  // These go to the FloatingTextSink service; without one they do nothing.

  // Test seams over what the hub reads of the scaling service: an empty
  // hook asks the UIScaleManager in force, and with none reads as false.
  struct Neighbours {
    std::function<bool()> debug_keys;  // UIScaleManager::debug_keys
    std::function<bool()> typing;      // UIScaleManager::typing
  };
  Neighbours neighbours;

  // Developer key: "toggle_inventory" toggles the bag when developer keys
  // are on and nobody types. The event is left unhandled.
  void _input(engine::InputEvent& event) override;

  // ---- signals
  engine::Signal<int, int> health_changed;
  engine::Signal<int, int> mana_changed;
  engine::Signal<int> level_changed;
  engine::Signal<int, int> xp_changed;
  engine::Signal<int64_t> gold_changed;
  engine::Signal<engine::Dict> stats_changed;
  engine::Signal<std::string, std::string, std::string> quest_updated;
  engine::Signal<std::vector<QuestListEntry>> quest_list_updated;
  engine::Signal<std::string, std::string> interaction_changed;
  engine::Signal<std::string, engine::Color> notification_sent;
  engine::Signal<std::string, std::string, engine::Color> log_line;  // channel, text, colour
  engine::Signal<int, double> ability_cooldown_started;
  engine::Signal<int> ability_used;
  engine::Signal<bool> inventory_toggled;
  engine::Signal<BuffData> buff_added;
  engine::Signal<std::string> buff_removed;
  engine::Signal<bool> attack_hold_changed;
  engine::Signal<std::string, int, std::string, std::string> loot_received;
  engine::Signal<std::string> stat_allocated;
  // Raised by others; the hub only declares them. A mailbox user asks
  // mailbox_requested.has_listeners() and falls back to a notice.
  engine::Signal<std::string> mailbox_requested;
  engine::Signal<std::string> craft_station_requested;
  engine::Signal<std::string> chat_link_requested;

 private:
  bool _attack_held = false;
  std::map<std::string, int64_t, std::less<>> _notify_stamps;
  std::optional<int64_t> _last_notify_ms;
};

}  // namespace client
