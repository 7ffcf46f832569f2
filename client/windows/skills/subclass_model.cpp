/*
 * Turns the subclass records and the hero's level and gold into finished texts, colours and flags,
 * so that a window has only to draw them. apply_list stores the list and the current id, and the
 * headings, controls and page items are computed from that state anew on each call. Requests are
 * not sent here: busy is a public flag that the two answer methods clear, and on success they also
 * move the current id. The chip and tooltip texts at the end need no model and work from a record
 * alone.
 */
#include "client/windows/skills/subclass_model.h"

#include <algorithm>
#include <cmath>

#include "client/hud/hud_format.h"
#include "client/tokens/palette.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

namespace {

// Pairs a key with the text shown for it. In the chip tables the key is a bonus name handed to
// SubclassRecord::bonus; in ROLE_NAMES it is the role's id.
struct Label2 {
  const char* field;
  const char* label;
};
// The table order is the order of the chips on a card.
constexpr Label2 STAT_CHIPS[] = {{"bonusStr", "FOR"}, {"bonusAgi", "AGI"}, {"bonusDex", "DES"}, {"bonusInt", "INT"},
                                 {"bonusLuk", "SOR"}, {"bonusVit", "VIT"}, {"bonusMaxHp", "HP"}, {"bonusMaxMp", "MP"}};
constexpr Label2 PCT_CHIPS[] = {{"bonusCastSpeedPct", "vel. conjuração"},
                                {"bonusAttackSpeedPct", "vel. ataque"},
                                {"bonusMoveSpeedPct", "velocidade"},
                                {"bonusCritRatePct", "crítico"},
                                {"bonusCritDmgPct", "dano crítico"}};
constexpr Label2 ROLE_NAMES[] = {{"dps", "Dano"}, {"tank", "Tanque"}, {"support", "Suporte"}, {"control", "Controle"}};

std::string coins(int64_t copper) { return HudFormat::coins(copper); }

// An empty element counts as "none", so both read "Físico" and skip the palette's names.
std::string element_word(const std::string& element) {
  return element == "none" || element.empty() ? "Físico" : Palette::element_name(element);
}

}  // namespace

// Replaces the whole list, so pointers got earlier from find() or page() must not be used
// afterwards. The busy flag stays as it was: a list is not an answer to a choice or reset.
void SubclassModel::apply_list(const engine::Dict& list, const std::string& current) {
  _list = read_subclasses(list);
  _current = current;
}

// The result points into _list and is null for an unknown id, which includes a current subclass
// whose list has not come yet.
const SubclassRecord* SubclassModel::find(const std::string& id) const {
  for (const SubclassRecord& r : _list)
    if (r.id == id) return &r;
  return nullptr;
}

std::vector<std::string> SubclassModel::current_exclusive() const {
  const SubclassRecord* r = find(_current);
  return r ? r->exclusive_skills : std::vector<std::string>{};
}

// Falls back to the bare id while the list lacks the record, and is empty when the hero has no
// subclass.
std::string SubclassModel::current_name() const {
  const SubclassRecord* r = find(_current);
  return r ? r->display_name() : _current;
}

// Choosing and changing exclude each other through has(): the first needs no subclass, level 30
// and a loaded list, the second needs only a subclass. With 300 gold and a cost of 500 the change
// button is disabled, its tooltip names the missing 200 as coins, and the cost line turns
// negative.
SubclassControls SubclassModel::controls(int level, int64_t gold, int64_t cost, bool touch) const {
  SubclassControls c;
  c.choose_shown = level >= LEVEL && !has() && !_list.empty();
  c.choose_text = touch ? "Subclasse" : "Escolher especialização";
  c.change_shown = has();
  c.change_text = touch ? "Subclasse" : engine::format("Trocar subclasse (%s)", {coins(cost)});
  const bool enough = gold >= cost;
  // Busy blocks the button but leaves the tooltip and cost line alone, as these speak of gold
  // only.
  c.change_enabled = enough && !busy;
  c.change_tooltip = enough ? "Só em cidade ou vila e fora de combate."
                            : engine::format("Ouro insuficiente: faltam %s.", {coins(cost - gold)});
  c.cost_shown = has();
  c.cost_color = enough ? Palette::TEXT_DIM : Palette::NEGATIVE;
  c.cost_text = enough ? current_name() : "sem ouro para trocar";
  return c;
}

// The empty list is tested before the level, so a low-level hero also sees the loading line first.
// Touch leaves out the line about the price of a later change.
std::vector<ColoredText> SubclassModel::headings(int level, int64_t cost, bool touch) const {
  if (_list.empty()) return {{"Carregando especializações...", Palette::TEXT_FAINT}};
  if (level < LEVEL)
    return {{engine::format("Especialização: disponível no nível 30 (atual %d)", {level}), Palette::TEXT_FAINT}};
  std::vector<ColoredText> out{{"Escolha sua especialização", Palette::GOLD_BRIGHT}};
  if (!touch) out.push_back({engine::format("Você poderá trocar depois pagando %s.", {coins(cost)}), Palette::TEXT_DIM});
  return out;
}

// Each item is either a heading or a card. Tiers 2, 0, 1 sort to 0, 1, 2 and give five items: a
// heading, the cards of 0 and 1 under it, a second heading, and the card of 2. The cards point
// into _list.
std::vector<SubclassPageItem> SubclassModel::page() const {
  std::vector<const SubclassRecord*> order;
  for (const SubclassRecord& r : _list) order.push_back(&r);
  // Stable, so cards of one tier keep the order in which the list gave them.
  std::stable_sort(order.begin(), order.end(),
                   [](const SubclassRecord* a, const SubclassRecord* b) { return a->tier < b->tier; });
  const bool tiers = std::any_of(order.begin(), order.end(), [](const SubclassRecord* r) { return r->tier > 1; });
  std::vector<SubclassPageItem> out;
  // Lower than any tier after the clamp below, so the first card opens a heading whenever headings
  // are used.
  int last = INT32_MIN;
  for (const SubclassRecord* r : order) {
    // A tier of 0 or less counts as 1 and shares its heading.
    const int tier = std::max(r->tier, 1);
    if (tiers && tier != last) {
      SubclassPageItem h;
      h.heading = true;
      // The level comes from the first card of the tier; 30 or 70 stands in when that record has
      // none.
      h.text = tier <= 1 ? engine::format("Subclasse (nível %d)", {r->required_level > 0 ? r->required_level : 30})
                         : engine::format("Ascensão (nível %d)", {r->required_level > 0 ? r->required_level : 70});
      out.push_back(h);
    }
    last = tier;
    SubclassPageItem c;
    c.card = r;
    out.push_back(c);
  }
  return out;
}

std::string SubclassModel::pick_tooltip(const SubclassRecord& r) { return r.available ? "" : r.unavailable_reason; }

// The cost named here is that of a later change, not a price for this pick.
std::string SubclassModel::choose_text(const SubclassRecord& r, int64_t cost) const {
  return engine::format(
      "Escolher %s (%s, %s)?\nVocê ganha as skills exclusivas e os bônus fixos. Poderá trocar depois pagando %s.",
      {r.display_name(), SubclassUiText::role_name(r.role), element_word(r.primary_element), coins(cost)});
}

std::string SubclassModel::change_text(int64_t cost) const {
  return engine::format(
      "Trocar de %s para outra subclasse?\nCusta %s. Você perde as skills exclusivas dela e os bônus fixos, e "
      "escolhe outra na hora.",
      {current_name(), coins(cost)});
}

// Busy clears before the result is looked at, so a refusal also frees the buttons and leaves the
// current subclass untouched. Reason and name are escaped because the notice is read as BBCode,
// where a square bracket would start a tag.
SubclassNotice SubclassModel::choose_answer(bool ok, const std::string& reason, const std::string& id) {
  busy = false;
  if (!ok) return {engine::text::escape_bbcode(reason), Palette::HP_YELLOW, false};
  _current = id;
  const SubclassRecord* r = find(id);
  // The id may be missing from the list; the name then comes from the translations instead of the
  // record.
  const std::string name = r ? r->display_name() : I18nPt::subclass(id, id);
  return {engine::format("Especialização escolhida: %s", {engine::text::escape_bbcode(name)}), Palette::RARITY_UNCOMMON, true};
}

// Success empties the current id, which makes has() false and lets controls() offer the choice
// again.
SubclassNotice SubclassModel::reset_answer(bool ok, const std::string& reason, int64_t cost) {
  busy = false;
  if (!ok) return {engine::text::escape_bbcode(reason), Palette::HP_YELLOW, false};
  _current.clear();
  return {engine::format("Subclasse removida (%s). Escolha outra.", {coins(cost)}), Palette::RARITY_UNCOMMON, true};
}

// A role outside the table is made readable from its id, so "off_tank" becomes "Off Tank".
std::string SubclassUiText::role_name(const std::string& role) {
  for (const Label2& r : ROLE_NAMES)
    if (role == r.field) return r.label;
  return engine::title_case(engine::underscores_to_blanks(role));
}

// Chips come in a fixed order: flat stats, percentages, resistances. Flat stats show only when
// positive, while the other two may be negative and take their colour from the sign.
std::vector<ColoredText> SubclassUiText::bonus_chips(const SubclassRecord& r) {
  std::vector<ColoredText> out;
  for (const Label2& c : STAT_CHIPS)
    if (const double v = r.bonus(c.field); v > 0)
      out.push_back({engine::format("+%d %s", {int(std::round(v)), c.label}), Palette::SUCCESS_GREEN});
  const auto signed_chip = [&out](double v, const std::string& text) {
    out.push_back({text, v > 0 ? Palette::SUCCESS_GREEN : Palette::NEGATIVE});
  };
  // Percentages are stored as fractions: 0.15 becomes "+15%" and -0.05 becomes "-5%". The
  // threshold drops zero and values too close to it to matter.
  for (const Label2& c : PCT_CHIPS)
    if (const double v = r.bonus(c.field); std::abs(v) > 0.001)
      signed_chip(v, engine::format("%+d%% %s", {int(std::round(v * 100)), c.label}));
  for (const auto& [element, v] : r.resists)
    if (std::abs(v) > 0.001)
      signed_chip(v, engine::format("%s %+d%%", {engine::utf8_lower(Palette::element_name(element)),
                                                 int(std::round(v * 100))}));
  return out;
}

// Passive skills get no mana and recharge line. The cooldown is kept in milliseconds, so 1500
// reads "1.5s".
std::string SubclassUiText::skill_tip(const SubclassSkill& s) {
  std::string t = engine::format("%s  (nível %d)\n%s", {I18nPt::skill(s.id, s.name), s.level, s.description});
  if (s.type != "passive") t += engine::format("\nMana %d   Recarga %.1fs", {s.mana_cost, s.cooldown_ms / 1000.0});
  return t;
}

}  // namespace client
