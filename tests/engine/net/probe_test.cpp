/*
 * Checks that a probe measures how long a connection takes to open, then closes the link without
 * sending anything. The first tests use real sockets and a local server; the others put in a fake
 * transport and a fake clock, so exact times can be checked without waiting. In both, the state
 * moves only when poll() is called, and a failed probe reports -1 as its result.
 */
#include "engine/net/probe.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "tests/support/fake_transport.h"
#include "tests/support/net_wait.h"
#include "tests/support/standin_server.h"

namespace engine::net {
namespace {

using test::FakeTransport;
using test::poll_net_until;
using test::StandinServer;

// Returns Running if the wait runs out, so callers compare the result with the state they expect.
Probe::State run(Probe& p) {
  poll_net_until([&] { return p.poll() != Probe::State::Running; });
  return p.state();
}

TEST(Probe, MeasuresAnAcceptingServerOverTcpAndWebSocket) {
  for (auto proto : {StandinServer::Protocol::Tcp, StandinServer::Protocol::WebSocket}) {
    StandinServer server(proto);
    ASSERT_TRUE(server.start());
    Probe p;
    ASSERT_TRUE(p.start(server.endpoint(), server.port()));
    EXPECT_TRUE(p.running());
    EXPECT_EQ(run(p), Probe::State::Succeeded) << p.error();
    EXPECT_GE(p.result_ms(), 1);
    EXPECT_TRUE(server.received().empty()) << "a probe sends nothing";
  }
}

TEST(Probe, ClosedPortOrBadEndpointFails) {
  int port;
  {
    // Starting a server and letting it go out of scope yields a port that was free a moment ago
    // and now has no listener.
    StandinServer gone;
    ASSERT_TRUE(gone.start());
    port = gone.port();
  }
  Probe p;
  ASSERT_TRUE(p.start("127.0.0.1", port));
  EXPECT_EQ(run(p), Probe::State::Failed);
  EXPECT_EQ(p.result_ms(), -1);
  EXPECT_FALSE(p.error().empty());

  EXPECT_FALSE(p.start("127.0.0.1", 0));
  EXPECT_EQ(p.state(), Probe::State::Failed);
  EXPECT_EQ(p.result_ms(), -1);
}

class ProbeClockTest : public ::testing::Test {
 protected:
  FakeClock fake_clock{5'000'000};
  // Declared after fake_clock because it refers to it, and so is destroyed before it.
  ClockOverride guard{fake_clock};
  std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
};

TEST_F(ProbeClockTest, TimesOutOnlyAfterMoreThanTheTimeout) {
  Probe p;
  ASSERT_TRUE(p.start(FakeTransport::proxy(fake)));
  // Exactly at the limit the probe still runs; one millisecond more ends it.
  fake_clock.advance_msec(Probe::DEFAULT_TIMEOUT_MS);
  EXPECT_EQ(p.poll(), Probe::State::Running);
  fake_clock.advance_msec(1);
  EXPECT_EQ(p.poll(), Probe::State::Failed);
  EXPECT_EQ(p.result_ms(), -1);
  EXPECT_EQ(fake->close_count(), 1);
  // The probe itself is still alive here, so it must have let go of its transport on failing.
  EXPECT_EQ(fake->proxies_alive(), 0);
}

TEST_F(ProbeClockTest, ResultIsTheConnectTimeAndAtLeastOneMillisecond) {
  struct Case {
    uint64_t after_ms;
    // A connect within the same millisecond is reported as 1, which keeps 0 from ever looking like
    // a measurement.
    int expected;
  } cases[] = {{0, 1}, {1, 1}, {37, 37}, {2000, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after_ms);
    Probe p;
    ASSERT_TRUE(p.start(FakeTransport::proxy(fake)));
    fake_clock.advance_msec(c.after_ms);
    fake->set_status(TransportStatus::Connected);
    EXPECT_EQ(p.poll(), Probe::State::Succeeded);
    EXPECT_EQ(p.result_ms(), c.expected);
    EXPECT_EQ(fake->status(), TransportStatus::None) << "the link is closed once measured";
  }
}

TEST_F(ProbeClockTest, TransportThatCannotStartOrFailsMarksFailure) {
  fake->set_fail_open(true, "bad endpoint");
  Probe p;
  EXPECT_FALSE(p.start(FakeTransport::proxy(fake)));
  EXPECT_EQ(p.state(), Probe::State::Failed);
  EXPECT_EQ(p.error(), "bad endpoint");

  fake->set_fail_open(false);
  // The same probe is started again after a failure, so start() must clear the earlier outcome.
  ASSERT_TRUE(p.start(FakeTransport::proxy(fake)));
  fake->set_status(TransportStatus::None);  // closed before establishment
  EXPECT_EQ(p.poll(), Probe::State::Failed);
}

}  // namespace
}  // namespace engine::net
