// The phone layout in a world with the HUD and placeholder neighbours:
// points and lengths, party and solo placements, the chat window over the
// keyboard, the experience label.
#include <gtest/gtest.h>

#include "hud_placement_suite.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

// A point's x follows the width over 1300 and its y the height over 600, while a length follows
// the width on both axes. At 2600 by 600 the profile therefore moves from (24, 20) to (48, 20),
// yet its minimum size doubles both ways, from 300 by 76 to 600 by 152.
TEST_F(HudPlacement, PhonePointsByAxisLengthsByWidth) {
  struct Case {
    Vector2 viewport;
    Vector2 profile_at, profile_min, minimap_at;
  } cases[] = {
      {{1300, 600}, {24, 20}, {300, 76}, {1132, 20}},
      {{2600, 600}, {48, 20}, {600, 152}, {2264, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewport.x);
    resize(c.viewport.x, c.viewport.y);
    build_placed(true);
    engine::Control* profile = node("PlayerProfile");
    EXPECT_EQ(profile->get_global_position(), c.profile_at);
    EXPECT_EQ(profile->get_custom_minimum_size(), c.profile_min);
    EXPECT_EQ(node("MinimapPanel")->get_global_position(), c.minimap_at);
    EXPECT_FLOAT_EQ(node("MinimapPanel")->get_size().x, 144 * c.viewport.x / 1300);
    EXPECT_FALSE(node("AbilityBar")->is_visible());
    auto* bar = extras->top_bar();
    // The desktop's top bar is parked far off the screen with zero alpha, so position and alpha
    // are checked here, not visibility.
    EXPECT_EQ(bar->get_position(), Vector2(-4000, -4000));
    EXPECT_EQ(bar->get_modulate().a, 0);
    // Taken out of the docks.
    EXPECT_EQ(quest()->get_parent(), phone()->mobile_layer());
    EXPECT_EQ(node("ChatFeed")->get_parent(), phone()->mobile_layer());
    // The overlay on its own layer.
    ASSERT_NE(wire(), nullptr);
    EXPECT_EQ(world->get_node_or_null<engine::CanvasLayer>("MobileWireLayer")->get_layer(), 100);
    EXPECT_EQ(wire()->bag_button()->get_global_position(), Vector2(1060 * c.viewport.x / 1300, 20));
    // The next case needs a new world, so the fixture is taken down and set up by hand. The SetUp
    // after the last case leaves a fresh fixture for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// One world goes from solo to party. The test never calls the layout itself: it changes the world
// and runs 0.2 seconds of frames, so it also proves that a tick picks up the change.
TEST_F(HudPlacement, PhonePartyAndSoloPlacements) {
  resize(1300, 600);
  build_placed(true);
  quest()->set_visible(true);
  frames(0.2);
  EXPECT_FALSE(phone()->in_party());
  EXPECT_EQ(node("BuffBar")->get_global_position(), Vector2(24, 102));
  EXPECT_EQ(node("ChatFeed")->get_global_position(), Vector2(24, 316));
  EXPECT_TRUE(quest()->is_visible());
  EXPECT_EQ(quest()->get_global_position(), Vector2(24, 148));
  add_party_row("bia");
  frames(0.2);
  EXPECT_TRUE(phone()->in_party());
  EXPECT_EQ(node("BuffBar")->get_global_position(), Vector2(332, 24));
  EXPECT_EQ(node("BuffBar")->get_scale(), Vector2(0.4f, 0.4f));
  EXPECT_EQ(party_frames->get_global_position(), Vector2(24, 120));
  EXPECT_EQ(party_frames->get_scale(), Vector2(0.7f, 0.7f));
  EXPECT_EQ(node("ChatFeed")->get_global_position(), Vector2(24, 340));
  EXPECT_FALSE(quest()->is_visible());
  // The target frame centred at the top, 320 wide.
  const Rect2 tr = frame->get_global_rect();
  // Centred means (1300 - 320) / 2 = 490.
  EXPECT_FLOAT_EQ(tr.position.x, 490);
  EXPECT_FLOAT_EQ(tr.size.x, 320);
  EXPECT_FLOAT_EQ(tr.position.y, 20);
}

// The tracker is shown before the chat opens because closing the chat brings back only what was
// visible at that moment. The steps have to stay in this order: open, change tabs, minimize.
TEST_F(HudPlacement, PhoneChatWindowCoversAndRestores) {
  resize(1300, 600);
  build_placed(true);
  auto* touch = world->add_child<TouchStandin>();
  NodeCache::clear();
  quest()->set_visible(true);
  frames(0.2);
  chat->minimized = false;
  chat->set_visible(true);
  frames(0.2);
  for (const char* name : {"PlayerProfile", "BuffBar", "ChatFeed", "QuestTracker"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(node(name)->is_visible());
  }
  EXPECT_TRUE(touch->joy);
  EXPECT_EQ(chat->get_global_position(), Vector2(24, 20));
  EXPECT_FLOAT_EQ(chat->get_size().x, 470);
  EXPECT_FLOAT_EQ(chat->get_size().y, 560);
  EXPECT_TRUE(chat->title_hidden);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Escreva no Geral…");
  chat->tab = "party";
  frames(0.15);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Escreva no Grupo…");
  chat->tab = "pm:bia";
  frames(0.15);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Escreva…");
  // Ten ticks restyle nothing that did not change.
  auto* party_tab = chat->_tab_buttons()["party"];
  // The style boxes are compared by address, so a tick that built a new box with the same look
  // would still fail.
  const auto* look = party_tab->get_theme_stylebox("normal").get();
  const auto* profile_look = node("PlayerProfile")->get_theme_stylebox("panel").get();
  frames(1.0);
  EXPECT_EQ(party_tab->get_theme_stylebox("normal").get(), look);
  EXPECT_EQ(node("PlayerProfile")->get_theme_stylebox("panel").get(), profile_look);
  // Minimizing alone must hide the window; the test never calls set_visible(false) on it.
  chat->minimized = true;
  frames(0.2);
  EXPECT_FALSE(chat->is_visible());
  for (const char* name : {"PlayerProfile", "BuffBar", "ChatFeed", "QuestTracker"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(node(name)->is_visible());
  }
  EXPECT_FALSE(touch->joy);
}

TEST_F(HudPlacement, PhoneChatAboveTheKeyboard) {
  resize(1920, 1080);
  build_placed(true);
  platform.keyboard_height = 300;
  chat->minimized = false;
  chat->set_visible(true);
  frames(0.2);
  // The expected lengths come from the same frame arithmetic as the layout: ms(6) is 6 * 1920 /
  // 1300, about 8.9, which puts the window's bottom near 771 above a keyboard of 300.
  const HudMobileModel::Frame f({1920, 1080});
  EXPECT_NEAR(chat->get_global_rect().end().y, 1080 - 300 - f.ms(6), 0.5);
  // A keyboard of 1000 leaves only about 35 pixels under the window's top at 36, far less than
  // ms(150), about 222, so the minimum height decides.
  platform.keyboard_height = 1000;
  frames(0.2);
  // The window keeps 150 units (its content may ask for more).
  EXPECT_NEAR(chat->get_custom_minimum_size().y, f.ms(150), 0.5);
  EXPECT_GE(chat->get_size().y, f.ms(150) - 0.5);
  platform.keyboard_height = 0;
  frames(0.2);
  EXPECT_NEAR(chat->get_size().y, f.ms(560), 0.5);
}

TEST_F(HudPlacement, PhoneExperienceLabel) {
  resize(1300, 600);
  build_placed(true);
  hub->set_xp(1250, 5000);
  // The label is read only after 0.6 seconds of frames, not straight after set_xp.
  frames(0.6);
  XpBar* xp = hud->get_node_or_null<XpBar>("XpBar");
  ASSERT_NE(xp, nullptr);
  EXPECT_EQ(xp->label()->get_text(), "EXP 1.250 / 5.000 · 25,0%");
  EXPECT_FLOAT_EQ(xp->get_global_rect().end().y, 600);
  EXPECT_FLOAT_EQ(xp->get_size().y, 10);
}

}  // namespace
}  // namespace client::test
