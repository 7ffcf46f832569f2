#pragma once
// The rules of the local bag window over local item resources: 8 × 5 bag
// places and eight equipment places, adding with stacking, swapping,
// using and dropping, and where the item tooltip goes. No widgets here.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "client/hud/items/item_data.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class InventoryModel {
 public:
  static constexpr int GRID_COLS = 8;
  static constexpr int GRID_ROWS = 5;
  static constexpr int GRID_SIZE = GRID_COLS * GRID_ROWS;
  static constexpr int EQUIP_COUNT = 8;
  static constexpr engine::Vector2 TOOLTIP_OFFSET{48, -20};
  static constexpr engine::Color USED_COLOR{0.3f, 0.9f, 0.3f};
  static constexpr engine::Color EQUIPPED_COLOR{0.3f, 0.6f, 1.0f};
  static constexpr engine::Color DROPPED_COLOR{0.8f, 0.5f, 0.2f};

  struct EquipPlace {
    std::string_view name;
    ItemData::Kind kind;
    engine::Vector2 at;  // top left in the equipment figure
  };
  // In this order; the last place of a kind is the one equip_item fills.
  static constexpr std::array<EquipPlace, EQUIP_COUNT> EQUIP_PLACES{{
      {"helmet", ItemData::Kind::CAPACETE, {78, 38}},
      {"weapon", ItemData::Kind::ARMA, {12, 104}},
      {"chest", ItemData::Kind::ARMADURA, {78, 104}},
      {"ring_left", ItemData::Kind::ACESSORIO, {12, 178}},
      {"gloves", ItemData::Kind::ARMADURA, {78, 178}},
      {"ring_right", ItemData::Kind::ACESSORIO, {144, 178}},
      {"legs", ItemData::Kind::ARMADURA, {78, 252}},
      {"boots", ItemData::Kind::BOTAS, {78, 326}},
  }};

  struct Entry {
    std::optional<ItemData> item;
    int count = 0;
    bool empty() const { return !item.has_value(); }
  };

  // What using a place did, for the window to apply and announce.
  struct Use {
    bool done = false;
    int heal = 0, mana = 0;  // to restore (consumables)
    std::string notice;
    engine::Color color;
  };

  // Places 0..39 are the bag, 40..47 the equipment in EQUIP_PLACES order.
  static constexpr int equip_place(int i) { return GRID_SIZE + i; }
  static bool valid(int place) { return place >= 0 && place < GRID_SIZE + EQUIP_COUNT; }
  const Entry& at(int place) const { return _entries[static_cast<size_t>(place)]; }

  // The first empty bag place takes the item; only with none empty, the
  // first stackable place of the same id grows. False when neither.
  bool add_item(const ItemData& item, int amount = 1);
  // A copy, count 1, into the equipment place of its kind; not equipment: false.
  bool equip_item(const ItemData& item);
  static std::optional<int> equip_place_for(ItemData::Kind kind);
  void swap(int from, int to);
  void set(int place, std::optional<ItemData> item, int count);
  // Consumables are spent one at a time, equipment goes to its place.
  Use use(int place);
  Use drop(int place);

  // The tooltip beside a slot, moved as little as needed into the screen.
  static engine::Vector2 tooltip_position(engine::Vector2 slot_position, engine::Vector2 tooltip_size,
                                          engine::Vector2 screen);

 private:
  std::array<Entry, GRID_SIZE + EQUIP_COUNT> _entries;
};

}  // namespace client
