/*
 * Holds the state behind the guild screen and derives from it which page, rail badges and action
 * bar to show, without touching any widget. The incoming guild record is kept apart from two
 * editable drafts, ranks and emblem, and a draft is refreshed from the record only while it is not
 * dirty. Saving stores a pending copy and returns a payload with a token; the save then ends in
 * apply(), error() or save_expired(). Tokens for loads and saves come from one shared counter, and
 * 0 means that nothing is awaited.
 */
#include "client/ui/mobile/screens/guild/guilda/guild_screen_model.h"

#include <algorithm>

#include "client/guild/guild_emblem.h"
#include "client/ui/mobile/kit/coin_rules.h"
#include "client/ui/mobile/screens/guild/guilda/guild_perms.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

namespace gp = guild_perms;
using M = GuildScreenModel;

namespace {

// Length limits count UTF-8 characters, not bytes, so "ação" is 4 although it takes 6 bytes.
size_t chars(const std::string& s) { return engine::utf8_length(s); }

}  // namespace

M::Confirm M::create_confirm(const std::string& name) {
  return {engine::format("Criar a guilda %s?", {name}),
          engine::format("Pede Nv %d e o custo mostrado em Requisitos. Se faltar algo, o servidor recusa e nada é gasto.",
                         {CREATE_LEVEL}),
          "Criar"};
}

M::Confirm M::leave_confirm() {
  return {"Sair da guilda?",
          "Você perde o chat, o baú e as skills da guilda. Para voltar, precisa de um convite novo.", "Sair", true};
}

M::Confirm M::dissolve_confirm(const engine::Dict& guild) {
  return {"Dissolver a guilda?",
          "A guilda, os cargos, o nível e o brasão são apagados para sempre. Todos os membros saem.", "Dissolver", true,
          engine::get_str(guild, "name")};
}

// Empty or blank text gives no error, so an untouched field stays quiet; create_enabled() still
// refuses it.
std::string M::name_error(const std::string& text) {
  const size_t n = chars(engine::trim(text));
  if (n >= 1 && n < size_t(NAME_SHORTEST)) return engine::format(NAME_RANGE, {NAME_SHORTEST, NAME_LONGEST});
  return "";
}

bool M::create_enabled(const std::string& text) { return chars(engine::trim(text)) >= size_t(NAME_SHORTEST); }

// Returns the trimmed name, which is the text that was measured, or nothing when its length is out
// of range.
std::optional<std::string> M::create_name(const std::string& text) {
  const std::string name = engine::trim(text);
  const size_t n = chars(name);
  if (n < size_t(NAME_SHORTEST) || n > size_t(NAME_LONGEST)) return std::nullopt;
  return name;
}

// Builds a comparable form of a rank list, so that an echoed save matches despite a different
// order. Perms are sorted, names trimmed and ranks ordered by id: perms ["b","a"] and ["a","b"]
// give equal keys. Only the four fields that save_ranks() sends take part.
M::RankKey M::rank_key(const engine::Dict& ranks) {
  RankKey key;
  if (!ranks.is_array()) return key;
  for (const auto& r : ranks) {
    if (!r.is_object()) continue;
    std::vector<std::string> perms;
    for (const auto& p : engine::array_ref(r, "perms"))
      if (p.is_string()) perms.push_back(p.get<std::string>());
    std::sort(perms.begin(), perms.end());
    key.emplace_back(engine::get_int(r, "id"), engine::trim(engine::get_str(r, "name")), std::move(perms),
                     engine::get_int(r, "expTax"));
  }
  // Ranks that share an id keep their incoming order.
  std::stable_sort(key.begin(), key.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  return key;
}

bool M::same_emblem(const std::string& a, const std::string& b) {
  return engine::to_lower_ascii(a) == engine::to_lower_ascii(b);
}

std::string M::shown_emblem(const engine::Dict& guild) { return guild_emblem::shown(engine::get_str(guild, "emblem")); }

// Falls back to the length of the member list when the record has no memberCount.
std::string M::counter(const engine::Dict& g) {
  const int members = int(engine::array_ref(g, "members").size());
  return engine::format("%d/%d", {engine::get_int(g, "memberCount", members), engine::get_int(g, "maxMembers", 0)});
}

std::string M::context(const engine::Dict& g) {
  return engine::format("%s · Nv %d · %s",
                        {engine::get_str(g, "name", "?"), engine::get_int(g, "level", 1),
                         gp::rank_name(g, gp::own_rank(g))});
}

M::Xp M::xp(const engine::Dict& g) {
  const int64_t exp = engine::get_int64(g, "exp", 0), next = engine::get_int64(g, "expNext", 0);
  Xp x;
  x.text = CoinRules::group_thousands(exp) + " / " + CoinRules::group_thousands(next) + " XP";
  x.value = double(exp);
  // The maximum is at least 1, so a missing or zero expNext still gives the bar a usable range.
  x.max = double(std::max<int64_t>(1, next));
  return x;
}

// Shows the leader's character name, or the username when no member entry supplies one. The rank
// in the line is the player's own, not the leader's.
std::string M::leader_line(const engine::Dict& g) {
  const std::string leader = engine::get_str(g, "leader");
  std::string name = leader;
  for (const auto& m : engine::array_ref(g, "members"))
    if (m.is_object() && engine::get_str(m, "username") == leader && !engine::get_str(m, "charName").empty())
      name = engine::get_str(m, "charName");
  return engine::format(LEADER_LINE, {name, gp::rank_name(g, gp::own_rank(g))});
}

// Returns true when a load has to be awaited; _load_token then identifies the one timer that may
// fail it.
bool M::open(bool loaded) {
  if (loaded) return false;
  _loaded = false;
  _failed = false;
  _load_token = ++_tokens;
  return true;
}

// A timer from before a retry carries an older token and is ignored, as is one that fires after
// the data came. The empty reason makes error() use NO_ANSWER.
void M::load_expired(uint64_t token) {
  if (token == 0 || token != _load_token || _loaded) return;
  error("");
}

uint64_t M::retry() {
  _failed = false;
  _load_token = ++_tokens;
  return _load_token;
}

// Takes a new guild record and settles any save in progress. The pending checks must run before
// _sync(), because clearing a dirty flag is what lets _sync() replace that draft.
void M::apply(const engine::Dict& guild, bool loaded, const engine::Dict& invites) {
  _invites = invites.is_array() ? invites : engine::Dict::array();
  _guild = guild.is_object() ? guild : engine::Dict::object();
  if (!guild.is_object()) engine::log_warning_once("guild.record", "[GuildScreen] a guild record that is no record");
  _loaded = loaded;
  _failed = false;
  // An update that is not yet loaded keeps the token, so the load can still time out.
  if (loaded) _load_token = 0;
  // Without a guild there is nothing left to edit, so unsaved drafts are dropped too.
  if (_guild.empty()) {
    _editing = false;
    _ranks_dirty = _emblem_dirty = false;
    _ranks_pending.reset();
    _emblem_pending.reset();
    _open_rank = -1;
  } else if (loaded) {
    // If the record equals what was sent, the save is confirmed. Otherwise only the wait ends: the
    // draft stays dirty and the bar offers saving again.
    if (_ranks_pending) {
      if (rank_key(engine::array_ref(_guild, "ranks")) == rank_key(*_ranks_pending)) _ranks_dirty = false;
      _ranks_pending.reset();
    }
    if (_emblem_pending) {
      if (same_emblem(engine::get_str(_guild, "emblem"), *_emblem_pending)) _emblem_dirty = false;
      _emblem_pending.reset();
    }
  }
  _sync();
}

void M::_sync() {
  if (!_ranks_dirty) {
    _ranks = engine::Dict::array();
    for (const auto& r : engine::array_ref(_guild, "ranks")) {
      if (r.is_object())
        _ranks.push_back(r);
      else
        engine::log_warning_once("guild.rank", "[GuildScreen] a rank that is no record skipped");
    }
  }
  if (!_emblem_dirty) _emblem = shown_emblem(_guild);
}

// Before the first load an error fails the whole page; afterwards it only sets the message line.
// Dirty flags stay set in that case, so a refused save keeps the player's edits.
void M::error(const std::string& reason) {
  _load_token = 0;
  if (!_loaded) {
    _failed = true;
    _fail_text = reason.empty() ? NO_ANSWER : reason;
    return;
  }
  _message = reason;
  _ranks_pending.reset();
  _emblem_pending.reset();
}

M::Page M::page() const {
  if (!_loaded || _failed) return _failed ? Page::Failed : Page::Loading;
  return _guild.empty() ? Page::NoGuild : Page::Section;
}

void M::choose_section(int s) {
  _section = std::clamp(s, int(INFO), int(CHAT));
  _message.clear();
}

// The loop relies on CHAT being the last section and on SECTIONS following the enum order.
std::vector<engine::Dict> M::rail() const {
  std::vector<engine::Dict> out;
  for (int i = 0; i <= CHAT; ++i) {
    engine::Dict item{{"text", SECTIONS[i]}};
    if (i == MEMBERS) item["count"] = counter(_guild);
    if (i == SKILLS && gp::leader(_guild) && engine::get_int(_guild, "skillPoints", 0) > 0)
      item["badge"] = engine::format("%d pt", {engine::get_int(_guild, "skillPoints", 0)});
    if (i == RANKS && _ranks_dirty) item["badge"] = "•";
    if (i == EMBLEM && _emblem_dirty) item["badge"] = "•";
    out.push_back(std::move(item));
  }
  return out;
}

// Returns true only on the step from clean to dirty, so the caller can tell the first edit from
// later ones.
bool M::mark_ranks_dirty() {
  const bool first = !_ranks_dirty;
  _ranks_dirty = true;
  return first;
}

// The draft stays dirty while the save is pending; apply() clears it once the record matches. The
// token is for the timer that later calls save_expired().
M::Save M::save_ranks() {
  _ranks_pending = _ranks;
  _ranks_token = ++_tokens;
  _open_rank = -1;
  _message.clear();
  engine::Dict payload = engine::Dict::array();
  for (const auto& r : _ranks)
    payload.push_back({{"id", engine::get_int(r, "id")},
                       {"name", engine::get_str(r, "name")},
                       {"perms", engine::get_array(r, "perms")},
                       {"expTax", engine::get_int(r, "expTax")}});
  return {payload, _ranks_token};
}

void M::discard_ranks() {
  _ranks_dirty = false;
  _ranks_pending.reset();
  _open_rank = -1;
  _sync();
}

bool M::emblem_changed(const std::string& code) {
  _emblem = code;
  const bool first = !_emblem_dirty;
  _emblem_dirty = true;
  return first;
}

M::Save M::save_emblem() {
  _emblem_pending = _emblem;
  _emblem_token = ++_tokens;
  _message.clear();
  return {engine::Dict(_emblem), _emblem_token};
}

void M::discard_emblem() {
  _emblem_dirty = false;
  _emblem_pending.reset();
  _sync();
}

bool M::save_expired(uint64_t token) {
  // Only the save this timer was armed for counts: an earlier save's timer
  // must not cut a later one short.
  const bool ranks = _ranks_pending && token == _ranks_token;
  // A token of a save already settled finds no pending copy and changes nothing.
  const bool emblem = _emblem_pending && token == _emblem_token;
  if (token == 0 || (!ranks && !emblem)) return false;
  _ranks_pending.reset();
  _emblem_pending.reset();
  _message = NOT_CONFIRMED;
  return true;
}

M::Bar M::bar() const {
  Bar b;
  if (!shown()) return b;
  // Pending is tested before dirty because both hold during a save; the other order would offer
  // the save buttons again while waiting.
  if ((_section == RANKS && _ranks_pending) || (_section == EMBLEM && _emblem_pending)) {
    b.kind = BarKind::Saving;
    b.text = SAVING;
  } else if (_section == RANKS && _ranks_dirty) {
    b = {BarKind::Ranks, RANKS_CHANGED, DISCARD, SAVE_RANKS};
  } else if (_section == EMBLEM && _emblem_dirty) {
    b = {BarKind::Emblem, EMBLEM_CHANGED, DISCARD, SAVE_EMBLEM};
  } else if (_section == INFO && _editing) {
    b = {BarKind::Notice, EDITING_NOTICE, CANCEL, SAVE_NOTICE};
  }
  return b;
}

}  // namespace client
