// The world scene's HUD: the variants of each mode, the chat corner, the
// phone's collapsed chat and the statue's dialogue, menu ids and world keys.
#include "world_scene_wiring_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/items/potion_slots.h"
#include "client/net/network_client.h"
#include "client/util/settings_store.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/world_presence.h"
#include "client/world/world_scene.h"
#include "client/faces/chat_face.h"
#include "client/faces/invite_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/monsters_face.h"
#include "client/faces/party_face.h"
#include "client/faces/window_faces.h"
#include "client/faces/mail_face.h"
#include "client/faces/staff_face.h"
#include "client/standins/window_standins.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"
#include "tests/client/ui_kit/ui_mode_fake.h"

namespace client {
namespace wiring_test {
namespace {

// Checks which HUD parts the scene builds in each mode and how the player then reaches them. The
// mode flags, stored settings and scene registry are set before enter(), because the scene reads
// them while starting up. Tests that need a second scene free the first through the root and tick
// the tree by zero before entering again. Results are read from node names, the start-up log,
// window visibility and the fakes' lists, partly by calling the scene's own handlers directly
// instead of going through signals.
TEST_F(WorldSceneWiring, TheHudVariantsOfEachMode) {
  struct Case {
    const char* name;
    bool mobile, fresh;
    // What should exist after start-up in that mode. The friends flag stands for the guild window
    // too, which comes and goes with it.
    bool touch_layout, mobile_hud, phone_skin, any_skin, party_frames, xp_bar, chat_feed, friends;
  };
  const Case cases[] = {
      {"desktop", false, false, true, false, false, true, true, true, true, true},
      {"mobile, old HUD", true, false, true, false, true, true, true, true, true, true},
      {"mobile, new HUD", true, true, false, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mode.is_mobile = c.mobile;
    mode.new_mobile_hud = c.fresh;
    WorldScene* world = enter();
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world->get_node_or_null("TouchControls"), nullptr);
    EXPECT_EQ(world->get_node_or_null("TouchLayout") != nullptr, c.touch_layout);
    EXPECT_EQ(world->get_node_or_null("MobileHud") != nullptr, c.mobile_hud);
    // This asks for the phone's class under the name HudClean, the next line for a node of that
    // name at all. The desktop passes just the second, the old mobile HUD both, the new one
    // neither.
    EXPECT_EQ(dynamic_cast<HudCleanMobile*>(world->get_node_or_null("HudClean")) != nullptr, c.phone_skin);
    EXPECT_EQ(world->get_node_or_null("HudClean") != nullptr, c.any_skin);
    // Searched through the whole subtree, since these parts need not be direct children of the
    // scene as the ones above are.
    EXPECT_EQ(world->find_child("PartyFrames", true) != nullptr, c.party_frames);
    EXPECT_EQ(world->find_child("XpBar", true) != nullptr, c.xp_bar);
    EXPECT_EQ(world->find_child("ChatFeed", true) != nullptr, c.chat_feed);
    EXPECT_NE(world->chat_control(), nullptr) << "the chat in every variant";
    EXPECT_EQ(world->window("friends") != nullptr, c.friends);
    EXPECT_EQ(world->window("guild") != nullptr, c.friends);
    EXPECT_NE(world->window("mail"), nullptr) << "every other window";
    // In mobile mode the HUD in use is the phone HUD that replaced the scene's.
    EXPECT_EQ(world->hud_layer(), world->get_node_or_null("HUD"));
    // The swap has to come first, so that the later steps attach their parts to the HUD that
    // stays.
    EXPECT_EQ(world->startup_log().front() == "swap_hud", c.mobile);
    // Clears the way for the next row. The tree is ticked directly with 0 s, which leaves the
    // clock alone, and the empty scene name keeps the next enter() from starting on top of this
    // row's scene.
    tree.get_root()->free_children();
    tree.step(0);
    tree.change_scene("");
  }
}

// In mobile mode without a phone HUD scene the scene's own HUD stays.
TEST_F(WorldSceneWiring, WithoutThePhoneHudSceneTheDesktopHudStays) {
  // Knows the world scene and nothing else, so the lookup of the phone HUD has to fail.
  engine::SceneRegistry bare;
  bare.add(WorldScene::SCENE, [] { return std::make_unique<WorldScene>(); });
  tree.set_scene_registry(&bare);
  mode.is_mobile = true;
  // Must be in place before enter(), since the warning is written during start-up.
  engine::LogCapture logs;
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_NE(world->startup_log().front(), "swap_hud");
  EXPECT_EQ(world->hud_layer(), world->get_node_or_null("HUD"));
  EXPECT_NE(world->hud_layer(), nullptr);
  EXPECT_TRUE(logs.contains("[World] HUD móvel indisponível"));
  EXPECT_NE(world->get_node_or_null("HudClean"), nullptr) << "start-up went on";
  // The scene is freed and the fixture's registry put back while the local one still exists;
  // otherwise the tree would be left pointing at a registry destroyed with this test's scope.
  tree.get_root()->free_children();
  tree.step(0);
  tree.set_scene_registry(&registry);
}

TEST_F(WorldSceneWiring, TheCornerFollowsTheStoredChatSizeAndItsResizes) {
  // Both values lie outside what the layout accepts, one too small and one too large, so that each
  // limit shows.
  SettingsStore::set_value("ui", "chat_w", engine::ConfigValue(100.0));
  SettingsStore::set_value("ui", "chat_h", engine::ConfigValue(2000.0));
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  engine::Control* chat = world->chat_control();
  ASSERT_NE(chat, nullptr);
  // The stored wish is kept as it was, 100 by 2000, and the limits apply to the control alone: the
  // width is raised to 240 and the height cut to 576.
  EXPECT_EQ(world->chat_user_size(), engine::Vector2(100, 2000));
  EXPECT_EQ(chat->get_size(), engine::Vector2(240, 576));
  // The window's own fit may have moved it since; the layout puts it back.
  world->_layout_corners();
  // 16 from the left, and 720 - 576 - 30 = 114 from the top, so the lower edge stays 30 above the
  // bottom whatever the height.
  EXPECT_EQ(chat->get_position(), engine::Vector2(16, 720 - 576 - 30));
  EXPECT_TRUE(chat->is_visible());
  auto* loot = world->find_child("LootManager", true);
  ASSERT_NE(loot, nullptr);
  // The player resizes: kept, stored and laid out at once.
  dynamic_cast<ChatWindowStandin*>(chat)->user_resized.emit(engine::Vector2(420, 300));
  // 420 by 300 lies within the limits and is taken unchanged.
  EXPECT_EQ(chat->get_size(), engine::Vector2(420, 300));
  EXPECT_DOUBLE_EQ(SettingsStore::get_float("ui", "chat_w"), 420);
  EXPECT_DOUBLE_EQ(SettingsStore::get_float("ui", "chat_h"), 300);
}

TEST_F(WorldSceneWiring, APhoneCollapsesTheChatOnceAndTheStatueOpensTheDialogue) {
  mode.is_mobile = true;
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* chat = dynamic_cast<ChatWindowStandin*>(world->chat_control());
  ASSERT_NE(chat, nullptr);
  // The scene remembers that it has collapsed the chat once. The layout called further down relies
  // on this to leave a chat alone that the player has opened again.
  EXPECT_TRUE(world->chat_phone_collapsed());
  EXPECT_TRUE(chat->is_minimized());
  EXPECT_FALSE(chat->is_visible());
  // Opened again, later layouts leave it open; it covers the potions.
  chat->_set_minimized(false);
  step();
  world->_layout_corners();
  EXPECT_FALSE(chat->is_minimized());
  EXPECT_TRUE(chat->is_visible());
  auto* potions = world->find_child("PotionSlots", true);
  ASSERT_NE(dynamic_cast<PotionSlots*>(potions), nullptr);
  EXPECT_TRUE(static_cast<PotionSlots*>(potions)->hidden_by_chat());
  tree.get_root()->free_children();
  tree.step(0);

  // With the new mobile HUD the statue opens the phone's dialogue.
  mode.new_mobile_hud = true;
  // The fake now reports a "dialog" screen, which the phone's route needs besides the new HUD.
  actions.mobile_dialog = true;
  world = enter();
  ASSERT_NE(world, nullptr);
  // Calls the handler directly; the loader's signal is not involved here.
  world->_on_statue_interacted("aurora");
  ASSERT_EQ(actions.opened.size(), 1u);
  EXPECT_EQ(actions.opened[0].first, "dialog");
  EXPECT_EQ(engine::get_str(actions.opened[0].second, "name"), "Estátua Sagrada");
}

// A menu id and a world key reach the same window: the one the scene made
// for that catalogue row.
TEST_F(WorldSceneWiring, MenuIdsAndWorldKeysReachTheRowsWindow) {
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  auto* extras = world->get_node_or_null<HudExtras>(HudExtras::NODE_NAME);
  ASSERT_NE(extras, nullptr);
  ASSERT_NE(world->combat(), nullptr);
  // An open chat keeps the letters; a minimised one lets them through.
  auto* chat = dynamic_cast<ChatFace*>(world->chat_control());
  ASSERT_NE(chat, nullptr);
  // Done before the key presses below, which would otherwise go to the chat and open nothing.
  chat->set_chat_minimized(true);
  step();
  // False for a missing window as well as a hidden one, so the loop asserts separately that the
  // window exists.
  const auto visible = [&](const WindowRow& row) {
    auto* w = dynamic_cast<engine::CanvasItem*>(world->window(row.id));
    return w && w->is_visible();
  };
  int routed = 0, keyed = 0;
  for (const WindowRow& row : WindowCatalogue::rows()) {
    // Skips rows with a negative order, rows reached by neither menu nor key, and rows whose
    // hidden is false, since the checks below start from a closed window. An empty world_keys
    // means no key; the pointer itself must not be null.
    if (row.order < 0 || !(row.routed || *row.world_keys) || row.hidden == false) continue;
    SCOPED_TRACE(row.id);
    ASSERT_NE(world->window(row.id), nullptr);
    EXPECT_FALSE(visible(row));
    if (row.routed) {
      ++routed;
      extras->_on_menu_action(row.id);
      step(0.3);
      EXPECT_TRUE(visible(row)) << "the menu id opens it";
      // The same id closes the window again, which also leaves it shut for the key checks that
      // follow.
      extras->_on_menu_action(row.id);
      step(0.3);
      EXPECT_FALSE(visible(row));
    }
    // Letters that toggle (the bank's and the statue's ask more first).
    if (row.id == std::string_view(window_id::BANK) || row.id == std::string_view(window_id::BIND_TOWN)) continue;
    // Each character is a key of its own, so a row with two letters would be tried with both.
    for (const char* k = row.world_keys; *k; ++k) {
      SCOPED_TRACE(*k);
      ++keyed;
      // The first press has to open the window and the second to close it, so the next key or row
      // finds it shut again.
      for (bool open : {true, false}) {
        engine::InputEvent e = engine::InputEvent::key(*k, true);
        world->combat()->_input(e);
        step(0.3);
        EXPECT_EQ(visible(row), open) << "the world key toggles it";
      }
    }
  }
  // The totals guard against a loop that skips rows and still passes. A new routed row or world
  // key has to be counted here.
  EXPECT_EQ(routed, 7) << "equipment, skills, friends, guild, ranking, bestiary, mail";
  EXPECT_EQ(keyed, 5) << "b, c, k, o, i";
}

}  // namespace
}  // namespace wiring_test
}  // namespace client
