// The gathering layer against the stand-in game server over loopback: the
// nodes it reports, a gather within reach, its minigame and the new list.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "client/net/network_client.h"
#include "client/world/actors/gather_node_layer.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "support/net_wait.h"
#include "support/standin_game.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Vector2;

class GatherStandinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net.connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net.is_connected_to_server(); }));
    net.send_login("bia", "segredo");
    net.send_select_character(0);
    ASSERT_TRUE(until([&] { return game.selected == 0; }));
    hero = tree.get_root()->add_child<test::BareHero>();
    hero->set_position({float(engine::get_float(game.hero(), "x")), float(engine::get_float(game.hero(), "y"))});
  }
  void TearDown() override { game.server.stop(); }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] {
      net.tick(0.0);
      tree.step(0.0);
    });
  }
  engine::test::StandinGame game;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  engine::SceneTree tree;
  engine::Node2D* hero = nullptr;
};

TEST_F(GatherStandinTest, NodesArriveAndAGatherSpendsACharge) {
  auto* layer = tree.get_root()->add_child<GatherNodeLayer>();
  ASSERT_TRUE(until([&] { return layer->_nodes().size() == 5; }));
  const gather::Node* ore = nullptr;
  for (const auto& n : layer->_nodes())
    if (n.id == "ore-1") ore = &n;
  ASSERT_NE(ore, nullptr);
  EXPECT_EQ(ore->charges, 3);
  const Vector2 at = layer->node_world_pos(*ore);
  hero->set_position(at + Vector2(20, 0));
  auto click = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, at.x, at.y);
  layer->_unhandled_input(click);
  ASSERT_TRUE(click.handled);
  // The gather's result asks again, with a charge less.
  ASSERT_TRUE(until([&] {
    for (const auto& n : layer->_nodes())
      if (n.id == "ore-1" && n.charges == 2) return true;
    return false;
  }));
  // A minigame run on the vein: a perfect hit sparks; three hits end it.
  net._send(engine::Dict{{"type", "gather_minigame_begin"}, {"nodeId", "ore-1"}});
  ASSERT_TRUE(until([&] { return layer->running() == "ore-1"; }));
  const int perfect_at[] = {720, 360, 900};  // the zone's centre in each attempt, of a 1200 ms sweep
  for (int attempt = 1; attempt <= 3; ++attempt) {
    net._send(engine::Dict{{"type", "gather_minigame_attempt"}, {"sessionId", "mg-1"}, {"attempt", attempt},
                           {"elapsedMs", perfect_at[attempt - 1]}});
    if (attempt == 1) ASSERT_TRUE(until([&] { return layer->particle_count() == 10; }));
  }
  ASSERT_TRUE(until([&] { return layer->running().empty(); })) << "the minigame is done";
}

}  // namespace
}  // namespace client
