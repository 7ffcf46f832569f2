/*
 * Turns loosely typed stats, record and sheet dictionaries into the numbers and Portuguese strings
 * that a character view shows. It keeps no state: number() finds a value under one of several
 * spellings, whole() makes it a bounded integer, and vitals() gathers those integers. The line
 * builders join name, class and level, leaving out parts that are empty, while derived() and
 * combat() fill caption and value cells. compact_line() takes its last value from derived(), so
 * the order of those cells matters.
 */
#include "client/ui/mobile/screens/character/personagem/character_texts.h"

#include <cmath>
#include <cstdio>

#include "client/ui/mobile/screens/character/personagem/attribute_draft.h"
#include "client/util/i18n_pt.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// A missing, infinite or NaN value gives def; the rest is cut towards zero, so 12.9 reads as 12.
// The limits sit just below 2^63 (about 9.223e18) because casting a double outside the int64 range
// is undefined; 9.21e18 therefore becomes INT64_MAX.
int64_t whole(const engine::Dict& d, std::initializer_list<const char*> keys, int64_t def) {
  const auto v = CharacterTexts::number(d, keys);
  if (!v || !std::isfinite(*v)) return def;
  if (*v >= 9.2e18) return INT64_MAX;
  if (*v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(*v);
}

std::string text_of(const engine::Dict& d, const char* key) { return engine::get_str(d, key); }

std::string level_part(int level) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "Nv %d", level);
  return buf;
}

// A part that is absent or not an object becomes an empty object, so later lookups fall to their
// defaults.
engine::Dict part(const engine::Dict& sheet, const char* key) {
  const engine::Dict* p = engine::find(sheet, key);
  return p && p->is_object() ? *p : engine::Dict::object();
}

}  // namespace

// A key holding something other than a number is passed over, not treated as a hit: {"current_hp":
// "80", "currentHp": 75} gives 75.
std::optional<double> CharacterTexts::number(const engine::Dict& d, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    const engine::Dict* v = engine::find(d, k);
    if (v && v->is_number()) return v->get<double>();
  }
  return std::nullopt;
}

// Absent maxima become 1 and absent current values 0, so empty stats read as 0/1. A maximum sent
// as 0 is kept as 0.
CharacterTexts::Vitals CharacterTexts::vitals(const engine::Dict& stats, const engine::Dict& record) {
  Vitals v;
  v.hp = whole(stats, {"current_hp", "currentHp"}, 0);
  v.max_hp = whole(stats, {"max_hp", "maxHp"}, 1);
  v.mp = whole(stats, {"current_mp", "currentMp"}, 0);
  v.max_mp = whole(stats, {"max_mp", "maxMp"}, 1);
  v.xp = whole(stats, {"experience"}, 0);
  v.max_xp = whole(stats, {"max_xp", "maxXp"}, 1);
  v.cooldown_ms = whole(stats, {"attackCooldownMs", "attack_cooldown_ms"}, 0);
  // The record's level is only the default for the stats' level, and 1 is the default for both.
  v.level = engine::clamp_to_int(whole(stats, {"level"}, whole(record, {"level"}, 1)));
  return v;
}

// The record wins over the stats here, the reverse of subclass(). The id found is passed through
// I18nPt::klass for display.
std::string CharacterTexts::class_name(const engine::Dict& stats, const engine::Dict& record) {
  std::string id = text_of(record, "class");
  if (id.empty()) id = text_of(stats, "class");
  return id.empty() ? "" : I18nPt::klass(id);
}

std::string CharacterTexts::subclass(const engine::Dict& stats, const engine::Dict& record) {
  std::string s = text_of(stats, "subclassName");
  return s.empty() ? text_of(record, "subclass") : s;
}

std::string CharacterTexts::name_line(const engine::Dict& stats, const engine::Dict& record) {
  std::string n = text_of(record, "name");
  if (n.empty()) n = text_of(stats, "name");
  return n.empty() ? NONE : n;
}

// With class text K, subclass S and level 5 this gives "K (S) · Nv 5". Without a class the
// subclass is dropped too, leaving "Nv 5".
std::string CharacterTexts::sub_line(const engine::Dict& stats, const engine::Dict& record) {
  const std::string level = level_part(vitals(stats, record).level);
  const std::string klass = class_name(stats, record);
  if (klass.empty()) return level;
  std::string out = klass;
  if (const std::string sub = subclass(stats, record); !sub.empty()) out += " (" + sub + ")";
  return out + " · " + level;
}

std::string CharacterTexts::context_line(const engine::Dict& stats, const engine::Dict& record) {
  std::string out;
  std::string name = text_of(record, "name");
  if (name.empty()) name = text_of(stats, "name");
  // The name is read directly above, since name_line() would put its "—" placeholder into the
  // joined line. The level part is never empty, so neither is the result.
  for (const std::string& p : {name, class_name(stats, record), level_part(vitals(stats, record).level)}) {
    if (p.empty()) continue;
    if (!out.empty()) out += " · ";
    out += p;
  }
  return out;
}

std::string CharacterTexts::initial(const engine::Dict& stats, const engine::Dict& record) {
  const std::string k = class_name(stats, record);
  if (k.empty()) return "";
  size_t pos = 0;
  // Moves pos past one whole character, so an accented capital such as "É", two bytes in UTF-8, is
  // not cut in half.
  engine::utf8_next(k, pos);
  return k.substr(0, pos);
}

std::array<CharacterTexts::Cell, 4> CharacterTexts::derived(const engine::Dict& stats, const engine::Dict& sheet) {
  const engine::Dict def = part(sheet, "defense"), off = offense_of(sheet);
  auto find = [&](auto keys) -> std::optional<double> {
    // All spellings are tried in the stats before the sheet is looked at. In the sheet, each
    // spelling is tried in the defence part and then in the offence part before the next spelling.
    for (const char* k : keys)
      if (auto v = number(stats, {k})) return v;
    for (const char* k : keys) {
      if (auto v = number(def, {k})) return v;
      if (auto v = number(off, {k})) return v;
    }
    return std::nullopt;
  };
  auto whole_text = [](std::optional<double> v) {
    return v ? std::to_string(static_cast<long long>(*v)) : std::string(NONE);
  };
  std::array<Cell, 4> out{{{"DEF FÍS", whole_text(find(DEF_KEYS))},
                           {"DEF MÁG", whole_text(find(MDEF_KEYS))},
                           {"CRÍTICO", NONE},
                           {"ATQ A CADA", NONE}}};
  // One decimal is kept: 12.34 becomes "12.3%" and then "12,3%". When no key matches, the cell
  // keeps its "—".
  if (auto crit = find(CRIT_KEYS)) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f%%", *crit);
    out[2].value = AttributeDraft::decimal_comma(buf);
  }
  if (auto cd = find(COOLDOWN_KEYS)) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld ms", static_cast<long long>(*cd));
    out[3].value = buf;
  }
  return out;
}

std::string CharacterTexts::compact_line(const engine::Dict& stats, const engine::Dict& sheet) {
  // An empty record is enough, because only HP and MP are used and those come from the stats
  // alone.
  const Vitals v = vitals(stats, engine::Dict::object());
  char buf[160];
  std::snprintf(buf, sizeof buf, "HP %lld/%lld  ·  MP %lld/%lld  ·  ataque a cada ", (long long)v.hp,
                (long long)v.max_hp, (long long)v.mp, (long long)v.max_mp);
  // Index 3 is the "ATQ A CADA" cell, so reordering derived() would change this line.
  return buf + derived(stats, sheet)[3].value;
}

engine::Dict CharacterTexts::offense_of(const engine::Dict& sheet) {
  if (!sheet.is_object()) return engine::Dict::object();
  const engine::Dict* off = engine::find(sheet, "offense");
  // A sheet with no "offense" key is returned whole, but one whose "offense" is not an object
  // gives an empty object.
  if (!off) return sheet;
  return off->is_object() ? *off : engine::Dict::object();
}

std::string CharacterTexts::trimmed(double v, int decimals) {
  if (!std::isfinite(v)) v = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // Zeros are stripped only after a decimal point; otherwise 100 with no decimals would shrink to
  // "1". 2.50 becomes "2.5" and 3.00 becomes "3".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A small negative can round to nothing: -0.04 with one decimal is "-0.0", then "-0", and is
  // shown as "0".
  if (s == "-0") s = "0";
  return AttributeDraft::decimal_comma(s);
}

std::vector<CharacterTexts::Cell> CharacterTexts::combat(const engine::Dict& sheet) {
  const engine::Dict off = offense_of(sheet), def = part(sheet, "defense");
  // Missing figures read as 0 in this list, unlike derived(), which shows "—".
  auto n = [](const engine::Dict& d, const char* k) { return whole(d, {k}, 0); };
  auto f = [](const engine::Dict& d, const char* k) { return number(d, {k}).value_or(0.0); };
  char avg[80], defs[64];
  std::snprintf(avg, sizeof avg, "%lld  (%lld\u2013%lld)", (long long)n(off, "avgAutoAttack"),
                (long long)n(off, "minAutoAttack"), (long long)n(off, "maxAutoAttack"));
  std::snprintf(defs, sizeof defs, "%lld / %lld", (long long)n(def, "physDef"), (long long)n(def, "magicDef"));
  return {{"Dano médio por golpe", avg},
          {"Golpes por segundo", trimmed(f(off, "attacksPerSec"), 2)},
          {"Crítico", trimmed(f(off, "critChancePct"), 1) + "%"},
          {"Defesa física / mágica", defs},
          {"Esquiva", trimmed(f(def, "flee"), 1)}};
}

}  // namespace client
