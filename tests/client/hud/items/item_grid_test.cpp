/*
 * Checks the item grid from its slot arithmetic up to mouse input: filling, selection, double
 * presses and the hover tooltip. The fixture puts a real ItemGrid into the test tree and records
 * the indices its two signals send, so tests press or hover at a slot's centre and then compare
 * the grid's state with those lists. Frames have to run between a change and a position lookup,
 * and double-press timing is driven by a fake clock.
 */
#include "client/hud/items/item_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/items/item_tooltip.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

// Quantities run 1, 2, 3, 1 and so on, so slot 0 holds a single item and slot 2 a stack of three.
engine::Dict bag(int n) {
  engine::Dict items = engine::Dict::array();
  for (int i = 0; i < n; ++i)
    items.push_back({{"id", "it" + std::to_string(i)}, {"name", "Item " + std::to_string(i)}, {"quantity", 1 + i % 3}});
  return items;
}

TEST(ItemGridSlots, AtLeastTheMinimumInWholeRows) {
  struct Case {
    int items, columns, min_slots, slots;
  };
  // The larger of item count and minimum is rounded up to full rows: 31 items in 6 columns need 6
  // rows, hence 36 slots. Zero columns count as one, so 3 items give 3 slots and nothing divides
  // by zero.
  const Case cases[] = {{7, 6, 30, 30}, {31, 6, 30, 36}, {0, 6, 30, 30}, {30, 6, 30, 30},
                        {37, 5, 30, 40}, {13, 12, 24, 24}, {25, 12, 24, 36}, {3, 0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " in " << c.columns);
    EXPECT_EQ(ItemGrid::slot_count(c.items, c.columns, c.min_slots), c.slots);
  }
}

class ItemGridTest : public test::ItemWidgetsTest {
 protected:
  // A list passed as before is set while the grid is still outside the tree. The tree owns the
  // grid; the returned pointer is good until the grid is removed.
  ItemGrid* add_grid(const engine::Dict* before = nullptr) {
    auto g = std::make_unique<ItemGrid>();
    if (before) g->set_items(*before);
    g->set_theme(HudTheme::get());
    g->set_position({0, 0});
    g->set_size({360, 400});
    auto* out = tree.get_root()->add_child(std::move(g));
    out->item_selected.connect([this](int i, const engine::Dict&) { selected.push_back(i); });
    out->item_activated.connect([this](int i, const engine::Dict&) { activated.push_back(i); });
    frames();
    return out;
  }
  // Frames run first so that slots rebuilt by set_items are laid out before their rectangle is
  // read. The slot index must exist, as it is not checked.
  engine::Vector2 centre(const ItemGrid* g, int slot) {
    frames();
    return g->slots()[slot]->get_global_rect().center();
  }
  std::vector<int> selected, activated;
};

TEST_F(ItemGridTest, SlotCountFollowsTheListAndEntriesFillTheirSlots) {
  ItemGrid* grid = add_grid();
  struct Case {
    int items;
    size_t slots;
  };
  for (const Case& c : {Case{7, 30}, Case{31, 36}, Case{0, 30}}) {
    SCOPED_TRACE(c.items);
    grid->set_items(bag(c.items));
    ASSERT_EQ(grid->slots().size(), c.slots);
    for (size_t i = 0; i < c.slots; ++i) EXPECT_EQ(grid->slots()[i]->has_item(), static_cast<int>(i) < c.items);
  }
  engine::Dict mixed = bag(3);
  // An entry that is not an object leaves its slot empty, and later entries keep their own index
  // instead of moving up.
  mixed[1] = "not an item";
  grid->set_items(mixed);
  EXPECT_TRUE(grid->slots()[0]->has_item());
  EXPECT_FALSE(grid->slots()[1]->has_item());
  EXPECT_TRUE(grid->slots()[2]->has_item());
  // Stacks above one show their count.
  EXPECT_TRUE(grid->slots()[2]->count_label()->is_visible());
  EXPECT_EQ(grid->slots()[2]->count_label()->get_text(), "x3");
  EXPECT_FALSE(grid->slots()[0]->count_label()->is_visible());
}

TEST_F(ItemGridTest, SelectionSurvivesANewListOnlyWhileInside) {
  ItemGrid* grid = add_grid();
  grid->set_items(bag(11));
  press_at(centre(grid, 10));
  EXPECT_EQ(grid->selected(), 10);
  EXPECT_EQ(selected, std::vector<int>{10});
  const auto mark = grid->slots()[10]->get_theme_stylebox("panel");
  // Slot 9 holds an item too, so the differing style comes from the selection and not from being
  // filled.
  EXPECT_NE(mark, grid->slots()[9]->get_theme_stylebox("panel"));
  grid->set_items(bag(11));
  EXPECT_EQ(grid->selected(), 10);
  // Ten items end at index 9, so the selected index 10 no longer exists and the selection falls
  // back to -1.
  grid->set_items(bag(10));
  EXPECT_EQ(grid->selected(), -1);
  // A press on an empty slot changes nothing and sends nothing.
  press_at(centre(grid, 20));
  EXPECT_EQ(grid->selected(), -1);
  EXPECT_EQ(selected.size(), 1u);
  press_at(centre(grid, 2));
  grid->clear_selection();
  EXPECT_EQ(grid->selected(), -1);
}

TEST_F(ItemGridTest, DoublePressWithinFourTenthsActivatesOnce) {
  ItemGrid* grid = add_grid();
  grid->set_items(bag(5));
  const auto at = centre(grid, 3);
  press_at(at);
  // Exactly 400 ms still counts as a pair; the 401 ms further down does not, and that late press
  // starts a new pair, which the press 100 ms later completes. Each of the five presses also sends
  // item_selected.
  fake_clock.advance_msec(400);
  press_at(at);
  EXPECT_EQ(selected, (std::vector<int>{3, 3}));
  EXPECT_EQ(activated, std::vector<int>{3});
  press_at(at);  // right after: the start of a new pair
  EXPECT_EQ(activated.size(), 1u);
  fake_clock.advance_msec(401);
  press_at(at);
  EXPECT_EQ(activated.size(), 1u);
  fake_clock.advance_msec(100);
  press_at(at);
  EXPECT_EQ(activated, (std::vector<int>{3, 3}));
  EXPECT_EQ(selected.size(), 5u);
}

TEST_F(ItemGridTest, AListGivenBeforeTheGridIsBuiltIsShownWhenItIs) {
  const engine::Dict items = bag(31);
  ItemGrid* grid = add_grid(&items);
  ASSERT_EQ(grid->slots().size(), 36u);
  EXPECT_TRUE(grid->slots()[30]->has_item());
  EXPECT_EQ(grid->slots()[30]->item_dict()["id"], "it30");
}

TEST_F(ItemGridTest, HoverShowsTheSharedTooltipAndLeavingHidesIt) {
  ItemGrid* grid = add_grid();
  grid->set_items(bag(4));
  move_to(centre(grid, 1));
  frames();
  ASSERT_NE(item_tooltip::panel(), nullptr);
  EXPECT_TRUE(item_tooltip::panel()->is_visible());
  EXPECT_NE(item_tooltip::label()->get_text().find("Item 1"), std::string::npos);
  const auto slot_rect = grid->slots()[1]->get_global_rect();
  // The tooltip starts 6 pixels right of the slot's right edge.
  EXPECT_EQ(item_tooltip::panel()->get_position().x, slot_rect.position.x + slot_rect.size.x + 6);
  move_to(centre(grid, 20));  // an empty slot: no tooltip
  frames();
  EXPECT_FALSE(item_tooltip::panel()->is_visible());
  move_to(centre(grid, 2));
  frames();
  EXPECT_TRUE(item_tooltip::panel()->is_visible());
  // Removing the grid hands back its ownership and reset destroys it, with the pointer still over
  // slot 2. The shared panel outlives the grid, so it has to be hidden as the grid goes.
  tree.get_root()->remove_child(grid).reset();
  EXPECT_FALSE(item_tooltip::panel()->is_visible());
}

}  // namespace
}  // namespace client
