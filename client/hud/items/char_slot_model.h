#pragma once
// The rules of an item slot with no widget: which picture stands in for an
// item without its own icon, the quantity text, which drops are taken, where
// a double-clicked weapon goes, who may equip what, the context menu's rows
// and the press gestures (double press, Shift link, long-press link).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/game_item.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

enum class SlotKind : uint8_t { INVENTORY, EQUIPMENT, GRID };

namespace slot_rules {

SlotKind kind_from_word(std::string_view word);  // unknown words read "inventory"

// The picture of `assets/ui/equipment/` for an item the icon rules give none.
std::string fallback_icon(const GameItem& item);
// "x12" above one, "" otherwise.
std::string quantity_text(int quantity);

// May a slot of kind `target` take a drag from a slot of kind `source`?
bool drop_allowed(SlotKind source, const engine::Dict& source_item, SlotKind target);

// The hero may fight with a weapon in each hand.
bool can_dual_wield(const engine::Dict& character);
// The slot a double-clicked bag item asks for: "" (the server chooses) or
// "offhand" for a second main-hand weapon of a hero who can hold two.
std::string equip_target(const GameItem& item, const engine::Dict& character, const engine::Dict& equipped);

// The class notice when the hero's class may not wear the item, else none.
std::optional<std::string> class_refusal(const GameItem& item, std::string_view hero_class);

struct Notice {
  std::string text;
  engine::Color color;
};
Notice equipping_notice(const GameItem& item);
Notice using_notice(const GameItem& item);

// What a double press (or the menu's first row) does with the slot's item.
enum class Action : uint8_t { NONE, EQUIP, USE, UNEQUIP };
Action double_press_action(SlotKind kind, const engine::Dict& item);

inline constexpr int MENU_FIRST = 0;
inline constexpr int MENU_DETAILS = 1;
inline constexpr int MENU_LINK = 2;
inline constexpr int MENU_QUICK_F1 = 10;
inline constexpr int MENU_QUICK_F2 = 11;
inline constexpr int MENU_SEPARATOR = -1;

struct MenuRow {
  int id;
  std::string text;  // "" for a separator
  bool operator==(const MenuRow&) const = default;
};
// Empty for an empty or grid slot. `quick_use` says whether the quick-use
// bar exists and takes this item.
std::vector<MenuRow> context_menu(SlotKind kind, const engine::Dict& item, bool quick_use);

}  // namespace slot_rules

// The press gestures of one slot, on times in milliseconds (a second press
// at most 0.4 s after the first completes a pair). A long press
// (compact touch layout only) links the item after 0.6 s unless another
// press or a release came first: the caller arms a timer with the token
// and asks `long_press_fired` when it runs out.
class SlotGestures {
 public:
  static constexpr uint64_t DOUBLE_PRESS_MS = 400;
  static constexpr double LONG_PRESS_S = 0.6;

  enum class Button : uint8_t { LEFT, RIGHT, OTHER };
  struct Press {
    Button button = Button::LEFT;
    bool shift = false;
    bool compact = false;  // the compact touch layout
  };
  struct Outcome {
    bool link = false;          // emit the chat link now
    bool double_press = false;  // a left press completing a pair
    bool grid_click = false;    // report to the grid's host (with double_press)
    bool action = false;        // run the double-press action
    bool menu = false;          // open the context menu
    std::optional<uint64_t> arm_long_press;  // a token for the long-press timer
  };

  Outcome press(SlotKind kind, bool has_item, const Press& p, uint64_t now_ms);
  void release(bool has_item);
  // True when the timer armed with `token` should link the item.
  bool long_press_fired(uint64_t token, bool has_item) const { return has_item && token == _hold; }
  uint64_t hold_counter() const { return _hold; }

 private:
  std::optional<uint64_t> _last_press_ms;
  uint64_t _hold = 0;
};

}  // namespace client
