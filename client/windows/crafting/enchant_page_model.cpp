/*
 * Works out what the next enchant or imbue of the chosen item offers, and sends the request when
 * the bag holds what it costs. detail() joins the item's level and tier with a row of chances()
 * and the scroll counts, and press_enchant() runs detail() again so that button and request follow
 * the same rules. message() writes only the status line; changed levels and quantities reach the
 * page through set_inventory(). GearCardRow::of() also builds the cards of the disassembly page.
 */
#include "client/windows/crafting/enchant_page_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

// Rows must stay in order of target with one for each level up to MAX_LEVEL, because detail()
// finds a row by position, target minus one.
const std::vector<ChanceRow>& EnchantPageModel::chances() {
  static const std::vector<ChanceRow> rows = {
      {1, 100, "Falha: sem perda.", false},      {2, 100, "Falha: sem perda.", false},
      {3, 100, "Falha: sem perda.", false},      {4, 70, "Falha: volta para +0.", true},
      {5, 60, "Falha: volta para +0.", true},    {6, 50, "Falha: volta para +0.", true},
      {7, 40, "Falha: o item quebra.", true},    {8, 35, "Falha: o item quebra.", true},
      {9, 30, "Falha: o item quebra.", true},    {10, 25, "Falha: o item quebra.", true},
  };
  return rows;
}

// The first value is the id that is appended to "essence_" to count the stock and is sent with the
// request; the second is only the button's label.
const std::vector<std::pair<const char*, const char*>>& EnchantPageModel::elements() {
  static const std::vector<std::pair<const char*, const char*>> rows = {
      {"fire", "Fogo"},      {"ice", "Gelo"},    {"wind", "Vento"},    {"poison", "Veneno"},
      {"lightning", "Raio"}, {"holy", "Sagrado"}, {"shadow", "Sombra"}};
  return rows;
}

bool EnchantPageModel::is_gear(const Dict& item) {
  std::string slot = engine::get_str(item, "equipSlotStr");
  // The numeric or text form under equipSlot is read only when equipSlotStr is missing or empty.
  // Lowercasing makes "None" count as no slot too.
  if (slot.empty()) slot = engine::get_str(item, "equipSlot", "none");
  slot = engine::to_lower_ascii(slot);
  return !slot.empty() && slot != "none";
}

int EnchantPageModel::tier_of(const Dict& item) {
  const std::string tid = engine::get_str(item, "templateId");
  // The last "_t" decides, even when an earlier one has a number: "helm_t3" gives 3, while
  // "helm_t3_top" ends in "op" and falls back to the tier field.
  const size_t at = tid.rfind("_t");
  if (at != std::string::npos) {
    const char* first = tid.data() + at + 2;
    const char* last = tid.data() + tid.size();
    int n = 0;
    // Only digits to the end count; a number past 32 bits is no tier.
    const bool digits = first != last && std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
      auto [ptr, ec] = std::from_chars(first, last, n);
      if (ec == std::errc() && ptr == last) return std::max(n, 1);
    }
  }
  return std::max(engine::get_int(item, "tier", 1), 1);
}

// An entry without a templateId is matched by its id, and one without a quantity counts as 1. The
// whole id has to match, so a search for tier 1 does not pick up tier 10.
int EnchantPageModel::count_of(std::string_view template_id) const {
  int total = 0;
  for (const Dict& e : _inventory) {
    std::string tid = engine::get_str(e, "templateId");
    if (tid.empty()) tid = engine::get_id_str(e, "id");
    if (tid == template_id) total += engine::get_int(e, "quantity", 1);
  }
  return total;
}

void EnchantPageModel::set_inventory(const Dict& items) {
  _inventory = items.is_array() ? items : Dict::array();
}

void EnchantPageModel::select(const std::string& id) { _selected = id; }

// Unlike the disassembly page, a selection whose item has left the bag is not cleared; it just
// finds nothing, and detail() and the press methods treat that as no choice.
const Dict* EnchantPageModel::_chosen() const {
  if (_selected.empty()) return nullptr;
  for (const Dict& e : _inventory)
    if (e.is_object() && is_gear(e) && engine::get_id_str(e, "id") == _selected) return &e;
  return nullptr;
}

GearCardRow GearCardRow::of(const Dict& e, const std::string& selected) {
  GearCardRow row;
  row.id = engine::get_id_str(e, "id");
  row.name = engine::get_str(e, "name", "?");
  row.item = e;
  row.name_color = Palette::rarity_color(engine::get_str(e, "rarity", "common"));
  const int lvl = engine::get_int(e, "upgradeLevel", 0);
  if (lvl > 0) row.level = "+" + std::to_string(lvl);
  row.selected = row.id == selected;
  return row;
}

std::vector<GearCardRow> EnchantPageModel::gear_cards() const {
  std::vector<GearCardRow> out;
  for (const Dict& e : _inventory) {
    if (!e.is_object() || !is_gear(e)) continue;
    out.push_back(GearCardRow::of(e, _selected));
  }
  return out;
}

EnchantDetail EnchantPageModel::detail() const {
  EnchantDetail d;
  const Dict* item = _chosen();
  if (!item) return d;
  d.chosen = true;
  const int n = engine::get_int(*item, "upgradeLevel", 0);
  d.title = engine::get_str(*item, "name", "?") + (n > 0 ? " +" + std::to_string(n) : std::string());
  const int tier = tier_of(*item);
  if (n >= MAX_LEVEL) {
    d.at_max = true;
    d.max_text = "Nível máximo (+" + std::to_string(MAX_LEVEL) + ").";
  } else {
    // An item at +3 aims for 4 and reads row index 3, a 70% chance. The lower bound keeps the
    // index from going below zero if the level field is negative.
    const int target = std::max(n + 1, 1);
    const ChanceRow& row = chances()[static_cast<size_t>(std::min(target, MAX_LEVEL) - 1)];
    d.chance_line = "+" + std::to_string(n) + " -> +" + std::to_string(target) + "   chance " +
                    std::to_string(row.percent) + "%";
    d.fail_line = row.fail;
    // From target 4 on a failure costs levels or the item, so this limit has to agree with the
    // rows in chances().
    d.fail_warn = target >= 4;
    const int scrolls = count_of("scroll_enchant_t" + std::to_string(tier));
    const int protects = count_of("scroll_enchant_protect_t" + std::to_string(tier));
    d.scroll_line = "Pergaminhos: " + std::to_string(scrolls) + "   Proteção: " + std::to_string(protects);
    d.protect_enabled = protects > 0 && target >= 4;
    d.protect_checked = _protect;
    d.enchant_enabled = scrolls > 0;
  }
  // Filled outside the level branch, so an item at the highest level can still be imbued.
  for (const auto& [id, label] : elements()) {
    const int have = count_of(std::string("essence_") + id);
    d.elements.push_back({id, std::string(label) + " (" + std::to_string(have) + ")", have > 0});
  }
  return d;
}

void EnchantPageModel::press_enchant() {
  const Dict* item = _chosen();
  if (!item) return;
  const EnchantDetail d = detail();
  if (d.at_max || !d.enchant_enabled) return;
  const int protects = count_of("scroll_enchant_protect_t" + std::to_string(tier_of(*item)));
  // The tick in _protect stays set when the bag has no matching scroll, so protection is asked for
  // only when one of the item's own tier is there.
  _requests.enchant(_selected, _protect && protects > 0);
}

void EnchantPageModel::press_element(const std::string& element) {
  if (!_chosen()) return;
  if (count_of("essence_" + element) <= 0) return;
  _requests.imbue(_selected, element);
}

// Returns true for the four answer types it knows, through say(), and false for the rest so that
// the caller can tell them apart.
bool EnchantPageModel::message(const std::string& type, const Dict& data) {
  auto say = [this](std::string text, bool warn) {
    _status = std::move(text);
    _warn = warn;
    return true;
  };
  if (type == "enchant_result") {
    if (engine::get_bool(data, "success"))
      return say("Sucesso! +" + std::to_string(engine::get_int(data, "after")) + "   +" +
                     std::to_string(engine::get_int(data, "xpGained")) + " XP",
                 false);
    // A failed attempt is told apart in order: item destroyed, level reset, and otherwise a
    // failure without loss, which also says whether a protection was used.
    if (engine::get_bool(data, "destroyed")) return say("O item quebrou.", true);
    if (engine::get_bool(data, "reset")) return say("Falhou: voltou para +0.", true);
    return say(std::string("Falhou. Protegido: ") + (engine::get_bool(data, "protectUsed") ? "sim" : "não"), true);
  }
  if (type == "imbue_result")
    return say("Imbuído: " + engine::get_str(data, "name") + " (" + std::to_string(engine::get_int(data, "cost")) +
                   " essências)   +" + std::to_string(engine::get_int(data, "xpGained")) + " XP",
               false);
  if (type == "enchant_error" || type == "imbue_error") return say(engine::get_str(data, "reason", "Erro"), true);
  return false;
}

}  // namespace client
