/*
 * Turns the bag and the station's recipes into a list of gear that can be taken apart, and leads
 * from a choice to a disassemble request. setup() and set_inventory() replace that data and both
 * end in _check_choice(), which drops a selection that no longer fits. A press goes straight to
 * _send() or, for an item flagged by needs_confirm(), waits for press_confirm(). The selection
 * stays in place until message() receives a disassemble_result.
 */
#include "client/windows/crafting/disassembly_page_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {
bool precious(const std::string& rarity) {
  const std::string r = engine::to_lower_ascii(rarity);
  return r == "rare" || r == "epic" || r == "legendary";
}
}  // namespace

void DisassemblyPageModel::setup(const std::string& station, const std::vector<RecipeRecord>& recipes) {
  // A different station starts with no selection and no status. A repeat call for the same station
  // keeps both, and _check_choice() then tests the selection against the new recipes.
  if (station != _station) {
    _selected.clear();
    _confirm = false;
    _status.clear();
    _warn = false;
  }
  _station = station;
  _recipes.clear();
  for (const RecipeRecord& r : recipes)
    if (!station.empty() && r.craft == station && (r.group == "armor" || r.group == "weapon")) _recipes[r.id] = r;
  _check_choice();
}

void DisassemblyPageModel::set_inventory(const Dict& items) {
  _inventory = items.is_array() ? items : Dict::array();
  _check_choice();
}

const RecipeRecord* DisassemblyPageModel::_recipe_of(const Dict& item) const {
  auto it = _recipes.find(engine::get_str(item, "templateId"));
  return it == _recipes.end() ? nullptr : &it->second;
}

// Applies the same tests as cards(), so a listed item can be chosen and a worn one cannot. The
// pointer leads into _inventory and must not be kept past set_inventory().
const Dict* DisassemblyPageModel::_chosen() const {
  if (_selected.empty()) return nullptr;
  for (const Dict& e : _inventory)
    if (e.is_object() && engine::get_id_str(e, "id") == _selected && !engine::get_bool(e, "equipped") &&
        _recipe_of(e))
      return &e;
  return nullptr;
}

void DisassemblyPageModel::_check_choice() {
  if (!_selected.empty() && !_chosen()) {
    _selected.clear();
    _confirm = false;
  }
}

// An id that is unknown, worn or without a recipe here ends as no selection. Clearing _confirm
// stops a confirmation opened for one item from carrying over to the next.
void DisassemblyPageModel::select(const std::string& id) {
  _selected = id;
  _confirm = false;
  _check_choice();
}

bool DisassemblyPageModel::needs_confirm(const Dict& item) {
  return precious(engine::get_str(item, "rarity", "common")) || engine::get_int(item, "upgradeLevel", 0) > 0 ||
         !engine::get_str(item, "element").empty();
}

int DisassemblyPageModel::recover_amount(int need) {
  // ceil(need × 0.4) in whole numbers, so no rounding of 0.4 can tip it.
  return std::max(1, need > 0 ? (need * 2 + 4) / 5 : 0);
}

std::string DisassemblyPageModel::recover_text(const RecipeRecord& r) {
  std::vector<std::string> parts;
  for (const RecipeMaterialRecord& m : r.materials)
    parts.push_back(std::to_string(recover_amount(m.need)) + "x " + m.label());
  return engine::join(parts, ", ");
}

std::vector<GearCardRow> DisassemblyPageModel::cards() const {
  std::vector<GearCardRow> out;
  for (const Dict& e : _inventory) {
    if (!e.is_object() || engine::get_bool(e, "equipped") || !_recipe_of(e)) continue;
    out.push_back(GearCardRow::of(e, _selected));
  }
  return out;
}

DisassemblyDetail DisassemblyPageModel::detail() const {
  DisassemblyDetail d;
  const Dict* item = _chosen();
  if (!item) {
    d.reason = CHOOSE_FIRST;
    return d;
  }
  d.chosen = true;
  d.button_enabled = true;
  const int lvl = engine::get_int(*item, "upgradeLevel", 0);
  d.title = engine::get_str(*item, "name", "?") + (lvl > 0 ? " +" + std::to_string(lvl) : std::string());
  d.title_color = Palette::rarity_color(engine::get_str(*item, "rarity", "common"));
  // _chosen() accepts only items that have a recipe, so _recipe_of() is not null here.
  d.recover = recover_text(*_recipe_of(*item));
  if (needs_confirm(*item)) {
    // These tests mirror needs_confirm(); a condition added only there would leave the warning
    // without its reason. An epic item at +2 with no element reads "raro ou melhor, aprimorado
    // +2".
    std::vector<std::string> why;
    if (precious(engine::get_str(*item, "rarity", "common"))) why.push_back("raro ou melhor");
    if (lvl > 0) why.push_back("aprimorado +" + std::to_string(lvl));
    if (!engine::get_str(*item, "element").empty()) why.push_back("imbuído");
    d.warning = "Atenção: item " + engine::join(why, ", ") + ". O item é destruído e não volta.";
  }
  d.confirm = _confirm;
  return d;
}

void DisassemblyPageModel::press_disassemble() {
  const Dict* item = _chosen();
  if (!item) return;
  if (needs_confirm(*item)) _confirm = true;
  else _send();
}

void DisassemblyPageModel::press_confirm() {
  if (_confirm && _chosen()) _send();
}

void DisassemblyPageModel::press_cancel() { _confirm = false; }

void DisassemblyPageModel::_send() {
  _confirm = false;
  _requests.disassemble(_selected);
}

bool DisassemblyPageModel::message(const std::string& type, const Dict& data) {
  if (type == "disassemble_result") {
    std::vector<std::string> parts;
    const Dict& mats = engine::dict_ref(data, "materials");
    for (auto it = mats.begin(); it != mats.end(); ++it)
      parts.push_back(std::to_string(engine::as_int64(it.value(), 0)) + "x " + it.key());
    _status = "Desmontado: " + engine::join(parts, ", ") + "   +" + std::to_string(engine::get_int(data, "xpGained")) +
              " XP";
    _warn = false;
    // Dropped here without waiting for the next inventory. The error branch below leaves _selected
    // alone, so the player can try the same item again.
    _selected.clear();
    _confirm = false;
    return true;
  }
  if (type == "disassemble_error") {
    _status = engine::get_str(data, "reason", "Erro");
    _warn = true;
    return true;
  }
  return false;
}

}  // namespace client
