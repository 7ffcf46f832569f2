// The rift display in a small world: portals under "World" named from the
// rift id, the plate's texts and button by the hero's distance, the
// dimension shift while inside, and the published positions, emptied when
// the world goes.
#include "client/windows/rift/rift_hud.h"
#include "tests/support/bare_hero.h"

#include <gtest/gtest.h>

#include "client/util/node_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "support/window_test.h"

namespace client {
namespace {

// Dereferenced unchecked, so the text must be valid JSON.
engine::Dict J(const char* text) { return *engine::parse_json(text); }

class RiftHudTest : public test::WindowTest {
 protected:
  // There is no network here: the tests hand their messages straight to the display. The clock
  // starts at 100 s and moves only when a test advances it.
  RiftHudTest() : WindowTest({.clock_usec = 100'000'000, .network = false, .session = false, .hud = false}) {}
  engine::Node2D* world = nullptr;
  engine::Node2D* hero = nullptr;
  RiftHud* hud = nullptr;

  void SetUp() override {
    // The cache is reached without an object and so outlives a single test. It is emptied before
    // the tree is built and again after it is torn down, so no node of one test is found by the
    // next.
    NodeCache::clear();
    WindowTest::SetUp();
    auto w = std::make_unique<engine::Node2D>("World");
    // The pointer is taken before the move, which leaves w empty.
    world = w.get();
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
    hero = world->add_child<test::BareHero>();
    hero->set_position({1000, 500});
    hud = world->add_child<RiftHud>();
    tree.step(0.016);
  }
  void TearDown() override {
    WindowTest::TearDown();
    NodeCache::clear();
  }
  // Advances the clock and the tree together, since countdowns and frame updates must agree.
  // Adding 0.5 rounds to the nearest frame: 5.2 s is 312 frames, even if the product comes out
  // slightly below.
  void frames(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) {
      clock.advance_usec(16'667);
      tree.step(1.0 / 60.0);
    }
  }
};

TEST_F(RiftHudTest, PortalPlateAndButtonFollowTheRift) {
  hud->on_rift_message("rift_opened",
                       J(R"({"id":"ev:1","x":1000,"y":500,"radius":80,"telegraphMs":5000,"enterMs":60000,"level":20})"));
  engine::Node2D* portal = hud->portal("ev:1");
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(portal->get_name(), "RiftPortal_ev_1");
  EXPECT_EQ(portal->get_parent(), world);
  EXPECT_EQ(portal->get_position(), engine::Vector2(1000, 500));
  ASSERT_TRUE(hud->plate_visible());
  EXPECT_EQ(hud->title_label()->get_text(), "Fenda do Vazio");
  EXPECT_EQ(hud->subtitle_label()->get_text(), "A terra racha...  abre em 5 s");
  EXPECT_FALSE(hud->button()->is_visible());
  EXPECT_FLOAT_EQ(hud->_plate()->get_position().y, 140);
  // The entry time runs from the announcement, not from the opening: 60 s less 5.2 s leaves 54.8
  // s, shown as 54.
  frames(5.2);
  EXPECT_EQ(hud->subtitle_label()->get_text(), "Portal aberto   ·   entrada fecha em 54 s   ·   nível 20");
  EXPECT_TRUE(hud->button()->is_visible());
  EXPECT_EQ(hud->button()->get_text(), "Entrar na Fenda");
  // The portal is at x 1000, so the hero is now 201 away, just beyond the reach of the button. The
  // rift stays published all the same.
  hero->set_position({1201, 500});
  frames(0.2);
  EXPECT_FALSE(hud->button()->is_visible());
  auto& published = tree.state<PublishedRifts>().rifts;
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].first, "ev:1");
}

TEST_F(RiftHudTest, InsideShiftResultAndAnEmptyMapAfterTheWorld) {
  hud->on_rift_message("rift_opened", J(R"({"id":"r","x":1000,"y":500,"telegraphMs":0,"enterMs":60000})"));
  // The state message is what puts the player inside. After one second, 149 of its 150 s are left,
  // shown as 2:29.
  hud->on_rift_message("rift_state", J(R"({"id":"r","endsInMs":150000,"wave":2,"waves":5})"));
  EXPECT_EQ(hud->inside(), "r");
  EXPECT_TRUE(hud->shift()->is_visible());
  frames(1.0);
  EXPECT_GT(hud->shift()->get_color().a, 0.3f);
  EXPECT_EQ(hud->subtitle_label()->get_text(), "Onda 2/5   ·   fecha em 2:29");
  EXPECT_EQ(hud->button()->get_text(), "Sair da Fenda");
  hud->on_rift_message("rift_result",
                       J(R"({"id":"r","outcome":"cleared","kills":14,"wave":5,"waves":5,"bonusXp":300})"));
  EXPECT_EQ(hud->title_label()->get_text(), "Fenda selada!");
  EXPECT_EQ(hud->subtitle_label()->get_text(), "Abates: 14   ·   onda 5/5\nBônus de conclusão: +300 XP");
  EXPECT_FALSE(hud->button()->is_visible());
  // One second is enough for the shift to go and for the portal to be removed, while the result
  // plate is still held. The six seconds that follow carry it past its hold.
  frames(1.0);
  EXPECT_FALSE(hud->shift()->is_visible());
  EXPECT_EQ(hud->portal("r"), nullptr);
  frames(6.0);
  EXPECT_FALSE(hud->plate_visible());
  hud->on_rift_message("rift_opened", J(R"({"id":"s","x":0,"y":0})"));
  // The count of one is the new rift alone, as "r" left the list with its result.
  EXPECT_EQ(tree.state<PublishedRifts>().rifts.size(), 1u);
  hud->queue_free();
  // queue_free defers the removal, so it takes a frame before the published list, which lives in
  // the tree's state, is emptied.
  tree.step(0.016);
  EXPECT_TRUE(tree.state<PublishedRifts>().rifts.empty());
}

}  // namespace
}  // namespace client
