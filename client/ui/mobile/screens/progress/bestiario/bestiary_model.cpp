/*
 * Holds the bestiary's species, their fetched details, the selection and the filters, and works
 * out what the screen should show. set_list replaces the species and rebuilds the id index,
 * through which set_entry, on_progress and on_claim patch single entries. Methods that need a
 * detail return the id to ask for and leave the sending to the caller; set_entry later stores the
 * answer. A load starts with begin_load and ends with a list, an error or the deadline that poll()
 * watches.
 */
#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"

#include <algorithm>
#include <set>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/screens/progress/bestiario/species_detail_rules.h"
#include "client/util/natural_compare.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using T = UITokens;

// BestiaryFilterState::sort is an index into this table and sort_labels() keeps its order, so
// moving a row changes what a stored number means. The clamps to 0–7 elsewhere depend on its size.
const BestiaryScreenModel::Sort BestiaryScreenModel::SORTS[8] = {
    {SortKey::NAME, false, "Nome (A–Z)"},
    {SortKey::NAME, true, "Nome (Z–A)"},
    {SortKey::LEVEL, false, "Nível crescente"},
    {SortKey::LEVEL, true, "Nível decrescente"},
    {SortKey::RANK, false, "Dificuldade crescente"},
    {SortKey::RANK, true, "Dificuldade decrescente"},
    {SortKey::PROGRESS, true, "Progresso (maior)"},
    {SortKey::PROGRESS, false, "Progresso (menor)"},
};

namespace {

uint64_t now_ms() { return engine::clock().ticks_msec(); }

int sign(double v) { return (v > 0) - (v < 0); }

}  // namespace

BestiarySpecies BestiarySpecies::read(const Dict& d) {
  BestiarySpecies s;
  s.id = engine::get_id_str(d, "id");
  s.name = engine::get_str(d, "name", "???");
  // A name sent empty is treated like a missing one.
  if (s.name.empty()) s.name = "???";
  s.visual = engine::get_str(d, "visual");
  s.level = engine::get_int(d, "level", 1);
  // Without a "levelMax" the range is the single level.
  s.level_max = engine::get_int(d, "levelMax", s.level);
  s.rank = engine::get_str(d, "rank", "normal");
  s.biome = engine::get_str(d, "biome");
  s.kills = engine::get_int(d, "kills", 0);
  // At least 1, because progress is divided by it.
  s.meta = std::max(1, engine::get_int(d, "meta", 1));
  s.stage = engine::get_int(d, "stage", 0);
  s.claimed = engine::get_bool(d, "claimed", false);
  return s;
}

// ---- loading

void BestiaryScreenModel::begin_load() {
  _failed = false;
  _deadline = now_ms() + uint64_t(LOAD_TIMEOUT_S * 1000);
}

// Gives true once per load, when the deadline passes without a list. A deadline of 0 means that no
// timer runs, and setting it here keeps the next poll from reporting the same timeout again.
bool BestiaryScreenModel::poll() {
  if (_loaded || _deadline == 0 || now_ms() < _deadline) return false;
  _deadline = 0;
  _failed = true;
  return true;
}

// Must run again whenever _entries is replaced, since it stores positions. With duplicate ids
// emplace keeps the first, so later updates reach that entry only.
void BestiaryScreenModel::_index() {
  _by_id.clear();
  for (size_t i = 0; i < _entries.size(); ++i) _by_id.emplace(_entries[i].id, i);
}

std::optional<std::string> BestiaryScreenModel::set_list(const Dict& entries, const Dict& totals) {
  _loaded = true;
  _failed = false;
  _deadline = 0;
  _entries.clear();
  bool skipped = false;
  // Anything but an array still counts as loaded, with no species.
  if (entries.is_array())
    for (const Dict& e : entries) {
      if (!e.is_object() || engine::get_id_str(e, "id").empty()) {
        skipped = true;
        continue;
      }
      _entries.push_back(BestiarySpecies::read(e));
    }
  // Logged once per list, however many records were dropped.
  if (skipped) engine::log_warning("[Bestiário] espécies sem registro ou sem id ignoradas");
  // An empty object lets later lookups fall back to their defaults.
  _totals = totals.is_object() ? totals : Dict::object();
  _index();
  // Needs the fresh index. The request is forced because a detail already held may be older than
  // the new list.
  if (!_selected.empty() && find(_selected)) return request_entry(_selected, true);
  return std::nullopt;
}

// Returns the id the caller should send, or nothing if its detail is held or already asked for.
// Only the latest request is remembered: after A and then B, an unanswered A can be asked for
// again.
std::optional<std::string> BestiaryScreenModel::request_entry(const std::string& id, bool forced) {
  if (id.empty()) return std::nullopt;
  if (!forced && (_pending == id || _details.count(id))) return std::nullopt;
  _pending = id;
  return id;
}

bool BestiaryScreenModel::set_entry(const Dict& d) {
  const std::string id = engine::get_id_str(d, "id");
  if (id.empty()) return false;
  // Kept even when the list has no such species.
  _details[id] = d;
  if (_pending == id) _pending.clear();
  if (auto it = _by_id.find(id); it != _by_id.end()) {
    BestiarySpecies& s = _entries[it->second];
    // Only keys present in the record overwrite the list entry, so a partial answer does not wipe
    // the rest.
    if (engine::find(d, "name")) s.name = engine::get_str(d, "name", s.name);
    if (engine::find(d, "visual")) s.visual = engine::get_str(d, "visual", s.visual);
    if (engine::find(d, "kills")) s.kills = engine::get_int(d, "kills", s.kills);
    if (engine::find(d, "stage")) s.stage = engine::get_int(d, "stage", s.stage);
    if (engine::find(d, "claimed")) s.claimed = engine::get_bool(d, "claimed", s.claimed);
  }
  // Tells the caller whether the answer concerns the selected species.
  return id == _selected;
}

// Null when no detail is held. The pointer dies when on_progress erases the entry on a stage
// change.
const Dict* BestiaryScreenModel::detail_of(const std::string& id) const {
  auto it = _details.find(id);
  return it == _details.end() ? nullptr : &it->second;
}

// ---- the list

const BestiarySpecies* BestiaryScreenModel::find(const std::string& id) const {
  // The result points into _entries, so it must not be kept across set_list.
  auto it = _by_id.find(id);
  return it == _by_id.end() ? nullptr : &_entries[it->second];
}

void BestiaryScreenModel::set_query(const std::string& text) {
  // Lowercased and trimmed once here; is_visible lowercases the names to match.
  _query = engine::utf8_lower(engine::trim(text));
  // A new query goes back to the first page, as do the quick filter and the filters below.
  _shown = PAGE;
}

void BestiaryScreenModel::set_quick(Quick q) {
  _quick = q;
  _shown = PAGE;
}

void BestiaryScreenModel::set_filters(const BestiaryFilterState& s) {
  _filters = s;
  _shown = PAGE;
}

bool BestiaryScreenModel::is_visible(const BestiarySpecies& s) const {
  if (!_query.empty() && (s.stage == 0 || engine::utf8_lower(s.name).find(_query) == std::string::npos)) return false;
  if (_quick == Quick::DISCOVERED && s.stage == 0) return false;
  // Ready means stage 3 with the bonus not yet claimed.
  if (_quick == Quick::READY && (s.stage != 3 || s.claimed)) return false;
  // Tests for overlap, not containment: a species of levels 10–20 passes a filter of 15–30, and
  // drops out at 21–30.
  if (s.level_max < _filters.lo || s.level > _filters.hi) return false;
  if (!_filters.ranks.empty() && std::find(_filters.ranks.begin(), _filters.ranks.end(), s.rank) == _filters.ranks.end())
    return false;
  if (!_filters.biome.empty() && s.biome != _filters.biome) return false;
  return true;
}

bool BestiaryScreenModel::sorts_before(const BestiarySpecies& a, const BestiarySpecies& b, int sort) {
  const Sort& o = SORTS[std::clamp(sort, 0, 7)];
  int r = 0;
  switch (o.key) {
    case SortKey::NAME:
      // Undiscovered species go last whichever way the names run.
      if ((a.stage == 0) != (b.stage == 0)) return b.stage == 0;
      r = natural_compare(a.name, b.name);
      break;
    case SortKey::LEVEL: r = sign(a.level - b.level); break;
    case SortKey::RANK: r = sign(BestiaryModel::rank_index(a.rank) - BestiaryModel::rank_index(b.rank)); break;
    case SortKey::PROGRESS:
      // Compares shares of the goal rather than raw kills: 30 of 60 (0.5) ranks below 20 of 25
      // (0.8).
      r = sign(double(a.kills) / std::max(1, a.meta) - double(b.kills) / std::max(1, b.meta));
      break;
  }
  // Ties fall to the level and then the id. The direction applies to them too, so in a descending
  // sort the higher level comes first.
  if (r == 0) r = sign(a.level - b.level);
  if (r == 0) r = natural_compare(a.id, b.id);
  // Equal entries give false both ways round, as std::stable_sort requires.
  return o.descending ? r > 0 : r < 0;
}

// Returns positions in _entries, worked out afresh on each call and valid until the next set_list.
std::vector<int> BestiaryScreenModel::visible() const {
  std::vector<int> out;
  for (size_t i = 0; i < _entries.size(); ++i)
    if (is_visible(_entries[i])) out.push_back(int(i));
  std::stable_sort(out.begin(), out.end(),
                   [&](int a, int b) { return sorts_before(_entries[a], _entries[b], _filters.sort); });
  return out;
}

std::string BestiaryScreenModel::more_text(int remaining) {
  return engine::format("Mostrar mais (%d)", {remaining});
}

std::vector<std::pair<std::string, std::string>> BestiaryScreenModel::biomes() const {
  // The set drops repeats and orders the biomes by id, not by the name shown.
  std::set<std::string> ids;
  for (const BestiarySpecies& s : _entries)
    if (!s.biome.empty()) ids.insert(s.biome);
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& id : ids) {
    // The id doubles as the name when the totals do not list the biome.
    std::string name = id;
    for (const Dict& b : engine::array_ref(_totals, "biomes"))
      if (b.is_object() && engine::get_id_str(b, "id") == id) name = engine::get_str(b, "name", id);
    out.emplace_back(id, name);
  }
  return out;
}

std::vector<std::string> BestiaryScreenModel::sort_labels() {
  std::vector<std::string> out;
  for (const Sort& s : SORTS) out.emplace_back(s.label);
  return out;
}

// ---- texts

std::string BestiaryScreenModel::context() const {
  if (!_loaded) return "";
  // Without a "total" the number of listed species is used.
  std::string out = engine::format("%d / %d concluídas", {engine::get_int(_totals, "done", 0),
                                                          engine::get_int(_totals, "total", int(_entries.size()))});
  const std::string summary = engine::get_str(_totals, "buffSummary");
  if (!summary.empty()) out += " · " + summary;
  return out;
}

std::string BestiaryScreenModel::info(int visible_count) const {
  return engine::format("%d de %d espécies · ordem: %s",
                        {visible_count, int(_entries.size()),
                         engine::utf8_lower(SORTS[std::clamp(_filters.sort, 0, 7)].label)});
}

std::string BestiaryScreenModel::filters_button() const {
  // The sort is not counted, so changing the order alone leaves the plain label.
  const int n = BestiaryFilters::count_active(_filters);
  return n > 0 ? engine::format("Filtros (%d)", {n}) : "Filtros";
}

std::pair<std::string, std::string> BestiaryScreenModel::empty_state() const {
  // The causes are tested in this order and the first that holds is named: with both a query and
  // filters set, the text speaks of the query.
  if (_entries.empty()) return {"Bestiário vazio", "Abata monstros para registrar espécies."};
  if (!_query.empty())
    return {"Nada com \"" + _query + "\"", "Só aparecem na busca espécies já descobertas (1 abate)."};
  if (BestiaryFilters::count_active(_filters) > 0)
    return {"Nenhuma espécie com esses filtros", "Ajuste ou limpe os filtros em Filtros."};
  if (_quick == Quick::READY)
    return {"Nenhum bônus para resgatar", "Complete a meta de abates de uma espécie para liberar o bônus."};
  return {"Nenhuma espécie descoberta", "Abata um monstro para revelar nome e silhueta."};
}

std::string BestiaryScreenModel::rank_name(const std::string& rank) { return BestiaryModel::rank_name(rank); }

std::string BestiaryScreenModel::level_text(const BestiarySpecies& s) {
  if (s.level_max > s.level) return engine::format("Nv %d–%d", {s.level, s.level_max});
  return engine::format("Nv %d", {s.level});
}

// Stage 0 hides the name even when the entry carries one.
std::string BestiaryScreenModel::row_title(const BestiarySpecies& s) { return s.stage >= 1 ? s.name : "???"; }

std::string BestiaryScreenModel::row_line(const BestiarySpecies& s) {
  return level_text(s) + " · " + rank_name(s.rank);
}

std::pair<std::string, BestiaryScreenModel::Tone> BestiaryScreenModel::row_status(const BestiarySpecies& s) {
  // Tested before the stage, because a claimed species can still be at stage 3. Below that, 12
  // kills of 50 at stage 1 read "12/50 · Est. 1".
  if (s.claimed) return {"Resgatado", Tone::SUCCESS};
  if (s.stage == 3) return {"Pronto p/ resgatar", Tone::GOLD};
  return {engine::format("%d/%d · Est. %d", {s.kills, s.meta, s.stage}), Tone::TEXT};
}

// ---- selection

std::optional<std::string> BestiaryScreenModel::select(const std::string& id, bool wide) {
  _selected = id;
  // Only the narrow layout moves on to the detail; a wide one leaves the flag alone.
  if (!wide) _in_detail = true;
  return request_entry(id, false);
}

std::optional<std::string> BestiaryScreenModel::auto_select(bool wide) {
  // A selection that is still in the list is kept, even if the current filters hide its row.
  if (!wide || (!_selected.empty() && find(_selected))) return std::nullopt;
  const std::vector<int> v = visible();
  if (v.empty()) return std::nullopt;
  return select(_entries[size_t(v.front())].id, wide);
}

// ---- server answers

BestiaryScreenModel::ProgressEffect BestiaryScreenModel::on_progress(const Dict& p, bool list_shown) {
  ProgressEffect fx;
  const std::string id = engine::get_id_str(p, "speciesId");
  auto it = _by_id.find(id);
  // An id outside the list returns the untouched effect and changes nothing.
  if (it == _by_id.end()) return fx;
  fx.ignored = false;
  fx.id = id;
  BestiarySpecies& s = _entries[it->second];
  // Visibility and stage are taken before the patch, since the choice between rebuilding and
  // replacing a row compares old with new.
  const bool was_visible = is_visible(s);
  const int old_stage = s.stage;
  if (engine::find(p, "kills")) s.kills = engine::get_int(p, "kills", s.kills);
  if (engine::find(p, "stage")) s.stage = engine::get_int(p, "stage", s.stage);
  // A real name marks the species as revealed, and from then on its id serves as the visual.
  if (const std::string name = engine::get_str(p, "name"); !name.empty() && name != "???") {
    s.name = name;
    s.visual = id;
  }
  if (engine::find(p, "claimed")) s.claimed = engine::get_bool(p, "claimed", s.claimed);
  const bool stage_changed = s.stage != old_stage;
  if (stage_changed) {
    // The held detail belongs to the old stage. Dropping it keeps a later select() from reusing
    // it, and the selected species is asked for at once.
    _details.erase(id);
    if (id == _selected) fx.request = request_entry(id, true);
  }
  const SortKey key = SORTS[std::clamp(_filters.sort, 0, 7)].key;
  // Rebuilds when the row enters or leaves the list, or when a stage change may move it. The stage
  // counts under NAME because undiscovered species go last. Other changes, such as one more kill,
  // replace the row where it stands.
  if (list_shown &&
      (was_visible != is_visible(s) || (stage_changed && (key == SortKey::NAME || key == SortKey::PROGRESS)))) {
    fx.rebuild = true;
    return fx;
  }
  fx.replace_row = true;
  // After a stage change there is no held detail to update, so the forced request takes its place.
  fx.live_detail = id == _selected && !stage_changed;
  return fx;
}

void BestiaryScreenModel::on_claim(const Dict& c) {
  // A refused claim only sets the notice; species, details and totals stay as they were.
  if (!engine::get_bool(c, "ok", false)) {
    std::string text = BestiaryModel::error_text(engine::get_str(c, "reason"));
    if (text.empty()) text = "Não foi possível resgatar.";
    _notice = BestiaryNoticeLine{text, T::DANGER};
    return;
  }
  const std::string id = engine::get_id_str(c, "speciesId");
  if (auto it = _by_id.find(id); it != _by_id.end()) {
    BestiarySpecies& s = _entries[it->second];
    // Marked at once, without waiting for a new list.
    s.claimed = true;
    _notice = BestiaryNoticeLine{
        engine::format("%s resgatado: %s.", {s.name.empty() || s.name == "???" ? s.id : s.name,
                                             SpeciesDetailRules::bonus_text(engine::dict_ref(c, "buff"))}),
        T::SUCCESS};
  }
  // The held detail needs the mark too, because an unforced request would not fetch it again.
  if (auto it = _details.find(id); it != _details.end()) it->second["claimed"] = true;
  // Totals are replaced whole, and only by an object.
  if (const Dict* totals = engine::find(c, "totals"); totals && totals->is_object()) _totals = *totals;
}

bool BestiaryScreenModel::on_error(const std::string& reason, bool claim_disabled) {
  // Before the first list an error ends the load as failed and clears the deadline, so poll() does
  // not report a timeout as well.
  if (!_loaded) {
    _failed = true;
    _deadline = 0;
    return true;
  }
  // Forgetting the pending id lets the same species be asked for again.
  _pending.clear();
  std::string text = BestiaryModel::error_text(reason);
  // A reason without a text of its own is shown as received.
  if (text.empty()) text = "Bestiário: " + reason;
  _notice = BestiaryNoticeLine{text, T::DANGER};
  return claim_disabled;
}

}  // namespace client
