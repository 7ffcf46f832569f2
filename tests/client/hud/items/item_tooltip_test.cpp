/*
 * Checks the shared item tooltip: where it is placed, which worn item it compares with, and how
 * its one layer is shown, hidden and rebuilt. Placement and comparison are tested as plain
 * functions on values. The fixture tests then go through show_for, which draws the worn items from
 * the session, and let frames run before reading the panel's final size and position.
 */
#include "client/hud/items/item_tooltip.h"

#include <gtest/gtest.h>

#include "engine/render/canvas_layer.h"
#include "engine/ui/control.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;
using test::json;

TEST(ItemTooltipPlace, BesideTheSlotFlippedAndKeptOnScreen) {
  struct Case {
    const char* name;
    Rect2 anchor;
    Vector2 size, screen, at;
  };
  // The tooltip goes 6 right of the anchor and 4 above its top, with 4 kept free at the screen
  // edges. At x 1200 the right side lacks room, so it flips to 1200 - 256 - 6 = 938. At x 1000
  // with width 14 it ends at 1020 + 256 = 1276, exactly the limit, and stays. From the bottom it
  // is pushed up to 720 - 120 - 4 = 596. When it cannot fit at all, the left and top margins win,
  // so its beginning stays visible.
  const Case cases[] = {
      {"right of the slot, a little higher", {100, 100, 44, 44}, {256, 120}, {1280, 720}, {150, 96}},
      {"flipped at the right edge", {1200, 100, 44, 44}, {256, 120}, {1280, 720}, {938, 96}},
      {"just fits on the right", {1000, 100, 14, 44}, {256, 120}, {1280, 720}, {1020, 96}},
      {"pushed up from the bottom", {100, 680, 44, 44}, {256, 120}, {1280, 720}, {150, 596}},
      {"taller than the screen", {100, 300, 44, 44}, {256, 800}, {1280, 720}, {150, 4}},
      {"kept below the top", {100, 0, 44, 44}, {256, 120}, {1280, 720}, {150, 4}},
      {"flipped past the left edge", {100, 10, 44, 44}, {256, 120}, {300, 200}, {4, 6}},
      {"wider than the screen", {10, 10, 44, 44}, {400, 120}, {300, 200}, {4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(item_tooltip::place(c.anchor, c.size, c.screen), c.at);
  }
}

TEST(ItemTooltipComparison, WornItemOfTheSameSlotOnlyForEquipment) {
  // The leading string checks that entries which are not objects are passed over, and the two
  // helmets that the first match is taken.
  const auto worn = json(R"([
    "junk",
    {"id": "ring1", "equipSlotStr": "ring"},
    {"id": "helm1", "equipSlotStr": "helmet", "physDefense": 3},
    {"id": "helm2", "equipSlotStr": "helmet"}
  ])");
  struct Case {
    const char* name;
    const char* item;
    const char* compare;
    const char* expected;  // "{}" for none
  };
  // Slot names match regardless of case, as HELMET finds helm1. A given comparison is returned as
  // it is, even though a worn helmet would match.
  const Case cases[] = {
      {"a helmet against the first worn helmet", R"({"equipSlotStr": "HELMET"})", "{}",
       R"({"id": "helm1", "equipSlotStr": "helmet", "physDefense": 3})"},
      {"no worn item in that slot", R"({"equipSlotStr": "boots"})", "{}", "{}"},
      {"a consumable never compares", R"({"itemTypeStr": "consumable", "name": "Anel de Poção"})", "{}", "{}"},
      {"a given comparison wins", R"({"equipSlotStr": "helmet"})", R"({"id": "given"})", R"({"id": "given"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Dict got = item_tooltip::comparison_for(json(c.item), json(c.compare), worn);
    // A null result and an empty object both mean no comparison, so they are made equal before the
    // check.
    if (got.is_null()) got = engine::Dict::object();
    EXPECT_EQ(got, json(c.expected));
  }
}

class ItemTooltipTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    host = tree.get_root()->add_child<engine::Control>("Window");
    // The worn helmet shares the slot of the new one but has defence 2 against its 5, so the
    // comparison has something to show.
    session.equipped = json(R"([{"id": "old", "name": "Elmo Velho", "equipSlotStr": "helmet", "physDefense": 2}])");
  }
  engine::Control* host = nullptr;
  const engine::Dict helmet = json(R"({"id": "new", "name": "Elmo Novo", "equipSlotStr": "helmet", "physDefense": 5})");
};

TEST_F(ItemTooltipTest, ShowsTheMarkupWithTheWornComparisonBesideTheSlot) {
  item_tooltip::show_for(host, helmet, {100, 200, 44, 44});
  frames();
  auto* layer = item_tooltip::layer();
  ASSERT_NE(layer, nullptr);
  // The layer hangs from the root and not from the host that asked for the tooltip.
  EXPECT_EQ(layer->get_parent(), tree.get_root());
  EXPECT_EQ(layer->get_name(), "ItemTooltipLayer");
  EXPECT_EQ(layer->get_layer(), 90);
  auto* panel = item_tooltip::panel();
  ASSERT_TRUE(panel->is_visible());
  const GameItem record = GameItem::from_dict(helmet);
  // The expected text is built from the same record and worn item, so this checks what show_for
  // passes on, not the wording of the markup.
  std::string markup = record.get_tooltip_bbcode(session.equipped[0]);
  markup.pop_back();  // no empty line below the last one
  EXPECT_EQ(item_tooltip::label()->get_text(), markup);
  EXPECT_NE(item_tooltip::label()->get_text().find("Comparação"), std::string::npos);
  EXPECT_EQ(panel->get_position(), Vector2(150, 196));
  EXPECT_GE(item_tooltip::label()->get_size().x, item_tooltip::MIN_WIDTH);
  // Never in the way of the slots beneath.
  EXPECT_EQ(panel->get_mouse_filter(), engine::MouseFilter::Ignore);
  EXPECT_EQ(item_tooltip::label()->get_mouse_filter(), engine::MouseFilter::Ignore);

  // An empty item hides the panel at once, with no frame needed in between, just as hide_now does
  // below.
  item_tooltip::show_for(host, engine::Dict::object(), {100, 200, 44, 44});
  EXPECT_FALSE(panel->is_visible());
  item_tooltip::show_for(host, helmet, {100, 200, 44, 44});
  item_tooltip::hide_now();
  EXPECT_FALSE(panel->is_visible());
}

TEST_F(ItemTooltipTest, TheLastShowOfAFrameWinsAndTheLayerComesBack) {
  item_tooltip::show_for(host, helmet, {1200, 100, 44, 44});
  // The first call would flip at the right edge and show a comparison; neither may remain after
  // the second one.
  item_tooltip::show_for(host, json(R"({"name": "Poção", "itemTypeStr": "consumable"})"), {300, 650, 44, 44});
  frames();
  auto* panel = item_tooltip::panel();
  const Vector2 size = panel->get_size();
  // Unclamped, the top would be 650 - 4 = 646. A panel taller than 70 is pushed up to keep 4 free
  // at the bottom.
  EXPECT_EQ(panel->get_position(), Vector2(350, std::min(646.0f, 720 - size.y - 4)));
  EXPECT_EQ(item_tooltip::label()->get_text().find("Comparação"), std::string::npos);

  auto* first = item_tooltip::layer();
  item_tooltip::show_for(host, helmet, {10, 10, 44, 44});
  EXPECT_EQ(item_tooltip::layer(), first);
  // Once the queued deletion has run, layer() must give null and not the old address. From here
  // on, first and panel point to destroyed nodes and must not be used.
  first->queue_free();
  frames(1);
  EXPECT_EQ(item_tooltip::layer(), nullptr);
  item_tooltip::hide_now();  // nothing to hide: harmless
  item_tooltip::show_for(host, helmet, {10, 10, 44, 44});
  frames();
  ASSERT_NE(item_tooltip::layer(), nullptr);
  EXPECT_TRUE(item_tooltip::panel()->is_visible());
  // The trailing wildcard also catches a second layer whose name was given a suffix.
  EXPECT_EQ(tree.get_root()->find_children("ItemTooltipLayer*", false).size(), 1u);
}

}  // namespace
}  // namespace client
