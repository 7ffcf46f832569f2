/*
 * Runs the TCP transport against a local server, from opening through exchange to closing or
 * failure. open() only begins the work: the status stays Connecting until polling runs the network
 * handlers, so the tests wait on a condition instead of checking at once. They also fix what must
 * survive an ending, namely unread data and the reason for an error. The last test covers how the
 * kind of transport is chosen from the address.
 */
#include "engine/net/tcp_stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/net_wait.h"
#include "tests/support/standin_server.h"

namespace engine::net {
namespace {

using test::poll_net_until;
using test::StandinServer;

bool connected(const Transport& t) { return t.status() == TransportStatus::Connected; }

// Reads until `text` holds at least one newline-terminated line or time runs out.
std::string read_until(Transport& t, size_t min_bytes) {
  std::string got;
  // The wait goes by byte count alone. It may return more than asked for, or less if time runs
  // out, so callers compare the text itself.
  poll_net_until([&] {
    t.read_available(got);
    return got.size() >= min_bytes;
  });
  return got;
}

TEST(TcpStream, ExchangesLinesWithTheServerByNameAndAddress) {
  // The name has to be resolved first, while the address does not; both must go through the same
  // states.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    StandinServer server;
    ASSERT_TRUE(server.start());
    server.on("ping", [](const Dict&) { return std::vector<Dict>{{{"type", "pong"}}}; });
    TcpStream stream(host, server.port());
    EXPECT_EQ(stream.status(), TransportStatus::None);
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(stream.status(), TransportStatus::Connecting);
    ASSERT_TRUE(poll_net_until([&] { return connected(stream); }));
    EXPECT_FALSE(stream.message_based());

    ASSERT_TRUE(stream.send("{\"type\":\"ping\"}\n"));
    auto req = server.expect("ping");
    ASSERT_TRUE(req.has_value());
    EXPECT_EQ(*req, (Dict{{"type", "ping"}}));
    std::string pong = StandinServer::line_of({{"type", "pong"}});
    EXPECT_EQ(read_until(stream, pong.size()), pong);

    stream.close();
    EXPECT_EQ(stream.status(), TransportStatus::None);
    EXPECT_FALSE(stream.send("x\n"));
    // Closing on our side has to reach the peer too, not just change the local status.
    EXPECT_TRUE(server.poll_until([&] { return !server.has_client(); }));
  }
}

TEST(TcpStream, DeliversWhatThePeerSentBeforeClosingThenReportsTheClose) {
  StandinServer server;
  ASSERT_TRUE(server.start());
  TcpStream stream("127.0.0.1", server.port());
  ASSERT_TRUE(stream.open());
  ASSERT_TRUE(server.wait_for_client());
  ASSERT_TRUE(poll_net_until([&] { return connected(stream); }));

  Dict last = {{"type", "session_kicked"}, {"reason", "Conta conectada em outro lugar"}};
  server.send(last);
  server.close_client();
  // Let the close arrive before anything is read.
  ASSERT_TRUE(server.poll_until([&] { return server.flushed() && !server.has_client(); }));
  for (int i = 0; i < 100; ++i) poll();
  // The peer has already closed, but the status stays Connected while received bytes wait. Code
  // that stops reading once the status changes therefore still gets the last message, here the
  // reason for the kick.
  EXPECT_EQ(stream.status(), TransportStatus::Connected) << "unread data must not be lost";
  std::string got;
  stream.read_available(got);
  EXPECT_EQ(got, StandinServer::line_of(last));
  // Only after the data has been read does polling bring the close to light.
  ASSERT_TRUE(poll_net_until([&] { return !connected(stream); }));
  EXPECT_EQ(stream.status(), TransportStatus::None);
  EXPECT_FALSE(stream.last_error().empty());
}

TEST(TcpStream, SeveralMebibytesArriveWholeAndInOrderBothWays) {
  StandinServer server;
  ASSERT_TRUE(server.start());
  TcpStream stream("127.0.0.1", server.port());
  ASSERT_TRUE(stream.open());
  ASSERT_TRUE(poll_net_until([&] { return connected(stream); }));
  ASSERT_TRUE(server.wait_for_client());

  const std::string pad(1000, 'x');
  const int lines = 6000;  // about 6 MiB
  std::string payload;
  for (int i = 0; i < lines; ++i) payload += StandinServer::line_of({{"type", "blob"}, {"i", i}, {"pad", pad}});
  // Sent in two halves that need not meet at a line end, so the bytes must be joined in order for
  // each line to parse.
  ASSERT_TRUE(stream.send(payload.substr(0, payload.size() / 2)));
  ASSERT_TRUE(stream.send(payload.substr(payload.size() / 2)));
  EXPECT_EQ(stream.pending_send_bytes(), payload.size()) << "nothing leaves before the io context runs";
  ASSERT_TRUE(server.poll_until([&] { return server.received().size() == size_t(lines); }, 20000));
  EXPECT_EQ(stream.pending_send_bytes(), 0u);
  // ASSERT stops at the first line out of place instead of reporting thousands.
  for (int i = 0; i < lines; ++i) ASSERT_EQ(server.received()[i]["i"], i);

  // The other way, with reads paused while the reader lags behind.
  server.send_raw(payload);
  std::string got;
  poll_net_until([&] {
    stream.read_available(got);
    return got.size() >= payload.size();
  }, 20000);
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(got == payload);
}

TEST(TcpStream, RefusedConnectionEndsInErrorWithItsReason) {
  int port;
  {
    StandinServer gone;
    ASSERT_TRUE(gone.start());
    port = gone.port();
  }
  TcpStream stream("127.0.0.1", port);
  // open() succeeds even though nobody listens: the refusal comes from the network and shows up
  // later in the status.
  ASSERT_TRUE(stream.open());
  ASSERT_TRUE(poll_net_until([&] { return stream.status() != TransportStatus::Connecting; }));
  EXPECT_EQ(stream.status(), TransportStatus::Error);
  EXPECT_NE(stream.last_error().find("refused"), std::string::npos) << stream.last_error();
  EXPECT_EQ(stream.last_error_code(), ECONNREFUSED);
  // close() turns Error into None but keeps the text, so the reason can still be shown after
  // cleaning up.
  stream.close();
  EXPECT_EQ(stream.status(), TransportStatus::None);
  EXPECT_FALSE(stream.last_error().empty()) << "the reason outlives the close";
}

TEST(TcpStream, CannotStartWithoutHostOrWithAPortOutOfRange) {
  struct Case {
    const char* host;
    int port;
  } cases[] = {{"", 7777}, {"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
    TcpStream stream(c.host, c.port);
    // Bad arguments are known at once, so open() itself fails and no polling is needed, unlike
    // with a refused connection.
    EXPECT_FALSE(stream.open());
    EXPECT_EQ(stream.status(), TransportStatus::Error);
    EXPECT_EQ(stream.last_error_code(), EINVAL);
    EXPECT_FALSE(stream.last_error().empty());
    EXPECT_FALSE(stream.send("x"));
  }
}

TEST(TcpStream, DestroyedWhileConnectingOrSendingLeavesNothingBehind) {
  StandinServer server;
  ASSERT_TRUE(server.start());
  {
    TcpStream early("localhost", server.port());
    // Destroyed with no poll in between, so the work that open() began is still outstanding when
    // the object goes.
    ASSERT_TRUE(early.open());
  }
  {
    TcpStream busy("127.0.0.1", server.port());
    ASSERT_TRUE(busy.open());
    ASSERT_TRUE(poll_net_until([&] { return connected(busy); }));
    // 4 MiB is meant to be more than one poll can send, so the stream is destroyed with a write
    // under way.
    busy.send(std::string(4 << 20, 'a'));
    poll();
  }
  // The handlers of both run now against closed sockets (ASan watches).
  for (int i = 0; i < 200; ++i) poll();
  SUCCEED();
}

TEST(MakeTransport, ChoosesWebSocketForWebSocketUrlsOnly) {
  EXPECT_TRUE(make_transport("ws://127.0.0.1:9000/", 7777)->message_based());
  EXPECT_TRUE(make_transport("wss://example.org/game", 7777)->message_based());
  EXPECT_FALSE(make_transport("127.0.0.1", 7777)->message_based());
  // Begins with "ws" but has no "://", so it is an ordinary host name. Nothing is opened in this
  // test, so these hosts are not contacted.
  EXPECT_FALSE(make_transport("wsx.example.org", 7777)->message_based());
}

}  // namespace
}  // namespace engine::net
