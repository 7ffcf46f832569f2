// The whole entry road through the session hub, over real loopback sockets
// (TCP and WebSocket) against the stand-in server: login endpoint from the
// environment, login, world list, world choice, character list, selection.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/session/auth_manager.h"
#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/standin_server.h"

// Documents are read through the engine's compiled parser: Dict::parse would
// instantiate nlohmann's parser in this unit.
namespace client::test {
namespace {

using engine::Dict;
using engine::test::StandinServer;

class AuthE2E : public ::testing::TestWithParam<StandinServer::Protocol> {
 protected:
  engine::FakeClock clock{100'000'000};
  // Members are destroyed in reverse order, so the override ends before the clock it points to is
  // gone. The platform and its guard below are paired the same way.
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride platform_guard{platform};
  engine::CommandLineOverride args{std::vector<std::string>{}};
  StandinServer server{GetParam()};
  std::unique_ptr<engine::EnvironmentOverride> env;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;

  void SetUp() override {
    ASSERT_TRUE(server.start());
    env = std::make_unique<engine::EnvironmentOverride>(true);
    // The server is started before its address is read. TCP gets a plain host:port, while
    // WebSocket takes the address in the form the server itself gives.
    const std::string endpoint = GetParam() == StandinServer::Protocol::Tcp
                                     ? server.host() + ":" + std::to_string(server.port())
                                     : server.endpoint();
    // Has to be set before the hub is added below, or the client would not be sent to this server.
    env->set("MMORPG_SERVER", endpoint);
    net = std::make_unique<NetworkClient>(NetConfig{});
    tree = std::make_unique<engine::SceneTree>();
    auth = engine::services::add(*tree, std::make_unique<AuthManager>(net.get()));
  }
  void TearDown() override {
    // The tree goes before the client, because the hub inside it was built on a raw pointer to
    // that client. The server stops last, once nothing is talking to it.
    tree.reset();
    net.reset();
    server.stop();
  }
  void frame() {
    // Sockets are polled first, so that bytes which have just arrived can reach the client's tick
    // and then the tree in the same frame.
    engine::net::poll();
    net->tick(0.0);
    tree->step(0.0);
  }
  bool frames_until(const std::function<bool()>& done, int timeout_ms = 5000) {
    // Uses the real steady clock, since the fake one never advances here and would give no
    // deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) frame();
    // Asked once more after the loop, so a condition met by the very last frame still counts as
    // success.
    return done();
  }
};

TEST_P(AuthE2E, LoginWorldsCharactersSelect) {
  server.on("login", StandinServer::lines({R"({"type":"login_response","success":true,"username":"bob","token":"TOK-E2E"})"}));
  server.on("world_list",
            StandinServer::lines({R"({"type":"world_list","worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})"}));
  // One request is answered by two lines: the world's confirmation with a new token, then the
  // character list.
  server.on("world_select", StandinServer::lines({R"({"type":"world_selected","success":true,"worldId":"w1","token":"TOK-W1"})",
                                   R"({"type":"character_list","characters":[{"name":"Bobo","level":3}]})"}));
  server.on("select_character",
            StandinServer::lines({R"({"type":"select_character_response","success":true,)"
                   R"("character":{"name":"Bobo","inventory":[{"id":"p1"}],"equippedItems":{"weapon":{"id":"w"}}}})"}));

  Dict worlds, selected;
  bool chosen = false;
  auth->worlds_loaded.connect([&](const Dict& w) { worlds = w; });
  auth->world_chosen.connect([&](const bool& ok, const std::string&, const std::string&) { chosen = ok; });
  auth->character_selected.connect([&](const Dict& c) { selected = c; });

  ASSERT_TRUE(frames_until([&] { return net->is_connected_to_server(); })) << "connects to the login endpoint";
  auth->login("bob", "s3nh4-forte");
  ASSERT_TRUE(frames_until([&] { return auth->get_current_user() == "bob"; }));
  EXPECT_EQ(net->session_token, "TOK-E2E");

  auth->request_worlds();
  ASSERT_TRUE(frames_until([&] { return worlds.size() == 2; }));
  auth->current_world = worlds[0];
  // Marks the world as served by this same connection, so the selection goes out at once instead
  // of starting a host switch.
  auth->current_world["here"] = true;
  auth->choose_world("w1");
  // Waits for both effects, because the two lines may arrive in different frames.
  ASSERT_TRUE(frames_until([&] { return chosen && auth->get_characters().size() == 1; }));

  auth->select_character(0);
  ASSERT_TRUE(frames_until([&] { return !selected.empty(); }));
  EXPECT_EQ(engine::get_str(selected, "name"), "Bobo");
  EXPECT_EQ(auth->get_inventory(), engine::parse_json(R"([{"id":"p1"}])").value());
  // The server sent an object keyed by slot; the hub hands it out as a plain list of the items.
  EXPECT_EQ(auth->get_equipped(), engine::parse_json(R"([{"id":"w"}])").value());
  EXPECT_TRUE(net->is_in_world());

  const auto sel = server.expect("select_character", 0);
  ASSERT_TRUE(sel);
  // The default of -1 tells a missing index apart from the real index 0.
  EXPECT_EQ(engine::get_int(*sel, "index", -1), 0);
  // The token from the world choice has replaced TOK-E2E from the login.
  EXPECT_EQ(engine::get_str(*sel, "token"), "TOK-W1");
}

INSTANTIATE_TEST_SUITE_P(Protocols, AuthE2E,
                         ::testing::Values(StandinServer::Protocol::Tcp, StandinServer::Protocol::WebSocket),
                         [](const auto& info) {
                           return info.param == StandinServer::Protocol::Tcp ? std::string("Tcp")
                                                                              : std::string("WebSocket");
                         });

}  // namespace
}  // namespace client::test
