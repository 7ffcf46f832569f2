// Heartbeat, round trip and jitter, quality level, watchdog and the settings
// read from the environment.
#include <optional>
#include <vector>

#include "engine/os/environment.h"
#include "client/net/net_fixture.h"

namespace client::test {
namespace {

// Each test starts on an established link, with t0 as its zero. The clock moves with frames
// through step() and run(), or by hand without them, which is how a reply gets an exact delay.
class LivenessTest : public NetFixture {
 protected:
  int64_t t0 = 0;  // ms of establishment
  void SetUp() override {
    NetFixture::SetUp();
    connect();
    t0 = static_cast<int64_t>(clock.ticks_msec());
  }
  size_t pings() {
    size_t n = 0;
    for (const auto& t : sent_types()) n += t == "ping";
    return n;
  }
  int64_t since_t0() const { return static_cast<int64_t>(clock.ticks_msec()) - t0; }
};

TEST_F(LivenessTest, FirstPingHalfASecondAfterEstablishmentThenEveryFourSeconds) {
  std::vector<int64_t> at;
  for (int i = 0; i < 130; ++i) {  // 13 s of 0.1 s frames, with traffic that is no pong
    step(0.1);
    // Without other traffic the 8 s watchdog would end the link at 8.1 s, before the ping due at
    // 8.5 s.
    if (i % 10 == 0) feed_line(R"({"type":"pos_correct","x":1,"y":2})");
    while (at.size() < pings()) at.push_back(since_t0());
  }
  EXPECT_EQ(at, (std::vector<int64_t>{500, 4500, 8500, 12500}));
  EXPECT_EQ(fake().sent_json().front(), Dict::parse(R"({"type":"ping"})"));
}

TEST_F(LivenessTest, AtMostEightPingsOutstandingWithoutPongs) {
  for (int i = 0; i < 330; ++i) {  // nine pings: 0.5 s + 8 × 4 s
    step(0.1);
    if (i % 10 == 0) feed_line(R"({"type":"pos_correct"})");
  }
  EXPECT_EQ(pings(), 9u);
  // The pings fall at 0.5, 4.5 and so on up to 32.5 s; the ninth is sent, but no more than eight
  // are remembered. Two missed pongs are already enough for level 0.
  EXPECT_EQ(net->outstanding_pings(), 8u);
  EXPECT_EQ(net->missed_pongs, 7);
  EXPECT_EQ(net->quality(), 0);
}

TEST_F(LivenessTest, RoundTripAndJitterSmoothing) {
  run(0.5);
  ASSERT_EQ(pings(), 1u);
  clock.advance_msec(100);
  feed_line(R"({"type":"pong"})");
  EXPECT_DOUBLE_EQ(net->rtt_ms, 100.0);  // the first sample exactly
  EXPECT_DOUBLE_EQ(net->jitter_ms, 0.0);
  EXPECT_EQ(net->quality(), 3);

  // The ping interval counts frame time, so the 100 ms moved by hand do not bring the next ping
  // nearer. It leaves on the last frame of this run, and the sample is exactly the 200 ms added
  // after it.
  run(4.0);  // four seconds of frames after the first
  ASSERT_EQ(pings(), 2u);
  clock.advance_msec(200);
  feed_line(R"({"type":"pong"})");
  EXPECT_DOUBLE_EQ(net->rtt_ms, 160.0);  // a rise: 60 % of the way
  // A quarter of the way from 0 to |200 - 100|. The distance is taken from the round trip before
  // this sample: from the new 160 it would be 40 and give 10.
  EXPECT_DOUBLE_EQ(net->jitter_ms, 25.0);

  run(4.0);
  ASSERT_EQ(pings(), 3u);
  clock.advance_msec(60);
  feed_line(R"({"type":"pong"})");
  EXPECT_DOUBLE_EQ(net->rtt_ms, 130.0);     // a fall: 30 % of the way
  EXPECT_DOUBLE_EQ(net->jitter_ms, 43.75);  // 25 % toward |60 - 160|
  EXPECT_EQ(net->missed_pongs, 0);

  feed_line(R"({"type":"pong"})");  // nothing outstanding: nothing measured
  EXPECT_DOUBLE_EQ(net->rtt_ms, 130.0);
}

TEST_F(LivenessTest, PingsOfAReplacedLinkAreNotMatchedToTheNewOne) {
  run(0.5);  // a ping is outstanding on the old link
  ASSERT_EQ(net->outstanding_pings(), 1u);
  clock.advance_msec(2000);
  net->connect_to_server("127.0.0.1", 7002);  // host switch, no pong came
  EXPECT_EQ(net->outstanding_pings(), 0u);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  run(0.5);
  ASSERT_EQ(net->outstanding_pings(), 1u);
  clock.advance_msec(80);
  // Matched to the old link's ping, this pong would measure 2000 + 500 + 80 = 2580 ms and pull the
  // quality to 0.
  feed_line(R"({"type":"pong"})");
  EXPECT_DOUBLE_EQ(net->rtt_ms, 80.0);
  EXPECT_EQ(net->quality(), 3);
}

TEST_F(LivenessTest, QualityBoundaries) {
  struct Case {
    double rtt;
    int missed;
    int64_t silence_ms;
    int level;
  };
  // Each bound belongs to the worse level: 120, 250 and 500 ms already count as slower. A round
  // trip of -1, no measurement, gives 2. One missed pong is forgiven, two are not, and silence has
  // to exceed 6000 ms; either gives 0 even at 50 ms.
  const Case cases[] = {
      {119, 0, 0, 3},   {120, 0, 0, 2},    {249, 0, 0, 2},     {250, 0, 0, 1},  {499, 0, 0, 1},
      {500, 0, 0, 0},   {-1, 0, 0, 2},     {50, 1, 0, 3},      {50, 2, 0, 0},   {50, 0, 6000, 3},
      {50, 0, 6001, 0}, {-1, 0, 6001, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rtt " << c.rtt << " missed " << c.missed << " silence " << c.silence_ms);
    net->rtt_ms = c.rtt;
    net->missed_pongs = c.missed;
    // The clock moves without frames, and 6001 ms stay under the 8 s watchdog, so the link
    // survives for the next case.
    clock.advance_msec(c.silence_ms);
    EXPECT_EQ(net->quality(), c.level);
    feed_line(R"({"type":"pos_correct"})");  // silence back to 0
  }
  net->disconnect_from_server();
  EXPECT_EQ(net->quality(), -1);
}

TEST_F(LivenessTest, QualityIsAnnouncedOnlyOnChange) {
  std::vector<int> levels;
  net->quality_changed.connect([&](int l) { levels.push_back(l); });
  run(0.5);
  EXPECT_EQ(levels, (std::vector<int>{}));  // already announced 2 at establishment
  clock.advance_msec(100);
  feed_line(R"({"type":"pong"})");
  run(1.0);
  EXPECT_EQ(levels, (std::vector<int>{3}));
  server_close();
  EXPECT_EQ(levels, (std::vector<int>{3, -1}));
}

TEST_F(LivenessTest, WatchdogDropsAfterEightSecondsOfSilence) {
  std::vector<double> fired;
  int drops = 0;
  net->watchdog_fired.connect([&](double s) { fired.push_back(s); });
  net->disconnected.connect([&] { ++drops; });
  run(8.0);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(net->is_connected_to_server());
  // Exactly 8.0 s is still allowed; the next frame passes it. Pings sent meanwhile do not count as
  // life.
  step(0.1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 8.1, 1e-9);
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(net->has_transport());
  EXPECT_TRUE(logs.contains("[NetworkClient] Watchdog: 8.1s sem nada do servidor, derrubando a conexão."));
}

TEST_F(LivenessTest, OneLongFrameIsNotSilence) {
  const int64_t before = net->last_rx_ms();
  step(3.0);
  // Only 50 ms of the long frame count as silence: the last reception moves forward by 3000 - 50.
  // With the 7 s below that makes 7.05 s, where the full 10 s would fire the watchdog.
  EXPECT_EQ(net->last_rx_ms(), before + 2950);
  run(7.0);  // 7 s of real silence after the hitch stays under 8 s
  EXPECT_TRUE(net->is_connected_to_server());
}

TEST(NetConfigTest, EnvironmentValues) {
  struct Case {
    const char* name;
    const char* value;  // nullptr: unset
    double watchdog;
    int port;
    int lag;
  };
  // A bad value gives the default and is not clamped or cut: port 99999 becomes 7777, not 65535,
  // and a lag of 1.5 becomes 0, not 1.
  const Case cases[] = {
      {"MMORPG_WATCHDOG_S", nullptr, 8.0, 7777, 0}, {"MMORPG_WATCHDOG_S", "3", 3.0, 7777, 0},
      {"MMORPG_WATCHDOG_S", "2.5", 2.5, 7777, 0},   {"MMORPG_WATCHDOG_S", "abc", 8.0, 7777, 0},
      {"MMORPG_WATCHDOG_S", "0", 8.0, 7777, 0},     {"MMORPG_WATCHDOG_S", "", 8.0, 7777, 0},
      {"MMORPG_PORT", "7001", 8.0, 7001, 0},        {"MMORPG_PORT", "abc", 8.0, 7777, 0},
      {"MMORPG_PORT", "99999", 8.0, 7777, 0},       {"NET_LAG_MS", "200", 8.0, 7777, 200},
      {"NET_LAG_MS", "-5", 8.0, 7777, 0},           {"NET_LAG_MS", "1.5", 8.0, 7777, 0},
  };
  engine::LogCapture quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << "=" << (c.value ? c.value : "(unset)"));
    engine::EnvironmentOverride env(true);
    if (c.value) env.set(c.name, c.value);
    const NetConfig cfg = NetConfig::from_environment();
    EXPECT_DOUBLE_EQ(cfg.watchdog_s, c.watchdog);
    EXPECT_EQ(cfg.port, c.port);
    EXPECT_EQ(cfg.lag_ms, c.lag);
  }
}

class WatchdogFromEnvironmentTest : public NetFixture {
 protected:
  // Replaces the base SetUp() to build the client itself. The override lasts only until this
  // returns, so the environment must be read here.
  void SetUp() override {
    engine::EnvironmentOverride env(true);
    env.set("MMORPG_WATCHDOG_S", "3");
    make(NetConfig::from_environment());
  }
};

TEST_F(WatchdogFromEnvironmentTest, FiresAfterTheConfiguredSilence) {
  std::vector<double> fired;
  net->watchdog_fired.connect([&](double s) { fired.push_back(s); });
  connect();
  run(3.0);
  EXPECT_TRUE(fired.empty());
  step(0.1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 3.1, 1e-9);
}

}  // namespace
}  // namespace client::test
