#pragma once
// The rules of MTabs without its widgets: what an item record holds, how a
// badge or count reads as text, each kind's layout and its developer
// warning, and which choices are allowed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace client {

class TabsModel {
 public:
  enum class Kind { RAIL, SEGMENTED, CHIPS, TABS };

  static constexpr const char* RAIL_FEW =
      "MTabs: trilho pede 3 ou mais itens; com 2 use o segmentado.";
  static constexpr const char* SEGMENTED_MANY =
      "MTabs: segmentado serve para 2 ou 3 modos; use trilho ou chips.";

  // One item as the component keeps it (its own copy of the caller's record).
  struct Item {
    std::string text;
    bool locked = false;
    std::string hint;
    std::string badge;  // as text; "" shows none
    std::string count;
  };
  // Items that are not records are skipped.
  static std::vector<Item> items_of(const std::vector<engine::Dict>& records);
  static Item item_of(const engine::Dict& record);
  // Any JSON value as the pill or count shows it: strings as they are,
  // numbers without a trailing ".0", booleans as "true"/"false", null as "".
  static std::string shown(const engine::Dict& value);

  struct Layout {
    int spacing = 0;
    int min_width = 0;
    const char* look = "";   // the item buttons' theme variant
    int item_h = 0;          // the item buttons' height
    bool one_of_many = true;
  };
  static Layout layout(Kind kind);
  // The developer warning for `count` items of `kind`, if any.
  static std::optional<std::string> warning(Kind kind, size_t count);

  enum class Corner { NONE, BADGE, COUNT };
  // Rail and tabs items: the badge wins over the count.
  static Corner corner(Kind kind, const Item& item);
  // A locked rail item with a hint shows a second line, ROW_2 high.
  static bool hint_line(Kind kind, const Item& item);
  static int item_height(Kind kind, const Item& item);
  // Whether set_active may choose `index` among `items`.
  static bool can_activate(Kind kind, const std::vector<Item>& items, int index);
};

}  // namespace client
