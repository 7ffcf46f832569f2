// The stand-in game server that end-to-end tests and hand trials play
// against, driven by the real network client over loopback.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

class StandinGameTest : public ::testing::TestWithParam<StandinGame::Protocol> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
  }
  // Handlers connected in a test body capture its locals by reference, and those locals are gone
  // by now, so nothing here may tick the client. It is destroyed while the server is still up.
  void TearDown() override {
    net.reset();
    game.server.stop();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  engine::FakeClock clock{100'000'000};
  // Members are built in order and destroyed in reverse, so the override must follow the clock it
  // refers to and precede the game and client that run under it.
  engine::ClockOverride clock_guard{clock};
  StandinGame game{GetParam()};
  std::unique_ptr<NetworkClient> net;
};

TEST_P(StandinGameTest, AnAccountCreatesAHeroAndEntersWithIt) {
  std::vector<Dict> lists;
  net->characters_received.connect([&](const Dict& l) { lists.push_back(l); });
  Dict entered;
  net->character_selected.connect([&](bool ok, const Dict& c) {
    if (ok) entered = c;
  });
  net->send_login("bia", "segredo");
  ASSERT_TRUE(until([&] { return lists.size() == 1; }));
  EXPECT_EQ(game.user, "bia");
  // The account already lists two heroes, so the new one is appended at index 2, the index
  // selected below.
  ASSERT_EQ(lists[0].size(), 2u);
  net->send_create_character("Nova", "elf", "archer", "female");
  ASSERT_TRUE(until([&] { return lists.size() == 2; }));
  ASSERT_EQ(lists[1].size(), 3u);
  EXPECT_EQ(engine::get_str(lists[1][2], "name"), "Nova");
  net->send_select_character(2);
  // A default Dict is not an object, so this wait ends only after a successful selection; a
  // refusal leaves it to time out.
  ASSERT_TRUE(until([&] { return entered.is_object(); }));
  EXPECT_EQ(engine::get_str(entered, "class"), "archer");
  EXPECT_EQ(game.selected, 2);
  EXPECT_EQ(engine::get_str(game.hero(), "name"), "Nova");
}

TEST_P(StandinGameTest, ATakenNameIsRefusedAndTheListHoldsOneWorldHereOneFullOneOffline) {
  std::vector<std::tuple<bool, std::string, std::string>> answers;
  net->register_result.connect([&](bool ok, const std::string& reason, const std::string& user) {
    answers.emplace_back(ok, reason, user);
  });
  Dict worlds;
  net->world_list_received.connect([&](const Dict& w) { worlds = w; });
  net->send_register(StandinGame::TAKEN_NAME, "o@exemplo.com", "segredo123", "segredo123");
  // Both requests go out before either answer is read, so the checks below also rely on answers
  // keeping the order of the requests.
  net->send_register("livre", "l@exemplo.com", "segredo123", "segredo123");
  ASSERT_TRUE(until([&] { return answers.size() == 2; }));
  EXPECT_FALSE(std::get<0>(answers[0]));
  EXPECT_EQ(std::get<1>(answers[0]), "Este nome de usuário já existe.");
  EXPECT_TRUE(std::get<0>(answers[1]));
  EXPECT_EQ(std::get<2>(answers[1]), "livre");
  net->send_world_list();
  ASSERT_TRUE(until([&] { return worlds.is_array() || worlds.is_object(); }));
  // The list may come bare or wrapped in an object under "worlds"; both are reduced to the array.
  const Dict list = worlds.is_array() ? worlds : engine::get_array(worlds, "worlds");
  ASSERT_EQ(list.size(), 3u);
  int here = 0;
  for (const Dict& w : list) here += engine::get_bool(w, "here") ? 1 : 0;
  EXPECT_EQ(here, 1);
  EXPECT_EQ(engine::get_str(list[1], "status"), "full");
  EXPECT_EQ(engine::get_str(list[2], "status"), "offline");
  EXPECT_EQ(engine::get_int(list[2], "port"), 1);
}

// The last argument names the runs Tcp and WebSocket, where gtest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Protocols, StandinGameTest,
                         ::testing::Values(StandinGame::Protocol::Tcp, StandinGame::Protocol::WebSocket),
                         [](const auto& info) { return info.param == StandinGame::Protocol::Tcp ? "Tcp" : "WebSocket"; });

}  // namespace
}  // namespace client::test
