#pragma once
// The other players' manager in a world with a bare hero, under a frame
// budget whose frames the test counts, over a network client and session
// hub it hears, with a fixed map offset.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/world/ground/place_host.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

class FrameBudget;
class GuildPlate;
class RemotePlayerManager;

namespace test {

struct FixedOffset : MapOffset {
  engine::Vector2 current() const override;
  engine::Vector2 at;
};

class RemoteManagerTest : public ::testing::Test {
 protected:
  RemoteManagerTest();
  ~RemoteManagerTest() override;
  void SetUp() override;
  void TearDown() override;
  void frame(double dt = 1.0 / 60);
  void spawn(const char* user, float x, float y, const char* klass = "Warrior");
  void send(const char* type, const char* body);
  std::vector<std::string> live() const;
  GuildPlate* plate(const char* user) const;
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  engine::SceneTree tree;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  AuthManager auth{&net};
  engine::services::Scoped<AuthManager> auth_guard{&auth};
  FixedOffset offset;
  engine::services::Scoped<MapOffset> offset_guard{&offset};
  FrameBudget* budget = nullptr;
  uint64_t frame_no = 1;
  engine::Node2D* hero = nullptr;
  RemotePlayerManager* mgr = nullptr;
};

}  // namespace test
}  // namespace client
