/*
 * Runs hero creation from the choice of race, class and sex to the server's answer. The
 * constructor works out stat maxima that stats later uses to scale the bars, and the lore table
 * feeds the info card, which falls back to plain descriptions without it. to_step_2 hands race and
 * sex to the appearance model, and create turns the choice, look and name into a request under a
 * new sequence number. The creating flag then blocks a second request and the way back until an
 * answer, a timeout or a lost connection clears it.
 */
#include "client/ui/mobile/entry/criar_heroi/creation_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/creation/create_texts.h"
#include "client/ui/mobile/entry/criar_heroi/name_rules.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

// One stat: its key in the maxima table, its label, and the sum of the race's base and the class's
// bonus.
struct StatRow {
  const char* key;
  const char* label;
  double (*value)(const LPCRace&, const LPCClass&);
};

// Read by both the constructor and stats, so a row added here gets its maximum and its bar
// together, in this order.
const StatRow STATS[] = {
    {"hp", "Vida", [](const LPCRace& r, const LPCClass& c) { return double(r.base_health + c.health_bonus); }},
    {"str", "Força", [](const LPCRace& r, const LPCClass& c) { return double(r.base_strength + c.strength_bonus); }},
    {"dex", "Destreza", [](const LPCRace& r, const LPCClass& c) { return double(r.base_dexterity + c.dexterity_bonus); }},
    {"int", "Intelig.",
     [](const LPCRace& r, const LPCClass& c) { return double(r.base_intelligence + c.intelligence_bonus); }},
    {"spd", "Velocid.", [](const LPCRace& r, const LPCClass& c) { return r.base_speed + c.speed_bonus; }},
};

// A value that is not a number reads 0.
double number(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

CreationModel::CreationModel() {
  for (const StatRow& s : STATS) {
    // Starting at 1 keeps every maximum positive, so the division in stats cannot be by zero.
    double m = 1;
    for (const auto& r : _choice.races())
      for (const auto& c : _choice.classes()) m = std::max(m, number(s.value(*r, *c)));
    _max[s.key] = m;
  }
}

std::string CreationModel::lore_id(std::string_view race_name) {
  std::string id(race_name);
  // "Half Elf" becomes "half_elf", the form the lore ids must have to be found. The cast matters
  // because tolower is undefined for negative char values.
  for (char& ch : id) ch = ch == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(ch)));
  return id;
}

void CreationModel::load_lore() {
  _lore.clear();
  if (const auto text = engine::vfs::read(CharacterSelectModel::LORE_FILE)) load_lore_text(*text);
}

// Replaces the whole table. Text that does not parse or has no "races" array leaves it empty,
// while a bad entry is skipped alone; a missing or non-string text reads as empty.
void CreationModel::load_lore_text(std::string_view text) {
  _lore.clear();
  const auto doc = engine::parse_object(text);
  if (!doc) return;
  const engine::Dict* races = engine::find(*doc, "races");
  if (!races || !races->is_array()) return;
  for (const engine::Dict& e : *races) {
    if (!e.is_object()) continue;
    auto text_of = [&e](const char* key) {
      const engine::Dict* v = engine::find(e, key);
      return v && v->is_string() ? v->get_ref<const std::string&>() : std::string();
    };
    const std::string id = text_of("id");
    if (id.empty()) continue;
    // A repeated id overwrites the earlier record.
    _lore[id] = {text_of("nome"), text_of("lore"), text_of("bonus"), text_of("bom_em"), text_of("ruim_em"),
                 text_of("diferencial")};
  }
}

void CreationModel::choose_race(size_t i) { _choice.select_race(i); }
void CreationModel::choose_class(size_t i) { _choice.select_class(i); }
void CreationModel::choose_sex(int index) { _choice.select_sex(index == 1 ? "female" : "male"); }

std::string CreationModel::heading() const {
  return engine::format("%s · %s", {I18nPt::race(race().race_name), I18nPt::klass(klass().display_name)});
}

// The pointer leads into the lore table, so it must not be kept across a reload.
const CreationModel::Lore* CreationModel::lore() const {
  const auto it = _lore.find(lore_id(race().race_name));
  return it == _lore.end() ? nullptr : &it->second;
}

std::vector<CreationModel::Line> CreationModel::lines() const {
  std::vector<Line> out;
  if (const Lore* l = lore()) {
    // The bonus line is added even when its text is empty, unlike the weakness line below.
    out.push_back({"+ " + l->bonus, Tone::GOOD});
    if (!l->ruim_em.empty()) out.push_back({BAD_AT + l->ruim_em, Tone::BAD});
  } else {
    out.push_back({CreateTexts::race_desc(race().race_name, race().description), Tone::PLAIN});
  }
  out.push_back({CreateTexts::class_desc(klass().display_name, klass().description), Tone::PLAIN});
  return out;
}

double CreationModel::maximum(std::string_view key) const {
  const auto it = _max.find(key);
  return it == _max.end() ? 1.0 : it->second;
}

std::vector<CreationModel::Stat> CreationModel::stats() const {
  std::vector<Stat> out;
  for (const StatRow& s : STATS) {
    const double v = number(s.value(race(), klass()));
    // A value of 30 against a maximum of 120 fills 0.25 of the bar; 2 against 120 would be under
    // 0.02 and is raised to 0.05, so that a sliver stays visible. Zero and negative values get the
    // same floor.
    const float share = float(std::clamp(v / maximum(s.key), 0.05, 1.0));
    // Cuts toward zero without rounding, so 1.9 shows as 1 while the bar keeps the full value.
    out.push_back({s.key, s.label, v, share, engine::format("%d", {int64_t(std::trunc(v))})});
  }
  return out;
}

std::vector<CreationModel::Paragraph> CreationModel::paragraphs(const Lore& l) {
  std::vector<Paragraph> out;
  const Paragraph all[] = {{"", l.lore},          {"BÔNUS", l.bonus},          {"BOM EM", l.bom_em},
                           {"RUIM EM", l.ruim_em}, {"DIFERENCIAL", l.diferencial}};
  for (const Paragraph& p : all)
    if (!p.text.empty()) out.push_back(p);
  return out;
}

// Without a session the choice stays in this model only. The look is entered on each call, but an
// unchanged race and sex keep the edits made before going back.
void CreationModel::to_step_2(GameSession* session, engine::Rng* gen) {
  if (session) _choice.confirm(*session);
  _look.enter(race().race_name, sex(), gen);
  _step = 2;
  _error.clear();
}

CreationModel::Back CreationModel::back() {
  if (_step == 1) return Back::HEROES;
  // The request already holds the chosen race and class, so step 1 stays closed until the wait
  // ends.
  if (_creating) return Back::NONE;
  _step = 1;
  _error.clear();
  return Back::STEP_1;
}

void CreationModel::typed(std::string_view field_text) {
  _name_message = NameRules::message(NameRules::Moment::TYPING, field_text);
}

bool CreationModel::primary_enabled(std::string_view field_text) const {
  if (_step == 1) return true;
  return NameRules::primary_enabled(_creating, field_text);
}

const char* CreationModel::primary_text() const { return _step == 1 ? NEXT : NameRules::primary_text(_creating); }

int CreationModel::create(std::string_view field_text, GameSession* session) {
  // Neither a pending request nor a bad name changes the sequence number, so the running wait
  // stays valid.
  if (_creating || !NameRules::valid(field_text)) {
    _name_message = NameRules::message(NameRules::Moment::SUBMIT, field_text);
    return 0;
  }
  _name_message.clear();
  _creating = true;
  // Counted up before it is returned, so a real request is never 0, the value that means nothing
  // was sent.
  ++_seq;
  _error.clear();
  const std::string name = NameRules::trimmed(field_text);
  if (session) {
    session->selected_customization = _look.look_opt();
    session->player_name = name;
  }
  // A race without gender sends "male" whatever was chosen, and a missing look sends the default
  // customization.
  _request = {name, race().race_name, klass().display_name, race().has_gender ? sex() : std::string("male"),
              _look.has_look() ? _look.look().to_json() : LPCCustomization().to_json()};
  return _seq;
}

// Clearing the flag lets the player try again; the typed name and the look are untouched.
void CreationModel::_fail(std::string text) {
  _creating = false;
  _error = std::move(text);
}

void CreationModel::timed_out(int seq) {
  // The number tells waits apart: if request 1 failed and request 2 is pending, the late timer of
  // 1 brings 1 against 2 and does nothing.
  if (_creating && seq == _seq) _fail(SLOW_MSG);
}

void CreationModel::connection_changed(bool online) {
  if (!online && _creating) _fail(LOST_MSG);
}

bool CreationModel::create_result(bool ok, const std::string& reason) {
  // After a success further answers are ignored, so the caller is told to leave the screen once.
  if (_done) return false;
  _creating = false;
  // The creating flag is not required here, so a success that comes after the timeout message
  // still completes the creation.
  if (ok) {
    _done = true;
    return true;
  }
  _error = reason.empty() ? std::string(FAILED_MSG) : EntryPresenter::friendly(reason);
  return false;
}

}  // namespace client
