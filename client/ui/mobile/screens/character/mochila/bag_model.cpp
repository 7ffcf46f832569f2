/*
 * Holds the bag list and the worn items and derives the grid, labels, actions and comparison from
 * them on each call, so these need no refresh after new records arrive. The selection is kept as
 * an id or slot key, not as a record, and can outlive its item; fix_selection() drops it once
 * set_items or set_equipped has taken the item away. An empty object stands for "no item", which
 * callers test with empty().
 */
#include "client/ui/mobile/screens/character/mochila/bag_model.h"

#include <cstdio>

#include "client/game/game_item.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

void BagModel::set_items(const engine::Dict& items) {
  _items = engine::Dict::array();
  if (!items.is_array()) return;
  for (const engine::Dict& it : items)
    if (it.is_object()) _items.push_back(it);
}

void BagModel::set_equipped(const engine::Dict& by_slot) {
  _equipped = by_slot.is_object() ? by_slot : engine::Dict::object();
}

engine::Dict BagModel::worn(std::string_view slot) const {
  if (slot.empty()) return engine::Dict::object();
  const engine::Dict* it = engine::find(_equipped, slot);
  return it && it->is_object() ? *it : engine::Dict::object();
}

engine::Dict BagModel::bag_item(std::string_view id) const {
  if (id.empty()) return engine::Dict::object();
  for (const engine::Dict& it : _items)
    if (engine::get_id_str(it, "id") == id) return it;
  return engine::Dict::object();
}

int BagModel::item_count() const { return static_cast<int>(_items.size()); }

// Switching off a chip that is no longer active changes nothing: with 2 taken after 1, a late
// "off" for 1 leaves 2 in place.
void BagModel::toggle_chip(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(FILTERS.size())) return;
  if (on)
    _filter = index;
  else if (index == _filter)
    _filter = 0;
}

std::optional<int> BagModel::filter_of_word(std::string_view word) {
  for (size_t i = 0; i < FILTER_WORDS.size(); ++i)
    if (word == FILTER_WORDS[i]) return static_cast<int>(i);
  return std::nullopt;
}

std::vector<engine::Dict> BagModel::grid() const {
  std::vector<engine::Dict> out;
  // Categories are compared by number, so ItemView::Category must keep the order of FILTERS, with
  // 0 left for "Tudo".
  for (const engine::Dict& it : _items)
    if (_filter == 0 || static_cast<int>(ItemView::category(it)) == _filter) out.push_back(it);
  return out;
}

// With 30 items 6 slots remain; a bag over CAPACITY gives 0, not a negative count.
int BagModel::empty_slots() const { return _filter == 0 ? std::max(0, CAPACITY - item_count()) : 0; }

std::optional<BagModel::EmptyState> BagModel::empty_state() const {
  if (_items.empty()) return EmptyState{"Mochila vazia", "Itens coletados e ganhos em combate aparecem aqui."};
  if (grid().empty()) return EmptyState{"Nada neste filtro", "Escolha outro filtro para ver o resto da mochila."};
  return std::nullopt;
}

std::string BagModel::occupancy() const {
  // The text needs at most 32 bytes, counting two 11-character ints, the two-byte ç and the
  // terminator.
  char buf[40];
  std::snprintf(buf, sizeof buf, "Espaço %d/%d", item_count(), CAPACITY);
  return buf;
}

std::string BagModel::slot_label(std::string_view slot) {
  if (slot == "ring_left" || slot == "ring_right") return RING_LABEL;
  for (size_t i = 0; i < GameItem::SLOT_WORDS.size(); ++i)
    if (GameItem::SLOT_WORDS[i] == slot) return std::string(GameItem::SLOT_NAMES[i]);
  return std::string(slot);
}

void BagModel::select(std::string id, std::string slot) {
  _sel_id = std::move(id);
  _sel_slot = std::move(slot);
}

engine::Dict BagModel::selected() const {
  // A slot wins over an id when both are set.
  if (!_sel_slot.empty()) return worn(_sel_slot);
  return bag_item(_sel_id);
}

bool BagModel::fix_selection() {
  // Returns false also when nothing was selected, so true means that a selection was really lost.
  if (!has_selection() || !selected().empty()) return false;
  _sel_id.clear();
  _sel_slot.clear();
  return true;
}

std::string BagModel::slot_for(const engine::Dict& item) const {
  std::string slot = ItemView::equip_slot(item);
  // With both rings worn this still gives ring_right, so that is the ring comparison() shows.
  if (slot == "ring") return worn("ring_left").empty() ? "ring_left" : "ring_right";
  return slot;
}

std::vector<BagModel::Action> BagModel::actions(bool can_quick) const {
  std::vector<Action> out;
  const engine::Dict item = selected();
  if (item.empty()) return out;
  // The order matters: a worn item offers removal, and a consumable offers use even if it has an
  // equip slot.
  if (!_sel_slot.empty())
    out.push_back({"unequip", "Desequipar", "primary"});
  else if (ItemView::category(item) == ItemView::Category::CONSUMABLE)
    out.push_back({"use", "Usar", "primary"});
  else if (!slot_for(item).empty())
    out.push_back({"equip", "Equipar", "primary"});
  if (_sel_slot.empty() && can_quick) out.push_back({"quick", "Pôr nos itens rápidos", "secondary"});
  out.push_back({"link", "No chat", "secondary"});
  return out;
}

engine::Dict BagModel::comparison() const {
  if (!_sel_slot.empty()) return engine::Dict::object();
  const engine::Dict item = bag_item(_sel_id);
  if (item.empty()) return engine::Dict::object();
  const engine::Dict w = worn(slot_for(item));
  return w.empty() ? engine::Dict::object() : ItemView::card(w);
}

}  // namespace client
