/*
 * Checks the WebSocket client from parsing its URL to the close handshake. Unlike the TCP stream
 * it keeps message boundaries, so a message is delivered whole or not at all. The fixture starts a
 * local server and makes a client for it, and the tests then poll both ends until the expected
 * state appears. Close codes, errors and messages that came before the end must stay readable
 * after the connection is gone.
 */
#include "engine/net/websocket_client.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/net_wait.h"
#include "tests/support/standin_server.h"

namespace engine::net {
namespace {

using test::poll_net_until;
using test::StandinServer;

TEST(WebSocketUrl, ParsesHostPortAndTarget) {
  struct Case {
    const char* url;
    bool ok;
    // The defaults let the rows for refused URLs give only the text and false.
    bool secure = false;
    const char* host = "";
    int port = 0;
    const char* target = "";
    const char* host_header = "";
  } cases[] = {
      {"ws://127.0.0.1:9000/", true, false, "127.0.0.1", 9000, "/", "127.0.0.1:9000"},
      {"ws://localhost", true, false, "localhost", 80, "/", "localhost"},
      {"wss://game.example.org/play?world=2#x", true, true, "game.example.org", 443, "/play?world=2", "game.example.org"},
      {"WSS://Game.example.org:8443?a=1", true, true, "Game.example.org", 8443, "/?a=1", "Game.example.org:8443"},
      {"ws://[::1]:7000/ws", true, false, "::1", 7000, "/ws", "[::1]:7000"},
      {"ws://", false},
      {"ws://:80/", false},
      {"ws://host:/", false},
      {"ws://host:0/", false},
      {"ws://host:65536/", false},
      {"ws://host:8a/", false},
      {"ws://user:pw@host/", false},
      {"ws://[::1/", false},
      {"http://host/", false},
      {"host:80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto u = parse_websocket_url(c.url);
    ASSERT_EQ(u.has_value(), c.ok);
    // A refused URL has no value, so reading the fields below would be invalid.
    if (!c.ok) continue;
    EXPECT_EQ(u->secure, c.secure);
    EXPECT_EQ(u->host, c.host);
    EXPECT_EQ(u->port, c.port);
    EXPECT_EQ(u->target, c.target);
    // The header leaves out a default port, 80 for ws and 443 for wss, and puts the brackets back
    // around an IPv6 address that host holds without them. The target drops the "#x" part and
    // gains a leading slash, so "?a=1" becomes "/?a=1".
    EXPECT_EQ(u->host_header(), c.host_header);
  }
}

class WebSocketClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    client = std::make_unique<WebSocketClient>(server.endpoint());
  }
  // Waits for both ends, since the client may be connected before the server has noted it. A
  // failed ASSERT in here leaves only this helper, not the test that called it.
  void connect() {
    ASSERT_TRUE(client->open());
    EXPECT_EQ(client->status(), TransportStatus::Connecting);
    ASSERT_TRUE(poll_net_until([&] { return client->status() == TransportStatus::Connected; }));
    ASSERT_TRUE(server.wait_for_client());
  }
  // Waits for `n` messages and returns them one by one.
  std::vector<std::string> messages(size_t n) {
    std::vector<std::string> got;
    // Empties the queue on each round, so more than `n` messages may come back, or fewer if the
    // wait runs out.
    poll_net_until([&] {
      std::string m;
      while (client->read_message(m)) got.push_back(std::exchange(m, {}));
      return got.size() >= n;
    });
    return got;
  }

  StandinServer server{StandinServer::Protocol::WebSocket};
  // Declared after the server and so destroyed first, while the server still exists.
  std::unique_ptr<WebSocketClient> client;
};

TEST_F(WebSocketClientTest, RoundTripsTextMessagesEachWhole) {
  connect();
  EXPECT_TRUE(client->message_based());
  ASSERT_TRUE(client->send("{\"type\":\"ping\"}\n"));
  ASSERT_TRUE(client->send("{\"type\":\"chat\",\"text\":\"olá\"}\n"));
  ASSERT_TRUE(server.expect("ping"));
  auto chat = server.expect("chat");
  ASSERT_TRUE(chat);
  EXPECT_EQ((*chat)["text"], "olá");

  // Frames with and without a trailing newline, and one of 1 MiB.
  std::string big = "{\"type\":\"blob\",\"pad\":\"" + std::string(1 << 20, 'y') + "\"}";
  server.send_raw("{\"a\":1}");
  server.send_raw("{\"b\":2}\n");
  server.send_raw(big);
  auto got = messages(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "{\"a\":1}");
  // The newline is part of the message and is neither stripped nor added, as the first message
  // shows.
  EXPECT_EQ(got[1], "{\"b\":2}\n");
  EXPECT_TRUE(got[2] == big);

  // read_available() joins message texts with nothing added.
  server.send_raw("{\"c\":");
  server.send_raw("3}");
  std::string all;
  poll_net_until([&] {
    client->read_available(all);
    // 5 bytes from the first message and 2 from the second make 7.
    return all.size() >= 7;
  });
  EXPECT_EQ(all, "{\"c\":3}");
}

TEST_F(WebSocketClientTest, ServerCloseGivesItsCodeAndReasonAfterTheLastMessages) {
  connect();
  // -1 means that no close code is known yet.
  EXPECT_EQ(client->close_code(), -1);
  server.send({{"type", "session_kicked"}});
  server.close_client(4001, "até logo");
  ASSERT_TRUE(server.poll_until([&] { return !server.has_client() && server.flushed(); }));
  // Lets the close reach the client before anything is read, so the test really covers a message
  // waiting behind a close.
  for (int i = 0; i < 100; ++i) poll();
  std::string m;
  ASSERT_TRUE(client->read_message(m)) << "the message before the close is kept";
  // The newline comes from send(), which writes the message as a line.
  EXPECT_EQ(m, "{\"type\":\"session_kicked\"}\n");
  ASSERT_TRUE(poll_net_until([&] { return client->status() != TransportStatus::Connected; }));
  EXPECT_EQ(client->status(), TransportStatus::None);
  EXPECT_EQ(client->close_code(), 4001);
  EXPECT_EQ(client->close_reason(), "até logo");
  EXPECT_FALSE(client->send("x"));
}

TEST_F(WebSocketClientTest, OurCloseSendsNormalClosure) {
  connect();
  client->close();
  // The status changes at once, without waiting for the server to answer the close.
  EXPECT_EQ(client->status(), TransportStatus::None);
  EXPECT_EQ(client->close_code(), 1000);
  EXPECT_TRUE(server.poll_until([&] { return !server.has_client(); }));
  client.reset();  // with the close handshake perhaps still running
  // Runs what is left of the handshake after the client has been destroyed; its handlers must not
  // use the dead object.
  for (int i = 0; i < 100; ++i) poll();
}

TEST_F(WebSocketClientTest, AMessageBreakingARuleEndsTheConnectionWithItsCloseCode) {
  struct Case {
    const char* name;
    std::string bad;
    const char* error;
    int code;
  };
  // 1025 is one byte over the limit set below, and the bytes ff and fe never occur in UTF-8. The
  // codes are the standard ones: 1009 for a message too big, 1007 for invalid data.
  const Case cases[] = {
      {"over the size limit", std::string(1025, 'b'), "limit of 1024 bytes", 1009},
      {"text that is not UTF-8", "{\"text\":\"a\xff\xfe\"}", "not valid UTF-8", 1007},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client = std::make_unique<WebSocketClient>(server.endpoint());
    // Set before connecting so that it holds from the first message.
    client->set_max_message_bytes(1024);
    connect();
    // Exactly at the limit, so it must be accepted, and it must still be delivered although the
    // next message ends the connection.
    server.send_raw(std::string(1024, 'a'));
    server.send_text_frame(c.bad);
    auto got = messages(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 1024u);
    ASSERT_TRUE(poll_net_until([&] { return client->status() == TransportStatus::Error; }));
    EXPECT_NE(client->last_error().find(c.error), std::string::npos) << client->last_error();
    EXPECT_EQ(client->close_code(), c.code);
    EXPECT_TRUE(server.poll_until([&] { return !server.has_client(); }));
  }
}

TEST_F(WebSocketClientTest, LargeOutgoingMessagesArriveInOrder) {
  connect();
  const std::string pad(3 << 20, 'z');
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(client->send(StandinServer::line_of({{"type", "blob"}, {"i", i}, {"pad", pad}})));
  // Three pads of 3 MiB are 9 MiB, and the JSON around them makes the total strictly larger.
  // Nothing has been polled since the sends, so it is all still pending.
  EXPECT_GT(client->pending_send_bytes(), 9u << 20);
  ASSERT_TRUE(server.poll_until([&] { return server.received().size() == 3; }, 20000));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(server.received()[i]["i"], i);
  EXPECT_EQ(client->pending_send_bytes(), 0u);
}

TEST_F(WebSocketClientTest, HandshakeThatNeverCompletesStaysConnecting) {
  server.pause_accept(true);
  ASSERT_TRUE(client->open());
  // The condition never holds, so this simply polls until the limit of 200 is used up.
  poll_net_until([] { return false; }, 200);
  // A TCP link alone is not enough: without the server's handshake answer the client must not
  // report Connected.
  EXPECT_EQ(client->status(), TransportStatus::Connecting);
  client.reset();
  for (int i = 0; i < 100; ++i) poll();
}

TEST(WebSocketClient, FailuresToStartAndToConnect) {
  for (const char* url : {"ws://", "http://127.0.0.1/", "ws://127.0.0.1:99999/"}) {
    SCOPED_TRACE(url);
    WebSocketClient c(url);
    // A URL that cannot be parsed, or whose port is over 65535, fails in open() itself, while the
    // refused connection below fails only during polling.
    EXPECT_FALSE(c.open());
    EXPECT_EQ(c.status(), TransportStatus::Error);
    EXPECT_FALSE(c.last_error().empty());
    EXPECT_NE(c.last_error_code(), 0);
  }
  int port;
  {
    StandinServer gone(StandinServer::Protocol::WebSocket);
    ASSERT_TRUE(gone.start());
    port = gone.port();
  }
  WebSocketClient refused("ws://127.0.0.1:" + std::to_string(port) + "/");
  ASSERT_TRUE(refused.open());
  ASSERT_TRUE(poll_net_until([&] { return refused.status() != TransportStatus::Connecting; }));
  EXPECT_EQ(refused.status(), TransportStatus::Error);
  EXPECT_NE(refused.last_error().find("refused"), std::string::npos) << refused.last_error();
  // No WebSocket connection was ever made, so there is no close code to report.
  EXPECT_EQ(refused.close_code(), -1);
}

}  // namespace
}  // namespace engine::net
