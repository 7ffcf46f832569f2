/*
 * Checks the decisions behind an item slot without building a scene: what a press means, and what
 * the item in the slot then allows. SlotGestures keeps state from one press to the next, namely
 * the last press and the pending long press, so each case starts with a new object and passes the
 * time in by hand. The slot_rules functions are asked with plain records and answer from their
 * arguments, which lets most tests run as tables of named cases, with SCOPED_TRACE telling which
 * row failed.
 */
#include "client/hud/items/char_slot_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using slot_rules::MenuRow;

// Sample records shared by the tables below. They differ in the keys the rules read: the sword and
// the helmet name an equipment slot, the potion is a consumable, and the ore is neither. None
// lists allowed classes, so they are open to any class.
const Dict SWORD{{"id", "s1"}, {"name", "Espada"}, {"equipSlotStr", "weapon"}, {"itemTypeStr", "weapon"}};
const Dict HELMET{{"id", "h1"}, {"name", "Elmo"}, {"equipSlotStr", "helmet"}, {"itemTypeStr", "helmet"}};
const Dict POTION{{"id", "p1"}, {"name", "Poção"}, {"itemTypeStr", "consumable"}, {"quantity", 12}};
const Dict ORE{{"id", "o1"}, {"name", "Minério"}, {"itemTypeStr", "material"}};

// The limit of 400 ms is inclusive, and a completed pair is used up. In the first case the presses
// fall at 0, 390 and 490 ms: the second acts, and the third does not pair with it although just
// 100 ms lie between. In the third case 401 ms is too late, but that press starts a new pair, so
// the one at 501 ms acts.
TEST(SlotGestures, PairsPressesWithinFourTenthsOfASecond) {
  struct Step {
    // Time since the previous step, not since the start of the case.
    uint64_t after_ms;
    bool shift;
    bool link, action;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"0.39 s apart, then a third 0.1 s later",
       {{0, false, false, false}, {390, false, false, true}, {100, false, false, false}}},
      {"0.4 s apart still pairs", {{0, false, false, false}, {400, false, false, true}, {100, false, false, false}}},
      {"0.401 s apart is too slow", {{0, false, false, false}, {401, false, false, false}, {100, false, false, true}}},
      {"a Shift double press links twice and still acts", {{0, true, true, false}, {200, true, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A clock far from zero and one at zero: the first press of a run is
    // never taken for the second of a pair.
    for (uint64_t start : {uint64_t{0}, uint64_t{5'000'000}}) {
      // Clock and gestures are both new for each start time, so no press from the run before can
      // pair with the first one here.
      engine::FakeClock clock(start);
      SlotGestures g;
      for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE(i);
        clock.advance_msec(c.steps[i].after_ms);
        // The slot is filled and the layout is not compact, so no long press is in play and the
        // outcome depends on Shift and the timing alone.
        const auto out = g.press(SlotKind::INVENTORY, true, {SlotGestures::Button::LEFT, c.steps[i].shift, false},
                                 clock.ticks_msec());
        EXPECT_EQ(out.link, c.steps[i].link);
        EXPECT_EQ(out.action, c.steps[i].action);
        EXPECT_FALSE(out.menu);
      }
    }
  }
}

// Grid slots hand raw clicks to their owner: a second press within the limit is reported as
// `double_press`, while `action`, which bag and equipment slots use, stays off. A right press
// gives neither a click nor a menu, even on a filled slot.
TEST(SlotGestures, GridSlotsReportEveryLeftPressEvenEmpty) {
  SlotGestures g;
  auto a = g.press(SlotKind::GRID, false, {}, 1000);
  auto b = g.press(SlotKind::GRID, false, {}, 1100);
  auto right = g.press(SlotKind::GRID, true, {SlotGestures::Button::RIGHT}, 1200);
  EXPECT_TRUE(a.grid_click);
  EXPECT_FALSE(a.double_press);
  EXPECT_TRUE(b.grid_click);
  EXPECT_TRUE(b.double_press);
  EXPECT_FALSE(b.action);
  EXPECT_FALSE(right.menu);
  EXPECT_FALSE(right.grid_click);
}

TEST(SlotGestures, EmptyBagAndEquipmentSlotsIgnoreEveryGesture) {
  for (SlotKind kind : {SlotKind::INVENTORY, SlotKind::EQUIPMENT}) {
    SCOPED_TRACE(static_cast<int>(kind));
    SlotGestures g;
    // Shift and the compact layout are both set, so on a filled slot this press would link and arm
    // a long press. The next one comes 100 ms later and would complete a pair. Being empty has to
    // suppress all of it.
    auto a = g.press(kind, false, {SlotGestures::Button::LEFT, true, true}, 0);
    auto b = g.press(kind, false, {SlotGestures::Button::LEFT, false, true}, 100);
    auto r = g.press(kind, false, {SlotGestures::Button::RIGHT}, 200);
    EXPECT_FALSE(a.link || a.action || a.arm_long_press);
    EXPECT_FALSE(b.action || b.arm_long_press);
    EXPECT_FALSE(r.menu);
  }
}

// An armed long press is identified by the value `press` returned. A release or a further press,
// even with the right button, makes that value stale, and long_press_fired then refuses it. No
// time passes here: the test plays the timer by calling long_press_fired itself.
TEST(SlotGestures, ALongPressLinksUnlessReleasedOrPressedAgain) {
  struct Case {
    const char* name;
    bool compact;
    int releases, presses_after;
    // Whether the slot holds an item when the timer fires, which can differ from when it was
    // pressed.
    bool still_filled;
    bool link;
  };
  const std::vector<Case> cases = {
      {"held for 0.6 s on the compact layout", true, 0, 0, true, true},
      {"released first", true, 1, 0, true, false},
      {"pressed again first", true, 0, 1, true, false},
      {"emptied while held", true, 0, 0, false, false},
      {"not on the desktop layout", false, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotGestures g;
    const auto out = g.press(SlotKind::INVENTORY, true, {SlotGestures::Button::LEFT, false, c.compact}, 0);
    for (int i = 0; i < c.releases; ++i) g.release(true);
    for (int i = 0; i < c.presses_after; ++i) g.press(SlotKind::INVENTORY, true, {SlotGestures::Button::RIGHT}, 10);
    // On the desktop layout nothing is armed and `arm_long_press` is empty, so the left side of
    // the && also keeps it from being dereferenced.
    const bool fired = out.arm_long_press && g.long_press_fired(*out.arm_long_press, c.still_filled);
    EXPECT_EQ(fired, c.link);
  }
}

TEST(SlotGestures, ARightPressOpensTheMenuOfAFilledSlot) {
  SlotGestures g;
  EXPECT_TRUE(g.press(SlotKind::EQUIPMENT, true, {SlotGestures::Button::RIGHT}, 0).menu);
  // A left press on the same filled slot opens no menu, so the button decides and not the slot's
  // content.
  EXPECT_FALSE(g.press(SlotKind::EQUIPMENT, true, {SlotGestures::Button::LEFT}, 10).menu);
}

// The off hand is chosen when three things hold: the character can wield two weapons, the item is
// a weapon, and the main hand is taken while the off hand is free. The rogue class qualifies, as
// do the duelist, berserker and bloodthirster subclasses whatever the class.
TEST(SlotRules, DoubleClickedWeaponGoesToTheOffHandOnlyForDualWielders) {
  const Dict worn_main = Dict::array({Dict{{"equipSlot", "weapon"}, {"id", "w0"}}});
  // The slot name in capitals must still count as the main hand.
  const Dict worn_both = Dict::array({Dict{{"equipSlot", "WEAPON"}}, Dict{{"equipSlot", "offhand"}}});
  const Dict worn_str_only = Dict::array({Dict{{"equipSlotStr", "weapon"}}});
  const Dict worn_snake_only = Dict::array({Dict{{"equip_slot", "weapon"}}});
  // The older key decides when present, whatever the newer says.
  const Dict worn_both_keys = Dict::array({Dict{{"equipSlot", "helmet"}, {"equipSlotStr", "weapon"}}});
  // Entries that are not records are passed over, and the valid one after them still counts.
  const Dict worn_junk = Dict::array({7, "weapon", Dict{{"equipSlot", "weapon"}}});
  struct Case {
    const char* name;
    Dict character;
    Dict worn;
    Dict item;
    const char* target;
  };
  // Class and subclass are compared without regard to case, as the Rogue and Berserker rows show.
  // In the row with both keys the worn record counts as a helmet, so the main hand looks free and
  // the off hand is not chosen. The last row passes no list at all instead of an empty one.
  const std::vector<Case> cases = {
      {"rogue, main hand worn", Dict{{"class", "Rogue"}}, worn_main, SWORD, "offhand"},
      {"rogue, both hands", Dict{{"class", "rogue"}}, worn_both, SWORD, ""},
      {"rogue, nothing worn", Dict{{"class", "rogue"}}, Dict::array(), SWORD, ""},
      {"warrior", Dict{{"class", "warrior"}}, worn_main, SWORD, ""},
      {"duelist", Dict{{"class", "warrior"}, {"subclass", "duelist"}}, worn_main, SWORD, "offhand"},
      {"berserker", Dict{{"class", "barbarian"}, {"subclass", "Berserker"}}, worn_main, SWORD, "offhand"},
      {"bloodthirster", Dict{{"class", "x"}, {"subclass", "bloodthirster"}}, worn_main, SWORD, "offhand"},
      {"bloodthirster, both hands", Dict{{"subclass", "bloodthirster"}}, worn_both, SWORD, ""},
      {"rogue, worn record with equipSlotStr only", Dict{{"class", "rogue"}}, worn_str_only, SWORD, "offhand"},
      {"rogue, worn record with equip_slot only", Dict{{"class", "rogue"}}, worn_snake_only, SWORD, "offhand"},
      {"rogue, equipSlot wins over equipSlotStr", Dict{{"class", "rogue"}}, worn_both_keys, SWORD, ""},
      {"rogue, junk entries skipped", Dict{{"class", "rogue"}}, worn_junk, SWORD, "offhand"},
      {"rogue, a helmet", Dict{{"class", "rogue"}}, worn_main, HELMET, ""},
      {"rogue, no list", Dict{{"class", "rogue"}}, Dict(), SWORD, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(slot_rules::equip_target(GameItem::from_dict(c.item), c.character, c.worn), c.target);
  }
}

// The rule is given the kinds of the two slots and the dragged item, not which equipment slot is
// under the pointer. That is why a helmet may be dropped on the boots slot. Onto equipment the
// item must be equippable, so potions and empty slots are turned away.
TEST(SlotRules, DropsGoFromBagToEquipmentAndBackOnly) {
  struct Case {
    const char* name;
    SlotKind source;
    Dict item;
    SlotKind target;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"helmet onto the boots slot", SlotKind::INVENTORY, HELMET, SlotKind::EQUIPMENT, true},
      {"potion onto equipment", SlotKind::INVENTORY, POTION, SlotKind::EQUIPMENT, false},
      {"empty bag slot onto equipment", SlotKind::INVENTORY, Dict::object(), SlotKind::EQUIPMENT, false},
      {"equipment onto the bag", SlotKind::EQUIPMENT, HELMET, SlotKind::INVENTORY, true},
      {"bag to bag", SlotKind::INVENTORY, HELMET, SlotKind::INVENTORY, false},
      {"equipment to equipment", SlotKind::EQUIPMENT, HELMET, SlotKind::EQUIPMENT, false},
      {"grid onto equipment", SlotKind::GRID, HELMET, SlotKind::EQUIPMENT, false},
      {"bag onto grid", SlotKind::INVENTORY, HELMET, SlotKind::GRID, false},
      {"grid onto the bag", SlotKind::GRID, HELMET, SlotKind::INVENTORY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(slot_rules::drop_allowed(c.source, c.item, c.target), c.allowed);
  }
}

// The refusal is an optional text, empty when the class may equip the item. Square brackets in the
// name are written as [lb] and [rb], so that a name cannot act as markup in the rich text it is
// shown in. Class names are translated and keep the order of the record.
TEST(SlotRules, TheClassGateNamesTheItemAndItsClasses) {
  Dict staff{{"name", "Cajado [b]"}, {"equipSlotStr", "weapon"}, {"allowedClasses", Dict::array({"mage", "cleric"})}};
  const GameItem item = GameItem::from_dict(staff);
  EXPECT_EQ(slot_rules::class_refusal(item, "warrior"), "Sua classe não pode equipar Cajado [lb]b[rb]. Classe: Mago, Clérigo.");
  EXPECT_FALSE(slot_rules::class_refusal(item, "Mage"));
  // An item that lists no classes refuses nobody.
  EXPECT_FALSE(slot_rules::class_refusal(GameItem::from_dict(SWORD), "warrior"));
}

// Rows are compared with their order, ids and texts. Id 0 is the main action, whose label depends
// on the item, 1 and 2 are the common entries, and the quick-use rows count up from 10.
TEST(SlotRules, MenuRowsFollowTheItemKind) {
  const MenuRow sep{slot_rules::MENU_SEPARATOR, ""};
  const MenuRow details{1, "Detalhes"}, link{2, "Linkar no chat"};
  const MenuRow f1{10, "Usar rápido: F1"}, f2{11, "Usar rápido: F2"};
  struct Case {
    const char* name;
    SlotKind kind;
    Dict item;
    // Whether a quick-use bar is there to assign to. It adds rows for a consumable in the bag and
    // changes nothing for the worn helmet.
    bool quick;
    std::vector<MenuRow> rows;
  };
  // Ore has no main action, yet its menu still begins with the separator.
  const std::vector<Case> cases = {
      {"bag sword", SlotKind::INVENTORY, SWORD, false, {{0, "Equipar"}, sep, details, link}},
      {"bag potion with the quick-use bar", SlotKind::INVENTORY, POTION, true, {{0, "Usar"}, sep, f1, f2, sep, details, link}},
      {"bag potion without it", SlotKind::INVENTORY, POTION, false, {{0, "Usar"}, sep, details, link}},
      {"bag ore", SlotKind::INVENTORY, ORE, false, {sep, details, link}},
      {"worn helmet", SlotKind::EQUIPMENT, HELMET, true, {{0, "Desequipar"}, sep, details, link}},
      {"empty slot", SlotKind::INVENTORY, Dict::object(), true, {}},
      {"grid slot", SlotKind::GRID, SWORD, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(slot_rules::context_menu(c.kind, c.item, c.quick), c.rows);
  }
}

// The slot kind comes first, then the item: the helmet would be equipped from the bag but is taken
// off when worn. An empty record, or a value that is no record such as the number 5, gives no
// action.
TEST(SlotRules, DoublePressActionsByKind) {
  using slot_rules::Action;
  struct Case {
    const char* name;
    SlotKind kind;
    Dict item;
    Action action;
  };
  const std::vector<Case> cases = {
      {"bag sword", SlotKind::INVENTORY, SWORD, Action::EQUIP},
      {"bag potion", SlotKind::INVENTORY, POTION, Action::USE},
      {"bag ore", SlotKind::INVENTORY, ORE, Action::NONE},
      {"worn helmet", SlotKind::EQUIPMENT, HELMET, Action::UNEQUIP},
      {"empty equipment slot", SlotKind::EQUIPMENT, Dict::object(), Action::NONE},
      {"not a record", SlotKind::INVENTORY, Dict(5), Action::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(slot_rules::double_press_action(c.kind, c.item), c.action);
  }
}

// A known icon name decides first, so "blank" stays blank even on a weapon. An unknown one such as
// "x" falls through to the equipment slot, where projectile damage turns the sword into a bow. A
// slot without a picture of its own, such as boots, ends at the blank image.
TEST(SlotRules, FallbackIconsAndQuantities) {
  struct Case {
    Dict item;
    const char* file;
  };
  const std::vector<Case> cases = {
      {Dict{{"icon", "Weapon"}}, "sword.png"},
      {Dict{{"icon", "bow"}}, "bow.png"},
      {Dict{{"icon", "spear"}}, "spear.png"},
      {Dict{{"icon", "chest"}}, "breastplate.png"},
      {Dict{{"icon", "shirt"}}, "shirt.png"},
      {Dict{{"icon", "helmet"}}, "helm_plate_steel.png"},
      {Dict{{"icon", "blank"}, {"equipSlotStr", "weapon"}}, "blank_slot_cc0.png"},
      {Dict{{"icon", "x"}, {"equipSlotStr", "weapon"}, {"damageTypeStr", "projectile"}}, "bow.png"},
      {Dict{{"equipSlotStr", "weapon"}}, "sword.png"},
      {Dict{{"equipSlotStr", "chest"}}, "breastplate.png"},
      {Dict{{"equipSlotStr", "helmet"}}, "helm_plate_steel.png"},
      {Dict{{"equipSlotStr", "boots"}}, "blank_slot_cc0.png"},
  };
  for (const Case& c : cases) {
    // These cases have no name, so the record itself is printed when one fails.
    SCOPED_TRACE(c.item.dump());
    EXPECT_EQ(slot_rules::fallback_icon(GameItem::from_dict(c.item)), std::string("assets/ui/equipment/") + c.file);
  }
  EXPECT_EQ(slot_rules::quantity_text(12), "x12");
  EXPECT_EQ(slot_rules::quantity_text(1), "");
  EXPECT_EQ(slot_rules::quantity_text(0), "");
}

}  // namespace
}  // namespace client
