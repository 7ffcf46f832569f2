// The bag's chips, grid, columns, selection, target slots and actions.
#include <gtest/gtest.h>

#include "client/ui/mobile/screens/character/mochila/bag_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Checks BagModel with no screen around it: each test builds item dictionaries in memory, hands
// them over with set_items and set_equipped, and reads back what a bag screen would show. An item
// built here has quantity 1 and equip slot "none" unless the test says otherwise, so a test spells
// out what it depends on. A selection is an item id plus a worn slot, with an empty slot meaning
// the bag, and the target slot, comparison and actions follow from it and from the latest bag and
// worn items.
Dict item(const std::string& id, const char* type, const char* slot = "none", int qty = 1) {
  Dict d = Dict::object();
  d["id"] = id;
  d["name"] = "Item " + id;
  d["itemTypeStr"] = type;
  d["equipSlot"] = slot;
  d["quantity"] = qty;
  return d;
}

Dict bag_of(std::initializer_list<Dict> items) {
  Dict a = Dict::array();
  for (const Dict& d : items) a.push_back(d);
  return a;
}

// Reduces the grid to its ids in grid order, so comparing the result checks the order as well as
// the filter.
std::vector<std::string> ids(const BagModel& m) {
  std::vector<std::string> out;
  for (const Dict& d : m.grid()) out.push_back(engine::get_str(d, "id"));
  return out;
}

std::vector<std::string> action_ids(const BagModel& m, bool can_quick) {
  std::vector<std::string> out;
  for (const auto& a : m.actions(can_quick)) out.push_back(a.id);
  return out;
}

TEST(BagModel, FullBagShowsNoEmptySlotsAndOverCapacityOccupancy) {
  BagModel m;
  Dict bag = Dict::array();
  // Forty items exceed the 36 places of the bag: the empty count stops at 0 instead of going to
  // -4, while the occupancy text still tells the real 40.
  for (int i = 0; i < 40; ++i) bag.push_back(item("i" + std::to_string(i), "material"));
  m.set_items(bag);
  EXPECT_EQ(m.grid().size(), 40u);
  EXPECT_EQ(m.empty_slots(), 0);
  EXPECT_EQ(m.occupancy(), "Espaço 40/36");
  // A new list replaces the old one, so one item leaves 36 - 1 = 35 empty places.
  m.set_items(bag_of({item("a", "weapon")}));
  EXPECT_EQ(m.empty_slots(), 35);
  EXPECT_EQ(m.occupancy(), "Espaço 1/36");
}

TEST(BagModel, ColumnsSwitchAtTheWideWidth) {
  EXPECT_EQ(BagModel::WIDE_W, 472);
  struct Case {
    float width;
    int cols;
  };
  // The limit is inclusive: 471 still gives five columns and 472 gives ten. A width of zero also
  // gives five.
  for (const Case c : {Case{471, 5}, Case{472, 10}, Case{0, 5}, Case{2000, 10}}) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(BagModel::columns(c.width), c.cols);
  }
}

TEST(BagModel, ChipsFilterAndTheActiveChipOffReturnsToAll) {
  BagModel m;
  // One item of each type shows the grouping: chip 1 takes weapon and tool, chip 2 consumable,
  // chip 3 material and currency.
  m.set_items(bag_of({item("p", "consumable", "none", 3), item("s", "weapon", "weapon"), item("o", "material"),
                      item("c", "currency"), item("t", "tool")}));
  struct Step {
    int chip;
    bool on;
    int filter;
    std::vector<std::string> shown;
    int empty;
  };
  // The rows run in order on one model, so each starts from the filter the row before left. Empty
  // places are counted only under filter 0, where 36 - 5 = 31. Chip 9 does not exist, so turning
  // it on leaves filter 1 in place.
  const Step steps[] = {
      {2, true, 2, {"p"}, 0},
      {2, false, 0, {"p", "s", "o", "c", "t"}, 31},
      {3, true, 3, {"o", "c"}, 0},
      {1, false, 3, {"o", "c"}, 0},  // an inactive chip off changes nothing
      {1, true, 1, {"s", "t"}, 0},
      {9, true, 1, {"s", "t"}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.chip) + (s.on ? " on" : " off"));
    m.toggle_chip(s.chip, s.on);
    EXPECT_EQ(m.filter(), s.filter);
    EXPECT_EQ(ids(m), s.shown);
    EXPECT_EQ(m.empty_slots(), s.empty);
  }
  struct Word {
    const char* word;
    std::optional<int> chip;
  };
  // An unknown or empty word gives no chip at all, which a caller can tell apart from 0, the chip
  // for everything.
  for (const Word w : {Word{"consumable", 2}, Word{"all", 0}, Word{"material", 3}, Word{"potions", std::nullopt},
                       Word{"", std::nullopt}}) {
    SCOPED_TRACE(w.word);
    EXPECT_EQ(BagModel::filter_of_word(w.word), w.chip);
  }
}

TEST(BagModel, EmptyStatesForAnEmptyBagAndAnEmptyFilter) {
  BagModel m;
  ASSERT_TRUE(m.empty_state());
  EXPECT_EQ(m.empty_state()->title, "Mochila vazia");
  EXPECT_EQ(m.empty_state()->message, "Itens coletados e ganhos em combate aparecem aqui.");
  m.set_items(bag_of({item("s", "weapon", "weapon")}));
  EXPECT_FALSE(m.empty_state());
  // The bag holds a weapon but chip 2 shows consumables, so the grid is empty while the bag is
  // not, and the text must say so.
  m.toggle_chip(2, true);
  ASSERT_TRUE(m.empty_state());
  EXPECT_EQ(m.empty_state()->title, "Nada neste filtro");
  EXPECT_EQ(m.empty_state()->message, "Escolha outro filtro para ver o resto da mochila.");
}

TEST(BagModel, RingsGoLeftThenRightAndCompareWithTheWornOne) {
  BagModel m;
  m.set_items(bag_of({item("r", "accessory", "ring")}));
  // "ring" names no worn slot, so the model picks one: left while it is free, otherwise right,
  // even when right is taken too.
  m.select("r", "");
  EXPECT_EQ(m.slot_for(m.selected()), "ring_left");
  EXPECT_TRUE(m.comparison().empty());
  Dict worn = Dict::object();
  worn["ring_left"] = item("e1", "accessory", "ring");
  m.set_equipped(worn);
  EXPECT_EQ(m.slot_for(m.selected()), "ring_right");
  // The left ring is worn, but the target is now the free right slot, so there is nothing to
  // compare with.
  EXPECT_TRUE(m.comparison().empty());
  worn["ring_right"] = item("e2", "accessory", "ring");
  m.set_equipped(worn);
  EXPECT_EQ(engine::get_str(m.comparison(), "name"), "Item e2");
}

TEST(BagModel, ActionsForEachKindOfSelection) {
  BagModel m;
  m.set_items(bag_of({item("ore", "material", "none", 8), item("pot", "consumable", "none", 3),
                      item("sw", "weapon", "weapon")}));
  Dict worn = Dict::object();
  worn["weapon"] = item("e1", "weapon", "weapon");
  m.set_equipped(worn);
  struct Case {
    const char* id;
    const char* slot;
    bool can_quick;
    std::vector<std::string> actions;
    bool discard;
  };
  // The flag can_quick comes from the caller and only adds "quick" to the list. The worn e1 is
  // found through its slot and cannot be discarded; "gone" matches nothing and gets no actions.
  const Case cases[] = {
      {"ore", "", true, {"quick", "link"}, true},
      {"ore", "", false, {"link"}, true},
      {"pot", "", true, {"use", "quick", "link"}, true},
      {"pot", "", false, {"use", "link"}, true},
      {"sw", "", false, {"equip", "link"}, true},
      {"e1", "weapon", true, {"unequip", "link"}, false},
      {"gone", "", true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m.select(c.id, c.slot);
    EXPECT_EQ(action_ids(m, c.can_quick), c.actions);
    EXPECT_EQ(m.can_discard(), c.discard);
  }
  m.select("e1", "weapon");
  EXPECT_EQ(m.actions(false)[0].text, "Desequipar");
  EXPECT_EQ(m.actions(false)[0].variant, "primary");
  // A selected worn item is not compared with itself; the bag's sword is compared with what fills
  // its slot.
  EXPECT_TRUE(m.comparison().empty());
  m.select("sw", "");
  EXPECT_EQ(engine::get_str(m.comparison(), "name"), "Item e1");
}

TEST(BagModel, SelectionIsDroppedWhenItsItemIsGone) {
  BagModel m;
  m.set_items(bag_of({item("a", "weapon", "weapon")}));
  m.select("a", "");
  // The return value is true only when a selection was dropped, so a selection that still resolves
  // gives false.
  EXPECT_FALSE(m.fix_selection());
  m.set_items(Dict::array());
  EXPECT_TRUE(m.fix_selection());
  EXPECT_FALSE(m.has_selection());
  Dict worn = Dict::object();
  worn["helmet"] = item("h", "helmet", "helmet");
  m.set_equipped(worn);
  m.select("h", "helmet");
  EXPECT_FALSE(m.fix_selection());
  // A selection made with a slot is looked up among the worn items, so emptying those drops it
  // whatever the bag holds.
  m.set_equipped(Dict::object());
  EXPECT_TRUE(m.fix_selection());
  // A value that is not an array counts as an empty bag.
  m.set_items(Dict("not a list"));
  EXPECT_EQ(m.item_count(), 0);
}

TEST(BagModel, SlotTooltips) {
  struct Case {
    const char* slot;
    const char* label;
  };
  const Case cases[] = {{"ring_left", "Anel"},  {"ring_right", "Anel"}, {"helmet", "Elmo"},
                        {"offhand", "Mão esquerda"}, {"tool_rod", "Vara de Pesca"}, {"eyewear", "Óculos"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(BagModel::slot_label(c.slot), c.label);
  }
}

}  // namespace
}  // namespace client
