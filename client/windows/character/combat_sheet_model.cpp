/*
 * Turns a combat report into the text of the combat sheet: attack, defence, resources, elemental
 * resistances and active effects, in that fixed order. Each figure passes through a small helper
 * that supplies a default, so a partial report still yields the five sections. Nothing is kept
 * between calls, and the figures are mostly taken as reported, not worked out here. The result
 * holds finished strings and colours, ready to be drawn.
 */
#include "client/windows/character/combat_sheet_model.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// The key is the field read from the report's resistances, the name is the text shown, and the
// colour applies only when the value is not zero.
struct Element {
  std::string_view key;
  std::string_view name;
  engine::Color color;
};
// The order here is the order on the sheet. The size is written out, so a new element needs it
// raised too.
constexpr std::array<Element, 11> ELEMENTS{{
    {"fire", "Fogo", Palette::ELEM_FIRE},
    {"water", "Água", Palette::ELEM_WATER},
    {"ice", "Gelo", Palette::ELEM_ICE},
    {"wind", "Vento", Palette::ELEM_WIND},
    {"earth", "Terra", Palette::ELEM_EARTH},
    {"lightning", "Raio", Palette::ELEM_LIGHTNING},
    {"holy", "Sagrado", Palette::ELEM_HOLY},
    {"shadow", "Sombra", Palette::ELEM_SHADOW},
    {"poison", "Veneno", Palette::ELEM_POISON},
    {"bleed", "Sangramento", Palette::ELEM_BLEED},
    {"arcane", "Arcano", Palette::ELEM_ARCANE},
}};

// Callers pass a default where zero would mislead, such as 1.0 for a multiplier.
double num(const engine::Dict& d, std::string_view key, double def = 0.0) { return engine::get_float(d, key, def); }

// "%d" places: cut toward zero and held to the int range.
int64_t whole(double v) {
  // Only NaN differs from itself. It has to be caught before the cast, because turning it into an
  // integer is undefined. The clamp does the same for values that are too large: 12.9 gives 12,
  // -3.7 gives -3, and infinity gives INT_MAX.
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

// `strong` sets both the flag and the brighter colour, so the two cannot disagree. Damage per
// second is the one row that uses it.
SheetRow row(std::string caption, std::string value, bool strong = false) {
  return {std::move(caption), std::move(value), strong, strong ? Palette::GOLD_BRIGHT : Palette::TEXT};
}

}  // namespace

// An unknown type is shown as it came, so a new kind of weapon still has a readable text.
std::string CombatSheetModel::type_name(std::string_view type) {
  if (type == "physical") return "físico";
  if (type == "magic") return "mágico";
  if (type == "projectile") return "à distância";
  return std::string(type);
}

std::vector<SheetSection> CombatSheetModel::build(const engine::Dict& r) {
  // Before the first report the sheet is one untitled section with a single dimmed waiting line,
  // so the caller has something to draw in either case.
  if (!r.is_object() || r.empty()) return {{"", {{"", WAITING, false, Palette::TEXT_DIM}}, false}};
  std::vector<SheetSection> out;

  // The report may nest its attack data under "offense" or hold it at the top level. This
  // reference is used only to find the weapon; the other attack figures are read from the top
  // level.
  const engine::Dict& offense = engine::has(r, "offense") && engine::find(r, "offense")->is_object()
                                    ? engine::dict_ref(r, "offense")
                                    : r;
  // Looks in the attack data first and falls back to the top level. With no weapon fields at all,
  // the defaults below give "Desarmado (1–3, físico)".
  const engine::Dict& weapon = engine::find(offense, "weapon") && engine::find(offense, "weapon")->is_object()
                                   ? engine::dict_ref(offense, "weapon")
                                   : engine::dict_ref(r, "weapon");
  const double avg = num(r, "avgAutoAttack"), aps = num(r, "attacksPerSec");
  SheetSection attack{"Ataque", {}, false};
  attack.rows.push_back(row("Arma", engine::format("%s (%d–%d, %s)",
                                                   {engine::get_str(weapon, "name", "Desarmado"), whole(num(weapon, "min", 1)),
                                                    whole(num(weapon, "max", 3)),
                                                    type_name(engine::get_str(weapon, "type", "physical"))})));
  attack.rows.push_back(row("Dano médio por golpe", engine::format("%d  (%d–%d)", {whole(avg), whole(num(r, "minAutoAttack")),
                                                                                  whole(num(r, "maxAutoAttack"))})));
  attack.rows.push_back(
      row("Golpes por segundo", engine::format("%.2f  (a cada %d ms)", {aps, whole(num(r, "attackCooldownMs"))})));
  // If the report has no figure of its own, it is the average times the rate, multiplied before
  // cutting. An average of 10.9 at 2 per second gives 21, although the row above shows 10.
  attack.rows.push_back(row("Dano por segundo", engine::format("%d", {whole(num(r, "dps", avg * aps))}), true));
  attack.rows.push_back(row("Crítico", engine::format("%.1f%%  (dano ×%.1f)", {num(r, "critChancePct"),
                                                                              num(r, "critDamageMult", 2.0)})));
  attack.rows.push_back(row("Precisão", engine::format("%d", {whole(num(r, "hit"))})));
  attack.rows.push_back(row("Bônus de atributo", engine::format("Físico +%d · Mágico +%d · Distância +%d",
                                                                {whole(num(r, "damageBonusPhysical")), whole(num(r, "damageBonusMagic")),
                                                                 whole(num(r, "damageBonusProjectile"))})));
  // The total is read from the report, not multiplied from the two factors in brackets, so it may
  // include more than those.
  attack.rows.push_back(row("Multiplicador de dano",
                            engine::format("×%.2f  (nível ×%.2f, classe ×%.2f)",
                                           {num(r, "damageMultTotal", 1.0), num(r, "levelMult", 1.0),
                                            num(r, "classDmgMult", 1.0)})));
  attack.rows.push_back(row("Velocidade de magia", engine::format("×%.2f", {num(r, "castSpeedMult", 1.0)})));
  attack.rows.push_back(row("Custo de mana", engine::format("×%.2f", {num(r, "manaCostMult", 1.0)})));
  out.push_back(std::move(attack));

  const engine::Dict& def = engine::dict_ref(r, "defense");
  SheetSection defence{"Defesa", {}, false};
  defence.rows.push_back(row("Defesa física / mágica / à distância",
                             engine::format("%d / %d / %d", {whole(num(def, "physDef")), whole(num(def, "magicDef")),
                                                             whole(num(def, "projectileDef"))})));
  // The reduction depends on the size of the hit, so the caption names the reference hit the
  // percentages belong to, 100 by default.
  defence.rows.push_back(row(engine::format("Redução de dano (golpe de %d)", {whole(num(r, "damageReductionRefHit", 100))}),
                             engine::format("Físico %.0f%% · Mágico %.0f%%", {num(r, "damageReductionPhysPct"),
                                                                              num(r, "damageReductionMagicPct")})));
  defence.rows.push_back(row("Esquiva", engine::format("%d  (inimigo de mesmo nível erra %.1f%%)",
                                                       {whole(num(r, "flee")), num(r, "fleePctVsSameLevel")})));
  // The minus sign is part of the text, so the report gives the resistance as a positive number: 5
  // reads "−5.0%".
  defence.rows.push_back(
      row("Resistência a crítico", engine::format("−%.1f%% de chance no atacante", {num(r, "critResistPct")})));
  out.push_back(std::move(defence));

  SheetSection res{"Recursos", {}, false};
  res.rows.push_back(row("Vida máxima / regeneração",
                         engine::format("%d  (+%.1f por segundo)", {whole(num(r, "hpMax")), num(r, "hpRegen")})));
  res.rows.push_back(row("Mana máxima / regeneração",
                         engine::format("%d  (+%.1f por segundo)", {whole(num(r, "mpMax")), num(r, "mpRegen")})));
  const engine::Dict& pvp = engine::dict_ref(r, "pvp");
  // An empty record leaves the row out. Once the record has content, each missing field gets its
  // own default.
  if (!pvp.empty())
    res.rows.push_back(row("PvP", engine::format("dano recebido ×%.2f · crítico ×%.1f · teto %d%% da vida por golpe",
                                                 {num(pvp, "damageTakenMult", 1.0), num(pvp, "critDamageMult", 1.5),
                                                  whole(num(pvp, "maxHitPctOfHp", 40))})));
  out.push_back(std::move(res));

  const engine::Dict& resist = engine::dict_ref(r, "resist");
  // The flag is true for this section alone. Its rows have no caption and carry the element's name
  // inside the value.
  SheetSection elems{"Resistências elementais", {}, true};
  for (const Element& e : ELEMENTS) {
    const double v = num(resist, e.key);
    // Only the plus has to be added, since a negative number brings its own sign: "Fogo +25%",
    // "Gelo -10%", "Raio 0%". Sign and colour test the value before rounding, so 0.4 reads "+0%"
    // in the element's colour.
    elems.rows.push_back({"", engine::format("%s %s%.0f%%", {e.name, v > 0 ? "+" : "", v}), false,
                          v != 0 ? e.color : Palette::TEXT_DIM});
  }
  out.push_back(std::move(elems));

  SheetSection effects{"Efeitos ativos", {}, false};
  const engine::Dict& list = engine::array_ref(r, "effects");
  if (list.empty()) effects.rows.push_back(row("", "Nenhum."));
  for (const engine::Dict& e : list) {
    if (!e.is_object()) continue;
    std::string value = engine::get_str(e, "summary");
    const double ms = num(e, "remainingMs");
    // The time is added only when some is left, and is cut to whole seconds: 4900 ms reads "(4s)"
    // and 900 ms reads "(0s)". An effect with zero or no remaining time shows its summary alone.
    if (ms > 0) value += engine::format("  (%ds)", {whole(ms / 1000.0)});
    effects.rows.push_back(row(engine::get_str(e, "name", "?"), value));
  }
  out.push_back(std::move(effects));
  return out;
}

}  // namespace client
