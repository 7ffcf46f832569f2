/*
 * Holds the chosen race, class and sex as two indexes and a string, and derives every text of the
 * screen from them on request. The constructor fetches the races and classes from LPCRegistry in a
 * fixed order, and that order gives the indexes their meaning for captions, buttons and lists. The
 * lore is read separately by load_lore() and looked up by the race's folder name. confirm() hands
 * the choice to the session.
 */
#include "client/ui/creation/character_select_model.h"

#include <cstdio>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui/creation/create_texts.h"
#include "client/util/i18n_pt.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

// The position in these lists is the index passed to select_race() and select_class(), so
// reordering them also changes which entry the screen opens with. The strings are registry keys;
// the shown captions come from I18nPt.
constexpr const char* RACE_ORDER[] = {"Human", "Elf", "Dark Elf", "Orc", "Skeleton"};
constexpr const char* CLASS_ORDER[] = {"Warrior", "Archer", "Mage", "Rogue", "Paladin", "Barbarian", "Lancer", "Cleric"};

std::string hex(const engine::Color& c) { return "#" + c.to_html(false); }

}  // namespace

CharacterSelectModel::CharacterSelectModel() {
  for (const char* r : RACE_ORDER) _races.push_back(LPCRegistry::get_race(r));
  for (const char* c : CLASS_ORDER) _classes.push_back(LPCRegistry::get_lpc_class(c));
}

std::vector<std::string> CharacterSelectModel::race_captions() const {
  std::vector<std::string> out;
  for (const auto& r : _races) out.push_back(I18nPt::race(r->race_name));
  return out;
}

std::vector<std::string> CharacterSelectModel::class_captions() const {
  std::vector<std::string> out;
  for (const auto& c : _classes) out.push_back(I18nPt::klass(c->display_name));
  return out;
}

void CharacterSelectModel::select_race(size_t index) {
  if (index >= _races.size()) return;
  _race = index;
  // Checked after _race has changed, so it concerns the new race. Going back to a race with
  // genders does not bring an earlier "female" back.
  if (!race().has_gender) _sex = "male";
}

void CharacterSelectModel::select_class(size_t index) {
  if (index < _classes.size()) _class = index;
}

void CharacterSelectModel::select_sex(const std::string& sex) {
  // Other strings are ignored, and a race without genders keeps "male" whatever is asked.
  if (sex == "male" || sex == "female") _sex = race().has_gender ? sex : "male";
}

std::string CharacterSelectModel::race_description() const {
  return CreateTexts::race_desc(race().race_name, race().description);
}

std::string CharacterSelectModel::class_description() const {
  return CreateTexts::class_desc(klass().display_name, klass().description);
}

std::string CharacterSelectModel::values_text(bool compact) const {
  const LPCRace& r = race();
  const LPCClass& c = klass();
  char buf[160];
  // Both formats take the same five arguments, so their placeholders must keep this order. A base
  // health of 100 and a bonus of 20 show as 120; a speed of 92.6 is rounded to 93. snprintf cuts a
  // text that outgrows the buffer instead of writing past it.
  std::snprintf(buf, sizeof buf,
                compact ? "Vida %d   FOR %d   DES %d   INT %d   Vel. %.0f"
                        : "Vida: %d\nFOR: %d   DES: %d   INT: %d\nVelocidade: %.0f",
                r.base_health + c.health_bonus, r.base_strength + c.strength_bonus,
                r.base_dexterity + c.dexterity_bonus, r.base_intelligence + c.intelligence_bonus,
                r.base_speed + c.speed_bonus);
  return buf;
}

void CharacterSelectModel::load_lore() {
  // Clearing first means that a failed load leaves no lore at all, not entries from an earlier
  // one.
  _lore.clear();
  const auto text = engine::vfs::read(LORE_FILE);
  const auto doc = text ? engine::parse_object(*text) : std::nullopt;
  // An unreadable file and one that does not parse end here alike: a warning is logged and the
  // screen goes on without lore.
  if (!doc) {
    engine::log_warning("[CharacterSelect] lore das raças ausente ou danificado: " + std::string(LORE_FILE));
    return;
  }
  for (const engine::Dict& e : engine::array_ref(*doc, "races")) {
    if (!e.is_object()) continue;
    using engine::get_str;
    // Entries are keyed by "id", so a later entry with the same id replaces the earlier one.
    _lore[get_str(e, "id")] = {get_str(e, "nome"),    get_str(e, "lore"),    get_str(e, "bonus"),
                               get_str(e, "bom_em"), get_str(e, "ruim_em"), get_str(e, "diferencial")};
  }
}

std::string CharacterSelectModel::lore_text() const {
  // The ids in the lore file have to equal the races' folder names. A race without an entry gets
  // an empty text.
  const auto it = _lore.find(race().folder_name());
  if (it == _lore.end()) return {};
  const LoreEntry& e = it->second;
  const std::string gold = "[color=" + hex(Palette::GOLD) + "]";
  // Colours just the label gold and leaves the text after it in the default colour.
  auto line = [&](const char* label, const std::string& text) { return gold + label + "[/color] " + text; };
  return "[b][color=" + hex(Palette::GOLD_BRIGHT) + "]" + e.nome + "[/color][/b]\r\n" + "[color=" +
         hex(Palette::TEXT_DIM) + "]" + e.lore + "[/color]\r\n\r\n" + line("Bônus:", e.bonus) + "\r\n" +
         line("Bom em:", e.bom_em) + "\r\n" + line("Ruim em:", e.ruim_em) + "\r\n" +
         line("Diferencial:", e.diferencial);
}

void CharacterSelectModel::confirm(GameSession& session) const {
  // Shares the registry's race and class objects with the session through their pointers; only the
  // sex is copied as text.
  session.selected_race = _races[_race];
  session.selected_class = _classes[_class];
  session.selected_sex = _sex;
}

}  // namespace client
