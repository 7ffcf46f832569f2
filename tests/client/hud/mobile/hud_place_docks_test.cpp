// The docks in a world with the HUD and placeholder neighbours: fresh and
// stored values, drags and drops, the quest tracker and chat feed on a phone.
#include <gtest/gtest.h>

#include "hud_placement_suite.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

// With nothing stored, the docks pick a place for the tracker and the loot panel and write it back
// during the build, so both the parents and the stored strings are checked.
TEST_F(HudPlacement, FreshSettingsDockAndStore) {
  build_placed(false);
  EXPECT_EQ(quest()->get_parent(), docks->dock("right"));
  EXPECT_EQ(node("LootManager")->get_parent(), docks->dock("loot"));
  EXPECT_EQ(stored("quest"), "dock:right");
  EXPECT_EQ(stored("loot"), "dock:loot");
  EXPECT_EQ(docks->dock("right")->get_global_position(), Vector2(988, 216));
  EXPECT_EQ(docks->dock("loot")->get_global_position(), Vector2(860, 380));
  EXPECT_TRUE(docks->dock("right")->is_in_group(HudDocks::GROUP));
}

// Each value is stored after SetUp, which unloads the settings, and before build_placed, which
// builds the docks that read it. The last case is clamped on a 1280 x 720 screen to 1280 - 60 =
// 1220 and 720 - 30 = 690.
TEST_F(HudPlacement, StoredValues) {
  struct Case {
    const char* value;
    bool docked;
    Vector2 at;
    const char* after;
  } cases[] = {
      {"dock:nowhere", true, {}, "dock:right"},
      {"free:abc", true, {}, "dock:right"},
      {"free:640,200", false, {640, 200}, "free:640,200"},
      {"free:3000,2000", false, {1220, 690}, "free:3000,2000"},  // kept reachable, the value kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SettingsStore::set_value("ui", "panel_quest", std::string(c.value));
    build_placed(false);
    EXPECT_EQ(quest()->get_parent() == docks->dock("right"), c.docked);
    if (!c.docked) {
      EXPECT_EQ(quest()->get_global_position(), c.at);
    }
    EXPECT_EQ(stored("quest"), c.after);
    // Called by hand to give the next case a new world; the order keeps the pair balanced with the
    // SetUp and TearDown that gtest runs around the body.
    TearDown();
    SetUp();
  }
}

TEST_F(HudPlacement, DraggingAPanel) {
  build_placed(false);
  hub->set_quest("Lobos da Colina", "Cace lobos na colina", "3 / 10");
  frames(0.1);
  engine::VBoxContainer* right = docks->dock("right");
  // A plain click stores nothing.
  SettingsStore::set_value("ui", "panel_quest", std::string("marker"));
  // The marker is neither a dock nor a free value, so a write caused by the click would show as a
  // changed string.
  click(quest());
  EXPECT_EQ(stored("quest"), "marker");
  EXPECT_EQ(quest()->get_parent(), right);
  // Dropped far away: free, stored with its corner.
  drag(quest(), {400, 400});
  EXPECT_NE(quest()->get_parent(), right);
  const Vector2 at = quest()->get_global_position();
  EXPECT_EQ(stored("quest"), "free:" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
  // Dropped with its centre 50 px left of the right dock: docked again.
  const Rect2 dock = right->get_global_rect();
  // With the dock's left edge at 988 the drop lands at x 938, outside the dock's rect, so this
  // checks that a dock also takes panels dropped near it.
  drag(quest(), {dock.position.x - 50, dock.position.y + 10});
  EXPECT_EQ(quest()->get_parent(), right);
  EXPECT_EQ(stored("quest"), "dock:right");
  // Dragged past the screen: kept between (0, 0) and the size less (60, 30).
  drag(quest(), {-500, 2000});
  EXPECT_EQ(quest()->get_global_position(), Vector2(0, 690));
}

TEST_F(HudPlacement, DropBetweenTwoDockedPanels) {
  build_placed(false);
  hub->set_quest("Lobos da Colina", "Cace lobos na colina", "3 / 10");
  auto* a = hud->add_child<engine::PanelContainer>("A");
  a->set_custom_minimum_size({200, 60});
  auto* b = hud->add_child<engine::PanelContainer>("B");
  b->set_custom_minimum_size({200, 60});
  docks->register_panel("a", a, "right");
  docks->register_panel("b", b, "right");
  frames(0.1);
  engine::VBoxContainer* right = docks->dock("right");
  ASSERT_EQ(right->get_child_count(), 3);
  // The tracker leaves first, so the later drop has to insert it between the others rather than
  // leave it where it was.
  drag(quest(), {300, 500});  // out first
  ASSERT_EQ(right->get_child_count(), 2);
  // The dock must lay out its two remaining panels again before their edges are read, or the
  // midpoint would come from old positions.
  frames(0.05);
  const float between = (a->get_global_rect().end().y + b->get_global_rect().position.y) / 2;
  drag(quest(), {right->get_global_rect().center().x, between});
  ASSERT_EQ(quest()->get_parent(), right);
  EXPECT_EQ(right->get_children()[0], a);
  // The drop height decides the index: a panel merely appended would end up at 2, after b.
  EXPECT_EQ(right->get_children()[1], quest());
  EXPECT_EQ(right->get_children()[2], b);
}

TEST_F(HudPlacement, PhoneHidesTheDockedQuestTracker) {
  // Built by hand instead of with build_placed, so no restyler is in the world and the changes in
  // visibility come from the docks.
  mode.is_mobile = true;
  build_world();
  hud->add_child<LootPopupManager>();
  docks = world->add_child<HudDocks>();
  frames(0.2);
  quest()->set_visible(true);
  auto* bar = extras->top_bar();
  bar->_open = true;
  // Calling the placement directly applies the changed state at once, without waiting for a frame.
  docks->_place();
  EXPECT_FALSE(quest()->is_visible());
  bar->_open = false;
  docks->_place();
  EXPECT_TRUE(quest()->is_visible());
  EXPECT_TRUE(quest()->compact());
  auto* window = hud->add_child<engine::PanelContainer>("Bag");
  window->add_to_group(DraggableWindow::GROUP);
  docks->_place();
  EXPECT_FALSE(quest()->is_visible());
  // The window is still in the group, so a hidden member must not count as open.
  window->set_visible(false);
  docks->_place();
  EXPECT_TRUE(quest()->is_visible());
  EXPECT_EQ(docks->dock("right")->get_global_position(), Vector2(988, 180));
}

TEST_F(HudPlacement, ChatFeedTakenOutOnTheDesktopRegisteredOnAPhone) {
  build_placed(false);
  docks->register_panel("chatfeed", chat_feed, "right");
  EXPECT_EQ(chat_feed->get_parent(), docks->dock("right"));
  // Registration alone docks the feed even on the desktop; it is the placement pass that hands it
  // back to the HUD and forgets the panel.
  docks->_place();
  EXPECT_EQ(chat_feed->get_parent(), hud);
  EXPECT_EQ(docks->panel("chatfeed"), nullptr);
  TearDown();
  SetUp();
  // Has to follow SetUp, which resets the mode, and come before build_world.
  mode.is_mobile = true;
  build_world();
  auto* feed_node = hud->add_child<ChatFeedStandin>();
  docks = world->add_child<HudDocks>();
  frames(0.2);
  // No register_panel call here: on a phone the docks find the feed themselves.
  EXPECT_EQ(docks->panel("chatfeed"), feed_node);
  EXPECT_EQ(feed_node->width, 280);
  EXPECT_EQ(stored("chatfeed"), "dock:right");
}

}  // namespace
}  // namespace client::test
