/*
 * Runs DiscordPresence without a real companion program: a fake platform records what would be
 * started, and a loopback listener takes the companion's place on the port. Entering the tree
 * finds and starts the companion, activities queue as lines of text, and _process connects and
 * sends them once someone listens. Leaving the tree sends a last "quit" if a connection exists.
 * Network callbacks run only when the shared io service is polled, so the tests have to alternate
 * polling with _process.
 */
#include "client/discord/discord_presence.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "engine/os/fake_platform.h"
#include "tests/support/net_wait.h"
#include "tests/support/scoped_temp_dir.h"

namespace client {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Accepts one connection on a loopback port and keeps every line it reads.
class LineListener {
 public:
  // Port 0 lets the system choose a free one, which port() then reports. Address reuse lets a port
  // that was only just closed be bound again. The accept completes during a later poll, not here.
  explicit LineListener(int port = 0) : _acceptor(engine::net::io()) {
    _acceptor.open(tcp::v4());
    _acceptor.set_option(tcp::acceptor::reuse_address(true));
    _acceptor.bind({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)});
    _acceptor.listen();
    _acceptor.async_accept([this](boost::system::error_code ec, tcp::socket s) {
      if (ec) return;
      _socket = std::make_unique<tcp::socket>(std::move(s));
      read();
    });
  }
  // Closing cancels the waiting accept or read, but their callbacks still have to run, and they
  // hold this object. Polling here lets them finish while it exists; otherwise a later poll would
  // call into a destroyed listener.
  ~LineListener() {
    boost::system::error_code ec;
    _acceptor.close(ec);
    if (_socket) _socket->close(ec);
    for (int i = 0; i < 20; ++i) engine::net::poll();
  }
  int port() const { return _acceptor.local_endpoint().port(); }
  bool accepted() const { return _socket != nullptr; }
  std::vector<std::string> lines;

 private:
  // Reads one line and then asks for the next, until an error such as a closed socket ends the
  // chain.
  void read() {
    asio::async_read_until(*_socket, _buf, '\n', [this](boost::system::error_code ec, size_t n) {
      if (ec) return;
      // n includes the newline, so "quit" arrives with n = 5 and four characters are kept. The
      // buffer may already hold part of the next line, so just n bytes are consumed.
      std::string line(asio::buffers_begin(_buf.data()), asio::buffers_begin(_buf.data()) + n - 1);
      _buf.consume(n);
      lines.push_back(line);
      read();
    });
  }
  tcp::acceptor _acceptor;
  std::unique_ptr<tcp::socket> _socket;
  asio::streambuf _buf;
};

// The probe is closed on return, so nothing listens on the port. Connections to it are refused
// until a test opens its own listener there.
int free_port() {
  LineListener probe;
  return probe.port();
}

class DiscordPresenceTest : public ::testing::Test {
 protected:
  // Sets up the case that works: Windows, with a companion file in the folder searched first.
  // Tests change from here what they need to.
  void SetUp() override {
    fake.name = "windows";
    ASSERT_TRUE(dir.put(std::string("bin/") + DiscordPresence::COMPANION, "exe"));
    presence.exe_dir = dir.file("bin");
    presence.application_id = "1234";
  }
  // Polls before each _process, so the presence sees the results that have just come in. With the
  // default step, 60 frames are one second.
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      engine::net::poll();
      presence._process(dt);
    }
  }
  // The order of these members matters: each fake comes before the override that refers to it, and
  // the presence comes last, so it is destroyed first, while the overrides still hold.
  engine::FakePlatform fake;
  engine::ScopedPlatformOverride over{fake};
  engine::FakeClock clock;
  engine::ClockOverride clock_over{clock};
  engine::test::ScopedTempDir dir{"quintarra-presence"};
  DiscordPresence presence;
};

// The other systems stay silent, since having no presence there is normal; on Windows a missing or
// failing companion gives one warning. In each case the calls that follow must queue nothing.
TEST_F(DiscordPresenceTest, StaysOffWithoutWindowsOrACompanionThatStarts) {
  struct Case {
    const char* why;
    std::string os;
    bool companion;
    std::string spawn_error;
    const char* warning;  // "" : silent
    size_t started;
  } cases[] = {
      {"linux", "linux", true, "", "", 0},
      {"macos", "macos", true, "", "", 0},
      {"companion missing", "windows", false, "", "[DiscordPresence] helper nao encontrado; Rich Presence desligado", 0},
      {"start fails", "windows", true, "no such file", "[DiscordPresence] falha ao lancar o helper", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fake.name = c.os;
    fake.spawn_error = c.spawn_error;
    // The fake platform is shared by the cases, so its list of starts is emptied for each.
    fake.started.clear();
    DiscordPresence p;
    p.exe_dir = c.companion ? dir.file("bin") : dir.file("empty");
    engine::LogCapture log;
    p._enter_tree();
    p.set_menu();
    p.set_world("Aria", 3);
    p.clear_activity();
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(p.pending_lines().empty());
    // Zero for the failed start too: the fake lists only the starts that succeeded.
    EXPECT_EQ(fake.started.size(), c.started);
    if (*c.warning) EXPECT_EQ(log.count(c.warning), 1u) << log.joined();
    else EXPECT_TRUE(log.entries().empty()) << log.joined();
  }
}

TEST_F(DiscordPresenceTest, TheCompanionIsLookedForInOrderAndStartedWithItsArguments) {
  const std::string bin = dir.file("bin");
  fake.source_dir = "/src/q";
  const std::vector<std::string> installed = {bin + "/QuintarraDiscordRpc.exe", bin + "/discord_rpc/QuintarraDiscordRpc.exe",
                                              bin + "/tools/discord_rpc/QuintarraDiscordRpc.exe"};
  EXPECT_EQ(presence.companion_candidates(), installed);
  // A development run adds the two build folders below the source folder, Release before Debug,
  // after the installed places, which keep priority.
  fake.dev_run = true;
  auto dev = installed;
  dev.push_back("/src/q/tools/discord_rpc/bin/Release/net9.0/QuintarraDiscordRpc.exe");
  dev.push_back("/src/q/tools/discord_rpc/bin/Debug/net9.0/QuintarraDiscordRpc.exe");
  EXPECT_EQ(presence.companion_candidates(), dev);
  fake.dev_run = false;
  presence.port = free_port();
  presence._enter_tree();
  ASSERT_EQ(fake.started.size(), 1u);
  EXPECT_EQ(fake.started[0].program, installed[0]);
  // The port is passed as the last argument, so the started program is told where the presence
  // will connect.
  EXPECT_EQ(fake.started[0].args, (std::vector<std::string>{"1234", "4242", std::to_string(presence.port)}));
  EXPECT_TRUE(presence.enabled());
}

// Follows one connection from refusal to retry, delivery and goodbye. The retry wait is counted
// from the time given to _process and not from the fake clock, so the steps below add up to exact
// totals.
TEST_F(DiscordPresenceTest, ActivitiesWaitForTheFirstConnectionThenFlowInOrder) {
  const int port = free_port();
  presence.port = port;
  presence._enter_tree();
  ASSERT_TRUE(presence.enabled());
  presence.set_menu();
  clock.advance_sec(3600);  // an hour later: the same start time
  presence.set_world("Aria", 12);
  presence.set_world("Aria", 12, "Mago");
  // Each call adds a line; a newer activity doesn't replace one still waiting.
  EXPECT_EQ(presence.pending_lines().size(), 3u);
  // Refused at first (the answer comes when the kernel gives it, not after a
  // number of frames): retried only once 3 s have passed.
  ASSERT_TRUE(engine::test::poll_net_until([&] { return !presence.connecting(); }));
  EXPECT_FALSE(presence.connected());
  // One second of the wait passes with nobody listening. The listener then opens, and 1.9 s more
  // must still bring no connection.
  frames(60);
  LineListener listener(port);
  frames(60, 1.9 / 60);  // 2.9 s in all
  EXPECT_FALSE(listener.accepted());
  ASSERT_TRUE(engine::test::poll_net_until([&] {
    // The first step of 0.2 s takes the total from 2.9 to 3.1 s, past the limit, and the new
    // attempt finds the listener.
    presence._process(0.2);
    return presence.connected() && listener.lines.size() == 3;
  }));
  const int64_t start = presence.start_time();
  // The hour added to the clock before the second activity doesn't show: all three lines carry
  // this same start.
  EXPECT_EQ(start, 1'800'000'000);
  const std::vector<std::string> want = {
      engine::to_compact(engine::Dict{{"details", "Quintarra — Alpha"}, {"state", "No menu"}, {"start", start}}),
      engine::to_compact(engine::Dict{{"details", "Aria"}, {"state", "Nível 12"}, {"start", start}, {"large_text", "Quintarra Online"}}),
      engine::to_compact(
          engine::Dict{{"details", "Aria"}, {"state", "Nível 12 — Mago"}, {"start", start}, {"large_text", "Quintarra Online"}}),
  };
  EXPECT_EQ(listener.lines, want);
  EXPECT_TRUE(presence.pending_lines().empty());
  presence.clear_activity();
  presence._exit_tree();
  // The presence gets no more frames after leaving the tree, so polling the network must be enough
  // to deliver the last two lines, the clear before the quit.
  ASSERT_TRUE(engine::test::poll_net_until([&] { return listener.lines.size() == 5; }));
  EXPECT_EQ(listener.lines[3], "{\"clear\":true}");
  EXPECT_EQ(listener.lines[4], "quit");
}

TEST_F(DiscordPresenceTest, QuitIsSentOnlyOverAnEstablishedConnection) {
  presence.port = free_port();
  presence._enter_tree();
  presence.set_menu();
  frames(30);
  EXPECT_FALSE(presence.connected());
  presence._exit_tree();  // nothing to tell: never connected
  // The one line is the menu activity, still unsent. A second would mean that "quit" had been
  // queued with no connection to carry it.
  EXPECT_EQ(presence.pending_lines().size(), 1u);
}

}  // namespace
}  // namespace client
