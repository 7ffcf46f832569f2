// The mail state across a cut in the world, against the stand-in game
// server over loopback: on the new link the session's resume is the first
// line, the lists are asked for once the hero is back in the world, and a
// line typed while the rejoin is under way leaves once, after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/mail/mail_manager.h"
#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client {
namespace {

using engine::Dict;
using engine::test::StandinGame;

class MailSessionStandinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mail = engine::services::add(tree, std::make_unique<MailManager>());
    tree.step(0);
    ASSERT_TRUE(game.start());
    net.connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net.is_connected_to_server(); }));
    net.send_login("bia", "segredo");
    ASSERT_TRUE(until([&] { return net.has_session(); }));
    net.send_select_character(0);
    ASSERT_TRUE(until([&] { return net.is_in_world() && game.selected == 0; }));
  }
  void TearDown() override {
    game.server.stop();
    engine::clear_deferred();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] {
      net.tick(0.05);
      tree.step(0.05);
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::net::poll();
      net.tick(0.05);
      tree.step(0.05);
    }
  }
  // What the server received since `from`, heartbeats left out.
  std::vector<std::string> types_since(size_t from) const {
    const auto all = game.server.received_types();
    std::vector<std::string> out;
    for (size_t i = from; i < all.size(); ++i)
      if (all[i] != "ping") out.push_back(all[i]);
    return out;
  }
  size_t count_since(size_t from, const std::string& type) const {
    const auto t = types_since(from);
    return static_cast<size_t>(std::count(t.begin(), t.end(), type));
  }

  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneTree tree;
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  StandinGame game;
  MailManager* mail = nullptr;
};

TEST_F(MailSessionStandinTest, TheResumeLeadsANewLinkAndTheRestWaitsForTheSession) {
  EXPECT_EQ(count_since(0, "mail_list"), 1u) << "asked once the login was answered";
  // The link is cut in the world; the server answers nothing on the new one
  // until told, so the rejoin's cover stays up.
  const size_t mark = game.server.received().size();
  game.server.set_silent(true);
  game.server.close_client();
  ASSERT_TRUE(until([&] { return count_since(mark, "session_resume") == 1; }));
  EXPECT_TRUE(net.is_rejoining());
  net.send_chat("durante a volta");
  frames(20);
  EXPECT_EQ(types_since(mark), (std::vector<std::string>{"session_resume"})) << "nothing before the session is back";

  game.server.set_silent(false);
  game.send(Dict{{"type", "login_response"}, {"success", true}, {"username", "bia"}, {"token", "tok-bia"}});
  ASSERT_TRUE(until([&] { return net.has_session() && count_since(mark, "notif_list") == 1; }));
  const std::vector<std::string> sent = types_since(mark);
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5),
            (std::vector<std::string>{"session_resume", "select_character", "chat", "mail_list", "notif_list"}));
  EXPECT_EQ(count_since(mark, "chat"), 1u);
  EXPECT_EQ(count_since(mark, "mail_list"), 1u);
}

}  // namespace
}  // namespace client
