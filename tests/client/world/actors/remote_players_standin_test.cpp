// Other players against the stand-in game server over loopback: announced
// when the hero enters, created nearest first, moving at their uneven rate,
// with their guild line and staff tag; one leaps, then dies and shows its
// tomb.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "client/net/network_client.h"
#include "client/util/frame_budget.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "engine/ui/label.h"
#include "support/standin_game.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Vector2;

class RemotePlayersStandinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget = engine::services::add(tree, std::make_unique<FrameBudget>());
    auto world = std::make_unique<engine::Node2D>("World");
    hero = world->add_child<test::BareHero>();
    mgr = world->add_child<RemotePlayerManager>();
    tree.change_scene_to_node(std::move(world));
    tree.step(0);
    // The session hub's relay of the spawns, as the world scene has it.
    net.player_spawned.connect(mgr, &RemotePlayerManager::_on_spawn_record);
    net.player_moved.connect(mgr, &RemotePlayerManager::_on_move);
    net.player_despawned.connect(mgr, &RemotePlayerManager::_on_despawn);
    ASSERT_TRUE(game.start());
    net.connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net.is_connected_to_server(); }));
    net.send_login("bia", "segredo");
    // The hero stands where it enters before the players are announced.
    const engine::Dict& first = game.heroes[0];
    hero->set_position({float(engine::get_float(first, "x")), float(engine::get_float(first, "y"))});
    net.send_select_character(0);
    ASSERT_TRUE(until([&] { return game.selected == 0; }));
  }
  void TearDown() override {
    game.server.stop();
    engine::clear_deferred();
  }
  bool until(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto last = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      const auto now = std::chrono::steady_clock::now();
      // A stalled turn on a busy machine is one frame of game time, so the
      // players do not wander further than a frame allows.
      const double dt = std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 30);
      last = now;
      engine::net::poll();
      net.tick(dt);
      game.tick(dt);
      tree.step(dt);
    }
    return done();
  }
  engine::test::StandinGame game;
  engine::SceneTree tree;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  FrameBudget* budget = nullptr;
  engine::Node2D* hero = nullptr;
  RemotePlayerManager* mgr = nullptr;
};

TEST_F(RemotePlayersStandinTest, AnnouncedPlayersAppearNearestFirstAndWalk) {
  ASSERT_TRUE(until([&] { return mgr->get_all().size() == 3; }));
  std::vector<std::string> order;
  for (auto* e : mgr->get_all()) order.push_back(e->username);
  EXPECT_EQ(order, (std::vector<std::string>{"bruno", "marta", "tavo"})) << "nearest the hero first";
  RemotePlayerEntity* marta = mgr->get_player("marta");
  RemotePlayerEntity* tavo = mgr->get_player("tavo");
  auto* marta_plate = dynamic_cast<GuildPlate*>(marta->get_node_or_null(GuildPlate::NODE_NAME));
  ASSERT_NE(marta_plate, nullptr);
  EXPECT_EQ(marta_plate->guild_label()->get_text(), "Lobos da Serra [Líder]");
  auto* tavo_plate = dynamic_cast<GuildPlate*>(tavo->get_node_or_null(GuildPlate::NODE_NAME));
  ASSERT_NE(tavo_plate, nullptr);
  EXPECT_EQ(tavo_plate->staff_level(), 2);
  // She walks: her entity follows the moves smoothly, never by a jump.
  const Vector2 start = marta->get_global_position();
  float largest_step = 0;
  Vector2 last = start;
  ASSERT_TRUE(until([&] {
    const Vector2 now = marta->get_global_position();
    largest_step = std::max(largest_step, (now - last).length());
    last = now;
    return (now - start).length() > 60;
  }));
  EXPECT_EQ(marta->current_anim, "walk");
  EXPECT_LT(largest_step, 48.0f);
  EXPECT_GT(marta->motion().delay(), 60.0 - 1e-9);
  // Bruno javelin-leaps at the fifth second of the stand-in's round ...
  RemotePlayerEntity* bruno = mgr->get_player("bruno");
  const Vector2 stand = bruno->get_global_position();
  game.tick(5.0);
  ASSERT_TRUE(until([&] { return bruno->leaping(); }));
  ASSERT_TRUE(until([&] { return !bruno->leaping(); }));
  EXPECT_NEAR((bruno->get_global_position() - stand).length(), 160.0f, 0.5f);
  // ... and falls at the twelfth.
  game.tick(7.5);
  ASSERT_TRUE(until([&] { return mgr->get_player("bruno")->get_node_or_null("Tomb") != nullptr; }));
  EXPECT_TRUE(mgr->get_player("bruno")->lying());
  game.tick(6.0);
  ASSERT_TRUE(until([&] { return mgr->get_player("bruno")->get_node_or_null("Tomb") == nullptr; }));
}

}  // namespace
}  // namespace client
