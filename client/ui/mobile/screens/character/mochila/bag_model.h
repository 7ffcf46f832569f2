#pragma once
// The bag screen's rules without widgets: the bag and the worn items, the
// filter chips, the grid with its empty slots and empty states, the column
// rule, the selection and what the item card offers for it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "engine/core/dict_value.h"

namespace client {

class BagModel {
 public:
  static constexpr int CAPACITY = 36;
  static constexpr int COLS_WIDE = 10;
  static constexpr int COLS_NARROW = 5;
  static constexpr int SCROLL_BAR_W = 8;
  static constexpr int PORTRAIT_SIZE = 64;
  static constexpr int EXTRA_COLS = 4;
  static constexpr int WIDE_W =
      COLS_WIDE * (UITokens::SLOT_MD + UITokens::SPACE_1) + SCROLL_BAR_W + 2 * UITokens::SPACE_3;
  static constexpr std::array<const char*, 4> FILTERS{"Tudo", "Equipamento", "Consumível", "Material"};
  // The words `open_with` takes for the chips, in chip order.
  static constexpr std::array<const char*, 4> FILTER_WORDS{"all", "equipment", "consumable", "material"};
  static constexpr std::array<const char*, 5> EQ_LEFT{"helmet", "amulet", "chest", "gloves", "ring_left"};
  static constexpr std::array<const char*, 5> EQ_RIGHT{"cape", "legs", "boots", "shield", "ring_right"};
  static constexpr std::array<const char*, 3> EQ_WEAPONS{"weapon", "offhand", "quiver"};
  static constexpr std::array<const char*, 8> EQ_EXTRA{"earring",      "shoulders",    "eyewear",     "wings",
                                                       "tool_pickaxe", "tool_hatchet", "tool_sickle", "tool_rod"};
  static constexpr const char* RING_LABEL = "Anel";
  static constexpr const char* TITLE = "Mochila";
  static constexpr const char* SECTION_WORN = "Equipado";
  static constexpr const char* SECTION_BAG = "Mochila";
  static constexpr const char* SECTION_OTHER = "Outros";

  struct Action {
    std::string id, text, variant;
  };
  struct EmptyState {
    std::string title, message;
  };

  // Records that are not arrays or objects read as empty.
  void set_items(const engine::Dict& items);
  void set_equipped(const engine::Dict& by_slot);
  const engine::Dict& items() const { return _items; }
  const engine::Dict& equipped() const { return _equipped; }
  // The worn item of a slot key; an empty object when none.
  engine::Dict worn(std::string_view slot) const;
  // The bag item of an id; an empty object when none.
  engine::Dict bag_item(std::string_view id) const;
  int item_count() const;

  int filter() const { return _filter; }
  // A chip switched on takes its filter; the active one switched off
  // goes back to "Tudo".
  void toggle_chip(int index, bool on);
  // The chip of a word, none for another word.
  static std::optional<int> filter_of_word(std::string_view word);

  // Filtered bag items in bag order, then the count of inert empty slots.
  std::vector<engine::Dict> grid() const;
  int empty_slots() const;
  // None while the grid has an item.
  std::optional<EmptyState> empty_state() const;
  static int columns(float width) { return width >= WIDE_W ? COLS_WIDE : COLS_NARROW; }
  std::string occupancy() const;
  static std::string slot_label(std::string_view slot);

  // Selection: a worn slot's item when `slot` is set, else a bag item.
  void select(std::string id, std::string slot);
  const std::string& selected_id() const { return _sel_id; }
  const std::string& selected_slot() const { return _sel_slot; }
  bool has_selection() const { return !_sel_id.empty() || !_sel_slot.empty(); }
  // The selected record, an empty object when it is gone.
  engine::Dict selected() const;
  // Drops a selection whose item is gone; true when it did.
  bool fix_selection();

  // Where a bag item would be worn; "" when it is not worn.
  std::string slot_for(const engine::Dict& item) const;
  // For the selection: one primary action at most, the quick-items entry
  // when the quick-use bar takes a bag item, "No chat" always.
  std::vector<Action> actions(bool can_quick) const;
  // The worn item a selected bag item would replace; empty for none.
  engine::Dict comparison() const;
  bool can_discard() const { return _sel_slot.empty() && !bag_item(_sel_id).empty(); }

 private:
  engine::Dict _items = engine::Dict::array();
  engine::Dict _equipped = engine::Dict::object();
  int _filter = 0;
  std::string _sel_id, _sel_slot;
};

}  // namespace client
