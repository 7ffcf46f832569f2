// Automatic reconnection: back-off, its reset after a stable link, the
// connect timeout, start failures and the kick.
#include <vector>

#include "client/net/net_fixture.h"

namespace client::test {
namespace {

// No link is opened here: a client nobody told to connect attempts it on its own, and the first
// test relies on that. Both vectors grow in the same handler, so entry i of each belongs to the
// same attempt.
class ReconnectTest : public NetFixture {
 protected:
  std::vector<int64_t> open_ms;  // when each transport was asked for
  std::vector<std::pair<int, double>> attempts;
  void SetUp() override {
    NetFixture::SetUp();
    net->reconnect_attempt.connect([this](int n, double w) {
      attempts.emplace_back(n, w);
      open_ms.push_back(static_cast<int64_t>(clock.ticks_msec()));
    });
  }
  // Frames of 10 ms until the next automatic attempt (or `limit_s`).
  bool run_until_attempt(double limit_s = 30.0) {
    // Counts signals, not transports, so an attempt that fails to open ends the wait too. The
    // default 30 s exceed the longest back-off, 15 s × 1.25 = 18.75 s.
    const size_t n = attempts.size();
    for (int i = 0; i < static_cast<int>(limit_s * 100) && attempts.size() == n; ++i) step(0.01);
    return attempts.size() > n;
  }
};

TEST_F(ReconnectTest, ConsecutiveFailuresBackOffWithJitter) {
  fail_open = true;
  // Nominal seconds between one attempt and the next. Each is spread by a quarter either way, so 8
  // s may come as 6 to 10 s, and from the fourth step on it stays at 15.
  const double steps[] = {2.0, 4.0, 8.0, 15.0, 15.0, 15.0};
  ASSERT_TRUE(run_until_attempt());  // the start: one second, no draw yet
  EXPECT_NEAR(static_cast<double>(open_ms[0] - 100'000), 1000.0, 10.0);
  for (double s : steps) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(run_until_attempt());
    const double gap = static_cast<double>(open_ms.back() - open_ms[open_ms.size() - 2]) / 1000.0;
    EXPECT_GE(gap, 0.75 * s);
    EXPECT_LE(gap, 1.25 * s + 0.03);  // plus the frame that saw the failure
  }
  for (size_t i = 0; i < attempts.size(); ++i) {
    EXPECT_EQ(attempts[i].first, static_cast<int>(i) + 1);
    // The signal carries the wait that follows the attempt, not the one before it: attempt 1
    // already announces the step at index 1, and the index stops at 4.
    const double step_s = NetworkClient::BACKOFF_S[std::min<size_t>(i + 1, 4)];
    EXPECT_GE(attempts[i].second, 0.75 * step_s);
    EXPECT_LE(attempts[i].second, 1.25 * step_s);
  }
  EXPECT_TRUE(logs.contains("[NetworkClient] Auto-reconnect tentativa 3 em 127.0.0.1:7777 (se falhar, nova em "));
  EXPECT_EQ(logs.count("[NetworkClient] Erro ao conectar: 22"), attempts.size());
}

TEST_F(ReconnectTest, StartFailureGoesToTheErrorChannel) {
  fail_open = true;
  net->connect_to_server("ws://127.0.0.1:9/x");
  ASSERT_EQ(logs.entries().size(), 1u);
  EXPECT_EQ(logs.entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(logs.entries()[0].text, "[NetworkClient] Erro ao conectar WebSocket: 22");
}

TEST_F(ReconnectTest, AttemptCounterResetsOnlyAfterMoreThanTenSecondsConnected) {
  fail_open = true;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_until_attempt());
  EXPECT_EQ(net->reconnect_attempts(), 3);

  // The fourth attempt connects, and the link drops after 9 s: longer waits go on.
  fail_open = false;
  ASSERT_TRUE(run_until_attempt());
  fake().set_status(TransportStatus::Connected);
  // A line each second keeps the 8 s watchdog from ending the link first.
  for (int i = 0; i < 9; ++i) feed_line(R"({"type":"pos_correct"})"), run(1.0);
  EXPECT_EQ(net->reconnect_attempts(), 4);
  server_close();
  // Four attempts are behind it, so the wait is the 15 s step, at its shortest 11.25 s.
  EXPECT_GE(net->reconnect_wait(), 0.75 * 15.0);

  // The fifth connects and stays up beyond 10 s: the next loss retries after about 1 s.
  ASSERT_TRUE(run_until_attempt());
  fake().set_status(TransportStatus::Connected);
  for (int i = 0; i < 10; ++i) feed_line(R"({"type":"pos_correct"})"), run(1.0);
  EXPECT_EQ(net->reconnect_attempts(), 5);  // exactly 10 s is not more
  run(0.1);
  EXPECT_EQ(net->reconnect_attempts(), 0);
  server_close();
  // Back at the first step of 1 s, spread by a quarter.
  EXPECT_GE(net->reconnect_wait(), 0.75);
  EXPECT_LE(net->reconnect_wait(), 1.25);
}

TEST_F(ReconnectTest, ConnectionNotEstablishedWithinSixSecondsIsALossWithoutDisconnected) {
  int drops = 0;
  net->disconnected.connect([&] { ++drops; });
  net->connect_to_server("10.0.0.1", 7000);
  // Frames of 10 ms land on 6.0 s, which is still within the limit; one more passes it.
  run(6.0, 0.01);
  EXPECT_TRUE(net->has_transport());
  step(0.01);
  EXPECT_FALSE(net->has_transport());
  // The link was never up, so no listener hears of a loss; the back-off starts all the same.
  EXPECT_EQ(drops, 0);
  EXPECT_TRUE(logs.contains("[NetworkClient] Conexão não completou em 6s: abortando."));
  // The next attempt goes to the same endpoint after the back-off.
  ASSERT_TRUE(run_until_attempt());
  EXPECT_EQ(net->host(), "10.0.0.1");
  EXPECT_EQ(net->port(), 7000);
  EXPECT_EQ(fakes.size(), 2u);
}

TEST_F(ReconnectTest, NoAttemptsAfterAKickUntilConnectIsCalled) {
  std::vector<std::string> reasons;
  net->session_kicked.connect([&](const std::string& r) { reasons.push_back(r); });
  connect();
  feed_line(R"({"type":"session_kicked"})");
  EXPECT_TRUE(net->is_connected_to_server());  // the link stays until the server closes it
  server_close();
  // Far longer than the longest back-off of 18.75 s, so a retry would have shown by now.
  run(60.0);
  EXPECT_TRUE(attempts.empty());
  EXPECT_EQ(fakes.size(), 1u);
  // The message carried no reason, so this text is the client's own default.
  EXPECT_EQ(reasons, (std::vector<std::string>{"Conta conectada em outro lugar"}));

  connect();
  feed_line(R"({"type":"session_kicked","reason":"Entrou em outro aparelho"})");
  EXPECT_EQ(reasons.back(), "Entrou em outro aparelho");
  net->connect_to_server();  // switches reconnection on again
  EXPECT_FALSE(net->reconnect_stopped());
}

TEST_F(ReconnectTest, DisconnectWithoutEverConnectingStillEmitsDisconnected) {
  int drops = 0;
  net->disconnected.connect([&] { ++drops; });
  // An explicit disconnect reports even with no transport, unlike the connect timeout, which emits
  // nothing.
  net->disconnect_from_server();
  EXPECT_EQ(drops, 1);
}

TEST_F(ReconnectTest, ServerCloseEmitsDisconnectedWithStatus) {
  int drops = 0;
  net->disconnected.connect([&] { ++drops; });
  connect();
  server_close();
  EXPECT_EQ(drops, 1);
  EXPECT_TRUE(logs.contains("[NetworkClient] Desconectado do servidor (status=0)."));
  EXPECT_EQ(net->quality(), -1);
}

TEST_F(ReconnectTest, SocketErrorIsAPollingErrorWithItsCode) {
  int drops = 0;
  net->disconnected.connect([&] { ++drops; });
  connect();
  fake().set_error("reset", 104);
  // An error takes another path than a close: it logs the transport's code instead of the status
  // line, yet still emits disconnected once.
  fake().set_status(TransportStatus::Error);
  net->tick(0.0);
  EXPECT_EQ(drops, 1);
  EXPECT_TRUE(logs.contains("[NetworkClient] poll erro=104, limpando socket"));
  EXPECT_FALSE(logs.contains("Desconectado do servidor"));
}

TEST_F(ReconnectTest, WebSocketCloseLogsCodeAndReason) {
  connect("ws://127.0.0.1:8080/game");
  EXPECT_TRUE(logs.contains("[NetworkClient] Conectado via WebSocket!"));
  // Set before the close, because the client reads code and reason when it handles the loss.
  fake().set_close(4001, "bye");
  server_close();
  EXPECT_TRUE(logs.contains("[NetworkClient] Desconectado do WebSocket (code=4001, reason=bye)"));
}

TEST_F(ReconnectTest, ListenerMayReconnectInsideAHandler) {
  connect();
  net->chat_received.connect([&](const std::string&, const std::string&, const std::string&) {
    // Replaces the transport while a line of the old one is being handled and a second still
    // waits. The signal goes on to the later listener for the first line, but the second line is
    // dropped; handled, it would have opened a third transport.
    net->connect_to_server("127.0.0.1", 7001);
  });
  int chats = 0;
  net->chat_received.connect([&](const std::string&, const std::string&, const std::string&) { ++chats; });
  fake().inject(R"({"type":"chat","text":"a"})" "\n" R"({"type":"chat","text":"b"})" "\n");
  net->tick(0.0);
  EXPECT_EQ(chats, 1);  // nothing of the old link after the switch
  EXPECT_EQ(fakes.size(), 2u);
  EXPECT_EQ(net->buffered_bytes(), 0u);
}

}  // namespace
}  // namespace client::test
