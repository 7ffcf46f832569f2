/*
 * Holds the combat rules as functions that work only on their arguments and the shared catalogues
 * and palettes, with no scene access. Skill records pass through one slot table that serves both
 * the bar's contents and the lookup of a pressed slot, so the two agree. Other functions turn key
 * codes into commands, damage into what is shown, and server dictionaries into party bars, plate
 * text, summon text and capture records, filling in defaults for absent fields.
 */
#include "client/world/world_combat_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

namespace {

// Names must be lower-case, because the comparison folds only the caller's string.
struct ClassRange {
  std::string_view name;
  double px;
};
constexpr std::array<ClassRange, 8> BASIC_RANGE{{
    {"warrior", 56},
    {"paladin", 60},
    {"cleric", 60},
    {"barbarian", 64},
    {"lancer", 96},
    {"rogue", 52},
    {"archer", 288},
    {"mage", 224},
}};

// Case-blind, without a copy: the reach is asked every frame the attack is held.
bool same_lower(std::string_view a, std::string_view lower) {
  // Equal lengths are required first, which also keeps the shared index inside both strings. Only
  // ASCII letters are folded.
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// c must be a lower-case letter; its capital is derived from it, so 'l' matches key codes 108 and
// 76.
bool letter(int keycode, char c) { return keycode == c || keycode == c - 'a' + 'A'; }

// The lower-case letter of a key code, 0 for any other key.
char lower_letter(int keycode) {
  if (keycode >= 'a' && keycode <= 'z') return static_cast<char>(keycode);
  if (keycode >= 'A' && keycode <= 'Z') return static_cast<char>(keycode - 'A' + 'a');
  return 0;
}

// The panel a window row's world key toggles.
WorldCombatModel::KeyAction panel_action(std::string_view id) {
  using A = WorldCombatModel::KeyAction;
  if (id == window_id::EQUIPMENT) return A::CharacterPanel;
  if (id == window_id::SKILLS) return A::SkillTree;
  if (id == window_id::FRIENDS) return A::Friends;
  if (id == window_id::GUILD) return A::Guild;
  if (id == window_id::BANK) return A::Bank;
  if (id == window_id::BIND_TOWN) return A::BindTown;
  return A::None;
}

}  // namespace

// An empty class counts as warrior and gives 56, while an unknown name gives DEFAULT_RANGE.
double WorldCombatModel::class_range(std::string_view class_name) {
  if (class_name.empty()) class_name = "warrior";
  for (const ClassRange& r : BASIC_RANGE)
    if (same_lower(class_name, r.name)) return r.px;
  return DEFAULT_RANGE;
}

// A positive server value replaces the class table, and the cap applies to either. With server
// value 0 and class "Archer", the reach starts at 288 before the cap.
double WorldCombatModel::basic_range(double server_range, std::string_view class_name) {
  const double reach = server_range > 0 ? server_range : class_range(class_name);
  return std::min(reach, MAX_ATTACK_RANGE_PX);
}

// Targeting oneself is not enough: without a heal or buff marking, the skill must also have a
// positive base heal.
bool WorldCombatModel::support_skill(const SkillDataClient& r) {
  const std::string category = engine::to_lower_ascii(r.category), type = engine::to_lower_ascii(r.type);
  return category == "heal" || category == "buff" || type == "buff" ||
         (engine::to_lower_ascii(r.target) == "self" && r.base_heal > 0);
}

WorldCombatModel::SlotTable WorldCombatModel::slot_table(const std::vector<SkillDataClient>& records) {
  SlotTable table;
  table.fill(-1);
  // Negative slots are left off the bar. Slots past the end are clamped to the last position, and
  // when two records share a position the later one wins.
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].slot >= 0) table[size_t(std::min(records[i].slot, BAR_SLOTS - 1))] = int(i);
  return table;
}

// The pointer refers into the caller's vector, so it is valid only until that vector is changed.
const SkillDataClient* WorldCombatModel::skill_at(const std::vector<SkillDataClient>& records, int slot) {
  if (slot < 0 || slot >= BAR_SLOTS) return nullptr;
  const int index = slot_table(records)[size_t(slot)];
  return index < 0 ? nullptr : &records[size_t(index)];
}

// The result has BAR_SLOTS entries even without records; free positions stay empty so that indexes
// still match slots.
std::vector<std::optional<AbilityData>> WorldCombatModel::bar_entries(const std::vector<SkillDataClient>& records) {
  std::vector<std::optional<AbilityData>> entries(BAR_SLOTS);
  const SlotTable table = slot_table(records);
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] >= 0) entries[i] = AbilityData::from_skill_data(records[size_t(table[i])]);
  return entries;
}

int WorldCombatModel::nearest_within(engine::Vector2 at, const std::vector<engine::Vector2>& points, float radius) {
  int best = -1;
  float best_d = radius;
  for (size_t i = 0; i < points.size(); ++i) {
    const float d = (points[i] - at).length();
    // The strict comparison excludes a point exactly at the radius and keeps the earlier of two
    // equals. With radius 50 and distances 50, 30, 30 the answer is index 1.
    if (d < best_d) {
      best_d = d;
      best = int(i);
    }
  }
  return best;
}

WorldCombatModel::KeyCommand WorldCombatModel::command_for(int keycode, const engine::KeyMods& mods, int bar_rows) {
  // The panels' letters are their catalogue rows' world keys.
  if (const char l = lower_letter(keycode)) {
    // A letter claimed by a catalogue row ends the search here, even if its panel maps to None. A
    // row given 'l' or 'h' would therefore take that key from looting or the magic attack below.
    if (const WindowRow* row = WindowCatalogue::by_world_key(l)) return {panel_action(row->id)};
    if (const WindowRow* row = WindowCatalogue::by_tab_key(l); row && row->id == std::string_view(window_id::FRIENDS))
      return {KeyAction::PartyTab};
  }
  if (letter(keycode, 'l')) return {KeyAction::Loot};
  if (letter(keycode, 'h')) return {KeyAction::MagicAttack};
  if (keycode == KEY_ESCAPE) return {KeyAction::Escape};
  if (keycode >= '1' && keycode <= '8') {
    // With a single row the modifiers are ignored. Otherwise Shift is tested before Ctrl, so
    // Shift+3 gives row 1 and slot BAR_SLOTS + 2, also while Ctrl is held.
    const int row = bar_rows <= 1 ? 0 : mods.shift ? 1 : mods.ctrl ? 2 : 0;
    return {KeyAction::Skill, row * BAR_SLOTS + (keycode - '1')};
  }
  return {};
}

WorldCombatModel::HitShow WorldCombatModel::hit_show(const Damage& d, const std::string& player_name) {
  HitShow s;
  // The empty check keeps a hit without a target from matching an empty player name.
  s.taken = !d.target.empty() && d.target == player_name;
  s.raise = s.taken ? 0 : NAME_RAISE;
  // Evasion is tested first, so an evaded hit shows as a miss even if it is also flagged critical.
  if (d.evaded) {
    s.kind = "miss";
    s.text = MISS_TEXT;
    s.color = Palette::DMG_MISS;
    s.log_color = miss_log_color();
  } else if (d.isCritical) {
    s.kind = "crit";
    s.text = engine::format("%d!", {d.amount});
    s.color = s.log_color = Palette::DMG_CRIT;
  } else {
    s.kind = "dmg";
    s.text = std::to_string(d.amount);
    s.color = s.log_color = Palette::DMG_PHYS;
    s.set_health = s.taken;
  }
  return s;
}

engine::Color WorldCombatModel::skill_line_color(const std::string& line) {
  // The match is case-sensitive and finds the word anywhere in the line.
  return line.find("curou") != std::string::npos ? heal_line_color() : skill_line_color_plain();
}

WorldCombatModel::PartyBarsUpdate WorldCombatModel::party_bars(const engine::Dict& party,
                                                               const std::vector<std::string>& previous) {
  PartyBarsUpdate out;
  for (const engine::Dict& m : engine::array_ref(party, "members")) {
    if (!m.is_object()) continue;
    const std::string user = engine::get_str(m, "username");
    if (user.empty()) continue;
    const double hp = engine::get_float(m, "currentHp", 0), max_hp = engine::get_float(m, "maxHp", 1);
    const double mp = engine::get_float(m, "currentMp", 0), max_mp = engine::get_float(m, "maxMp", 1);
    // Raising the maximum to at least 1 prevents division by zero: 40 of 80 gives 0.5, and 0 of 0
    // gives 0.
    out.set.push_back({user, float(hp / std::max(max_hp, 1.0)), float(mp / std::max(max_mp, 1.0))});
    out.users.push_back(user);
  }
  // Users in the previous list who are no longer members get -1 for both bars. With previous {a,
  // b} and only b present now, b's ratios come first, then a with -1. The caller must pass the
  // returned users as previous next time.
  for (const std::string& u : previous)
    if (std::find(out.users.begin(), out.users.end(), u) == out.users.end()) out.set.push_back({u, -1, -1});
  return out;
}

WorldCombatModel::PlateParty WorldCombatModel::plate_party(bool has_party, const engine::Dict& party, bool hero_leads,
                                                           const std::string& leader_char) {
  if (!has_party) return {};
  std::string text = engine::get_str(party, "partyName");
  if (text.empty()) text = engine::format(PARTY_OF, {leader_char});
  return {text, hero_leads ? "leader" : "member"};
}

WorldCombatModel::Summon WorldCombatModel::summon(const engine::Dict& info) {
  std::string from = engine::get_str(info, "from"), guild = engine::get_str(info, "guildName");
  if (from.empty()) from = "?";
  if (guild.empty()) guild = "guilda";
  Summon s;
  s.text = engine::format(SUMMON_TEXT, {from, guild});
  const double secs = engine::get_float(info, "expiresSec", SUMMON_DEFAULT_S);
  // A zero or negative duration also falls back to the default, so the summon does not start out
  // expired.
  s.expires_s = secs > 0 ? secs : SUMMON_DEFAULT_S;
  return s;
}

engine::Dict WorldCombatModel::capture_record(const std::string& id, const std::string& name, int level,
                                              int current_hp, int max_hp, const std::string& template_id) {
  engine::Dict r = engine::Dict::object();
  r["monsterId"] = id;
  r["name"] = name;
  r["level"] = int64_t(level);
  // Despite the key, this is a fraction: 30 of 120 gives 0.25. A maximum of 0 is treated as 1.
  r["hpPct"] = double(current_hp) / double(std::max(max_hp, 1));
  r["speciesId"] = template_id;
  return r;
}

}  // namespace client
