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
  bool is_inside() const override { return inside; }
  bool auto_enter() const override { return auto_enter_on; }
  Vector2 current() const override { return offset; }
};

class FakeWalkability : public engine::Node, public WorldWalkability {
 public:
  FakeWalkability() : engine::Node("WorldLoader") { add_to_group(GROUP); }
  std::function<bool(Vector2)> walkable = [](Vector2) { return true; };
  int asked = 0;
  std::vector<Vector2> teleports;
  FakeInteriors* interior = nullptr;
  bool can_walk_world(Vector2 p) override {
    ++asked;
    return walkable(p);
  }
  void notify_teleport(Vector2 p) override { teleports.push_back(p); }
  const InteriorState* interiors() const override { return interior; }
};

class PlayerFixture : public ::testing::Test {
 protected:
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

  void SetUp() override {
    engine::input_map().release_all();
    InputActions::register_game_table();
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->set_transport_factory([this](const std::string&, int) {
      link = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(link);
    });
    net->connect_to_server("127.0.0.1", 7777);
    link->set_status(engine::net::TransportStatus::Connected);
    net->tick(0.0);
    net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(net.get());
    tree = std::make_unique<engine::SceneTree>();
    auto* scene = tree->get_root()->add_child<engine::Node2D>("World");
    world = scene->add_child<FakeWalkability>();
    hero = scene->add_child<Player>();
    hero->set_position({1000, 1000});
    tree->step(0.0);
    sent_from = moves().size();
  }
  void TearDown() override {
    engine::input_map().release_all();
    tree.reset();
    net_guard.reset();
    net.reset();
  }

  // Fixed steps; the network client handles what the server sent first.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance_usec(16'667);
      net->tick(0.0);
      tree->step(DT);
    }
  }
  void press(const char* action, float strength = 1.0f) { engine::input_map().action_press(action, strength, "test"); }
  void release(const char* action) { engine::input_map().action_release(action, "test"); }
  void feed(const std::string& line) {
    link->inject(line + "\n");
    net->tick(0.0);
  }
  // player_move lines sent since the fixture was set up.
  std::vector<Dict> moves() {
    std::vector<Dict> out;
    for (const Dict& m : link->sent_json())
      if (engine::get_str(m, "type") == "player_move") out.push_back(m);
    return out;
  }
  std::vector<Dict> new_moves() {
    auto all = moves();
    std::vector<Dict> out(all.begin() + static_cast<long>(std::min(sent_from, all.size())), all.end());
    sent_from = all.size();
    return out;
  }
  size_t sent_from = 0;
};

}  // namespace client::test
