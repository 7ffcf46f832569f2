/*
 * Stores the hero's values and announces them: a setter writes its fields first and emits
 * afterwards, so a listener that reads the hub sees the new value. set_stats does this for a whole
 * server record, skipping fields it cannot read. Player messages pass through notify, which drops
 * repeats, or battle, which does not, and both leave as log_line. Floating numbers are handed to
 * whichever FloatingTextSink is registered at the moment of the call.
 */
#include "client/hud/hud_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "client/hud/floating_text_sink.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/world_overview.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/rounding.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// Server values arrive as numbers or as text holding a number; anything
// else (null, a bool, an object, words) counts as absent, so one bad field
// never overwrites a good value.
constexpr auto read_real = engine::find_float_or_numeric_string;
constexpr auto read_int = engine::find_int64_or_numeric_string;

// camelCase first; the snake_case twin counts only when camelCase is absent.
template <class Read>
auto read_twin(const engine::Dict& d, std::string_view camel, std::string_view snake, Read read) {
  // A camelCase field that cannot be read also falls through to its twin: a null maxHp beside
  // max_hp 120 gives 120.
  auto v = read(d, camel);
  if (!v && !snake.empty()) v = read(d, snake);
  return v;
}

// Clamps where a plain cast could change the value: 3000000000 becomes 2147483647.
int to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

}  // namespace

HUDManager::HUDManager() : Node("HUDManager") {
  set_process_input(true);
  stats = engine::Dict::object();
  // Starting values until the first set_stats, which replaces the whole dictionary.
  for (const char* k : {"str", "agi", "dex", "int", "luk", "vit"}) stats[k] = 10;
  stats["stat_points"] = 0;
}

void HUDManager::set_health(int current, int maximum) {
  current_health = current;
  max_health = maximum;
  health_changed.emit(current, maximum);
}

void HUDManager::set_mana(int current, int maximum) {
  current_mana = current;
  max_mana = maximum;
  mana_changed.emit(current, maximum);
}

void HUDManager::set_level(int level) {
  player_level = level;
  level_changed.emit(level);
}

void HUDManager::set_xp(int current, int maximum) {
  current_xp = current;
  max_xp = maximum;
  xp_changed.emit(current, maximum);
}

void HUDManager::set_gold(int64_t amount) {
  gold = amount;
  gold_changed.emit(gold);
}

void HUDManager::add_gold(int64_t amount) {
  gold += amount;
  gold_changed.emit(gold);
}

void HUDManager::set_stats(engine::Dict record) {
  // The record replaces the old one and is not merged: a key it lacks disappears from stats, while
  // the typed fields such as max_health keep their last value. The reads below go through stats
  // because record has been moved from.
  stats = std::move(record);
  const engine::Dict& r = stats;

  {
    const int64_t cur = read_twin(r, "currentHp", "current_hp", read_int).value_or(0);
    const int64_t max = read_twin(r, "maxHp", "max_hp", read_int).value_or(0);
    // A maximum above 0 decides whether the pair is applied. A record with only currentHp changes
    // nothing, and one with only maxHp 100 sets health to 0 of 100. Mana follows the same rule.
    if (max > 0) {
      current_health = to_int(cur);
      max_health = to_int(max);
      health_changed.emit(current_health, max_health);
    }
  }
  {
    const int64_t cur = read_twin(r, "currentMp", "current_mp", read_int).value_or(0);
    const int64_t max = read_twin(r, "maxMp", "max_mp", read_int).value_or(0);
    if (max > 0) {
      current_mana = to_int(cur);
      max_mana = to_int(max);
      mana_changed.emit(current_mana, max_mana);
    }
  }
  if (const auto level = read_int(r, "level")) {
    player_level = to_int(*level);
    level_changed.emit(player_level);
  }
  // A new maximum is taken only together with experience; maxXp on its own is ignored.
  if (const auto xp = read_int(r, "experience")) {
    current_xp = to_int(*xp);
    if (const auto max = read_twin(r, "maxXp", "max_xp", read_int)) max_xp = to_int(*max);
    xp_changed.emit(current_xp, max_xp);
  }
  if (const auto range = read_real(r, "basicAttackRange")) basic_attack_range = *range;
  if (const auto cd = read_twin(r, "attackCooldownMs", "attack_cooldown_ms", read_int)) attack_cooldown_ms = to_int(*cd);
  // Limits the multiplier whatever the record says, so 2.0 is stored as 1.25.
  if (const auto mult = read_real(r, "moveSpeedMult")) move_speed_mult = std::clamp(*mult, MOVE_SPEED_MIN, MOVE_SPEED_MAX);
  if (const auto mult = read_twin(r, "castSpeedMult", "cast_speed_mult", read_real)) cast_speed_mult = *mult;
  if (const auto mult = read_twin(r, "manaCostMult", "mana_cost_mult", read_real)) mana_cost_mult = *mult;
  // The id may come as text or as another value that id_text can turn into text. An empty string
  // is accepted and clears the subclass; a missing key keeps the old one.
  if (const engine::Dict* sub = engine::find(r, "subclassId")) {
    if (sub->is_string()) subclass_id = sub->get<std::string>();
    else if (auto id = engine::id_text(*sub)) subclass_id = *id;
  }
  if (const auto g = read_int(r, "gold")) set_gold(*g);
  // Emitted last so that its listeners find all the typed fields updated. Listeners of the earlier
  // signals already see the new stats, but may still read old values of fields handled further
  // down.
  stats_changed.emit(stats);
}

void HUDManager::set_quest(std::string title, std::string objective, std::string progress) {
  current_quest_title = std::move(title);
  current_quest_objective = std::move(objective);
  current_quest_progress = std::move(progress);
  quest_updated.emit(current_quest_title, current_quest_objective, current_quest_progress);
}

void HUDManager::set_quest_list(std::vector<QuestListEntry> quests) {
  active_quests = std::move(quests);
  quest_list_updated.emit(active_quests);
}

void HUDManager::show_interaction(std::string text, std::string action) {
  interaction_text = std::move(text);
  interaction_action = std::move(action);
  interaction_changed.emit(interaction_text, interaction_action);
}

void HUDManager::hide_interaction() {
  interaction_text.clear();
  interaction_action.clear();
  // Two empty strings are how listeners learn that the prompt is gone.
  interaction_changed.emit(std::string(), std::string());
}

void HUDManager::set_attack_held(bool held) {
  // Repeating the current state emits nothing, so callers may report it as often as they like.
  if (held == _attack_held) return;
  _attack_held = held;
  attack_hold_changed.emit(held);
}

void HUDManager::toggle_inventory() {
  is_inventory_open = !is_inventory_open;
  inventory_toggled.emit(is_inventory_open);
}

// Keeps the later of the two ends: with a lock until 1450, a request for 150 ms at 1100 leaves
// 1450 in place.
void HUDManager::lock_actions(int64_t ms) { action_lock_until_ms = std::max(action_lock_until_ms, now_ms() + ms); }

bool HUDManager::action_locked() const { return now_ms() < action_lock_until_ms; }

void HUDManager::notify(const std::string& text, engine::Color color, bool important) {
  const int64_t now = now_ms();
  // Example: text A is accepted at 1000 ms. Text B is refused at 1100 and accepted at 1150; A is
  // refused at 1600 and accepted at 1700. A refused text is not stamped, so repeated attempts do
  // not prolong the wait.
  if (auto it = _notify_stamps.find(text); it != _notify_stamps.end() && now - it->second < NOTIFY_MIN_GAP_MS) return;
  // Empty until a first text is accepted; a plain 0 would block texts during the clock's first 150
  // ms.
  if (_last_notify_ms && now - *_last_notify_ms < NOTIFY_ANY_GAP_MS) return;
  // Only texts inside the repeat window matter; older ones go, so a flood of
  // distinct texts keeps a handful.
  std::erase_if(_notify_stamps, [now](const auto& e) { return now - e.second >= NOTIFY_MIN_GAP_MS; });
  _notify_stamps[text] = now;
  _last_notify_ms = now;
  log_line.emit("system", text, color);
  if (important) notification_sent.emit(text, color);
}

void HUDManager::battle(const std::string& text, engine::Color color) { log_line.emit("battle", text, color); }

bool HUDManager::damage_visible(const std::string& source, bool taken) const {
  const std::string mode = SettingsStore::get_string("ui", "damage_mode");
  // This comes before the other checks, so "none" hides even the damage the hero takes.
  if (mode == "none") return false;
  if (mode == "all") return true;
  // Reached in every mode but "none" and "all", unknown ones included: damage taken, damage
  // without a source and the hero's own still show.
  if (taken || source.empty() || source == player_name) return true;
  // The session's name is compared too, because player_name here starts as a default and may
  // differ from it.
  if (const auto* session = engine::services::get<GameSession>(); session && source == session->player_name) return true;
  if (mode == "allies") {
    // Sources are matched against the character name of each member, not the user name.
    for (const auto& [user, character] : WorldOverview::member_names())
      if (character == source) return true;
  }
  return false;
}

void HUDManager::show_combat_text(engine::Node* parent, engine::Vector2 pos, const std::string& text, engine::Color color,
                                  int size) {
  if (auto* f = engine::services::get<FloatingTextSink>()) f->spawn(parent, pos, text, color, size);
}
void HUDManager::show_damage(engine::Node* parent, engine::Vector2 pos, int amount) {
  if (auto* f = engine::services::get<FloatingTextSink>()) f->damage(parent, pos, amount);
}
void HUDManager::show_crit(engine::Node* parent, engine::Vector2 pos, int amount) {
  if (auto* f = engine::services::get<FloatingTextSink>()) f->crit(parent, pos, amount);
}
void HUDManager::show_heal(engine::Node* parent, engine::Vector2 pos, int amount) {
  if (auto* f = engine::services::get<FloatingTextSink>()) f->heal(parent, pos, amount);
}
void HUDManager::show_mana_gain(engine::Node* parent, engine::Vector2 pos, int amount) {
  if (auto* f = engine::services::get<FloatingTextSink>()) f->mana(parent, pos, amount);
}
void HUDManager::show_miss(engine::Node* parent, engine::Vector2 pos) {
  if (auto* f = engine::services::get<FloatingTextSink>()) f->miss(parent, pos);
}

void HUDManager::_input(engine::InputEvent& event) {
  if (!event.pressed || event.echo) return;
  if (!engine::input_map().event_is_action(event, "toggle_inventory")) return;
  // Asked at each key press: the scaling service may be gone or replaced.
  auto* scale = engine::services::get<UIScaleManager>();
  // A hook that is set decides alone. Otherwise the service is asked, and a missing service reads
  // as developer keys off.
  const bool debug = neighbours.debug_keys ? neighbours.debug_keys() : scale && scale->debug_keys();
  if (!debug) return;
  if (neighbours.typing ? neighbours.typing() : scale && scale->typing()) return;
  toggle_inventory();
}

}  // namespace client
