#pragma once
// The skill effect preview's rules, free of nodes: which skills it lists and
// with which records, the hero's class, the skill-used echo it imitates for
// a skill, the step a mobility skill acts out, and the skill list it hands
// the combat-feedback hub. The records are the effect database's fallback
// records (the skill file and the levelling file, already converted there).
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client::dev::skills {

inline constexpr std::array<std::string_view, 8> CLASSES = {"mage",    "warrior",   "archer", "rogue",
                                                            "paladin", "barbarian", "lancer", "cleric"};
inline constexpr const char* HERO_NAME = "Lirael";
inline constexpr const char* CLASS_DIR = "resources/lpc/classes/";
inline constexpr const char* HERO_RACE = "resources/lpc/races/human";
inline constexpr const char* ERROR_REASON = "Mana insuficiente";
inline constexpr double BUFF_MS = 5000, DOT_MS = 4000;
inline constexpr engine::Vector2 ADVANCE{97.5f, 0}, RETREAT{-42.5f, 0};

// id -> record: the fallback records, with "ice_prison" added when missing.
using Records = std::map<std::string, engine::Dict>;
Records records(const engine::Dict& fallback_records);
engine::Dict ice_prison();

// The index of a class among the eight; mage's (0) for any other text.
int class_index(std::string_view cls);

struct SkillList {
  std::vector<std::string> ids;
  int class_index = 0;
};
// `ids` given: exactly its comma-separated ids. Else with `cls` given: the
// listed skills whose record's class, lower-cased, is `cls` and whose
// category is not "passive". The starting class is `cls`'s (mage when
// absent or not one of the eight).
SkillList build_list(const std::vector<std::string>& listed, const Records& records,
                     const std::optional<std::string>& ids, const std::optional<std::string>& cls);

// A record's category; "" without one.
std::string category_of(const Records& records, const std::string& id);
// The echo of the skill's use as the server sends it to its caster; a skill
// without a record (null) plays with the empty category.
engine::Dict cast_record(const std::string& id, const engine::Dict* record, const std::string& hero);
const engine::Dict* find(const Records& records, const std::string& id);

// The move a mobility skill acts out; none for the others.
std::optional<engine::Vector2> mobility_move(std::string_view id);

enum class ListMode {
  Plain,      // self for buffs, heals, summons and passives, else a monster
  AreaNames,  // and the area skills by their names
  AreaRadius, // and the non-self skills with an area radius
  Ground,     // every skill aimed at the ground, range 220
};
// What the hub hears as the skill list: a copy of every record with its
// "requiredClass" and "target".
engine::Dict skill_list_event(const Records& records, ListMode mode);

// The label's two lines; `tmpl` is the effect template the record resolves
// to.
std::string label_line(int index, int count, const std::string& id, const engine::Dict& record,
                       const std::string& tmpl, std::string_view cls);
inline constexpr const char* KEYS_LINE = "←/→ skill  Espaço lança  A auto  M mob-cast  E erro  T classe";

// The selection after a step of `by`, wrapping; 0 for an empty list.
int step_index(int index, int by, int count);

// Auto play: the countdown after a frame and whether the step plays.
struct AutoStep {
  double countdown = 0;
  bool play = false;
};
inline constexpr double AUTO_PERIOD_S = 1.8;
AutoStep auto_step(double countdown, double delta);

// The monster cast of key M: its start and, 0.9 s later, its end.
inline constexpr double MOB_CAST_S = 0.9;
engine::Dict mob_cast_start();
engine::Dict mob_cast_end(const std::string& hero);

}  // namespace client::dev::skills
