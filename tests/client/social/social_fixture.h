#pragma once
// The social services' ground: the real network client and session hub over
// an in-memory transport, in a scene tree driven by a fake clock (monotonic
// and Unix time), with the HUD hub and the hero holder installed and the
// settings store on a scratch user folder. Server lines go in through the
// ordinary dispatch; every sent line is recorded; every notice and chat log
// line of the HUD hub is recorded in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"

namespace client::test {

using engine::Dict;
using engine::net::TransportStatus;
using engine::test::FakeTransport;

class SocialFixture : public AppRunGuards, public ::testing::Test {
 protected:
  // Monotonic time well after program start; Unix time 2027-01-15 (ms).
  static constexpr int64_t UNIX_START_MS = 1'800'000'000'000;
  engine::FakeClock clock{100'000'000, UNIX_START_MS};
  engine::ClockOverride clock_guard{clock};
  engine::SceneRegistry scenes;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;
  HUDManager* hud = nullptr;
  GameSession* session = nullptr;
  std::vector<std::shared_ptr<FakeTransport>> fakes;
  // "notify <text>" and "log <channel> <text>", in order.
  std::vector<std::string> hud_events;

  // Out of line: the services' set-up, the recorders and the helpers below
  // compile once, not in every test file of the folders that use this fixture.
  SocialFixture();
  ~SocialFixture() override;
  void SetUp() override;
  void TearDown() override;

  FakeTransport& fake() { return *fakes.back(); }
  engine::Node* root() { return tree->root(); }
  // The world scene's root ("World" under the tree's root), made on first use.
  engine::Node* world();

  // ---- the link
  void connect();
  // The server closes the link (the client then plans a reconnect).
  void drop();
  // A fresh link after a drop, with a login answer for `user`.
  void reconnect(const std::string& user = "bob");
  void login_as(const std::string& user = "bob");

  // ---- the server
  // One server line, handled at once through the ordinary dispatch.
  void server(const std::string& line);
  void server(const char* line) { server(std::string(line)); }
  void server(const Dict& msg);

  // ---- what went out
  std::vector<Dict> sent();
  // Sent lines of one type, heartbeats and others left out.
  std::vector<Dict> sent_of(const std::string& type);
  Dict last_sent_of(const std::string& type);
  void clear_sent();

  // ---- time
  // One frame of `s` seconds for the client and the tree.
  void step(double s);
  // Deferred calls and queued frees of the tree, no time passing.
  void settle();
  void set_unix_ms(int64_t ms) { clock.set_unix_ms(ms); }
  int64_t unix_ms() const { return clock.unix_time_ms(); }

  // ---- settings (the store of this tree, its file in the scratch user folder)
  void set_setting(const std::string& section, const std::string& key, engine::ConfigValue value);
  std::string setting_str(const std::string& section, const std::string& key);
  // The saved file's text ("" when never saved).
  std::string saved_settings();
};

}  // namespace client::test
