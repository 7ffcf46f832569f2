/*
 * Decides what the target frame and the target's extras display, without touching widgets.
 * Monsters are described by rank and elite flag, other entities by kind, and both paths meet in
 * generic(), which fills the look. The extras model caches effects and aggro by monster id, and
 * shown() combines the current target's entry with the hero's name and health.
 */
#include "client/hud/frames/target_model.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "client/tokens/palette.h"
#include "client/util/i18n_pt.h"
#include "engine/io/dict.h"

namespace client {
namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower() is undefined for negative values, which a plain char can hold in
  // non-ASCII text.
  for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
// Shared fallback for ranks and kinds without a colour of their own, "hostile" among them.
constexpr engine::Color NORMAL{0.9f, 0.3f, 0.3f};
}  // namespace

engine::Color TargetModel::rank_color(std::string_view rank) {
  const std::string r = lower(rank);
  if (r == "elite") return {0.6f, 0.2f, 0.9f};
  if (r == "alpha") return {1.0f, 0.5f, 0.0f};
  if (r == "boss") return {1.0f, 0.4f, 0.0f};
  return NORMAL;
}

std::string TargetModel::rank_word(std::string_view rank) {
  if (rank.empty()) return "Normal";
  std::string out(rank);
  // True at the start of each word, so "WORLD_boss" becomes "World Boss".
  bool start = true;
  for (auto& c : out) {
    if (c == '_') c = ' ';
    if (c == ' ') {
      start = true;
      continue;
    }
    c = start ? char(std::toupper(static_cast<unsigned char>(c))) : char(std::tolower(static_cast<unsigned char>(c)));
    start = false;
  }
  return out;
}

engine::Color TargetModel::kind_color(std::string_view kind) {
  if (kind == "docile") return {0.95f, 0.85f, 0.3f};
  if (kind == "ally") return {0.3f, 0.8f, 0.4f};
  if (kind == "player") return {0.95f, 0.6f, 0.2f};
  if (kind == "npc") return {0.4f, 0.65f, 0.95f};
  return NORMAL;
}

std::string TargetModel::kind_word(std::string_view kind) {
  if (kind == "docile") return "Neutro";
  if (kind == "ally") return "Aliado";
  if (kind == "player") return "Jogador";
  if (kind == "npc") return "NPC";
  // Other kinds get no word, so a hostile entity is told by its colour alone.
  return {};
}

std::string TargetModel::level_text(int level) {
  if (level <= 0) return {};
  // The translated text is itself the printf pattern, so it has to take exactly one int. The
  // buffer holds 63 characters of the result.
  const std::string format(I18nPt::ui("level").value_or("Nv. %d"));
  char buf[64];
  std::snprintf(buf, sizeof buf, format.c_str(), level);
  return buf;
}

TargetLook TargetModel::generic(const std::string& id, const std::string& name, int level, const std::string& word,
                                engine::Color color, int hp, int max_hp, bool elite_bar) {
  TargetLook l;
  l.id = id;
  l.name = name;
  l.level_text = level_text(level);
  l.word = word;
  l.color = color;
  l.elite_bar = elite_bar;
  // Unknown health is passed as -1, so a maximum of 0 or less hides the bar.
  l.bar_visible = max_hp > 0;
  l.hp = hp;
  l.max_hp = max_hp;
  return l;
}

std::optional<TargetLook> TargetModel::monster_look(const TargetMonster* m) {
  if (!m || m->state == "dead") return std::nullopt;
  std::string word = rank_word(m->rank);
  engine::Color color = rank_color(m->rank);
  // Elite overrides the rank: an elite monster of rank "boss" reads "Elite" in bright gold, not
  // "Boss" in orange.
  if (m->is_elite) {
    word = "Elite";
    color = Palette::GOLD_BRIGHT;
  }
  return generic(m->id, m->monster_name, m->level, word, color, m->current_hp, m->max_hp, m->is_elite);
}

TargetLook TargetModel::entity_look(const std::string& id, const std::string& name, int level,
                                    const std::string& kind, int hp, int max_hp) {
  return generic(id, name, level, kind_word(kind), kind_color(kind), hp, max_hp);
}

TargetLook TargetModel::record_look(const engine::Dict& r) {
  // Absent fields fall back to values that still draw: no level text, the hostile colour and, with
  // a maximum of -1, no bar.
  return entity_look(engine::get_str(r, "id"), engine::get_str(r, "name"), int(engine::get_int(r, "level", 0)),
                     engine::get_str(r, "kind", "hostile"), int(engine::get_int(r, "hp", -1)),
                     int(engine::get_int(r, "max_hp", -1)));
}

bool TargetExtrasModel::on_extra(const std::string& id, const engine::Dict& effects, const std::string& aggro,
                                 bool has_effects) {
  // Creates the entry on first sight, so extras that arrive before the monster is selected are
  // kept.
  Entry& e = _cache[id];
  if (has_effects && !effects.is_array())
    engine::log_warning_once("effects:list", "[EffectRow] Lista de efeitos ignorada: não é uma lista");
  // Without has_effects the cached list stays; with it, a value that is not a list empties the
  // entry.
  if (has_effects) e.effects = effects.is_array() ? effects : engine::Dict::array();
  // KEEP_TOT leaves the stored name alone, while an empty aggro clears it and so hides the
  // target-of-target frame.
  if (aggro != KEEP_TOT) e.tot = aggro;
  return !id.empty() && id == _target;
}

const TargetExtrasModel::Entry* TargetExtrasModel::entry(const std::string& id) const {
  auto it = _cache.find(id);
  return it == _cache.end() ? nullptr : &it->second;
}

TargetExtrasModel::Shown TargetExtrasModel::shown(bool touch_compact, const std::string& hero_name, int hero_hp,
                                                  int hero_max) const {
  Shown s;
  if (_target.empty()) return s;
  const Entry* e = entry(_target);
  if (!e) return s;
  s.target_effects = e->effects;
  s.tot_name = e->tot;
  s.tot_visible = !e->tot.empty() && !touch_compact;
  // The hero's health is the only one passed in, so the bar shows just when the monster's target
  // is the hero; other names appear without one.
  if (!e->tot.empty() && e->tot == hero_name) {
    s.tot_bar = true;
    // At least 1, so a hero maximum of 0 still gives the bar a range.
    s.tot_max = std::max(1, hero_max);
    s.tot_hp = hero_hp;
  }
  return s;
}

}  // namespace client
