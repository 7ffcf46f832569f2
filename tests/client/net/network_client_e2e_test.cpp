// The real network client over real loopback sockets (TCP and WebSocket)
// against the stand-in server. The game clock is fake, so heartbeat and
// back-off run on demand; only socket progress takes wall time.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/net/io_service.h"
#include "client/net/net_fixture.h"
#include "support/standin_server.h"

namespace client::test {
namespace {

using engine::test::StandinServer;

// Each TEST_P runs once per protocol. Tests drive everything through frame(), which keeps two
// times apart: sockets progress in wall time, while timers follow the fake clock.
class NetworkClientE2ETest : public ::testing::TestWithParam<StandinServer::Protocol> {
 protected:
  engine::FakeClock clock{100'000'000};
  // Members are built in declaration order and destroyed in reverse, so the clock has to stay
  // above the guard that takes it.
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  StandinServer server{GetParam()};
  std::unique_ptr<NetworkClient> net;

  void SetUp() override {
    ASSERT_TRUE(server.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
  }
  // The client goes before the server it is connected to. Together with SetUp this also gives a
  // test a fresh pair halfway through.
  void TearDown() override {
    net.reset();
    server.stop();
  }
  // One frame of `dt` game seconds.
  void frame(double dt = 0.0) {
    // Polling comes first so that tick() can handle what has just arrived. With the default dt of
    // 0 only the sockets move and no game timer advances.
    engine::net::poll();
    clock.advance_sec(dt);
    net->tick(dt);
  }
  bool frames_until(const std::function<bool()>& done, int timeout_ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) frame();
    // The condition is asked once more, so success in the last frame before the deadline still
    // counts.
    return done();
  }
  void connect() {
    net->connect_to_server(server.endpoint(), server.port());
    ASSERT_TRUE(frames_until([&] { return net->is_connected_to_server(); }));
  }
  size_t received(const std::string& type) {
    size_t n = 0;
    for (const auto& t : server.received_types()) n += t == type;
    return n;
  }
  void check_backoff_after_close(bool stop);
  // The line is captured by value because the server keeps the handler after this call returns.
  static StandinServer::Reply reply(std::string line) {
    return [line](const Dict&) { return std::vector<Dict>{Dict::parse(line)}; };
  }
};

TEST_P(NetworkClientE2ETest, ConnectsAndMeasuresTheRoundTrip) {
  server.on("ping", reply(R"({"type":"pong"})"));
  connect();
  frame(0.5);  // the first ping
  // rtt_ms stays negative until a pong has been measured. These frames add no game time, so no
  // second ping falls due before the count below.
  ASSERT_TRUE(frames_until([&] { return net->rtt_ms >= 0.0; }));
  EXPECT_EQ(received("ping"), 1u);
  EXPECT_EQ(net->quality(), 3);
}

TEST_P(NetworkClientE2ETest, LinesSplitInsideACharacterArriveWhole) {
  std::vector<std::string> texts;
  net->chat_received.connect([&](const std::string&, const std::string& t, const std::string&) { texts.push_back(t); });
  connect();
  // The bytes are divided within a multi-byte character, so decoding each piece separately would
  // damage "ação".
  ASSERT_TRUE(server.send_cut_in_utf8(Dict::parse(R"({"type":"chat","username":"a","text":"ação"})")));
  server.send_lines({Dict::parse(R"({"type":"chat","text":"1"})"), Dict::parse(R"({"type":"chat","text":"2"})")});
  ASSERT_TRUE(frames_until([&] { return texts.size() == 3; }));
  EXPECT_EQ(texts, (std::vector<std::string>{"ação", "1", "2"}));
}

TEST_P(NetworkClientE2ETest, ResumesAndRejoinsAfterAServerSideClose) {
  server.on("login", reply(R"({"type":"login_response","success":true,"username":"ana","token":"T1"})"));
  server.on("select_character", reply(R"({"type":"select_character_response","success":true,"character":{"name":"Ana"}})"));
  server.on("session_resume", reply(R"({"type":"login_response","success":true,"token":"T2"})"));
  int drops = 0;
  Dict rejoined;
  net->disconnected.connect([&] { ++drops; });
  net->world_rejoined.connect([&](const Dict& c) { rejoined = c; });
  connect();
  net->send_login("ana", "pw");
  ASSERT_TRUE(frames_until([&] { return net->is_authenticated(); }));
  net->send_select_character(0);
  ASSERT_TRUE(frames_until([&] { return net->is_in_world(); }));

  server.close_client();
  ASSERT_TRUE(frames_until([&] { return drops == 1; }));
  // At most 30 steps of 0.1, or 3 game seconds, and it stops once the client opens a new
  // transport. The next wait then finishes the handshake without game time.
  for (int i = 0; i < 30 && !net->has_transport(); ++i) frame(0.1);  // the back-off, in game time
  ASSERT_TRUE(frames_until([&] { return !rejoined.is_null(); }));
  EXPECT_EQ(rejoined, Dict::parse(R"({"name":"Ana"})"));
  auto resume = server.expect("session_resume", 0);
  ASSERT_TRUE(resume.has_value());
  // The resume uses the login's token; its reply then replaces that with T2.
  EXPECT_EQ((*resume)["token"], "T1");
  EXPECT_EQ(net->session_token, "T2");
  // One select_character came from the test and the second from the client itself while rejoining.
  EXPECT_EQ(received("select_character"), 2u);
  EXPECT_EQ(server.accepted(), 2u);
}

TEST_P(NetworkClientE2ETest, NoReconnectAfterAKick) {
  std::string reason;
  int attempts = 0;
  net->session_kicked.connect([&](const std::string& r) { reason = r; });
  net->reconnect_attempt.connect([&](int, double) { ++attempts; });
  connect();
  server.send(Dict::parse(R"({"type":"session_kicked","reason":"Outro login"})"));
  // The kick must be handled before the link closes; otherwise the close could pass for an
  // ordinary drop.
  ASSERT_TRUE(frames_until([&] { return !reason.empty(); }));
  server.close_client();
  ASSERT_TRUE(frames_until([&] { return !net->has_transport(); }));
  for (int i = 0; i < 300; ++i) frame(0.1);  // 30 s of game time
  EXPECT_EQ(attempts, 0);
  EXPECT_EQ(server.accepted(), 1u);
  EXPECT_EQ(reason, "Outro login");
}

// A stopped server refuses at once; the refusals must still wait out the
// back-off (about 1, 2, 4, 8 s), not spin the attempt counter.
TEST_P(NetworkClientE2ETest, RefusedReconnectsFollowTheBackOff) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "server stopped" : "server closes each link it accepts");
    // Each pass needs a new client and server, since the previous one leaves them mid-reconnect or
    // stopped. GoogleTest's own TearDown cleans up after the last pass.
    TearDown();
    SetUp();
    check_backoff_after_close(stop);
  }
}

void NetworkClientE2ETest::check_backoff_after_close(bool stop) {
  server.on("login", reply(R"({"type":"login_response","success":true,"username":"ana","token":"T1"})"));
  server.on("select_character", reply(R"({"type":"select_character_response","success":true,"character":{"name":"Ana"}})"));
  std::vector<double> at;  // game seconds since the stop
  double game_s = 0.0;
  net->reconnect_attempt.connect([&](int, double) { at.push_back(game_s); });
  connect();
  net->send_login("ana", "pw");
  ASSERT_TRUE(frames_until([&] { return net->is_authenticated(); }));
  net->send_select_character(0);
  ASSERT_TRUE(frames_until([&] { return net->is_in_world(); }));

  if (stop)
    server.stop();
  else
    server.close_client();
  ASSERT_TRUE(frames_until([&] { return !net->is_connected_to_server(); }));
  while (game_s < 10.0) {
    frame(0.05);
    // The time is added after the frame, so an attempt made within it is logged up to 0.05 s
    // early. The 0.06 in the checks below absorbs that.
    game_s += 0.05;
    // Let a started attempt fail in wall time without moving the game clock.
    ASSERT_TRUE(frames_until([&] {
      if (!stop && server.has_client()) server.close_client();
      return !net->has_transport();
    }));
  }
  ASSERT_GE(at.size(), 2u);
  // With each wait at no less than 0.75 of 1, 2, 4 and 8 s, attempts come no earlier than 0.75,
  // 2.25, 5.25 and 11.25 s, so a fourth cannot fall within the 10 s.
  EXPECT_LE(at.size(), 3u);
  EXPECT_GE(at[0], 0.75 - 0.06);
  EXPECT_GE(at[1] - at[0], 0.75 * 2.0 - 0.06);
}

TEST_P(NetworkClientE2ETest, RateLimitHoldsBackTheEleventhHeavyRequest) {
  connect();
  for (int i = 0; i < 11; ++i) net->send_use_item("potion");
  // The chat is a marker: the link keeps order, so once it arrives, any use_item that was sent has
  // arrived too. No game time passes, so no allowance is regained.
  net->send_chat("fim");
  ASSERT_TRUE(frames_until([&] { return received("chat") == 1; }));
  EXPECT_EQ(received("use_item"), 10u);
}

// The last argument names the variants Tcp and WebSocket in test output, in place of an index.
INSTANTIATE_TEST_SUITE_P(Transports, NetworkClientE2ETest,
                         ::testing::Values(StandinServer::Protocol::Tcp, StandinServer::Protocol::WebSocket),
                         [](const auto& info) {
                           return info.param == StandinServer::Protocol::Tcp ? std::string("Tcp") : std::string("WebSocket");
                         });

}  // namespace
}  // namespace client::test
