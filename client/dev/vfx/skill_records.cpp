/*
 * Supplies the plain data behind the skill preview: a table of skill records, the list of ids to
 * show, and made-up event messages for casts, skill lists and mob casts. records() builds the
 * table, and the list, lookup and event functions read it without changing it. Nothing here keeps
 * state between calls, and results are returned by value, except that find() returns a pointer
 * into the caller's table. Small helpers work out the hero's movement, the label text and the
 * stepping through the list.
 */
#include "client/dev/vfx/skill_records.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::dev::skills {
namespace {
using engine::Dict;

// Skills of these categories act on the caster, so cast_record gives them no target and
// skill_list_event marks them "self". The comparison is exact, upper and lower case included.
bool self_category(const std::string& cat) {
  return cat == "buff" || cat == "heal" || cat == "summon" || cat == "passive";
}

// The size is written by hand and must follow the list. Too small does not compile; too large
// fills up with empty names, which would make an empty id count as an advance.
constexpr std::array<std::string_view, 23> ADVANCES = {
    "arc_hawk_dive",      "arc_quick_step",       "barbarian_leap",        "stormborn_lightning_leap",
    "dragon_charge",      "holy_charge",          "lance_charge",          "lancer_javelin_leap",
    "lancer_lunge",       "windrider_gale_dash",  "mag_phase_step",        "mag_rift_jump",
    "pal_holy_leap",      "pal_righteous_charge", "paladin_aegis_charge",  "paladin_holy_leap",
    "ass_lightning_step", "ass_shadow_lunge",     "ass_umbral_leap",       "war_charge_in",
    "war_leaping_strike", "warrior_charge",       "warrior_shield_charge"};
constexpr std::array<std::string_view, 9> RETREATS = {
    "archer_disengage", "bar_savage_retreat", "clr_radiant_retreat", "clr_step_of_grace",   "lan_vault_back",
    "mage_blink",       "pal_divine_step",    "rogue_slip_away",     "war_tactical_retreat"};
constexpr std::array<std::string_view, 6> AREA_NAMES = {"whirlwind", "bladestorm", "earthquake",
                                                        "blizzard",  "inferno",    "fire_storm"};
}  // namespace

Dict ice_prison() {
  Dict r = Dict::object();
  r["id"] = "ice_prison";
  r["name"] = "Prisão de Gelo";
  r["category"] = "magic";
  r["element"] = "ice";
  r["class"] = "mage";
  r["target"] = "enemymonster";
  r["role"] = "control";
  r["damageType"] = "magic";
  r["areaRadius"] = 0;
  return r;
}

// Copies the object entries of the given records and skips other values. A "_" key holding an
// empty object is dropped, but one with content is kept. Input that is not an object leaves a
// table with ice_prison alone.
Records records(const Dict& fallback_records) {
  Records out;
  if (fallback_records.is_object())
    for (auto it = fallback_records.begin(); it != fallback_records.end(); ++it)
      if (it.value().is_object() && !(it.key() == "_" && it.value().empty())) out[it.key()] = it.value();
  // Added only when absent, so a record supplied under that id is never replaced.
  if (!out.count("ice_prison")) out["ice_prison"] = ice_prison();
  return out;
}

// An unknown class gives 0, the same as the first class, so a caller cannot tell the two apart.
int class_index(std::string_view cls) {
  for (size_t i = 0; i < CLASSES.size(); ++i)
    if (CLASSES[i] == cls) return int(i);
  return 0;
}

// An id that is not in the table gives an empty category rather than an error.
std::string category_of(const Records& records, const std::string& id) {
  auto it = records.find(id);
  return it == records.end() ? "" : engine::get_str(it->second, "category");
}

// Explicit ids win over everything and are taken without a look at the records; a class given with
// them only sets class_index. With neither, the listed ids pass through whole.
SkillList build_list(const std::vector<std::string>& listed, const Records& records,
                     const std::optional<std::string>& ids, const std::optional<std::string>& cls) {
  SkillList out;
  out.class_index = cls ? class_index(*cls) : 0;
  if (ids) {
    out.ids = engine::split(*ids, ",", false);
    return out;
  }
  if (!cls) {
    out.ids = listed;
    return out;
  }
  for (const std::string& id : listed) {
    auto it = records.find(id);
    if (it == records.end()) continue;
    // Only the record's class is lowered, so cls must already be in lower case: "Mage" would match
    // nothing. Passive skills are left out on this path alone.
    if (engine::to_lower_ascii(engine::get_str(it->second, "class")) == *cls && engine::get_str(it->second, "category") != "passive")
      out.ids.push_back(id);
  }
  return out;
}

// The pointer leads into the caller's table and holds only while that table and entry live. It is
// null for an unknown id.
const Dict* find(const Records& records, const std::string& id) {
  auto it = records.find(id);
  return it == records.end() ? nullptr : &it->second;
}

// A null record is allowed: its category is empty, so the cast is aimed at the goblin with 65
// damage. A debuff keeps the target but does 0.
Dict cast_record(const std::string& id, const Dict* record, const std::string& hero) {
  const std::string category = record ? engine::get_str(*record, "category") : "";
  Dict r = Dict::object();
  r["skillId"] = id;
  r["casterName"] = hero;
  r["currentMp"] = 80;
  r["maxMp"] = 100;
  if (!self_category(category)) {
    r["targetName"] = "Goblin";
    r["targetHp"] = 300;
    r["targetMaxHp"] = 400;
    r["damage"] = category == "debuff" ? 0 : 65;
  }
  if (category == "buff") {
    // The record cannot be null here, because "buff" can only have been read from it. A buff
    // without a name goes by its id.
    const std::string name = engine::get_str(*record, "name");
    r["buffName"] = name.empty() ? id : name;
    r["buffDurationMs"] = BUFF_MS;
  }
  if (category == "heal") r["heal"] = 80;
  // The category is matched in this exact spelling, with a capital T.
  if (category == "doT") {
    r["dotApplied"] = true;
    r["dotDurationMs"] = DOT_MS;
  }
  return r;
}

// Whole ids are compared, advances first. An id in neither list gives no value, which callers must
// tell apart from a move.
std::optional<engine::Vector2> mobility_move(std::string_view id) {
  if (std::find(ADVANCES.begin(), ADVANCES.end(), id) != ADVANCES.end()) return ADVANCE;
  if (std::find(RETREATS.begin(), RETREATS.end(), id) != RETREATS.end()) return RETREAT;
  return std::nullopt;
}

Dict skill_list_event(const Records& records, ListMode mode) {
  Dict out = Dict::array();
  for (const auto& [id, rec] : records) {
    // Works on a copy, so the table stays as it was. Whatever target the record had is
    // overwritten, and the mode may then change it again.
    Dict r = rec;
    const std::string cat = engine::get_str(rec, "category");
    const bool self = self_category(cat);
    r["requiredClass"] = engine::get_str(rec, "class");
    r["target"] = self ? "self" : "enemymonster";
    switch (mode) {
      case ListMode::Plain: break;
      case ListMode::AreaNames: {
        // A name match makes a skill "area" even when it acts on the caster. "whirlwind" needs the
        // list, while "bladestorm" would match by "storm" anyway.
        const bool named = id.find("nova") != std::string::npos || id.find("storm") != std::string::npos ||
                           id.find("rain") != std::string::npos ||
                           std::find(AREA_NAMES.begin(), AREA_NAMES.end(), id) != AREA_NAMES.end();
        if (named) r["target"] = "area";
        break;
      }
      case ListMode::AreaRadius:
        // Here skills on the caster keep "self", and a radius of 0, as in ice_prison, keeps the
        // enemy target.
        if (!self && engine::get_float(rec, "areaRadius") > 0) r["target"] = "area";
        break;
      case ListMode::Ground:
        r["target"] = "area";
        r["range"] = 220;
        break;
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::string label_line(int index, int count, const std::string& id, const Dict& record, const std::string& tmpl,
                       std::string_view cls) {
  const std::string cat = engine::get_str(record, "category"), el = engine::get_str(record, "element");
  char buf[512];
  // The index is shown from 1, so index 0 of 12 reads [1/12] and an empty list [0/0]. Text beyond
  // the buffer is cut off. cls is copied to a string because a string_view need not end in a null.
  std::snprintf(buf, sizeof buf, "[%d/%d] %s  (%s / %s)  -> template %s   classe %s", count ? index + 1 : 0, count,
                id.c_str(), cat.c_str(), el.c_str(), tmpl.c_str(), std::string(cls).c_str());
  return buf;
}

int step_index(int index, int by, int count) {
  if (count <= 0) return 0;
  // The remainder of a negative number is negative in C++, hence the added count and second
  // remainder. From 0, a step of -1 in 5 gives -1, then 4; from 4, a step of 1 gives 0.
  return (((index + by) % count) + count) % count;
}

// Once the countdown reaches zero or below, the step is due and a full period starts. Any
// overshoot is dropped: 0.1 less a delta of 0.25 restarts at AUTO_PERIOD_S, not 0.15 short of it.
AutoStep auto_step(double countdown, double delta) {
  countdown -= delta;
  if (countdown > 0) return {countdown, false};
  return {AUTO_PERIOD_S, true};
}

Dict mob_cast_start() {
  return Dict::parse(R"({"mobId": "m3", "skillId": "pounce", "name": "Golpe Sísmico", "shape": "circle_self",
    "origin": {"x": 140, "y": -44}, "size": {"radius_tiles": 3}, "castMs": 900, "element": "fire",
    "rank": "elite"})");
}

// Repeats the mob, skill, origin and size of mob_cast_start, so change the two together. The
// hero's name is added as the one target hit.
Dict mob_cast_end(const std::string& hero) {
  Dict d = Dict::parse(R"({"mobId": "m3", "skillId": "pounce", "shape": "circle_self", "element": "fire",
    "origin": {"x": 140, "y": -44}, "size": {"radius_tiles": 3}, "effects": ["slow", "stun"]})");
  d["hit"] = Dict::array();
  d["hit"].push_back(hero);
  return d;
}

}  // namespace client::dev::skills
