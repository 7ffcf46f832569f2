/*
 * Turns a species record and its optional server detail into the texts, flags and blocks that the
 * detail view draws. build() is the main path: it picks the stage, reveals more blocks as the
 * stage rises, and calls the smaller functions for names, lists and the bonus. The functions keep
 * no state between calls, and stage2_at and next_step are also called alone to refresh an open
 * detail.
 */
#include "client/ui/mobile/screens/progress/bestiario/species_detail_rules.h"

#include <algorithm>
#include <cmath>

#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using Tone = BestiaryScreenModel::Tone;

namespace {

// One decimal, a point, no ".0".
std::string percent(double fraction) {
  // Rounds to tenths of a percent in whole numbers: 0.125 becomes 125 and prints "12.5", while 0.1
  // becomes 100 and prints "10".
  const long tenths = std::lround(fraction * 1000.0);
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10) out += "." + std::to_string(std::labs(tenths % 10));
  return out;
}

}  // namespace

int SpeciesDetailRules::stage2_at(int meta, const Dict& detail) {
  // A number sent by the server wins and is taken as it is; the rule below serves when it is
  // absent or not a number.
  if (const Dict* v = engine::find(detail, "stage2At"); v && v->is_number()) return int(engine::as_int64(*v));
  // Two fifths of the goal, rounded up and at least 2: a goal of 12 gives 4.8 and so 5, a goal of
  // 3 gives 2, and a goal of 0 counts as 1 and also gives 2.
  return std::max(2, int(std::ceil(std::max(1, meta) * 0.4)));
}

// The count is held at 0 because the kills may pass a threshold before the stage changes. At stage
// 1 with a threshold of 40, 15 kills leave 25. Stage 3 has no next step and gives an empty text,
// which hides the label.
std::string SpeciesDetailRules::next_step(const BestiarySpecies& s, int stage2) {
  switch (s.stage) {
    case 0: return "Abata 1 para revelar nome e silhueta.";
    case 1: return engine::format("Faltam %d abates para atributos e fraquezas.", {std::max(0, stage2 - s.kills)});
    case 2:
      return engine::format("Faltam %d abates para o saque completo e o bônus.", {std::max(0, s.meta - s.kills)});
    default: return "";
  }
}

std::string SpeciesDetailRules::bonus_text(const Dict& buff) {
  // Both values are fractions, and a part that is zero or negative is left out. A dmg of 0.05 with
  // a def of 0.025 gives "+5% de dano e -2.5% de dano recebido".
  const double dmg = engine::get_float(buff, "dmg", 0.0), def = engine::get_float(buff, "def", 0.0);
  std::vector<std::string> parts;
  if (dmg > 0) parts.push_back("+" + percent(dmg) + "% de dano");
  if (def > 0) parts.push_back("-" + percent(def) + "% de dano recebido");
  return parts.empty() ? "sem bônus" : engine::join(parts, " e ");
}

std::string SpeciesDetailRules::element_names(const Dict& ids) {
  std::vector<std::string> out;
  // Anything but an array gives an empty text, and entries that are not strings are skipped;
  // build() puts its own wording in place of an empty result.
  if (ids.is_array())
    for (const Dict& e : ids)
      if (e.is_string()) out.push_back(element_name(e.get<std::string>()));
  return engine::join(out, ", ");
}

// The table's name, else the id as it came (the desktop window
// title-cases unknown ids; the touch detail shows them unchanged).
std::string SpeciesDetailRules::element_name(const std::string& id) {
  for (const auto& [k, v] : BestiaryModel::ELEMENTS)
    if (k == id) return std::string(v);
  return id;
}

// Like element_name, an id missing from the table is shown unchanged.
std::string SpeciesDetailRules::damage_type_name(const std::string& id) {
  for (const auto& [k, v] : BestiaryModel::DAMAGE_TYPES)
    if (k == id) return std::string(v);
  return id;
}

std::string SpeciesDetailRules::loot_text(const Dict& ids) {
  std::vector<std::string> out;
  if (ids.is_array())
    for (const Dict& e : ids)
      if (auto t = engine::id_text(e)) out.push_back(engine::underscores_to_blanks(*t));
  return engine::join(out, ", ");
}

SpeciesDetailView SpeciesDetailRules::build(const BestiarySpecies& s, const Dict* detail, bool wide, float screen_w) {
  static const Dict none = Dict::object();
  // A null detail becomes an empty object, so the reads below need no null test and take their
  // fallbacks: the list record for stage, visual and biome, 0 for the numbers.
  const Dict& d = detail ? *detail : none;
  SpeciesDetailView v;
  v.stage = engine::get_int(d, "stage", s.stage);
  v.icon = v.stage >= 1;
  v.silhouette = v.stage == 1;
  v.visual = engine::get_str(d, "visual", s.visual);
  v.name = v.stage >= 1 && !s.name.empty() ? s.name : "???";
  const std::string biome = engine::get_str(d, "biomeName", s.biome);
  v.sub = engine::format("%s · %s%s", {BestiaryScreenModel::level_text(s), BestiaryScreenModel::rank_name(s.rank),
                                       biome.empty() ? std::string() : " · " + biome});
  v.kills = engine::format("%d / %d", {s.kills, s.meta});
  v.stage_text = engine::format("Estágio %d de 3", {v.stage});
  const int stage2 = stage2_at(s.meta, d);
  v.next_step = next_step(s, stage2);
  // Either condition is enough: the wide layout, or a screen at least COLUMNS_MIN_W across.
  v.columns = wide || screen_w >= COLUMNS_MIN_W ? WIDE_COLUMNS : NARROW_COLUMNS;
  if (v.stage >= 2) {
    const Dict& hp = engine::dict_ref(d, "hp");
    const int lo = engine::get_int(hp, "min", 0), hi = engine::get_int(hp, "max", 0);
    // Equal ends of the health range print as one number, so 120 and 120 give "120", while 80 and
    // 120 give "80–120".
    v.values = {{"Ataque", damage_type_name(engine::get_str(d, "damageType"))},
                {"Vida", lo == hi ? std::to_string(lo) : engine::format("%d–%d", {lo, hi})},
                {"Dano", std::to_string(engine::get_int(d, "atk", 0))},
                {"Def fís", std::to_string(engine::get_int(d, "pdef", 0))},
                {"Def mág", std::to_string(engine::get_int(d, "mdef", 0))}};
    const std::string weak = element_names(engine::array_ref(d, "weak"));
    const std::string resist = element_names(engine::array_ref(d, "resist"));
    v.affinity = {{"Fraco contra", weak.empty() ? "Nada em especial" : weak, weak.empty() ? Tone::TEXT : Tone::SUCCESS},
                  {"Resiste a", resist.empty() ? "Nada em especial" : resist,
                   resist.empty() ? Tone::TEXT : Tone::DANGER}};
  } else if (v.stage == 1) {
    v.values = {{"Atributos", engine::format("Aparecem com %d abates.", {stage2})}};
  }
  if (v.stage >= 3) {
    const std::string loot = loot_text(engine::array_ref(d, "loot"));
    v.lore.push_back({"Saque", loot.empty() ? "Nada registrado" : loot});
    if (const std::string m = engine::get_str(d, "mechanics"); !m.empty()) v.lore.push_back({"Mecânica", m});
  } else if (v.stage >= 1) {
    v.lore.push_back({"Saque", engine::format("Revelado ao completar a meta (%d abates).", {s.meta})});
  }
  // Highlighted just while the bonus can be claimed and has not been.
  v.bonus_highlight = v.stage == 3 && !s.claimed;
  const Dict* buff = engine::find(d, "buff");
  // Without a buff object the bonus is unknown, and the text invites the claim instead.
  v.bonus_text = buff && buff->is_object() ? engine::format("%s contra esta espécie.", {bonus_text(*buff)})
                                           : "Resgate para ver o bônus.";
  v.bonus_active = s.claimed;
  // Does not look at `claimed`, because the screen draws no button once bonus_active is set.
  v.claim_enabled = v.stage == 3;
  // The counting text must stay the same as the one BestiaryScreen::on_progress writes into the
  // open button.
  v.claim_text = v.stage == 3 ? CLAIM : engine::format("Faltam %d abates", {std::max(0, s.meta - s.kills)});
  return v;
}

}  // namespace client
