#pragma once
// A hero in a small physics world: a tree with the network client on
// in-memory transports, a walkability provider the test answers, and the
// move actions pressed by code. Each `steps(n)` runs n fixed steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/input/input_actions.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/player/world_walkability.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "support/fake_transport.h"

namespace client::test {

using engine::Dict;
using engine::Vector2;

class FakeInteriors : public InteriorState {
 public:
  bool inside = false, auto_enter_on = true;
  Vector2 offset;
  bool is_inside() const override;
  bool auto_enter() const override;
  Vector2 current() const override;
};

class FakeWalkability : public engine::Node, public WorldWalkability {
 public:
  FakeWalkability();
  ~FakeWalkability() override;
  std::function<bool(Vector2)> walkable = [](Vector2) { return true; };
  int asked = 0;
  std::vector<Vector2> teleports;
  FakeInteriors* interior = nullptr;
  bool can_walk_world(Vector2 p) override;
  void notify_teleport(Vector2 p) override;
  const InteriorState* interiors() const override;
};

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture();
  ~PlayerFixture() override;
  static constexpr double DT = 1.0 / 60;
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  std::shared_ptr<engine::test::FakeTransport> link;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> net_guard;
  std::unique_ptr<engine::SceneTree> tree;
  FakeWalkability* world = nullptr;
  Player* hero = nullptr;

  void SetUp() override;
  void TearDown() override;
  // The game's input table, the network client on an in-memory link (its
  // sent lines are the wire) and an empty tree: what a fixture that builds a
  // world of its own around the hero starts from.
  void open_link();

  // Fixed steps; the network client handles what the server sent first.
  void steps(int n);
  void press(const char* action, float strength = 1.0f);
  void release(const char* action);
  void feed(const std::string& line);
  // player_move lines sent since the fixture was set up.
  std::vector<Dict> moves();
  std::vector<Dict> new_moves();
  size_t sent_from = 0;
};

class PlayerTest : public PlayerFixture {};

}  // namespace client::test
