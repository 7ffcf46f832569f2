// The world scene end to end: the real client against the stand-in game
// server, from the login into the world: the start-up's welcome, the entry
// gold, the monsters announced before the world existed, the parts of the
// desktop and the phone layouts; with their pictures held against reviewed
// references.
#include "client/windows/invites/invite_center.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/standins/window_standins.h"
#include "client/ui/mobile/hud/desktop_hider.h"
#include "client/util/node_cache.h"
#include "client/windows/chat/chat_window.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "hud_run.h"

namespace client::test {
namespace {

class WorldSceneRun : public HudRun {
 protected:
  bool saw(const std::string& text) const {
    for (const auto& n : notices)
      if (n == text) return true;
    return false;
  }
  // No warning or error line of the world scene itself.
  void expect_quiet_world() {
    for (const auto& e : logs.entries()) {
      SCOPED_TRACE(e.text);
      EXPECT_FALSE(e.level >= engine::LogLevel::Warning && e.text.rfind("[World]", 0) == 0);
    }
  }
};

TEST_F(WorldSceneRun, TheDesktopWorldStartsFromTheChosenHero) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  WorldScene* w = world();
  ASSERT_NE(w, nullptr);
  // The welcome names the hero; the gold is the entry's until the server's
  // stats replace it; the record's values stand.
  EXPECT_TRUE(saw("Bem-vindo ao mundo, Lia!"));
  EXPECT_EQ(hub()->gold, 350);
  EXPECT_EQ(hub()->player_name, "Lia");
  EXPECT_EQ(std::make_pair(hub()->current_health, hub()->max_health), std::make_pair(180, 240));
  EXPECT_EQ(engine::get_int(hub()->stats, "str"), 4) << "the stand-in's attributes of a mage";
  // Both monsters of the camp were announced with the hero's choice, before
  // the world scene existed: the replay raised them.
  ASSERT_NE(w->monster_manager(), nullptr);
  EXPECT_NE(w->monster_manager()->get_monster("lobo-1"), nullptr);
  EXPECT_NE(w->monster_manager()->get_monster("javali-1"), nullptr);
  // The parts the stand-ins give, at their names and places.
  for (const char* name : {"PartyManager", "FriendsManager", "GuildManager", "InviteCenter", "RemotePlayerManager",
                           "MonsterManager", "TouchControls", "TouchLayout", "HudExtras", "HudDocks", "HudClean",
                           "InteriorBridge", "GroundDropManager", "Vignette", "OutdoorNpcs", "WorldCombat"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(w->get_node_or_null(name), nullptr);
  }
  engine::Control* chat = w->chat_control();
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(chat->is_visible());
  EXPECT_EQ(chat->get_position().x, 16);
  EXPECT_LE(chat->get_position().y + chat->get_size().y, 720 - 30) << "the chat rests above the bottom and the bar";
  expect_quiet_world();
  // Day and night and the weather stand beside the loader once the hub's
  // attach tick has seen the loader and the camera.
  EXPECT_TRUE(frames_until([&] { return w->get_node_or_null("DayNight") && w->get_node_or_null("Weather"); }, 3));
  // A monster in the target frame for the picture.
  w->monster_manager()->set_target("lobo-1");
  settle(20);
  shot_and_compare("world_scene_desktop");
  // A smaller window lays the chat corner out again at once: still at the
  // left edge, above the bottom of the new size.
  screen->resize({960, 540});
  settle(2);
  EXPECT_EQ(chat->get_position().x, 16);
  EXPECT_LE(chat->get_position().y + chat->get_size().y, 540 - 30) << "the chat follows the window's new bottom";
  EXPECT_GE(chat->get_size().x, 180);
  EXPECT_LE(chat->get_size().x, 360);
  screen->resize({1280, 720});
  settle(2);

  // Another player's party invitation becomes a card; Y accepts it, the
  // server makes the party, and the joined notice follows.
  auto* centre = dynamic_cast<InviteCenter*>(w->invites());
  ASSERT_NE(centre, nullptr);
  net()->send_chat("/party", "all");
  ASSERT_TRUE(frames_until([&] { return centre->has_invite("party"); }, 10));
  EXPECT_EQ(centre->model().cards().back().who, "Beatriz");
  screen->key('y');
  ASSERT_TRUE(frames_until([&] { return saw("Você entrou na party de Beatriz."); }, 10));
  EXPECT_EQ(received("party_invite_response"), 1);
  // A trade invitation left alone declines by itself after 30 s.
  net()->send_chat("/troca", "all");
  ASSERT_TRUE(frames_until([&] { return centre->has_invite("trade"); }, 10));
  screen->frames(31 * 4, 0.25);  // 31 s of game time in quarter-second frames
  EXPECT_FALSE(centre->has_invite("trade"));
  EXPECT_EQ(received("trade_response"), 1);
}

// A phone takes the new mobile HUD: the touch controls, the mobile HUD, the
// chat collapsed once, and none of the desktop's party frames, friends or
// guild windows.
TEST_F(WorldSceneRun, ThePhoneWorldTakesTheMobileHud) {
  engine::CommandLineOverride mobile{std::vector<std::string>{"--ui=mobile"}};
  std::string why;
  desktop_entry = true;  // the mobile entry road has tests of its own
  if (!enter_world({844, 390}, &why)) GTEST_SKIP() << why;
  WorldScene* w = world();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(hub()->gold, 350);
  EXPECT_NE(w->monster_manager()->get_monster("lobo-1"), nullptr);
  EXPECT_NE(w->get_node_or_null("TouchControls"), nullptr);
  EXPECT_NE(w->get_node_or_null("MobileHud"), nullptr);
  EXPECT_EQ(w->get_node_or_null("TouchLayout"), nullptr);
  // The chat starts collapsed on a phone.
  auto* chat = dynamic_cast<ChatWindow*>(w->chat_control());
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(w->chat_phone_collapsed());
  EXPECT_TRUE(chat->is_minimized());
  EXPECT_FALSE(chat->is_visible());
  EXPECT_EQ(w->window("friends"), nullptr);
  EXPECT_EQ(w->window("guild"), nullptr);
  EXPECT_NE(w->window("mail"), nullptr);
  // One set of controls: the desktop widgets the touch HUD replaces stay
  // hidden (the strip once covered the unit frame), and so do the old touch
  // controls.
  screen->frames(30);
  for (std::string_view name : DesktopHideLists::OLD_WIDGETS) {
    SCOPED_TRACE(name);
    auto* item = dynamic_cast<engine::CanvasItem*>(NodeCache::find(screen->tree(), std::string(name)));
    EXPECT_TRUE(!item || !item->is_visible_in_tree());
  }
  auto* strip = dynamic_cast<engine::Control*>(NodeCache::find(screen->tree(), "MenuBar"));
  ASSERT_NE(strip, nullptr) << "the strip stays in the tree for the menu's routing";
  EXPECT_FALSE(strip->is_visible_in_tree());
  expect_quiet_world();
  shot_and_compare("world_scene_phone");
}

// A small screen keeps the interface at the scale the scaling rule gives
// (whole half steps): 1024 × 600 draws at 1.0, 800 × 480 at 0.5; and a trip
// to the small size and back leaves the chat box as it was.
TEST_F(WorldSceneRun, ASmallScreenKeepsItsScaleAndTheChatItsSize) {
  std::string why;
  if (!enter_world({1024, 600}, &why)) GTEST_SKIP() << why;
  WorldScene* w = world();
  ASSERT_NE(w, nullptr);
  engine::Viewport& view = screen->app().viewport();
  screen->frames(10);
  EXPECT_FLOAT_EQ(view.get_final_scale(), 1.0f);
  EXPECT_EQ(view.get_visible_size(), engine::Vector2(1024, 600));
  auto* chat = w->chat_control();
  ASSERT_NE(chat, nullptr);
  const engine::Vector2 before = chat->get_size();
  screen->resize({800, 480});
  screen->frames(10);
  EXPECT_FLOAT_EQ(view.get_final_scale(), 0.5f);
  screen->resize({1024, 600});
  screen->frames(10);
  EXPECT_FLOAT_EQ(view.get_final_scale(), 1.0f);
  EXPECT_EQ(chat->get_size(), before) << "the chat box grew on the trip";
}

}  // namespace
}  // namespace client::test
