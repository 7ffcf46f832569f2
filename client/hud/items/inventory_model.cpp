/*
 * Keeps the contents of the bag and equipment places and applies adding, equipping, swapping,
 * using and dropping to them. An emptied place goes through set(), which also zeroes its count.
 * use() and drop() return what happened for the caller to apply and announce; nothing here touches
 * the hero's health or mana.
 */
#include "client/hud/items/inventory_model.h"

#include <algorithm>

namespace client {

bool InventoryModel::add_item(const ItemData& item, int amount) {
  for (int i = 0; i < GRID_SIZE; ++i)
    if (_entries[i].empty()) {
      set(i, item, amount);
      return true;
    }
  // No place is empty once the first loop ends, so each item can be read here.
  for (int i = 0; i < GRID_SIZE; ++i)
    if (_entries[i].item->id == item.id && _entries[i].item->is_stackable()) {
      _entries[i].count += amount;
      return true;
    }
  return false;
}

std::optional<int> InventoryModel::equip_place_for(ItemData::Kind kind) {
  std::optional<int> place;
  // The loop does not stop at a match, so the last one wins: ARMADURA matches indexes 2, 4 and 6
  // and gives place 46.
  for (int i = 0; i < EQUIP_COUNT; ++i)
    if (EQUIP_PLACES[i].kind == kind) place = equip_place(i);
  return place;
}

bool InventoryModel::equip_item(const ItemData& item) {
  if (!item.is_equipment()) return false;
  auto place = equip_place_for(item.kind);
  if (!place) return false;
  set(*place, item, 1);
  return true;
}

void InventoryModel::swap(int from, int to) {
  if (!valid(from) || !valid(to) || from == to) return;
  std::swap(_entries[from], _entries[to]);
}

void InventoryModel::set(int place, std::optional<ItemData> item, int count) {
  if (!valid(place)) return;
  Entry& e = _entries[place];
  e.item = std::move(item);
  e.count = e.item ? count : 0;
}

InventoryModel::Use InventoryModel::use(int place) {
  Use out;
  if (!valid(place) || _entries[place].empty()) return out;
  Entry& e = _entries[place];
  // A copy, because set() may empty the entry while the name is still needed for the notice.
  const ItemData item = *e.item;
  if (item.kind == ItemData::Kind::CONSUMIVEL) {
    out.done = true;
    out.heal = std::max(0, item.heal_amount);
    out.mana = std::max(0, item.mana_amount);
    if (--e.count <= 0) set(place, std::nullopt, 0);
    out.notice = "Usou " + item.display_name;
    out.color = USED_COLOR;
  } else if (item.is_equipment()) {
    out.done = equip_item(item);
    out.notice = "Equipou " + item.display_name;
    out.color = EQUIPPED_COLOR;
  }
  return out;
}

InventoryModel::Use InventoryModel::drop(int place) {
  Use out;
  if (!valid(place) || _entries[place].empty()) return out;
  out.done = true;
  out.notice = "Dropou " + _entries[place].item->display_name;
  out.color = DROPPED_COLOR;
  set(place, std::nullopt, 0);
  return out;
}

engine::Vector2 InventoryModel::tooltip_position(engine::Vector2 slot, engine::Vector2 size, engine::Vector2 screen) {
  engine::Vector2 p = slot + TOOLTIP_OFFSET;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow,
  // when the tooltip is wider than the screen. A slot at x 1100 with a 200 wide tooltip on a 1280
  // screen gives 1148, moved back to 1080.
  p.x = std::clamp(p.x, 0.0f, std::max(0.0f, screen.x - size.x));
  p.y = std::clamp(p.y, 0.0f, std::max(0.0f, screen.y - size.y));
  return p;
}

}  // namespace client
