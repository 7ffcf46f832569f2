// The entry presenter: its relays, the chosen world, connecting to the
// worlds and the pings.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "support/net_wait.h"
#include "support/standin_server.h"

namespace client::test {
namespace {

using EntryTest = PresenterFixture;

TEST_F(EntryTest, RelaysAndTheSceneAfterLogin) {
  EntryPresenter e(host);
  std::vector<std::string> seen;
  e.characters_loaded.connect([&](const Dict& l) { seen.push_back("chars " + l.dump()); });
  e.deleted.connect([&](bool ok) { seen.push_back(ok ? "deleted" : "not deleted"); });
  e.connection_changed.connect([&](bool on) { seen.push_back(on ? "online" : "offline"); });
  e.item_definitions_loaded.connect([&] { seen.push_back("defs"); });
  e.start();
  // The repeated start() must not double the relays: each event below appears once in the list.
  e.start();
  EXPECT_FALSE(e.characters_received);
  feed_line(R"({"type":"character_list","characters":[]})");
  EXPECT_TRUE(e.characters_received);  // an empty first list is told apart
  feed_line(R"({"type":"delete_character_response","success":true})");
  feed_line(R"({"type":"item_definitions","items":[{"id":"a"}]})");
  server_close();
  EXPECT_EQ(seen, (std::vector<std::string>{"chars []", "deleted", "defs", "offline"}));
  EXPECT_EQ(e.current_user(), "bob");

  EXPECT_EQ(e.after_login_scene(), EntryPresenter::HEROES);
  // Both conditions are needed for the twin: the new HUD and a shipped scene. The fixture's host
  // forms a twin's path by putting "twin:" in front.
  host.new_hud = true;
  host.ship(std::string("twin:") + EntryPresenter::HEROES);
  EXPECT_EQ(e.after_login_scene(), std::string("twin:") + EntryPresenter::HEROES);
}

TEST_F(EntryTest, ChosenWorldDefaultsToHere) {
  EntryPresenter e(host);
  e.choose_world(Dict{{"id", 3}, {"host", "w.test"}});
  // Missing fields are filled in, with an empty name, port 0 and "here" true, and the numeric id 3
  // is stored as the text "3".
  EXPECT_EQ(auth->current_world, json(R"({"id":"3","name":"","host":"w.test","port":0,"here":true})"));
  e.confirm_world("Sul");
  EXPECT_EQ(e.world_name(), "Sul");
}

TEST_F(EntryTest, PingsAnswerOnceWithMillisecondsOrMinusOne) {
  EntryPresenter e(host);
  std::vector<int> got;
  auto collect = [&](int ms) { got.push_back(ms); };
  // An empty host or a zero port is answered with -1 inside the call itself, before the tree is
  // stepped. A caller must be ready for its callback to run before ping_world returns.
  e.ping_world("", 7777, collect);
  e.ping_world("127.0.0.1", 0, collect);
  EXPECT_EQ(got, (std::vector<int>{-1, -1}));

  engine::test::StandinServer server(engine::test::StandinServer::Protocol::Tcp);
  ASSERT_TRUE(server.start());
  int refused_port;
  {
    // This server is started to obtain a port and is destroyed at the end of the block, so that
    // nothing listens there when the second ping connects.
    engine::test::StandinServer gone(engine::test::StandinServer::Protocol::Tcp);
    ASSERT_TRUE(gone.start());
    refused_port = gone.port();
  }
  got.clear();
  e.ping_world("127.0.0.1", server.port(), collect);
  e.ping_world("127.0.0.1", refused_port, collect);
  // Pings advance as the tree is stepped, so the wait has to drive frames itself. The two answers
  // may come in either order; sorting puts the -1 first.
  engine::test::poll_net_until([&] {
    tree->step(0.0);
    return got.size() == 2;
  });
  ASSERT_EQ(got.size(), 2u);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got[0], -1);
  EXPECT_GE(got[1], 1);

  // "here" pings the current connection's endpoint; a gone owner hears nothing.
  got.clear();
  {
    // The owner dies at the end of this block, before its ping can answer, and the callback is
    // then dropped. The single -1 below comes from the empty host, which needs no owner.
    engine::Object owner;
    e.ping_world_entry(Dict{{"here", true}, {"host", "ignored"}, {"port", 1}}, &owner, collect);
  }
  e.ping_world_entry(Dict{{"host", ""}}, nullptr, collect);
  EXPECT_EQ(got, (std::vector<int>{-1}));
}

using ConnectWorldsTest = PresenterFixture;

TEST_F(ConnectWorldsTest, CurrentConnectionAtOnceOrWithinFiveSeconds) {
  EntryPresenter e(host);
  std::vector<bool> got;
  e.connect_worlds([&](bool ok) { got.push_back(ok); });
  EXPECT_EQ(got, (std::vector<bool>{true}));  // already connected

  got.clear();
  server_close();
  e.connect_worlds([&](bool ok) { got.push_back(ok); });
  // 49 steps of 0.1 make 4.9 seconds, just short of the limit, and three more reach 5.2. The spare
  // steps keep rounding in the summed fractions from deciding the result.
  for (int i = 0; i < 49; ++i) step(0.1);
  EXPECT_TRUE(got.empty());
  for (int i = 0; i < 3; ++i) step(0.1);
  EXPECT_EQ(got, (std::vector<bool>{false}));
}

TEST_F(ConnectWorldsTest, ACharacterServiceIsReachedThroughTheSessionHubWithinEightSeconds) {
  // The server list names a separate character service, so the open connection is not enough and a
  // new one is made to that host. It never completes here: nothing is reported at 7.9 seconds, and
  // false has come by 8.2.
  write_servers(R"({"login":{"host":"login.test","port":7001},"character":{"host":"chars.test","port":7100}})");
  EntryPresenter e(host);
  std::vector<bool> got;
  e.connect_worlds([&](bool ok) { got.push_back(ok); });
  EXPECT_EQ(endpoints.back(), "chars.test:7100");
  for (int i = 0; i < 79; ++i) step(0.1);
  EXPECT_TRUE(got.empty());
  for (int i = 0; i < 3; ++i) step(0.1);
  EXPECT_EQ(got, (std::vector<bool>{false}));
}

using PingClockTest = PresenterFixture;

TEST_F(PingClockTest, ASilentHostEndsAfterTwoSecondsAndASameFrameConnectCountsOne) {
  EntryPresenter e(host);
  std::vector<std::shared_ptr<FakeTransport>> probes;
  bool connect_at_once = false;
  // The factory replaces the real transports and keeps a shared handle to each fake, so a probe
  // can be inspected after the presenter has its proxy. It reads connect_at_once by reference, so
  // the change further down applies to the second ping.
  e.ping_transports = [&](const std::string&, int) {
    auto f = std::make_shared<FakeTransport>();
    f->set_connect_on_open(connect_at_once);
    probes.push_back(f);
    return FakeTransport::proxy(f);
  };
  std::vector<int> got;
  e.ping_world("silent.test", 7777, [&](int ms) { got.push_back(ms); });
  // The limit itself still counts as waiting: at exactly PING_TIMEOUT_MS nothing is answered, and
  // one millisecond more gives -1.
  clock.advance_msec(EntryPresenter::PING_TIMEOUT_MS);
  tree->step(0.0);
  EXPECT_TRUE(got.empty());  // not over the limit yet
  clock.advance_msec(1);
  tree->step(0.0);
  EXPECT_EQ(got, (std::vector<int>{-1}));
  tree->step(0.0);
  EXPECT_EQ(got.size(), 1u);  // answered once

  got.clear();
  connect_at_once = true;
  e.ping_world("fast.test", 7777, [&](int ms) { got.push_back(ms); });
  tree->step(0.0);
  // The clock does not move between the call and the connect, so the measured time is 0 and is
  // reported as 1.
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(probes.back()->sent_text().empty());  // nothing is sent
}

}  // namespace
}  // namespace client::test
