// The real network client against a hostile loopback server on its own
// thread and on wall time: a flood must stay bounded and keep the link
// responsive; a trickle of bytes must not pass for a live server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "client/net/network_client.h"
#include "engine/core/log.h"
#include "engine/net/io_service.h"
#include "support/flood_server.h"
#include "support/heap_bytes.h"

namespace client::test {
namespace {

using engine::test::FloodServer;
using WallClock = std::chrono::steady_clock;

// Owns both ends of one loopback link. Nothing moves the client but frame(), so each wait in here
// is a loop of frames with a wall-clock deadline, which keeps a dead link from hanging the run.
class WallClockFloodTest : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  std::unique_ptr<FloodServer> server;
  std::unique_ptr<NetworkClient> net;

  void start(FloodServer::Script script, NetConfig config = NetConfig{}) {
    // May run several times in one test. The old server goes before its client is replaced, and
    // handlers connected to the old client's signals go with it, so a caller has to subscribe
    // again after each start().
    server.reset();
    net = std::make_unique<NetworkClient>(config);
    server = std::make_unique<FloodServer>();
    ASSERT_TRUE(server->start(std::move(script)));
    net->connect_to_server("127.0.0.1", server->port());
    const auto deadline = WallClock::now() + std::chrono::seconds(5);
    while (!net->is_connected_to_server() && WallClock::now() < deadline) frame();
    ASSERT_TRUE(net->is_connected_to_server());
  }
  // One frame of a running client: the io turn, the link's tick and a few
  // milliseconds of everything else a frame does.
  void frame() {
    engine::net::poll();
    // The link is told 16 ms whatever the frame really took, so summed deltas do not measure real
    // time here and the deadlines read WallClock instead.
    net->tick(0.016);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void TearDown() override {
    server.reset();
    net.reset();
  }
};

TEST_F(WallClockFloodTest, AFloodStaysBoundedAndAMarkerInsideItIsHandledInTime) {
  const std::string line = R"({"type":"chat","username":"x","text":")" + std::string(150, 'x') + "\"}\n";
  size_t lines = 0;
  // The default time point means the marker has not been seen; the loop, the report and the
  // assertion below compare against it.
  WallClock::time_point marker_at{};
  start({.chunk = line, .seconds = 6.0, .marker = R"({"type":"chat","username":"m","text":"MARCA"})"
                                                   "\n",
         .marker_at_s = 1.0});
  net->chat_received.connect([&](const std::string& user, const std::string&, const std::string&) {
    if (user == "m")
      marker_at = WallClock::now();
    else
      ++lines;
  });
  // Taken once the link is up, so the growth leaves out what connecting allocated.
  const size_t heap_before = engine::test::heap_bytes_in_use();
  size_t heap_peak = heap_before, buffer_peak = 0;
  const auto give_up = WallClock::now() + std::chrono::seconds(10);
  // Ends when the flood is over and the marker was handled, or at 10 s if the marker never comes.
  while (WallClock::now() < give_up && !(server->finished() && marker_at != WallClock::time_point{})) {
    frame();
    heap_peak = std::max(heap_peak, engine::test::heap_bytes_in_use());
    buffer_peak = std::max(buffer_peak, net->buffered_bytes());
  }
  // Negative when the marker was handled while the flood still ran: handled 2 s in, with the flood
  // ending at 6 s, gives -4.0. The 99.0 fills the report when no marker came.
  const double late_s = marker_at == WallClock::time_point{} ? 99.0 : std::chrono::duration<double>(marker_at - server->ended_at()).count();
  const double growth_mib = static_cast<double>(heap_peak - heap_before) / (1024.0 * 1024.0);
  const double sent_mib = static_cast<double>(server->bytes_sent()) / (1024.0 * 1024.0);
  RecordProperty("flood_sent_mib", std::to_string(sent_mib));
  RecordProperty("heap_growth_mib", std::to_string(growth_mib));
  RecordProperty("marker_after_flood_end_s", std::to_string(late_s));
  std::printf("flood: %.1f MiB sent, %zu lines handled, heap growth %.1f MiB, buffer peak %.1f MiB, marker %+.3f s\n",
              sent_mib, lines, growth_mib, buffer_peak / (1024.0 * 1024.0), late_s);
  ASSERT_TRUE(server->finished());
  ASSERT_NE(marker_at, WallClock::time_point{}) << "the marker was never handled";
  EXPECT_LT(late_s, 1.0);
  EXPECT_LT(growth_mib, 64.0);
  EXPECT_LE(buffer_peak, NetworkClient::MAX_WAITING_LINE_BYTES + 2 * NetworkClient::MAX_PARTIAL_LINE_BYTES);
  EXPECT_TRUE(net->is_connected_to_server());
}

TEST_F(WallClockFloodTest, OnlyWholeLinesKeepTheWatchdogQuiet) {
  struct Case {
    const char* name;
    std::string chunk;
    int interval_ms;
    bool dropped;
  };
  // Both cases deliver something well inside the 1 s watchdog, and the byte comes three times as
  // often as the line. Only the completed line counts as a sign of life.
  const Case cases[] = {
      {"one byte of an endless line every 100 ms", "x", 100, true},
      {"a whole line every 300 ms", "{\"type\":\"pong\"}\n", 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NetConfig config;
    config.watchdog_s = 1.0;
    FloodServer::Script drip;
    drip.chunk = c.chunk;
    // Outlasts the 2.5 s watched below, so the watchdog cannot fire merely because the script ran
    // out.
    drip.seconds = 3.0;
    drip.interval_ms = c.interval_ms;
    start(drip, config);
    int fired = 0;
    net->watchdog_fired.connect([&](double) { ++fired; });
    const auto end = WallClock::now() + std::chrono::milliseconds(2500);
    while (WallClock::now() < end && fired == 0) frame();
    EXPECT_EQ(fired > 0, c.dropped);
  }
}

}  // namespace
}  // namespace client::test
