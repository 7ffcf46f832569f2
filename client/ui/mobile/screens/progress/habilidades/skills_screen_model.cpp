/*
 * Keeps the skills screen's state and derives its texts and button states from it on request.
 * apply_tree() and apply_subclasses() replace what the server sent, while taps change only the
 * edited bar, the armed skill and the page. A save or subclass request is a two-step affair:
 * save() or begin_request() sets a flag and a deadline, then fresh data, an answer or poll()
 * clears the flag. The raw dictionaries are kept beside the parsed records because detail() and
 * column() read extra fields from them by index.
 */
#include "client/ui/mobile/screens/progress/habilidades/skills_screen_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_layout.h"
#include "client/util/i18n_pt.h"
#include "client/windows/skills/subclass_ui.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {

// Empty parts are skipped, so a missing piece never leaves a doubled separator.
std::string join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += sep;
    out += p;
  }
  return out;
}

// The first key holding a number wins, even when that number is 0; a key with a non-number falls
// through to the next. 0 means no known cost, and detail() then shows none.
int point_cost(const Dict& raw) {
  for (const char* k : {"pointCost", "learnCost", "cost"})
    if (const Dict* v = engine::find(raw, k); v && v->is_number()) return int(engine::as_int64(*v));
  return 0;
}

}  // namespace

// Both deadlines are set and checked against this one clock, so they must stay in its
// milliseconds.
uint64_t SkillsScreenModel::now_ms() const { return engine::clock().ticks_msec(); }

// ---- the tree

void SkillsScreenModel::apply_tree(const Dict& tree) {
  _has_tree = true;
  const Dict& list = engine::array_ref(tree, "skills");
  _skills = read_tree_entries(list);
  // Entries that are not objects or have no id are dropped, since detail() pairs _raw with _skills
  // by position and one extra entry would shift all later ones.
  _raw.clear();
  for (const Dict& e : list)
    if (e.is_object() && !engine::get_id_str(e, "id").empty()) _raw.push_back(e);
  _points = engine::get_int(engine::dict_ref(tree, "points"), "available", 0);
  const Dict& mastery = engine::dict_ref(tree, "mastery");
  _damage = engine::get_float(mastery, "damage", 0);
  _support = engine::get_float(mastery, "support", 0);

  _active_bar = engine::get_int(tree, "activeBar", 0);
  // Starts as eight empty slots and stays so when the hotbars are missing, not a list, or have no
  // entry at the active index.
  Bar fresh{};
  const Dict* bars = engine::find(tree, "hotbars");
  if (bars && !bars->is_array()) engine::log_warning("[Habilidades] hotbars não é uma lista: barras vazias");
  if (bars && bars->is_array() && _active_bar >= 0 && _active_bar < int(bars->size())) {
    const Dict& bar = (*bars)[size_t(_active_bar)];
    // A short bar leaves the remaining slots empty, and ids past the eighth are ignored.
    if (bar.is_array())
      for (size_t i = 0; i < bar.size() && i < fresh.size(); ++i) fresh[i] = engine::id_text(bar[i]).value_or("");
  }
  // Must be read before _saved is overwritten; afterwards the comparison would mistake a server
  // change for a player edit.
  const bool unsaved = _edited != _saved;
  _saved = fresh;
  // The player's edits survive a tree that arrives meanwhile, unless it already holds the same
  // bar, which is how a save is confirmed. With unsaved edits and a different bar, _edited, the
  // in-flight flag and its deadline all stay, so a tree sent for another reason does not end the
  // wait.
  if (!unsaved || _edited == _saved) {
    _edited = _saved;
    _in_flight = false;
    _save_deadline = 0;
    _failed = false;
  }
  // Only an empty selection is filled in, so a refresh keeps the player's choice.
  if (_selected.empty() && !_skills.empty()) _selected = _skills.front().id;
}

std::string SkillsScreenModel::context() const {
  // The bonuses are fractions shown as rounded percentages: 0.125 becomes 12.5 and reads +13%.
  return engine::format("Maestria: dano +%d%% · suporte +%d%%",
                        {int(std::lround(_damage * 100)), int(std::lround(_support * 100))});
}

std::string SkillsScreenModel::badge() const {
  if (_points <= 0) return "";
  return engine::format("%d %s", {_points, _points == 1 ? "ponto livre" : "pontos livres"});
}

// The pointer leads into _skills, so it must not be kept across apply_tree().
const SkillTreeEntry* SkillsScreenModel::find(const std::string& id) const {
  for (const SkillTreeEntry& s : _skills)
    if (s.id == id) return &s;
  return nullptr;
}

std::string SkillsScreenModel::cooldown_text(double ms) {
  // Written as a negation so that NaN also gives an empty text.
  if (!(ms > 0)) return "";
  // Rounds to tenths and drops a zero tenth: 2500 ms gives 25 and reads "2,5", while 10000 ms
  // gives 100 and reads "10".
  const long tenths = std::lround(ms / 100.0);
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10) out += "," + std::to_string(tenths % 10);
  return out;
}

std::optional<SkillsScreenModel::Detail> SkillsScreenModel::detail() const {
  const SkillTreeEntry* s = find(_selected);
  if (!s) return std::nullopt;
  const Dict* raw = nullptr;
  // find() returns an address inside _skills, so comparing addresses recovers the index needed for
  // _raw.
  for (size_t i = 0; i < _skills.size(); ++i)
    if (&_skills[i] == s && i < _raw.size()) raw = &_raw[i];
  static const Dict none = Dict::object();
  const Dict& r = raw ? *raw : none;
  Detail d;
  d.id = s->id;
  d.icon = s->icon;
  d.name = s->name.empty() ? s->id : s->name;
  std::vector<std::string> meta{engine::format("Nv %d/%d", {engine::get_int(r, "rank", 0), s->max_rank}),
                                s->passive() ? "Passiva" : "Ativa"};
  if (s->mana_cost > 0) meta.push_back(engine::format("%d de mana", {s->mana_cost}));
  if (s->cooldown_ms > 0) meta.push_back("recarga " + cooldown_text(s->cooldown_ms) + " s");
  d.meta = join(meta, " · ");
  d.description = s->description;
  d.learned = s->learned;
  // learn_enabled keeps its default false here, so learn_request() sends nothing at the top rank.
  if (s->learned && s->rank >= s->max_rank) {
    d.learn_text = "Nível máximo";
  } else {
    d.learn_text = s->learned ? "Subir nível" : "Aprender";
    if (const int cost = point_cost(r); cost > 0)
      d.learn_text += engine::format(" (%d %s)", {cost, cost == 1 ? "ponto" : "pontos"});
    // A learned skill's next rank waits for points only: servers (and the
    // pending view) leave "canLearn" off a learned skill, which says nothing
    // of its level; a reason the server gives still holds it.
    const bool allowed = s->can_learn || (s->learned && s->blocked_reason.empty());
    d.learn_enabled = allowed && _points > 0;
    // A disabled button explains itself in place of the action: the server's reason first, then
    // the lack of points, then the required level.
    if (!d.learn_enabled) {
      if (!s->blocked_reason.empty())
        d.learn_text = s->blocked_reason;
      else if (_points <= 0)
        d.learn_text = "Sem pontos livres";
      else
        d.learn_text = engine::format("Requer Nv %d", {s->required_level});
    }
  }
  d.can_arm = s->learned && !s->passive();
  d.arm_text = _armed == s->id ? "Cancelar escolha" : "Pôr na barra";
  return d;
}

std::optional<std::pair<std::string, bool>> SkillsScreenModel::learn_request() const {
  // Goes through detail() so that a request can leave only when the button shown is enabled.
  const auto d = detail();
  if (!d || !d->learn_enabled) return std::nullopt;
  return std::make_pair(d->id, d->learned);
}

// ---- the bar

std::string SkillsScreenModel::page_text() const { return engine::format("Página %d/2", {_page + 1}); }

void SkillsScreenModel::toggle_arm() {
  const SkillTreeEntry* s = find(_selected);
  // Only a learned active skill can be armed, the same condition detail() uses for can_arm.
  if (!s || !s->learned || s->passive()) return;
  _armed = _armed == s->id ? "" : s->id;
}

void SkillsScreenModel::tap_slot(int i) {
  if (_in_flight || i < 0 || i >= PAGE_SLOTS) return;
  // Slots are numbered across both pages: slot 2 of page 1 is 1 * 4 + 2 = 6.
  const int at = _page * PAGE_SLOTS + i;
  _failed = false;
  if (!_armed.empty()) {
    // Clears the skill from both pages first, so placing it again moves it instead of duplicating
    // it.
    for (std::string& id : _edited)
      if (id == _armed) id.clear();
    _edited[size_t(at)] = _armed;
    _armed.clear();
  } else {
    _edited[size_t(at)].clear();
  }
}

std::string SkillsScreenModel::hint() const {
  if (_armed.empty()) return "Toque numa casa cheia para esvaziar";
  const SkillTreeEntry* s = find(_armed);
  return engine::format("Toque numa casa para pôr %s", {s && !s->name.empty() ? s->name : _armed});
}

std::string SkillsScreenModel::action_text() const {
  if (_in_flight) return "Salvando a barra…";
  if (_failed) return "Não foi salvo. Tentar de novo";
  return "Barra de combate alterada";
}

void SkillsScreenModel::undo() {
  _edited = _saved;
  _failed = false;
}

bool SkillsScreenModel::save() {
  // One save at a time; a second press returns false and leaves the running deadline alone.
  if (_in_flight) return false;
  _failed = false;
  _in_flight = true;
  _save_deadline = now_ms() + uint64_t(SAVE_TIMEOUT_S * 1000);
  return true;
}

// ---- the subclasses

void SkillsScreenModel::apply_subclasses(const Dict& list, const std::string& current, int64_t reset_cost) {
  _subs = read_subclasses(list);
  _subs_raw.clear();
  if (list.is_array())
    for (const Dict& d : list)
      if (d.is_object()) _subs_raw.push_back(d);
  _current = current;
  _reset_cost = reset_cost;
  // A fresh list ends the wait for a request. _message is left as it is, so a refusal stays
  // visible until begin_request() clears it.
  _busy = false;
  _busy_deadline = 0;
}

std::string SkillsScreenModel::display_name(const std::string& id) const {
  // The server's name, or the id when it is empty, is handed to the translation as its second
  // argument; an id not in the list comes back unchanged.
  for (const SubclassRecord& s : _subs)
    if (s.id == id) return I18nPt::subclass(s.id, s.name.empty() ? s.id : s.name);
  return id;
}

std::vector<SubclassRecord> SkillsScreenModel::display_subclasses() const {
  std::vector<SubclassRecord> out = _subs;
  for (SubclassRecord& s : out) s.name = I18nPt::subclass(s.id, s.name.empty() ? s.id : s.name);
  return out;
}

SkillsScreenModel::SubclassColumn SkillsScreenModel::column(int player_level, int64_t gold) const {
  SubclassColumn c;
  // An empty list counts as not yet received, so the column shows loading and no cards.
  if (_subs.empty()) {
    c.loading = true;
    return c;
  }
  c.message = _message;
  c.waiting = _busy;
  c.has_current = !_current.empty();
  if (!c.has_current) {
    c.current_text = player_level >= SUBCLASS_LEVEL
                         ? "Nenhuma. Escolha uma abaixo."
                         : engine::format("Nenhuma. Disponível no nível 30 (você está no nível %d).", {player_level});
  } else {
    c.current_text = display_name(_current);
    for (size_t i = 0; i < _subs.size() && i < _subs_raw.size(); ++i)
      if (_subs[i].tier > 1 && engine::get_bool(_subs_raw[i], "current"))
        c.ascension = "Ascensão: " + display_name(_subs[i].id);
    c.reset_button = engine::format("Redefinir subclasse (%s)", {coin_words(_reset_cost)});
    // The note names the missing amount: a cost of 10000 with 2500 in hand leaves 7500, "Faltam 75
    // prata."
    const bool short_of = gold < _reset_cost;
    c.reset_enabled = !_busy && !short_of;
    c.reset_note = short_of ? engine::format("Faltam %s.", {coin_words(_reset_cost - gold)})
                            : "Só em cidade ou vila e fora de combate.";
  }
  std::vector<size_t> order;
  for (size_t i = 0; i < _subs.size(); ++i)
    if (_subs[i].id != _current) order.push_back(i);
  // Sorts by tier for the headings; the stable sort keeps the server's order within a tier.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return _subs[a].tier < _subs[b].tier; });
  int last_tier = 0;
  for (size_t i : order) {
    const SubclassRecord& s = _subs[i];
    SubclassCard card;
    const int gate = SkillTreeLayout::gate_of(s);
    // The test for the first card gives it a heading even when its tier is 0, which equals the
    // starting last_tier. The level in a heading is that of the first card in its tier.
    if (i == order.front() || s.tier != last_tier) {
      card.heading = engine::format(s.tier <= 1 ? "SUBCLASSE (NÍVEL %d)" : "ASCENSÃO (NÍVEL %d)", {gate});
      last_tier = s.tier;
    }
    card.id = s.id;
    card.name = display_name(s.id);
    std::vector<std::string> line;
    if (!s.role.empty()) line.push_back(SubclassUi::role_name(s.role));
    if (!s.primary_element.empty() && s.primary_element != "none")
      line.push_back(Palette::element_name(s.primary_element));
    line.push_back(engine::format("Nv %d", {gate}));
    card.line = join(line, " · ");
    card.description = s.description;
    if (s.available) {
      card.button = CHOOSE_ACTION;
      card.enabled = !_busy;
    } else {
      // The server's reason takes precedence over the level text, and the button stays disabled
      // either way.
      const std::string why = i < _subs_raw.size() ? engine::get_str(_subs_raw[i], "unavailableReason") : "";
      card.button = why.empty() ? engine::format("Requer nível %d", {gate}) : why;
    }
    c.cards.push_back(std::move(card));
  }
  return c;
}

std::string SkillsScreenModel::choose_title(const std::string& id) const {
  return engine::format("Escolher %s?", {display_name(id)});
}

std::string SkillsScreenModel::choose_body() const {
  return engine::format("Você ganha as skills exclusivas e os bônus fixos. Poderá trocar depois pagando %s.",
                        {coin_words(_reset_cost)});
}

std::string SkillsScreenModel::reset_body() const {
  return engine::format("Custa %s. Você perde as skills exclusivas e os bônus fixos e escolhe outra na hora.",
                        {coin_words(_reset_cost)});
}

void SkillsScreenModel::begin_request() {
  _message.clear();
  _busy = true;
  _busy_deadline = now_ms() + uint64_t(SUBCLASS_TIMEOUT_S * 1000);
}

bool SkillsScreenModel::on_choose_response(bool ok, const std::string& reason, const std::string& id) {
  _busy = false;
  _busy_deadline = 0;
  if (ok) {
    // Taken over at once, so the column is right before the new lists arrive; true tells the
    // caller to ask for them.
    _current = id;
    return true;
  }
  _message = reason.empty() ? "O servidor recusou a escolha." : reason;
  return false;
}

bool SkillsScreenModel::on_reset_response(bool ok, const std::string& reason) {
  _busy = false;
  _busy_deadline = 0;
  if (ok) {
    _current.clear();
    return true;
  }
  _message = reason.empty() ? "O servidor recusou a troca." : reason;
  return false;
}

bool SkillsScreenModel::poll() {
  const uint64_t now = now_ms();
  bool changed = false;
  if (_in_flight && now >= _save_deadline) {
    // The edits are kept after a time-out, so the player can save again without redoing them.
    _in_flight = false;
    _failed = true;
    changed = true;
  }
  if (_busy && now >= _busy_deadline) {
    // Only unlocks the buttons; no message is set, since no answer came.
    _busy = false;
    changed = true;
  }
  return changed;
}

// ---- texts

std::string SkillsScreenModel::coin_words(int64_t copper) {
  // Negative amounts count as 0. 100 copper make a silver and 10000 a gold, so 12345 reads "1 ouro
  // 23 prata 45 cobre"; zero units are left out, except that 0 itself reads "0 cobre".
  copper = std::max<int64_t>(0, copper);
  std::vector<std::string> parts;
  if (copper / 10000 > 0) parts.push_back(engine::format("%d ouro", {copper / 10000}));
  if (copper / 100 % 100 > 0) parts.push_back(engine::format("%d prata", {copper / 100 % 100}));
  if (copper % 100 > 0 || parts.empty()) parts.push_back(engine::format("%d cobre", {copper % 100}));
  return join(parts, " ");
}

}  // namespace client
