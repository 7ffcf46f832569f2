/*
 * Turns server messages and the player's presses into state, then marks dirty bits for what the
 * view must redraw. Incoming records pass through _apply, which settles the tabs and calls
 * refresh_recipes; that filters and sorts the cards, settles the selection and has the detail show
 * it. A craft in flight is tracked by `busy`, `auto_steps` and the detail's fill, which a result,
 * an error, a connection change or the time-out must bring to rest. The station is set before the
 * tabs are worked out, since the disassembly page depends on it.
 */
#include "client/windows/crafting/craft_window_model.h"

#include <algorithm>

#include "client/hud/hud_format.h"
#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/io/config_file.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"

namespace client {

using engine::Dict;

// ---- the tip file

bool CraftTipFile::seen() {
  // With no user folder or an unreadable file the tip counts as not seen, so it is shown rather
  // than lost.
  const std::string path = engine::user_dir::path(FILE);
  if (path.empty()) return false;
  engine::ConfigFile cfg;
  const auto r = cfg.load(path);
  if (r.status == engine::ConfigFile::LoadStatus::Unreadable) return false;
  return cfg.get("tips", "craft_first", false);
}

// Loads the file before setting the flag, so other values in it survive the rewrite. The result of
// the write is dropped: if it fails, the tip can appear again.
void CraftTipFile::dismiss() {
  const std::string path = engine::user_dir::path(FILE);
  if (path.empty()) return;
  engine::ConfigFile cfg;
  // An unreadable file counts as empty: it is written anew.
  if (cfg.load(path).status == engine::ConfigFile::LoadStatus::Unreadable) cfg.clear();
  cfg.set("tips", "craft_first", engine::ConfigValue(true));
  (void)engine::files::write_atomic(path, cfg.to_text());
}

// ---- the window

CraftWindowModel::CraftWindowModel(CraftRequests& requests, CraftTipStore& tips, bool compact_layout)
    : compact(compact_layout),
      _requests(requests),
      _tips(tips),
      _detail(*this),
      _enchant(requests),
      _disassembly(requests) {
  // Done in the body because _detail is built with a reference to this model before _enchant,
  // _groups and _dirty exist; here they all do.
  _detail.show(nullptr);
}

// Forgets the path key of the last opening and asks for fresh recipes; the lists held so far stay
// in place until the answer comes.
void CraftWindowModel::opened() {
  path_key.clear();
  _requests.recipes_request();
}

// Goes back to consultation mode, which is what an empty station means. The craft, selection and
// search text are kept for the next opening.
void CraftWindowModel::closed() {
  station.clear();
  group = "auto";
  if (mode != 0) _set_mode(0);
  _apply_station_tabs();
  mark(DIRTY_STATION_HEAD | DIRTY_CRAFTS | DIRTY_TABS);
}

// Starts afresh at a station: the page, craft, group, selection, search and result line are all
// reset. `station` must be set first, because the tabs and the disassembly page are worked out
// from it.
bool CraftWindowModel::station_use(const std::string& c, bool window_open) {
  station = c;
  _apply_station_tabs();
  if (c == "encantamento") _set_mode(1);
  else if (mode != 0) _set_mode(0);
  craft = c;
  group = "auto";
  selected.clear();
  search_text.clear();
  set_result("", false);
  mark(DIRTY_SEARCH | DIRTY_CRAFTS | DIRTY_STATION_HEAD);
  refresh_recipes();
  // Must follow refresh_recipes, which ends by showing the selected recipe; in the other order
  // that call would decide what the detail shows.
  _detail.show(nullptr);
  return !window_open;
}

void CraftWindowModel::set_data(const Dict& data) { _apply(read_craft_data(data)); }

void CraftWindowModel::message(const std::string& type, const Dict& data) {
  // Both pages are offered every message, whatever its type, and return true when theirs must be
  // redrawn. The window's own handling below runs as well.
  if (_enchant.message(type, data)) mark(DIRTY_ENCHANT);
  if (_disassembly.message(type, data)) mark(DIRTY_DISASSEMBLY);
  if (type == "craft_recipes") {
    _apply(read_craft_data(data));
    // The chain steps on only after the new records are in, so that it works from current stocks.
    if (auto_steps > 0) _detail.auto_step();
  } else if (type == "craft_result") {
    // `auto_steps` is left alone here: the recipes asked for at the end of this branch come back
    // as "craft_recipes", and that message takes the chain's next step.
    busy = false;
    _detail.stop_fill();
    _apply(read_craft_data(data));
    std::vector<std::string> made;
    // Entries that are not objects are skipped, and a missing quantity counts as 1. Two swords
    // named "Espada" with 15 XP read "Criado: 2x Espada   +15 XP".
    for (const Dict& it : engine::array_ref(data, "items")) {
      if (!it.is_object()) continue;
      made.push_back(std::to_string(engine::get_int(it, "quantity", 1)) + "x " + engine::get_str(it, "name", "?"));
    }
    set_result("Criado: " + (made.empty() ? std::string("nada") : engine::join(made, ", ")) + "   +" +
                   std::to_string(engine::get_int(data, "xpGained", 0)) + " XP" +
                   (engine::get_int(data, "levelsGained", 0) > 0 ? "   Nível do ofício subiu!" : ""),
               result_warn);
    mark(DIRTY_ACTIONS);
    _requests.recipes_request();
  } else if (type == "craft_path") {
    CraftPathData p = read_craft_path(data);
    // The stash is replaced whole, while sources are merged by id, so those learnt for earlier
    // recipes stay known.
    stash = std::move(p.stash);
    for (auto& [id, src] : p.sources) sources[id] = std::move(src);
    stash_known = true;
    // During a craft the detail is left as it is; the reply's own refresh shows it again.
    if (!selected.empty() && !busy) _detail.show_selected();
  } else if (type == "craft_error") {
    // A refusal ends the whole chain, unlike a result, which lets it go on.
    auto_steps = 0;
    busy = false;
    _detail.stop_fill();
    const std::string reason = engine::get_str(data, "reason", "Erro");
    set_result(reason, true);
    if (engine::has(data, "needStation")) pending_notice = engine::get_str(data, "reason", "");
    mark(DIRTY_ACTIONS);
  }
}

// Fields absent from the message keep their held value, so a partial message is fine. Replacing
// `recipes` invalidates RecipeRecord pointers taken from it, so look recipes up again by id
// afterwards.
void CraftWindowModel::_apply(const CraftData& d) {
  if (d.crafts) crafts = *d.crafts;
  if (d.recipes) recipes = *d.recipes;
  if (d.gold) gold = *d.gold;
  if (d.tools) tools = *d.tools;
  // With no craft chosen yet, takes the first that is not a gathering one; if there is none,
  // `craft` stays empty.
  if (craft.empty())
    for (const CraftRecord& c : crafts)
      if (!c.is_gather()) {
        craft = c.id;
        break;
      }
  mark(DIRTY_GOLD);
  // Comes after `recipes` is stored, because the disassembly page is set up from that list.
  _apply_station_tabs();
  mark(DIRTY_MODE | DIRTY_STATION_HEAD | DIRTY_CRAFTS);
  refresh_recipes();
}

void CraftWindowModel::_apply_station_tabs() {
  // Has to run before tabs(), which asks the disassembly page whether it has recipes for this
  // station. If it has none, an open page 2 falls back to page 0.
  _disassembly.setup(station, recipes);
  mark(DIRTY_TABS | DIRTY_DISASSEMBLY);
  const WindowTabs t = tabs();
  if (mode == 2 && !t.disassembly) _set_mode(0);
}

// Does not check whether the page is on offer; press_tab does that for the player's presses.
void CraftWindowModel::_set_mode(int m) {
  mode = m;
  mark(DIRTY_MODE | DIRTY_TABS | DIRTY_STATION_HEAD);
}

// Page 0 holds the recipes, 1 enchanting and 2 disassembly. A page the station does not offer is
// ignored.
void CraftWindowModel::press_tab(int m) {
  if (m < 0 || m > 2) return;
  const WindowTabs t = tabs();
  if ((m == 1 && !t.enchant) || (m == 2 && !t.disassembly)) return;
  _set_mode(m);
}

void CraftWindowModel::press_craft(const std::string& id) {
  craft = id;
  // An empty selection makes refresh_recipes pick the first card, and "auto" makes it choose the
  // group anew for this craft.
  selected.clear();
  group = "auto";
  mark(DIRTY_CRAFTS);
  refresh_recipes();
  _detail.show(nullptr);
}

void CraftWindowModel::press_group(const std::string& id) {
  group = id;
  selected.clear();
  refresh_recipes();
  mark(DIRTY_STATION_HEAD);
}

// The id holds only if its card is among the filtered rows; otherwise refresh_recipes replaces it
// with the first one.
void CraftWindowModel::press_recipe(const std::string& id) {
  selected = id;
  refresh_recipes();
}

void CraftWindowModel::set_search(const std::string& text) {
  // Stored in the same lowered form that refresh_recipes gives the names; otherwise a typed
  // capital would match nothing.
  search_text = engine::to_lower_ascii(engine::trim(text));
  refresh_recipes();
}

void CraftWindowModel::dismiss_tip() {
  _tips.dismiss();
  // Makes the view build the header again, where station_head asks the store anew.
  mark(DIRTY_STATION_HEAD);
}

void CraftWindowModel::connection_changed() {
  // Nothing was waiting for an answer, so there is nothing to undo.
  if (!busy && !_detail.filling()) return;
  busy = false;
  auto_steps = 0;
  _detail.stop_fill();
  mark(DIRTY_ACTIONS);
}

void CraftWindowModel::update() {
  const uint64_t now = engine::clock().ticks_usec();
  _detail.update(now);
  // The wait counts from the last send and is not judged while the fill runs. With 10 s, a request
  // sent at 3,000,000 µs is given up at the first update from 13,000,000 µs on, and the chain with
  // it.
  if (busy && !_detail.filling() && now - _detail.sent_usec() >= static_cast<uint64_t>(BUSY_TIMEOUT_S * 1e6)) {
    busy = false;
    auto_steps = 0;
    mark(DIRTY_ACTIONS | DIRTY_FILL);
  }
}

void CraftWindowModel::set_inventory(const Dict& items) {
  _enchant.set_inventory(items);
  _disassembly.set_inventory(items);
  mark(DIRTY_ENCHANT | DIRTY_DISASSEMBLY);
}

void CraftWindowModel::set_result(std::string text, bool warn) {
  result_text = std::move(text);
  result_warn = warn;
  mark(DIRTY_RESULT);
}

engine::Color CraftWindowModel::result_color() const { return result_warn ? Palette::HP_YELLOW : Palette::TEXT; }

// ---- lookups

const RecipeRecord* CraftWindowModel::find_recipe(const std::string& id) const {
  // The pointer goes into `recipes` and holds only until that list is replaced or changed; an
  // unknown id gives null.
  for (const RecipeRecord& r : recipes)
    if (r.id == id) return &r;
  return nullptr;
}

const CraftRecord* CraftWindowModel::find_craft(const std::string& id) const {
  for (const CraftRecord& c : crafts)
    if (c.id == id) return &c;
  return nullptr;
}

// A craft without a record counts as level 1.
int CraftWindowModel::craft_level(const std::string& id) const {
  const CraftRecord* c = find_craft(id);
  return c ? c->level : 1;
}

std::string CraftWindowModel::craft_name(const std::string& id) const {
  const CraftRecord* c = find_craft(id);
  return c && !c->name.empty() ? c->name : craft_title_case(id);
}

// ---- texts and rows

std::string CraftWindowModel::gold_line() const { return "Seu ouro: " + HudFormat::coins(gold); }

// Enchanting is offered only at its own station, disassembly only at other stations that have
// recipes for it. In consultation mode neither is, so the tab row is hidden.
WindowTabs CraftWindowModel::tabs() const {
  WindowTabs t;
  t.enchant = station == "encantamento";
  t.disassembly = !station.empty() && station != "encantamento" && _disassembly.has_recipes();
  t.row = t.enchant || t.disassembly;
  t.pressed = mode;
  return t;
}

// The recipes page has no mode header, and the compact layout drops it on the disassembly page
// too.
bool CraftWindowModel::mode_header_visible() const { return mode != 0 && !(compact && mode == 2); }

CraftHeader CraftWindowModel::mode_header() const {
  if (mode == 1) return craft_header("encantamento", CraftTables::station_title("encantamento"));
  return craft_header(station, CraftTables::station_title(station));
}

// The line takes `title` first, then the record's name, then the id in title case. No title, name
// "Ferreiro" and level 7 give "Ferreiro  Nv 7"; without a record there is no level, bar or
// tooltip.
CraftHeader CraftWindowModel::craft_header(const std::string& id, const std::string& title) const {
  CraftHeader h;
  h.icon = CraftTables::icon_path(id);
  if (const CraftRecord* c = find_craft(id)) {
    const std::string t = !title.empty() ? title : !c->name.empty() ? c->name : craft_title_case(id);
    h.line = t + "  Nv " + std::to_string(c->level);
    h.has_bar = true;
    h.bar = craft_xp_bar(*c);
    h.tooltip = "XP " + std::to_string(h.bar.value) + " / " + std::to_string(h.bar.max);
  } else {
    h.line = !title.empty() ? title : craft_title_case(id);
  }
  return h;
}

std::vector<CraftButtonRow> CraftWindowModel::craft_list() const {
  std::vector<CraftButtonRow> out;
  for (const CraftRecord& c : crafts) {
    // At a station only the craft with the station's id is listed; in consultation mode all but
    // the gathering ones are.
    if (!station.empty() ? c.id != station : c.is_gather()) continue;
    CraftButtonRow b;
    b.id = c.id;
    b.label = (c.name.empty() ? std::string("?") : c.name) + "  Nv " + std::to_string(c.level);
    b.icon = CraftTables::icon_path(c.id);
    b.pressed = c.id == craft;
    b.bar = craft_xp_bar(c);
    out.push_back(std::move(b));
  }
  return out;
}

StationHead CraftWindowModel::station_head() const {
  StationHead h;
  auto gather_cells = [this, &h](const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      GatherCell cell;
      cell.id = id;
      cell.icon = CraftTables::icon_path(id);
      const CraftRecord* c = find_craft(id);
      const std::string name = c && !c->name.empty() ? c->name : craft_title_case(id);
      cell.line = name + "  Nv " + std::to_string(c ? c->level : 1);
      // A gathering craft without a record still gets a cell, at level 1 and with the bar of a
      // default record.
      if (c) cell.bar = craft_xp_bar(*c);
      else cell.bar = craft_xp_bar(CraftRecord{});
      cell.tooltip = (c && !c->name.empty() ? c->name : id) + ": XP " + std::to_string(cell.bar.value) + " / " +
                     std::to_string(cell.bar.max) + ". Sobe ao coletar nos nós do mundo.";
      h.gather.push_back(std::move(cell));
    }
  };
  // Consultation mode returns early: it has the hint and gathering cells, but no header, tools or
  // tip.
  if (station.empty()) {
    h.hint = CONSULT_HINT;
    gather_cells(CraftTables::gather_ids());
    return h;
  }
  h.has_header = true;
  h.header = craft_header(station, CraftTables::station_title(station));
  if (!compact) h.description = CraftTables::station_description(station);
  gather_cells(CraftTables::gather_at(station));
  if ((station == "ferraria" || station == "marcenaria") && !tools.empty())
    for (const ToolInfo& t : CraftTables::tools()) {
      ToolCell cell;
      cell.kind = t.kind;
      auto it = tools.find(t.kind);
      // A tool not in the map is tier 0: it shows the tier 1 icon at 0.35 opacity and " -" after
      // its label. Tier 3 shows the "_t3" icon in full, with " T3".
      const int tier = it != tools.end() ? it->second : 0;
      cell.icon_item = std::string(t.kind) + "_t" + std::to_string(std::max(tier, 1));
      cell.opacity = tier == 0 ? 0.35f : 1.0f;
      cell.gold = tier > 0;
      cell.label = tier > 0 ? std::string(t.label) + " T" + std::to_string(tier) : std::string(t.label) + " -";
      cell.tooltip = std::string(t.name) + ": usada em " + t.gathers + "; feita na " + t.made_at +
                     ". Equipe no painel de personagem (tecla B) ou mantenha na mochila. Nós de tier 1 não pedem "
                     "ferramenta; sem ela nos tiers 2+ você coleta só 50%.";
      h.tools.push_back(std::move(cell));
    }
  h.tip = !_tips.seen();
  return h;
}

std::string CraftWindowModel::missing_text(const RecipeRecord& r, int limit) {
  std::vector<std::string> parts;
  int n = 0;
  for (const RecipeMaterialRecord& m : r.materials) {
    if (m.have >= m.need) continue;
    // The dots stand for whatever lies beyond the limit. With limit 2, three lacking materials
    // give "A 1/3, B 0/2, ...", while exactly two give no dots.
    if (n++ >= limit) {
      parts.push_back("...");
      break;
    }
    parts.push_back(m.label() + " " + std::to_string(m.have) + "/" + std::to_string(m.need));
  }
  return engine::join(parts, ", ");
}

// The order of the checks matters: once the level suffices and no material is short, a recipe that
// still cannot be made is put down to the gold fee.
std::string CraftWindowModel::row_status(const RecipeRecord& r) const {
  if (!r.level_ok)
    return "Bloqueada: Nível " + std::to_string(r.level) + " (você: " +
           std::to_string(craft_level(r.craft.empty() ? craft : r.craft)) + ")";
  if (r.can_craft) return "Pode criar agora";
  const std::string missing = missing_text(r, 2);
  return missing.empty() ? std::string("Falta ouro para a taxa") : "Falta: " + missing;
}

// 0 can be made now, 1 lacks something, 2 is locked by level. Both the card order and the card
// colours rest on these values.
int CraftWindowModel::sort_state(const RecipeRecord& r) {
  if (r.can_craft) return 0;
  return r.level_ok ? 1 : 2;
}

// Rebuilds groups and cards from `recipes`. The pointers gathered here live only for this call,
// and the cards copy what they need.
void CraftWindowModel::refresh_recipes() {
  std::vector<const RecipeRecord*> mine;
  std::map<std::string, int> per_group;
  int avail = 0;
  for (const RecipeRecord& r : recipes)
    if (r.craft == craft) {
      mine.push_back(&r);
      ++per_group[r.group];
      if (r.can_craft) ++avail;
    }
  // "auto" is settled once into a real group: "avail" if something can be made, else the first
  // table group with a recipe, else "all". Later refreshes then keep that group. With no recipes
  // it stays "auto", ready for when some arrive.
  if (group == "auto" && !mine.empty()) {
    if (avail > 0) {
      group = "avail";
    } else {
      group = "all";
      for (const GroupInfo& g : CraftTables::groups())
        if (per_group.count(g.id)) {
          group = g.id;
          break;
        }
    }
  }
  _groups.clear();
  // These two buttons are there even at zero, the table's groups only when they have recipes. The
  // counts leave the search text out.
  _groups.push_back({"avail", "Disponíveis (" + std::to_string(avail) + ")", group == "avail", avail > 0});
  _groups.push_back({"all", "Todas (" + std::to_string(mine.size()) + ")", group == "all", false});
  for (const GroupInfo& g : CraftTables::groups())
    if (auto it = per_group.find(g.id); it != per_group.end())
      _groups.push_back({g.id, std::string(g.label) + " (" + std::to_string(it->second) + ")", group == g.id, false});

  std::vector<const RecipeRecord*> rows;
  for (const RecipeRecord* r : mine) {
    if (group == "avail" && !r->can_craft) continue;
    if (group != "avail" && group != "all" && group != "auto" && r->group != group) continue;
    if (!search_text.empty() && engine::to_lower_ascii(r->name).find(search_text) == std::string::npos) continue;
    rows.push_back(r);
  }
  // Sorts by state, then level, then name, so a level 9 recipe that can be made comes before a
  // level 2 one lacking materials. Full ties keep the order of `recipes`.
  std::stable_sort(rows.begin(), rows.end(), [](const RecipeRecord* a, const RecipeRecord* b) {
    const int sa = sort_state(*a), sb = sort_state(*b);
    if (sa != sb) return sa < sb;
    if (a->level != b->level) return a->level < b->level;
    return a->name < b->name;
  });
  // Keeps the selection while its card is still listed; otherwise the first card takes over, or
  // none if the list is empty. It must be settled before the cards are built, since they carry the
  // selected flag.
  if (std::none_of(rows.begin(), rows.end(), [this](const RecipeRecord* r) { return r->id == selected; }))
    selected = rows.empty() ? std::string() : rows.front()->id;

  _cards.clear();
  for (const RecipeRecord* r : rows) {
    RecipeCardRow c;
    c.id = r->id;
    c.icon = r->icon_id();
    c.name = r->name;
    const int state = sort_state(*r);
    c.name_color = state == 0 ? Palette::GOLD_BRIGHT : state == 1 ? Palette::TEXT : Palette::TEXT_FAINT;
    c.status = row_status(*r);
    c.status_color = state == 0 ? Palette::SUCCESS_GREEN : state == 1 ? Palette::TEXT_DIM : Palette::HP_YELLOW;
    c.level = "Nv " + std::to_string(r->level);
    c.level_color = r->level_ok ? Palette::TEXT_DIM : Palette::HP_YELLOW;
    c.selected = r->id == selected;
    c.locked = !r->level_ok;
    _cards.push_back(std::move(c));
  }
  _empty_text.clear();
  if (rows.empty()) {
    // Tells apart a craft without recipes, an "avail" group with nothing to make, and a filter or
    // search that matched nothing.
    if (mine.empty()) _empty_text = "Esta bancada ainda não tem receitas.";
    else if (group == "avail" && search_text.empty()) _empty_text = AVAIL_EMPTY;
    else _empty_text = "Nenhuma receita encontrada.";
  }
  mark(DIRTY_RECIPES);
  // Comes last, once `selected` is final, so the detail follows the list after every refresh.
  _detail.show_selected();
}

}  // namespace client
