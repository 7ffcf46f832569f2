/*
 * Keeps the bestiary's state and turns server messages and user input into it. on_message() fills
 * _entries, with _index mapping each id to its position, and stores full species records in
 * _details. filter() derives _filtered, a sorted list of positions in _entries, so it must run
 * again whenever _entries is rebuilt. row() reads through _filtered, while detail() combines the
 * chosen entry with its cached record. Message handling and choices return a BestiaryEffects that
 * tells the window what to send and redraw; the filter setters only update the model.
 */
#include "client/windows/bestiary/bestiary_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

using engine::Dict;

// The order is the difficulty order: rank_index() returns the position here and the Rank sort
// compares those positions. A new rank must be inserted at its place in the scale.
const std::array<BestiaryRank, 5> BestiaryModel::RANKS{{
    {"normal", "Normal", Palette::TEXT},
    {"elite", "Elite", Palette::RARITY_UNCOMMON},
    {"alpha", "Alfa", Palette::RARITY_RARE},
    {"miniboss", "Miniboss", Palette::RARITY_EPIC},
    {"boss", "Chefe", Palette::RARITY_LEGENDARY},
}};

// _sort is an index into this table, so the order matters to every holder of a sort index. The
// first entry is the default.
const std::array<BestiarySort, 8> BestiaryModel::SORTS{{
    {"Nome (A-Z)", BestiarySort::Name, true},
    {"Nome (Z-A)", BestiarySort::Name, false},
    {"Nível crescente", BestiarySort::Level, true},
    {"Nível decrescente", BestiarySort::Level, false},
    {"Dificuldade crescente", BestiarySort::Rank, true},
    {"Dificuldade decrescente", BestiarySort::Rank, false},
    {"Progresso (maior)", BestiarySort::Progress, false},
    {"Progresso (menor)", BestiarySort::Progress, true},
}};

const std::array<std::pair<std::string_view, std::string_view>, 10> BestiaryModel::ELEMENTS{{
    {"fire", "Fogo"},
    {"holy", "Sagrado"},
    {"water", "Água"},
    {"lightning", "Raio"},
    {"ice", "Gelo"},
    {"poison", "Veneno"},
    {"shadow", "Sombra"},
    {"arcane", "Arcano"},
    {"earth", "Terra"},
    {"wind", "Vento"},
}};

const std::array<std::pair<std::string_view, std::string_view>, 3> BestiaryModel::DAMAGE_TYPES{{
    {"physical", "Físico"},
    {"magic", "Mágico"},
    {"projectile", "Projétil"},
}};

// Reasons the server may give, with the text shown to the player. A reason not listed yields an
// empty text, and each caller supplies its own fallback.
const std::array<std::pair<std::string_view, std::string_view>, 5> BestiaryModel::ERRORS{{
    {"not_ready", "Complete os abates antes de resgatar."},
    {"already_claimed", "Este bônus já foi resgatado."},
    {"rate_limited", "Calma: muitos pedidos seguidos."},
    {"unknown_species", "Espécie desconhecida."},
    {"no_character", "Entre no mundo primeiro."},
}};

namespace {

// Linear search, fine for tables this small. An empty view means the id is not listed; otherwise
// the view points into the static table and stays valid.
template <size_t N>
std::string_view lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                        std::string_view id) {
  for (const auto& [k, v] : table)
    if (k == id) return v;
  return {};
}

int sign(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

std::string percent(double fraction) {
  const double v = std::round(fraction * 1000.0) / 10.0;
  std::string s = engine::format("%.1f", {v});
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

// A maximum at or below the level means a single level, so 5 and 5 give "5" while 5 and 8 give
// "5-8".
std::string level_span(int level, int level_max) {
  return level_max <= level ? std::to_string(level) : engine::format("%d-%d", {level, level_max});
}

// Anything that isn't an array gives an empty text, and elements that aren't strings are passed
// over. The detail page replaces an empty result with its own wording.
std::string joined_elements(const Dict& list) {
  std::vector<std::string> names;
  if (list.is_array())
    for (const Dict& v : list)
      if (v.is_string()) names.push_back(BestiaryModel::element_name(v.get<std::string>()));
  return engine::join(names, ", ");
}

}  // namespace

const std::string& BestiaryEntry::shown_name() const {
  // Static, because the function returns a reference and the placeholder has to outlive the call.
  static const std::string HIDDEN = "???";
  return name.empty() ? HIDDEN : name;
}

// Walks whole UTF-8 characters rather than bytes, so an accented first letter is capitalised
// correctly. "fire_wolf" becomes "Fire Wolf".
std::string BestiaryModel::title_case(std::string_view text) {
  std::string out;
  const std::string lower = engine::utf8_lower(engine::underscores_to_blanks(text));
  bool word_start = true;
  for (size_t i = 0; i < lower.size();) {
    // The byte length of the next character. The minimum of 1 guarantees that the loop advances
    // even if the offset comes back as 0.
    const size_t len = std::max<size_t>(1, engine::utf8_byte_offset(std::string_view(lower).substr(i), 1));
    const std::string ch = lower.substr(i, len);
    i += len;
    // Only a blank starts a new word, so a letter after a hyphen stays in lower case.
    if (ch == " ") {
      word_start = true;
      out += ch;
      continue;
    }
    out += word_start ? engine::utf8_upper(ch) : ch;
    word_start = false;
  }
  return out;
}

// Both values are fractions. A dmg of 0.05 with a def of 0.1 gives "+5% de dano, -10% de dano
// recebido"; zero, negative or absent values add no part.
std::string BestiaryModel::bonus_text(const Dict& buff) {
  const double dmg = engine::get_float(buff, "dmg", 0.0), def = engine::get_float(buff, "def", 0.0);
  std::vector<std::string> parts;
  if (dmg > 0) parts.push_back("+" + percent(dmg) + "% de dano");
  if (def > 0) parts.push_back("-" + percent(def) + "% de dano recebido");
  return parts.empty() ? "sem bônus" : engine::join(parts, ", ");
}

std::string BestiaryModel::error_text(std::string_view reason) { return std::string(lookup(ERRORS, reason)); }

// The -1 for an unknown rank makes it sort below "normal" in the Rank order.
int BestiaryModel::rank_index(std::string_view rank) {
  for (size_t i = 0; i < RANKS.size(); ++i)
    if (RANKS[i].id == rank) return static_cast<int>(i);
  return -1;
}

std::string BestiaryModel::rank_name(std::string_view rank) {
  const int i = rank_index(rank);
  // An unknown rank is shown by its id rather than left blank.
  return std::string(i < 0 ? rank : RANKS[i].name);
}

engine::Color BestiaryModel::rank_color(std::string_view rank) {
  const int i = rank_index(rank);
  return i < 0 ? Palette::TEXT : RANKS[i].color;
}

// An id outside the table is still made readable: "dark_fire" becomes "Dark Fire".
std::string BestiaryModel::element_name(std::string_view id) {
  const std::string_view name = lookup(ELEMENTS, id);
  return title_case(name.empty() ? id : name);
}

// Works out a three-way result c, negative when a is lower, and applies the direction only at the
// end. Equal entries return false both ways, as the sort algorithm requires of its comparison.
bool BestiaryModel::sorts_before(const BestiaryEntry& a, const BestiaryEntry& b, const BestiarySort& sort) {
  int c = 0;
  switch (sort.key) {
    case BestiarySort::Name:
      // Unknown species go last whichever way the names run.
      if ((a.stage == 0) != (b.stage == 0)) return b.stage == 0;
      c = engine::natural_compare_ignore_case(a.shown_name(), b.shown_name());
      break;
    case BestiarySort::Level:
      c = sign(a.level - b.level);
      break;
    case BestiarySort::Rank:
      // Compares positions in RANKS, not the rank texts, so "boss" comes after "alpha".
      c = sign(rank_index(a.rank) - rank_index(b.rank));
      break;
    case BestiarySort::Progress:
      // Compares the completed share rather than raw kills: 30 of 100 (0.3) ranks below 5 of 10
      // (0.5). The floor of 1 on the goal avoids a division by zero.
      c = sign(static_cast<double>(a.kills) / std::max(1, a.meta) - static_cast<double>(b.kills) / std::max(1, b.meta));
      break;
  }
  // Ties fall to the level and then to the id. Both run through the same final line, so they are
  // reversed too in a descending sort.
  if (c == 0) c = sign(a.level - b.level);
  if (c == 0) c = sign(engine::natural_compare_ignore_case(a.id, b.id));
  return sort.ascending ? c < 0 : c > 0;
}

// A record needs to be an object with an id; every other field has a default. The id is the key of
// _index and _details, so an entry without one couldn't be addressed.
std::optional<BestiaryEntry> BestiaryModel::parse_entry(const Dict& e) {
  if (!e.is_object()) return std::nullopt;
  BestiaryEntry r;
  r.id = engine::get_id_str(e, "id");
  if (r.id.empty()) return std::nullopt;
  r.name = engine::get_str(e, "name");
  r.name_lower = engine::utf8_lower(r.name);
  r.visual = engine::get_str(e, "visual");
  r.level = engine::get_int(e, "level", 1);
  // Defaults to the level just read, which makes a species without a maximum a single-level one.
  r.level_max = engine::get_int(e, "levelMax", r.level);
  r.rank = engine::get_str(e, "rank", "normal");
  r.biome = engine::get_str(e, "biome");
  r.kills = engine::get_int(e, "kills", 0);
  r.meta = engine::get_int(e, "meta", 1);
  // The rest of the model compares stages against 0 to 3, so values outside that range are pulled
  // in here.
  r.stage = std::clamp(engine::get_int(e, "stage", 0), 0, 3);
  r.claimed = engine::get_bool(e, "claimed", false);
  return r;
}

// The pointer goes into _entries and is valid only until the next species list replaces them.
const BestiaryEntry* BestiaryModel::entry(const std::string& id) const {
  auto it = _index.find(id);
  return it == _index.end() ? nullptr : &_entries[it->second];
}

BestiaryEntry* BestiaryModel::_entry(const std::string& id) {
  auto it = _index.find(id);
  return it == _index.end() ? nullptr : &_entries[it->second];
}

const Dict* BestiaryModel::cached_detail(const std::string& id) const {
  auto it = _details.find(id);
  return it == _details.end() ? nullptr : &it->second;
}

// ---- messages

BestiaryEffects BestiaryModel::on_message(std::string_view type, const Dict& raw) {
  BestiaryEffects fx;
  const Dict& msg = raw.is_object() ? raw : engine::dict_ref(Dict(), "");
  // A list replaces all entries. Cached details and the current choice survive it.
  if (type == "bestiary_list_result") {
    _entries.clear();
    _index.clear();
    size_t skipped = 0;
    for (const Dict& e : engine::array_ref(msg, "entries")) {
      std::optional<BestiaryEntry> r = parse_entry(e);
      // For a repeated id the first record wins; later ones are only counted for the warning.
      if (!r || _index.contains(r->id)) {
        ++skipped;
        continue;
      }
      // The current size is the position the record is about to take, so this must come before
      // push_back. It also reads the id before the record is moved from.
      _index.emplace(r->id, _entries.size());
      _entries.push_back(std::move(*r));
    }
    if (skipped) engine::log_warning(engine::format("[Bestiary] %d espécies sem registro ou id ignoradas", {skipped}));
    const Dict* totals = engine::find(msg, "totals");
    _totals = totals && totals->is_object() ? *totals : Dict::object();
    // Runs before filter(), because it may clear a biome filter that the new list no longer
    // contains. It reads _totals, which therefore has to be set first.
    _rebuild_biomes();
    _header();
    filter();
    fx.biomes = fx.header = fx.refiltered = fx.render = true;
    // The cached record of the open species may be older than the new list, so it is requested
    // again.
    if (!_chosen.empty() && _index.contains(_chosen))
      fx.sends.push_back(Dict{{"type", "bestiary_entry"}, {"speciesId", _chosen}});
  } else if (type == "bestiary_entry_result") {
    const std::string id = engine::get_id_str(msg, "id");
    // Stored even when the species isn't in the list; only the entry update below depends on that.
    _details[id] = msg;
    if (BestiaryEntry* e = _entry(id)) {
      if (engine::has(msg, "name")) {
        e->name = engine::get_str(msg, "name", e->name);
        e->name_lower = engine::utf8_lower(e->name);
      }
      // Here and in the lines below, the present value serves as the default, so fields the
      // message leaves out stay unchanged.
      e->visual = engine::get_str(msg, "visual", e->visual);
      e->kills = engine::get_int(msg, "kills", e->kills);
      e->stage = std::clamp(engine::get_int(msg, "stage", e->stage), 0, 3);
      e->claimed = engine::get_bool(msg, "claimed", e->claimed);
      fx.relayout = true;
    }
    // An answer for a species other than the open one is cached without redrawing the page.
    fx.render = id == _chosen;
  } else if (type == "bestiary_progress") {
    const std::string id = engine::get_id_str(msg, "speciesId");
    BestiaryEntry* e = _entry(id);
    // Progress for a species outside the list changes nothing and asks nothing of the window.
    if (!e) return fx;
    // Remembered before the update below, so that a stage change can be recognised afterwards.
    const int old_stage = e->stage;
    e->kills = engine::get_int(msg, "kills", e->kills);
    e->stage = std::clamp(engine::get_int(msg, "stage", e->stage), 0, 3);
    // An empty or placeholder name is ignored, so it can't overwrite a name already known.
    if (const std::string name = engine::get_str(msg, "name"); !name.empty() && name != "???") {
      e->name = name;
      e->name_lower = engine::utf8_lower(name);
      // Once a real name has arrived, the species id serves as the portrait key.
      e->visual = id;
    }
    e->claimed = engine::get_bool(msg, "claimed", e->claimed);
    if (id == _chosen) {
      // A new stage needs fields the cached record may lack, so the record is fetched again.
      // Within the same stage it is enough to update the cached kills and redraw.
      if (e->stage != old_stage) {
        fx.sends.push_back(Dict{{"type", "bestiary_entry"}, {"speciesId", id}});
      } else if (auto it = _details.find(id); it != _details.end()) {
        it->second["kills"] = e->kills;
        fx.render = true;
      }
    }
    fx.relayout = true;
  } else if (type == "bestiary_claim_result") {
    if (!engine::get_bool(msg, "ok", false)) {
      // A refused claim leaves the entry and totals as they were. A reason without a text gets the
      // general message.
      std::string text = error_text(engine::get_str(msg, "reason"));
      fx.notices.push_back({text.empty() ? "Não foi possível resgatar." : text, Palette::HP_YELLOW});
      return fx;
    }
    const std::string id = engine::get_id_str(msg, "speciesId");
    if (BestiaryEntry* e = _entry(id)) {
      e->claimed = true;
      const std::string name = e->name.empty() ? id : e->name;
      // The name goes into rich text, so its markup characters are escaped. An entry with no name
      // is announced by its id.
      fx.notices.push_back({engine::format("Bestiário: %s resgatado (%s).",
                                           {engine::text::escape_bbcode(name),
                                            bonus_text(engine::dict_ref(msg, "buff"))}),
                            Palette::GOLD});
    }
    if (const Dict* totals = engine::find(msg, "totals"); totals && totals->is_object()) {
      _totals = *totals;
      _header();
      fx.header = true;
    }
    // Keeps the cached record in step with the entry without another request.
    if (auto it = _details.find(id); it != _details.end()) it->second["claimed"] = true;
    // Both state filters test the claimed flag, so the claimed species may have to leave the list.
    // Without a state filter the list stays as it is.
    if (!_state.empty()) {
      filter();
      fx.refiltered = true;
    }
    fx.render = fx.relayout = true;
  } else if (type == "bestiary_error") {
    const std::string reason = engine::get_str(msg, "reason");
    const std::string text = error_text(reason);
    // An unlisted reason is shown as received, but escaped, since notices are rich text.
    fx.notices.push_back({text.empty() ? "Bestiário: " + engine::text::escape_bbcode(reason) : text,
                          Palette::HP_YELLOW});
  } else {
    // The key contains the type, so each unknown type is logged separately and only once.
    engine::log_warning_once("bestiary " + std::string(type), "[Bestiary] mensagem desconhecida: " + std::string(type));
  }
  return fx;
}

// The request goes out even when a record is cached. Meanwhile detail() can already show that
// record, or the fields of the list entry.
BestiaryEffects BestiaryModel::choose(const std::string& id) {
  BestiaryEffects fx;
  _chosen = id;
  if (_mobile) _detail_view = true;
  fx.sends.push_back(Dict{{"type", "bestiary_entry"}, {"speciesId", id}});
  fx.render = fx.relayout = true;
  return fx;
}

// Only builds the request. The entry is marked as claimed when a successful
// "bestiary_claim_result" arrives.
BestiaryEffects BestiaryModel::claim() const {
  BestiaryEffects fx;
  if (!_chosen.empty()) fx.sends.push_back(Dict{{"type", "bestiary_claim"}, {"speciesId", _chosen}});
  return fx;
}

// The choices come from the biomes that the entries actually use, while the totals supply only the
// names. A biome named in the totals but used by no species is therefore not offered.
void BestiaryModel::_rebuild_biomes() {
  const std::string remembered = _biome;
  _biomes.assign(1, {"", ALL_BIOMES});
  std::unordered_map<std::string, std::string> names;
  for (const Dict& b : engine::array_ref(_totals, "biomes")) {
    if (!b.is_object()) continue;
    const std::string id = engine::get_id_str(b, "id");
    names[id] = engine::get_str(b, "name", id);
  }
  // The set removes duplicates and fixes the order of the choices by id, not by shown name.
  std::set<std::string> ids;
  for (const BestiaryEntry& e : _entries)
    if (!e.biome.empty()) ids.insert(e.biome);
  bool found = remembered.empty();
  for (const std::string& id : ids) {
    auto it = names.find(id);
    // A biome whose name is missing or empty is listed by its id.
    _biomes.emplace_back(id, it == names.end() || it->second.empty() ? id : it->second);
    found = found || id == remembered;
  }
  // A selected biome that has vanished falls back to all biomes; otherwise the filter would hide
  // every species.
  if (!found) _biome.clear();
}

void BestiaryModel::_header() { _hint = engine::get_str(_totals, "buffSummary"); }

// ---- filters

void BestiaryModel::set_search(std::string_view text) {
  // Lower-cased to match name_lower. Text made only of blanks becomes empty, which switches the
  // search off.
  _search = engine::utf8_lower(engine::trim(text));
  filter();
}
void BestiaryModel::set_sort(int index) {
  // filter() indexes SORTS with this value unchecked, so it is kept in range here.
  _sort = std::clamp(index, 0, static_cast<int>(SORTS.size()) - 1);
  filter();
}
void BestiaryModel::set_level_range(int min_level, int max_level) {
  _min_level = std::clamp(min_level, 0, 100);
  _max_level = std::clamp(max_level, 0, 100);
  filter();
}
void BestiaryModel::set_ranks(std::set<std::string> ranks) {
  _ranks = std::move(ranks);
  filter();
}
void BestiaryModel::set_biome(const std::string& id) {
  _biome = id;
  filter();
}
// Releasing a key that isn't the active one leaves the state alone. If "ready" was pressed while
// "incomplete" was active, a later release of "incomplete" doesn't clear "ready".
const std::string& BestiaryModel::toggle_state(const std::string& key, bool pressed) {
  if (pressed) {
    _state = key;
  } else if (_state == key) {
    _state.clear();
  }
  filter();
  return _state;
}

// Rebuilds _filtered from scratch. An empty search, rank set, biome or state lets everything
// through, and the tests that are active must all pass.
void BestiaryModel::filter() {
  _filtered.clear();
  for (size_t i = 0; i < _entries.size(); ++i) {
    const BestiaryEntry& e = _entries[i];
    // Species at stage 0 drop out of every search, whatever name the record carries.
    if (!_search.empty() && (e.stage == 0 || e.name_lower.find(_search) == std::string::npos)) continue;
    // Tests for overlap, not containment. With a range of 10 to 20, a species of levels 18-25
    // stays, while one of 21-25 is left out.
    if (e.level_max < _min_level || e.level > _max_level) continue;
    if (!_ranks.empty() && !_ranks.contains(e.rank)) continue;
    if (!_biome.empty() && e.biome != _biome) continue;
    if (_state == "incomplete" && e.claimed) continue;
    // Ready means the last stage is reached and the bonus is not yet claimed.
    if (_state == "ready" && (e.stage != 3 || e.claimed)) continue;
    _filtered.push_back(i);
  }
  const BestiarySort& sort = SORTS[_sort];
  // A stable sort, so entries that compare equal keep the server's order.
  std::stable_sort(_filtered.begin(), _filtered.end(),
                   [&](size_t a, size_t b) { return sorts_before(_entries[a], _entries[b], sort); });
}

// ---- what the window shows

int BestiaryModel::header_done() const { return engine::get_int(_totals, "done", 0); }
// At least 1, so that a bar never gets a maximum of zero. Without a total from the server the
// number of entries is used.
int BestiaryModel::header_max() const {
  return std::max(1, engine::get_int(_totals, "total", static_cast<int>(_entries.size())));
}
std::string BestiaryModel::header_text() const {
  // Unlike header_max(), the total is printed without the floor, so an empty bestiary reads "0/0".
  return engine::format("Concluído %d/%d",
                        {header_done(), engine::get_int(_totals, "total", static_cast<int>(_entries.size()))});
}
std::string BestiaryModel::count_text() const {
  return engine::format("%d de %d espécies", {_filtered.size(), _entries.size()});
}
// Falls back to 0, the all-biomes choice, when the selected id isn't among the choices.
int BestiaryModel::biome_index() const {
  for (size_t i = 0; i < _biomes.size(); ++i)
    if (_biomes[i].first == _biome) return static_cast<int>(i);
  return 0;
}

// position counts within the filtered list, not within _entries. A position past the end gives a
// default row with an empty id.
BestiaryRow BestiaryModel::row(size_t position) const {
  BestiaryRow r;
  if (position >= _filtered.size()) return r;
  const BestiaryEntry& e = _entries[_filtered[position]];
  r.id = e.id;
  r.visual = e.visual;
  r.stage = e.stage;
  r.pressed = e.id == _chosen;
  r.name = e.shown_name();
  r.name_color = e.stage >= 1 ? rank_color(e.rank) : Palette::TEXT_FAINT;
  r.line = engine::format("%s · %s", {e.level_max <= e.level ? engine::format("Nv %d", {e.level})
                                                               : engine::format("Nv %d-%d", {e.level, e.level_max}),
                                      rank_name(e.rank)});
  r.bar_max = std::max(1, e.meta);
  r.bar_value = e.kills;
  // Tested before the stage, since a claimed species normally is at stage 3 too and would
  // otherwise still invite a claim.
  if (e.claimed) {
    r.status = "Resgatado";
    r.status_color = Palette::SUCCESS_GREEN;
  } else if (e.stage == 3) {
    r.status = "Resgatar!";
    r.status_color = Palette::GOLD_BRIGHT;
  } else {
    // For 12 kills of 40 at stage 1 this reads "12/40 · Est. 1".
    r.status = engine::format("%d/%d · Est. %d", {e.kills, e.meta, e.stage});
    r.status_color = Palette::TEXT_DIM;
  }
  return r;
}

// Builds the page from top to bottom, with more sections as the stage rises. Kills, goal, rank and
// the claimed flag come from the list entry; the remaining fields come from the cached record,
// some with the entry as fallback.
std::vector<DetailItem> BestiaryModel::detail() const {
  std::vector<DetailItem> out;
  auto text = [&](std::string t, engine::Color c) { out.push_back(DetailItem{DetailItem::Text, std::move(t), c}); };
  auto sep = [&] { out.push_back(DetailItem{DetailItem::Separator, "", Palette::TEXT}); };
  if (_mobile) out.push_back(DetailItem{DetailItem::Back, "Voltar à lista", Palette::TEXT});
  const BestiaryEntry* e = _chosen.empty() ? nullptr : entry(_chosen);
  // Covers both no choice and a chosen id that is absent from the current list.
  if (!e) {
    out.push_back(DetailItem{DetailItem::Header, "Selecione uma espécie", Palette::GOLD});
    if (std::string summary = engine::get_str(_totals, "buffSummary"); !summary.empty())
      text("Bônus ativos: " + summary, Palette::GOLD_BRIGHT);
    text("Cada abate revela mais sobre o monstro: nome e silhueta, depois atributos e fraquezas, e por fim o que "
         "ele solta. Completando a meta você resgata um bônus permanente contra a espécie.",
         Palette::TEXT_DIM);
    return out;
  }
  const Dict* cached = cached_detail(_chosen);
  const Dict& d = cached ? *cached : engine::dict_ref(Dict(), "");
  // The cached record's stage takes precedence. After a stage change the page therefore stays at
  // the old stage until the requested record arrives, and doesn't open sections it has no data
  // for.
  const int stage = std::clamp(engine::get_int(d, "stage", e->stage), 0, 3);
  const std::string& rank = e->rank;

  DetailItem head{DetailItem::Head};
  head.visual = engine::get_str(d, "visual", e->visual);
  head.stage = stage;
  head.text = engine::get_str(d, "name", e->name);
  if (head.text.empty()) head.text = "???";
  head.color = stage >= 1 ? rank_color(rank) : Palette::TEXT_FAINT;
  const std::string biome = engine::get_str(d, "biomeName", e->biome);
  head.sub = engine::format("%s · %s · Nv %s", {rank_name(rank), biome, level_span(e->level, e->level_max)});
  // The faction is appended only from stage 1 on, even if the record already carries it.
  if (const std::string faction = engine::get_str(d, "faction"); stage >= 1 && !faction.empty())
    head.sub += " · " + title_case(faction);
  out.push_back(std::move(head));

  DetailItem bar{DetailItem::Bar, "Abates", Palette::TEXT};
  bar.value = e->kills;
  bar.max = std::max(1, e->meta);
  bar.sub = engine::format("%d/%d", {e->kills, e->meta});
  out.push_back(std::move(bar));

  const int meta = e->meta;
  // Without a threshold from the server, stage 2 is taken to begin at 40% of the goal, rounded up
  // and at least 2: a goal of 12 gives 5, a goal of 3 gives 2.
  const int s2 = engine::get_int(d, "stage2At", std::max(2, static_cast<int>(std::ceil(meta * 0.4))));
  std::string line = engine::format("Estágio %d/3.", {stage});
  // The remaining kills are floored at 0, as the kill count can run ahead of the cached stage.
  // With a goal of 12 and 3 kills at stage 1, 5 - 3 leaves 2.
  if (stage == 0)
    line += " Abata 1 para revelar nome e silhueta.";
  else if (stage == 1)
    line += engine::format(" Faltam %d abates para atributos e fraquezas.", {std::max(0, s2 - e->kills)});
  else if (stage == 2)
    line += engine::format(" Faltam %d abates para o saque completo e o bônus.", {std::max(0, meta - e->kills)});
  else
    line += " Tudo revelado.";
  text(line, Palette::TEXT_DIM);
  sep();

  if (stage >= 2) {
    const std::string dt = engine::get_str(d, "damageType");
    // A damage type outside the table is shown by its raw id.
    const std::string_view dt_name = lookup(DAMAGE_TYPES, dt);
    text("Ataque: " + std::string(dt_name.empty() ? std::string_view(dt) : dt_name), Palette::TEXT);
    const Dict& hp = engine::dict_ref(d, "hp");
    const int lo = engine::get_int(hp, "min", 0), hi = engine::get_int(hp, "max", 0);
    // Equal limits collapse to one number; otherwise both are shown, as in "80 a 120".
    const std::string hp_text = lo == hi ? std::to_string(lo) : engine::format("%d a %d", {lo, hi});
    text(engine::format("Vida: %s   Dano: %d", {hp_text, engine::get_int(d, "atk", 0)}), Palette::TEXT);
    text(engine::format("Defesa física %d · mágica %d",
                        {engine::get_int(d, "pdef", 0), engine::get_int(d, "mdef", 0)}),
         Palette::TEXT);
    const std::string weak = joined_elements(engine::array_ref(d, "weak"));
    text("Fraco contra: " + (weak.empty() ? std::string("nada em especial") : weak),
         weak.empty() ? Palette::TEXT_DIM : Palette::SUCCESS_GREEN);
    const std::string resist = joined_elements(engine::array_ref(d, "resist"));
    text("Resiste a: " + (resist.empty() ? std::string("nada em especial") : resist),
         resist.empty() ? Palette::TEXT_DIM : Palette::NEGATIVE);
  } else if (stage == 1) {
    text(engine::format("Atributos, elemento e resistências aparecem com %d abates.", {s2}), Palette::TEXT_FAINT);
  }
  // Loot and mechanics belong to the last stage and are left out when empty. Stages 1 and 2 get
  // the hint below instead, and stage 0 gets neither.
  if (stage >= 3) {
    std::vector<std::string> loot;
    for (const Dict& v : engine::array_ref(d, "loot"))
      if (v.is_string()) loot.push_back(engine::underscores_to_blanks(v.get<std::string>()));
    if (!loot.empty()) text("Saque: " + engine::join(loot, ", "), Palette::TEXT);
    if (const std::string mech = engine::get_str(d, "mechanics"); !mech.empty())
      text("Mecânica: " + mech, Palette::TEXT_DIM);
  } else if (stage >= 1) {
    text(engine::format("O saque é revelado ao completar a meta (%d abates).", {meta}), Palette::TEXT_FAINT);
  }
  sep();

  out.push_back(DetailItem{DetailItem::Header, "Bônus permanente", Palette::GOLD});
  const Dict& buff = engine::dict_ref(d, "buff");
  // title_case() capitalises each word of the bonus, so "+5% de dano" appears as "+5% De Dano".
  // Without buff data a prompt takes its place.
  text(buff.is_object() && !buff.empty() ? title_case(bonus_text(buff)) + " contra esta espécie."
                                         : "Resgate para ver o bônus.",
       Palette::TEXT);
  if (e->claimed) {
    text("Bônus ativo.", Palette::SUCCESS_GREEN);
  } else {
    DetailItem button{DetailItem::ClaimButton, stage >= 3 ? "Resgatar bônus" : "Resgatar (meta incompleta)",
                      Palette::GOLD};
    // The button is present before the goal is met, but disabled and with a different label.
    button.enabled = stage >= 3;
    out.push_back(std::move(button));
  }
  return out;
}

}  // namespace client
