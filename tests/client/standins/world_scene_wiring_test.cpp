// The world scene's start-up over the real session hub: the steps in order,
// the hub's seeding, the parts that are missing.
#include "world_scene_wiring_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_manager.h"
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

TEST_F(WorldSceneWiring, StartUpRunsInItsOrderAndSeedsTheHub) {
  choose(R"({"name":"Lia","level":7,"currentHp":0,"maxHp":120,"current_mp":30,"max_mp":80,"experience":5,"x":100,"y":200})");
  // Sent before the world existed: kept by the hub and replayed.
  server(R"({"type":"monster_spawn","monster":{"id":"m1","name":"Lobo","level":3,"maxHp":40,"x":120,"y":200}})");
  server(R"({"type":"player_spawn","username":"bia","charName":"Beatriz","x":140,"y":210,"class":"mage","level":9})");
  hub->set_gold(10625);
  std::vector<Dict> stats;
  hub->stats_changed.connect(hub, [&](const Dict& s) { stats.push_back(s); });
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->startup_log(),
            (std::vector<std::string>{
                "touch_controls", "presenters", "touch_layout", "seed", "presence", "hud_extras", "character_panel",
                "skill_tree_panel", "loot_feed", "interior_bridge", "target_extras", "death_window", "hud_docks",
                "hud_skin", "party_frames", "cast_alerts", "xp_bar", "chat_window", "chat_feed", "corner_connections",
                "party_manager", "party_settings_popup", "friends_manager", "friends_panel", "guild_manager",
                "guild_window", "ranking_window", "gm_window", "bestiary_window", "mail_window", "mail_refresh",
                "plates", "invite_center", "monster_manager", "ground_drops", "gather_nodes",
                "remote_player_manager", "gate_notice", "rift_hud", "world_overlays", "gather_minigame",
                "potions_quick_use", "skill_points_badge", "subclass_pending", "player_context_menu", "trade_window",
                "stash_window", "bind_town_window", "statues", "target_frame", "inspect_window", "skills", "replay",
                "session_notices", "stats"}));
  // The hub as seeded: full health with no current value, the second keys
  // for mana, the entry gold whatever came before.
  EXPECT_EQ(hub->player_name, "Lia");
  EXPECT_EQ(hub->player_level, 7);
  EXPECT_EQ(std::make_pair(hub->current_health, hub->max_health), std::make_pair(120, 120));
  EXPECT_EQ(std::make_pair(hub->current_mana, hub->max_mana), std::make_pair(30, 80));
  EXPECT_EQ(std::make_pair(hub->current_xp, hub->max_xp), std::make_pair(5, 100));
  EXPECT_EQ(hub->gold, 350);
  ASSERT_FALSE(stats.empty());
  EXPECT_EQ(engine::get_int(stats.back(), "str"), 18);
  EXPECT_EQ(engine::get_int(stats.back(), "vit"), 16);
  EXPECT_EQ(engine::get_int(hub->stats, "max_hp", -1), 120);
  EXPECT_EQ(presence.seen, (std::vector<std::pair<std::string, int>>{{"Lia", 7}}));
  EXPECT_EQ(mail.refreshed, 1);
  // The welcome uses the session's name, as a pill and a log line.
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front(), std::make_pair(std::string("Bem-vindo ao mundo, Sessão!"), true));
  // What the hub cached appears at once.
  ASSERT_NE(world->monster_manager(), nullptr);
  EXPECT_NE(world->monster_manager()->get_monster("m1"), nullptr);
  ASSERT_NE(world->remote_player_manager(), nullptr);
  EXPECT_EQ(world->get_node_or_null("RemotePlayerManager"), static_cast<engine::Node*>(world->remote_player_manager()));
  EXPECT_EQ(world->get_node_or_null("PartyManager"), world->party_node());
  // The windows: created hidden, moved into the window layer by the HUD
  // extras once every window existed.
  for (const char* member : {"equipment", "skills", "friends", "guild",
                             "ranking", "bestiary", "mail", "party_settings",
                             "bank", "trade"}) {
    SCOPED_TRACE(member);
    auto* w = dynamic_cast<engine::CanvasItem*>(world->window(member));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->is_visible());
    ASSERT_NE(w->get_parent(), nullptr);
    EXPECT_EQ(w->get_parent()->get_name(), "WindowLayer");
  }
  auto* frame = world->get_node_or_null<engine::CanvasItem>("HUD/TargetFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->is_visible());
}

TEST_F(WorldSceneWiring, WithoutPartsTheirStepsAreSkipped) {
  tree.state<WindowCatalogue>().clear_factories();
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->window("mail"), nullptr);
  EXPECT_EQ(world->chat_control(), nullptr);
  EXPECT_NE(world->monster_manager(), nullptr);
  // Events whose targets are absent change nothing and stop nothing.
  auth->party_invite_received.emit("bia", "Beatriz");
  hub->mailbox_requested.emit("npc1");
  auth->inspect_response_received.emit(Dict::object());
  auth->party_member_hp_changed.emit("bia", 1, 2, 3, 4);
  step();
  EXPECT_EQ(hub->gold, 350);
  EXPECT_EQ(std::make_pair(hub->current_health, hub->max_health), std::make_pair(100, 100)) << "no record: a fresh hero";
}

// A part made without a face its row declares: said once by name, the part
// stays, what needs the face does without it and the start-up goes on.
TEST_F(WorldSceneWiring, APartWithoutItsFaceIsSaidOnceAndTheRestGoesOn) {
  const WindowRow* row = WindowCatalogue::find(window_id::INSPECT);
  ASSERT_NE(row, nullptr);
  tree.state<WindowCatalogue>().set_factory(
      window_id::INSPECT, [row] { return std::make_unique<SocialWindowStandin>(row->node, row->title); });
  engine::LogCapture logs;
  WorldScene* world = enter();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(logs.count("[World] inspect não serve InspectFace"), 1u);
  auto* inspect = dynamic_cast<SocialWindowStandin*>(world->window("inspect"));
  ASSERT_NE(inspect, nullptr);
  auth->inspect_response_received.emit(json(R"({"username":"bia"})"));
  EXPECT_TRUE(inspect->asked.empty());
  EXPECT_EQ(world->startup_log().back(), "stats") << "the start-up went on";
}

TEST_F(WorldSceneWiring, AKillRewardMovesTheExperienceBarBeforeTheStats) {
  ASSERT_NE(enter(), nullptr);
  hub->set_xp(1520, 4000);
  server(R"({"type":"xp_reward","amount":35,"monsterName":"Lobo"})");
  EXPECT_EQ(std::make_pair(hub->current_xp, hub->max_xp), std::make_pair(1555, 4000));
  hub->set_stats(json(R"({"experience":1600,"maxXp":4000})"));
  EXPECT_EQ(hub->current_xp, 1600) << "the server's stats still set it exactly";
}

}  // namespace
}  // namespace wiring_test
}  // namespace client
