#pragma once
// The session hub on a real network client over in-memory transports, in a
// scene tree driven by a fake clock, with a test scene registry and every
// neighbour recorded as an event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

using engine::Dict;
using engine::net::TransportStatus;
using engine::test::FakeTransport;

inline constexpr const char* LOGIN_HOST = "login.test";
inline constexpr int LOGIN_PORT = 7001;

class AuthFixture : public AppRunGuards, public ::testing::Test {
 protected:
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneRegistry scenes;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;
  std::vector<std::shared_ptr<FakeTransport>> fakes;
  std::vector<std::string> endpoints;  // "host:port" of every transport made
  std::vector<std::string> events;     // neighbours and hub signals, in order

  // Out of line: the hub's set-up and the transports' factory compile once,
  // not in every test file of the folders that use this fixture.
  AuthFixture();
  ~AuthFixture() override;
  void SetUp() override;
  void TearDown() override;

  void write_servers(const std::string& json);
  // Records the hub's neighbours and signals in `events`.
  void wire(AuthManager& a);

  FakeTransport& fake() { return *fakes.back(); }
  // One frame of `s` seconds for the client and the tree.
  void step(double s);
  void establish();
  void feed_line(const std::string& line);
  Dict last_sent();
  // Connected to the login endpoint and logged in as bob.
  void logged_in(const std::string& token = "TOK-1");
};

}  // namespace client::test
