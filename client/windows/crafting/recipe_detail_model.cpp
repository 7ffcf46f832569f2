/*
 * Builds the detail pane of the selected recipe and runs its crafting, either as a single create
 * or as a chain of steps from the material tree. show() rebuilds view, tree and rows from scratch,
 * while toggling a row only recomputes the rows. create() starts a timed fill and update() sends
 * the request once it is full; craft_step() sends at once. Both paths set _w.busy, which blocks
 * another start while it is set, and the mark() calls flag what has to be redrawn.
 */
#include "client/windows/crafting/recipe_detail_model.h"

#include <algorithm>

#include "client/hud/hud_format.h"
#include "client/tokens/palette.h"
#include "client/windows/crafting/craft_window_model.h"
#include "engine/core/clock.h"

namespace client {

namespace {
const engine::Color BLOCKED_RED{1.0f, 0.4f, 0.4f};

std::string path_key_of(const std::string& id, int count) { return id + "|" + std::to_string(count); }
}  // namespace

const RecipeRecord* RecipeDetailModel::_current() const { return _w.find_recipe(_w.selected); }

void RecipeDetailModel::show_selected() { show(_current()); }

// The old state is cleared before the null check, so passing null leaves an empty pane and no tree
// for toggle_row() or auto_step() to act on.
void RecipeDetailModel::show(const RecipeRecord* d) {
  _view = DetailView{};
  _tree.reset();
  _tree_recipe.clear();
  _rows.clear();
  _view.craft_header = _w.station.empty();
  _w.mark(DIRTY_DETAIL | DIRTY_ACTIONS);
  if (!d) return;
  _view.empty = false;
  _view.icon = d->icon_id();
  _view.name = d->name;
  _view.tier_line = "Tier " + std::to_string(d->tier) + "  •  Nv " + std::to_string(d->level) +
                    "  •  Rendimento: x" + std::to_string(d->yield);
  if (d->group == "tool") {
    // Keeps the text before the first "_t", so "pickaxe_t2" is looked up as "pickaxe". Without
    // "_t" the whole output id is used.
    const std::string kind = d->output.substr(0, d->output.find("_t"));
    if (const ToolInfo* t = CraftTables::tool(kind))
      _view.tool_note = std::string("Ferramenta de coleta: usada em ") + t->gathers + " de tier " +
                        std::to_string(d->tier) +
                        " ou menor. Fica na mochila (vale a de maior tier). Sem ela, nós de tier 2+ rendem só 50%.";
  }
  // The tree is new on each call, but the open rows live in _w.tree_open, outside it, so they are
  // not lost with the old tree.
  _tree = std::make_unique<CraftTree>(&_w.tree_open);
  _tree->setup(&_w.recipes, &_w.crafts, &_w.stash, &_w.sources, _w.stash_known);
  _tree_recipe = d->id;
  const TreeResult result = _tree->compute(*d, _w.count);
  _rows = _tree->rows(result);
  const std::string key = path_key_of(_w.selected, _w.count);
  // Paths are asked for only when recipe or count differ from the last request; "sword|5" shown
  // again after a refresh sends nothing.
  if (key != _w.path_key) {
    _w.path_key = key;
    _w.requests().path_request(result.raw_ids);
  }
  _view.xp_line = "XP Ganho: +" + std::to_string(d->xp);
  if (d->fee > 0) _view.fee_line = "  •  Taxa: " + HudFormat::coins(d->fee);
  if (!d->level_ok) {
    const std::string craft = d->craft.empty() ? _w.craft : d->craft;
    _view.blocked = "Bloqueada: precisa de " + _w.craft_name(craft) + " nível " + std::to_string(d->level) +
                    " (você: " + std::to_string(_w.craft_level(craft)) + ").";
  }
}

void RecipeDetailModel::_recompute() {
  // Looked up again by id instead of keeping a pointer, so a recipe that has since left the list
  // ends the call here.
  const RecipeRecord* d = _w.find_recipe(_tree_recipe);
  if (!_tree || !d) return;
  _rows = _tree->rows(_tree->compute(*d, _w.count));
  _w.mark(DIRTY_DETAIL);
}

void RecipeDetailModel::toggle_row(const std::string& key) {
  if (!_tree) return;
  for (const TreeRow& r : _rows)
    if (r.kind == TreeRow::Kind::Node && r.key == key) {
      _tree->toggle(key, r.depth);
      _recompute();
      // Must leave the loop at once, because _recompute() has just replaced the _rows being
      // walked.
      return;
    }
}

// The first obstacle decides the label: wrong station, then level, then materials or fee. Only the
// last branch enables the button, and only when no craft is running.
ActionArea RecipeDetailModel::actions() const {
  ActionArea a;
  const RecipeRecord* r = _current();
  if (_w.selected.empty() || !r) return a;
  a.visible = true;
  for (int n : CraftTables::COUNTS) a.counts.push_back({n, "x" + std::to_string(n), n == _w.count});
  const std::string craft = r->craft.empty() ? _w.craft : r->craft;
  if (craft != _w.station) {
    a.create_label = "Criar (precisa da bancada)";
    a.hint_color = Palette::HP_YELLOW;
    const std::string name = _w.craft_name(craft);
    if (_w.station.empty()) {
      std::string where = craft;
      if (const StationInfo* s = CraftTables::station(craft)) {
        const std::string desc = s->description;
        where = desc.substr(0, desc.find(". Aqui"));
      }
      a.hint = "Esta receita é de " + name + ". Vá até: " + where;
    } else {
      a.hint = "Esta receita é de " + name + ": vá até a " + CraftTables::station_title(craft) + ".";
    }
    return a;
  }
  if (!r->level_ok) {
    a.create_label = "Bloqueada: Nível " + std::to_string(r->level);
    return a;
  }
  if (!r->can_craft) {
    const std::string missing = CraftWindowModel::missing_text(*r);
    // can_craft is false but no material is missing, so the fee is what remains.
    a.create_label = missing.empty() ? "Falta ouro para a taxa" : "Faltam materiais";
    a.hint_color = Palette::NEGATIVE;
    a.hint = missing.empty() ? "Você precisa de mais ouro para pagar a taxa da bancada."
                             : "Falta: " + missing + ". Toque nos materiais ao lado para ver onde conseguir.";
    return a;
  }
  a.create_label = "Criar  x" + std::to_string(_w.count);
  a.create_enabled = !_w.busy;
  return a;
}

void RecipeDetailModel::press_count(int n) {
  _w.count = std::max(n, 1);
  show_selected();
}

void RecipeDetailModel::create() {
  const RecipeRecord* r = _current();
  if (_w.busy || _w.selected.empty() || !r || r->craft != _w.station) return;
  _w.busy = true;
  _w.set_result("", false);
  _w.mark(DIRTY_ACTIONS | DIRTY_FILL);
  // Copied now because the request goes out only when the bar is full; a change of selection or
  // count in the meantime does not alter it.
  _pending_id = _w.selected;
  _pending_count = _w.count;
  _filling = true;
  _fill_from = _fill_now;
  _fill_start = engine::clock().ticks_usec();
}

void RecipeDetailModel::update(uint64_t now) {
  if (!_filling) return;
  // now has to come from the same microsecond clock as _fill_start. CRAFT_TIME is in seconds,
  // hence the 1e6.
  const double t = (now - _fill_start) / (CraftTables::CRAFT_TIME * 1e6);
  _w.mark(DIRTY_FILL);
  if (t < 1.0) {
    // Covers the rest of the bar from where it stood: starting at 0.2, half the time gives 0.2 +
    // 0.8 × 0.5 = 0.6.
    _fill_now = _fill_from + (1.0 - _fill_from) * t;
    return;
  }
  _fill_now = 1.0;
  // Cleared before sending, so each create() leads to one request at most. The bar stays full
  // until stop_fill() empties it.
  _filling = false;
  _sent_usec = now;
  _w.requests().craft_start(_pending_id, _pending_count);
}

double RecipeDetailModel::fill_value() const { return _fill_now; }

// Stopping before the bar is full also drops the pending request, since update() then returns
// early. _w.busy is left as it is.
void RecipeDetailModel::stop_fill() {
  _filling = false;
  _fill_now = 0;
  _w.mark(DIRTY_FILL);
}

void RecipeDetailModel::goto_recipe(const std::string& id) {
  const RecipeRecord* r = _w.find_recipe(id);
  if (!r) return;
  const std::string craft = r->craft.empty() ? _w.craft : r->craft;
  // At a station only its own recipes can be opened; without one, the window switches to the
  // recipe's craft.
  if (!_w.station.empty() && craft != _w.station) {
    _w.set_result("Esta etapa é de " + _w.craft_name(craft) + ": vá até a " + CraftTables::station_title(craft) + ".",
                  true);
    return;
  }
  _w.craft = craft;
  // Group and search are reset so that an old filter does not hide the recipe when the list is
  // refreshed.
  _w.group = "all";
  _w.search_text.clear();
  _w.selected = id;
  _w.mark(DIRTY_CRAFTS | DIRTY_SEARCH);
  _w.refresh_recipes();
}

void RecipeDetailModel::craft_step(const std::string& id, int count) {
  if (_w.busy) return;
  const RecipeRecord* r = _w.find_recipe(id);
  const std::string craft = r ? r->craft : std::string();
  if (craft != _w.station) {
    // A step that belongs to another station ends the whole chain, not just this step.
    _w.auto_steps = 0;
    _w.set_result("Vá até a bancada de " + _w.craft_name(craft) + ".", true);
    return;
  }
  _w.busy = true;
  _w.set_result("", false);
  _sent_usec = engine::clock().ticks_usec();
  _w.requests().craft_start(id, count);
}

// Starts the first step only; CHAIN_MAX is the budget that auto_step() counts down, one for each
// step.
void RecipeDetailModel::craft_all() {
  _w.auto_steps = CHAIN_MAX;
  auto_step();
}

void RecipeDetailModel::auto_step() {
  const RecipeRecord* r = _w.find_recipe(_tree_recipe);
  std::optional<TreeStep> step;
  if (_tree && r) step = _tree->next_step(*r, _w.count);
  if (!step || _w.busy) {
    _w.auto_steps = 0;
    return;
  }
  // Counted down before craft_step(), which may set auto_steps to 0; doing it afterwards would
  // turn that into -1.
  --_w.auto_steps;
  craft_step(step->id, step->count);
}

}  // namespace client
