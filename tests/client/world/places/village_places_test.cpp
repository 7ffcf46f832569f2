// The villages' service buildings with their mailboxes, placed from their
// data files in a mounted data folder, with a host that stands for the
// world loader.
#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/places/city_services.h"
#include "client/world/ground/place_host.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/fake_platform.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/village_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::FakeHost;
using test::VillagePlacesTest;

// ---- village services

TEST(BuildingPlacement, TheImageCoversItsRowsAndTheBodyItsBlock) {
  // Tiles are 32 px, and x, y and h count tiles. Each block is column, row, width and height
  // inside the building: {2, 1, 1, 2} at x 5, y 7 starts at column 7, row 8, which is pixel (224,
  // 256).
  struct Case {
    const char* why;
    float x, y, h;
    std::vector<std::array<float, 4>> blocks;
  } cases[] = {
      {"with a block", 5, 7, 3, {{0, 2, 2, 1}}},
      {"fractional y drawn whole", 5, 7.6f, 3, {{0, 2, 2, 1}}},
      {"two blocks", 5, 7, 3, {{0, 2, 2, 1}, {2, 1, 1, 2}}},
      {"no block", 5, 7, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto p = places::building_placement(c.x, c.y, c.h, c.blocks);
    // Row 7 plus height 3 puts the bottom at 10 * 32 = 320. A y of 7.6 must give the same holder,
    // so the row is cut down to 7, not rounded to 8.
    EXPECT_EQ(p.holder, Vector2(160, 320 - p.bias));
    // Scaled 2: the image's top is at row 7, its bottom at row 10.
    EXPECT_EQ(p.holder.y + 2 * p.sprite_offset.y, 7 * 32) << "top row";
    ASSERT_EQ(p.rects.size(), c.blocks.size());
    // Without blocks there is no rectangle, and the checks below read rects[0].
    if (c.blocks.empty()) continue;
    // The holder sits bias above the building's bottom and the body's offset undoes that, so
    // collision stays on the tiles whatever the sort bias is.
    const Vector2 body = p.holder + p.body;
    EXPECT_EQ(body, Vector2(160, 320));
    // The first block: row 9 and columns 5..6 of the world.
    EXPECT_EQ(body + p.rects[0].position, Vector2(160, 9 * 32));
    EXPECT_EQ(p.rects[0].size, Vector2(64, 32));
    if (c.blocks.size() > 1) {
      EXPECT_EQ(body + p.rects[1].position, Vector2(7 * 32, 8 * 32));
    }
  }
}

TEST(PlaceReach, TheNearestPlaceInReachAndTheClicksThatLandOnOne) {
  const std::vector<Vector2> uses{{100, 100}, {300, 100}}, tops{{100, 40}, {300, 40}};
  // The range's end is excluded: 195 - 100 = 95 is in reach and 96 is not. From x 210 the first
  // place is 110 away and the second 90, so the answer is index 1.
  EXPECT_EQ(places::nearest_point(uses, {100, 195}, places::USE_RANGE), 0) << "95 px";
  EXPECT_EQ(places::nearest_point(uses, {100, 196}, places::USE_RANGE), -1) << "96 px";
  EXPECT_EQ(places::nearest_point(uses, {210, 100}, places::USE_RANGE), 1);
  EXPECT_TRUE(places::inside_interior({-8001, 0}));
  EXPECT_FALSE(places::inside_interior({-8000, 0}));
  // A click is measured from a point 48 below the anchor, 40 + 48 = 88 here, and unlike the use
  // range its limit counts as inside: 56 passes, 57 fails.
  EXPECT_TRUE(places::near_anchor(tops, {100, 88 + 56}));
  EXPECT_FALSE(places::near_anchor(tops, {100, 88 + 57}));
  EXPECT_TRUE(places::near_anchor(tops, {300, 88}));
  EXPECT_EQ(places::prompt_text("Correio", false), "[F] Correio");
  EXPECT_EQ(places::prompt_text("Bancada de Ferraria", true), "Toque: Bancada de Ferraria");
}

class CityServicesTest : public VillagePlacesTest {
 protected:
  void SetUp() override {
    VillagePlacesTest::SetUp();
    // Four entries cover the cases: two full buildings, one entry without x that must be skipped,
    // and a mailbox with neither sprite nor block, which gets no building but still takes letters'
    // requests. That makes two holders and two mailboxes.
    put("data/world/services.json", R"({"villages":{
      "capital":[
        {"id":"correio_capital","role":"correio","sprite":"mailhouse","x":10,"y":10,"w":2,"h":2,"block":[0,1,2,1],
         "npc":{"tile":[11,12]}},
        {"id":"banco","role":"banco","sprite":"bank","x":20,"y":10,"w":3,"h":3,"block":[0,2,3,1]},
        {"id":"sem_x","role":"banco","y":1,"h":1}],
      "vila":[{"id":"correio_vila","role":"correio","x":14,"y":10,"w":2,"h":2,"npc":{"tile":[14,12]}}]}})");
    // Images are drawn at twice their size: 32 px fills the mailhouse's 2 tiles of 32, and 48 px
    // the bank's 3.
    put_png("assets/tilesets/generated/services/mailhouse.png", engine::Image(32, 32, 0x996633ff));
    put_png("assets/tilesets/generated/services/bank.png", engine::Image(48, 48, 0x999999ff));
  }
  CityServices* enter() {
    auto* s = host->add_child<CityServices>();
    step();
    return s;
  }
  // The event goes straight to the node's handler, past the tree's own dispatch, so consumed tells
  // whether this node alone took it.
  void key_f() {
    auto e = engine::InputEvent::key('f', true);
    services->_unhandled_input(e);
    consumed = e.handled;
  }
  void click(Vector2 world) {
    auto e = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, world.x, world.y);
    services->_unhandled_input(e);
    consumed = e.handled;
  }
  // Hides the base fixture's recorder of the same name; inside this class that one is reached as
  // VillagePlacesTest::services. It is null until a test assigns the result of enter.
  CityServices* services = nullptr;
  bool consumed = false;
};

TEST_F(CityServicesTest, BuildingsAreSolidAndSortedAndMailboxesKnown) {
  // Must exist before enter, since the entries are read and the warning logged while the node
  // starts.
  engine::LogCapture log;
  services = enter();
  EXPECT_TRUE(log.contains("[CityServices] 1 entradas incompletas ignoradas em data/world/services.json")) << log.joined();
  ASSERT_EQ(host->held.size(), 2u);
  EXPECT_EQ(host->held[0]->get_name(), "correio_capital");
  EXPECT_EQ(host->held[1]->get_name(), "banco");
  auto* body = host->held[1]->get_node_or_null<engine::StaticBody2D>("Body");
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(services->mailboxes().size(), 2u) << "a mailbox without a building still counts";
  EXPECT_EQ(services->mailboxes()[1].id, "correio_vila");
  // The use point is the centre of the npc's tile: [11, 12] gives (368, 400). The top is the
  // middle of the building's width, column 10 + 2 / 2 = 11, and 6 px above its upper edge: (352,
  // 314).
  EXPECT_EQ(services->mailboxes()[0].use, Vector2(11 * 32 + 16, 12 * 32 + 16));
  EXPECT_EQ(services->mailboxes()[0].top, Vector2(11 * 32, 10 * 32 - 6));
  EXPECT_TRUE(services->is_in_group(places::EXTERIOR_GROUP));
}

TEST_F(CityServicesTest, ThePromptShowsInReachAndTellsTheRouter) {
  services = enter();
  const Vector2 use{11 * 32 + 16, 12 * 32 + 16};
  at(use + Vector2(0, 95));
  auto* prompt = services->prompt_label();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->is_visible());
  EXPECT_EQ(prompt->get_text(), "[F] Correio");
  const Vector2 top{11 * 32, 10 * 32 - 6};
  // The label hangs from the mailbox's top point: centred on it across, with its lower edge
  // touching it.
  EXPECT_NEAR(prompt->get_position().x + prompt->get_size().x / 2, top.x, 0.01);
  EXPECT_NEAR(prompt->get_position().y + prompt->get_size().y, top.y, 0.01);
  at(use + Vector2(0, 96));
  EXPECT_FALSE(prompt->is_visible());
  // Six frames passed but two calls were made, so the router hears of changes, not of every frame.
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"Abrir Correio", "clear"}));
  platform.touch = true;
  at(use);
  EXPECT_EQ(prompt->get_text(), "Toque: Correio");
  // Inside an interior the node hides with the outdoor world: nothing is offered.
  services->hide();
  step();
  // The hero has not moved from the use point, so this clear comes from the hiding alone.
  EXPECT_EQ(actions.calls.back(), "clear");
  services->show();
  at(Vector2(-16384 + 100, -16384 + 100));
  EXPECT_EQ(services->in_reach(), -1);
}

TEST_F(CityServicesTest, FAndClicksOpenTheNearestMailboxOrExplain) {
  services = enter();
  std::vector<std::string> opened;
  hud.mailbox_requested.connect([&](const std::string& id) { opened.push_back(id); });
  const Vector2 capital_click{11 * 32, 10 * 32 - 6 + 48};
  at({0, 0});
  key_f();
  EXPECT_FALSE(consumed) << "F from afar passes on";
  EXPECT_TRUE(notices.empty());
  // A click that lands on a mailbox is consumed even when the hero is too far, and explains
  // itself; the F press above did neither.
  click(capital_click);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(notices, (std::vector<std::string>{"Chegue mais perto da caixa de correio"}));
  click({5000, 5000});
  EXPECT_FALSE(consumed) << "a click away from every mailbox is not ours";
  // Between both mailboxes, nearer the village's: a click on the capital's opens the village's.
  at(Vector2(14 * 32 + 16 - 40, 12 * 32 + 16));
  // The hero is at x 424: 56 px from the capital's use point at 368 and 40 from the village's at
  // 464. Both are in reach, and the nearer one wins over the one clicked.
  click(capital_click);
  EXPECT_TRUE(consumed);
  key_f();
  EXPECT_EQ(opened, (std::vector<std::string>{"correio_vila", "correio_vila"}));
}

TEST_F(CityServicesTest, WithoutAMailWindowThePlayerIsToldItIsComing) {
  services = enter();
  // Called directly, so the hero's distance plays no part. Nothing is connected to
  // mailbox_requested here, unlike in the test above.
  services->open_mailbox("correio_capital");
  EXPECT_EQ(notices, (std::vector<std::string>{"Correio em breve"}));
  EXPECT_EQ(toasts, notices) << "as an important notice";
}

}  // namespace
}  // namespace client
