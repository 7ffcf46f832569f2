#include "engine/net/websocket_client.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/net/io_service.h"
#include "engine/net/ws_frame.h"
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
    if (!c.ok) continue;
    EXPECT_EQ(u->secure, c.secure);
    EXPECT_EQ(u->host, c.host);
    EXPECT_EQ(u->port, c.port);
    EXPECT_EQ(u->target, c.target);
    EXPECT_EQ(u->host_header(), c.host_header);
  }
}

class WebSocketClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    client = std::make_unique<WebSocketClient>(server.endpoint());
  }
  void connect() {
    ASSERT_TRUE(client->open());
    EXPECT_EQ(client->status(), TransportStatus::Connecting);
    ASSERT_TRUE(poll_net_until([&] { return client->status() == TransportStatus::Connected; }));
    ASSERT_TRUE(server.wait_for_client());
  }
  // Waits for `n` messages and returns them one by one.
  std::vector<std::string> messages(size_t n) {
    std::vector<std::string> got;
    poll_net_until([&] {
      std::string m;
      while (client->read_message(m)) got.push_back(std::exchange(m, {}));
      return got.size() >= n;
    });
    return got;
  }

  StandinServer server{StandinServer::Protocol::WebSocket};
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
  EXPECT_EQ(got[1], "{\"b\":2}\n");
  EXPECT_TRUE(got[2] == big);

  // read_available() joins message texts with nothing added.
  server.send_raw("{\"c\":");
  server.send_raw("3}");
  std::string all;
  poll_net_until([&] {
    client->read_available(all);
    return all.size() >= 7;
  });
  EXPECT_EQ(all, "{\"c\":3}");
}

TEST_F(WebSocketClientTest, ServerCloseGivesItsCodeAndReasonAfterTheLastMessages) {
  connect();
  EXPECT_EQ(client->close_code(), -1);
  server.send({{"type", "session_kicked"}});
  server.close_client(4001, "até logo");
  ASSERT_TRUE(server.poll_until([&] { return !server.has_client() && server.flushed(); }));
  for (int i = 0; i < 100; ++i) poll();
  std::string m;
  ASSERT_TRUE(client->read_message(m)) << "the message before the close is kept";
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
  EXPECT_EQ(client->status(), TransportStatus::None);
  EXPECT_EQ(client->close_code(), 1000);
  EXPECT_TRUE(server.poll_until([&] { return !server.has_client(); }));
  client.reset();  // with the close handshake perhaps still running
  for (int i = 0; i < 100; ++i) poll();
}

TEST_F(WebSocketClientTest, AMessageBreakingARuleEndsTheConnectionWithItsCloseCode) {
  struct Case {
    const char* name;
    std::string bad;
    const char* error;
    int code;
  };
  const Case cases[] = {
      {"over the size limit", std::string(1025, 'b'), "limit of 1024 bytes", 1009},
      {"text that is not UTF-8", "{\"text\":\"a\xff\xfe\"}", "not valid UTF-8", 1007},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client = std::make_unique<WebSocketClient>(server.endpoint());
    client->set_max_message_bytes(1024);
    connect();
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
  EXPECT_GT(client->pending_send_bytes(), 9u << 20);
  ASSERT_TRUE(server.poll_until([&] { return server.received().size() == 3; }, 20000));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(server.received()[i]["i"], i);
  EXPECT_EQ(client->pending_send_bytes(), 0u);
}

TEST_F(WebSocketClientTest, HandshakeThatNeverCompletesStaysConnecting) {
  server.pause_accept(true);
  ASSERT_TRUE(client->open());
  poll_net_until([] { return false; }, 200);
  EXPECT_EQ(client->status(), TransportStatus::Connecting);
  client.reset();
  for (int i = 0; i < 100; ++i) poll();
}

TEST(WebSocketClient, FailuresToStartAndToConnect) {
  for (const char* url : {"ws://", "http://127.0.0.1/", "ws://127.0.0.1:99999/"}) {
    SCOPED_TRACE(url);
    WebSocketClient c(url);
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
  EXPECT_EQ(refused.close_code(), -1);
}


// A loopback server written against the wire format itself, so a test can
// send frames the stand-in never would and see every frame the client sends.
class RawServer {
 public:
  using tcp = boost::asio::ip::tcp;

  // `answer` replaces the handshake response ("" for the valid one);
  // `glued` goes out in the same write as it.
  explicit RawServer(std::string answer = "", std::string glued = "") : _answer(std::move(answer)), _glued(std::move(glued)) {
    _acceptor.open(tcp::v4());
    _acceptor.bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    _acceptor.listen();
    _acceptor.async_accept([this](const boost::system::error_code& ec, tcp::socket s) {
      if (ec) return;
      _socket = std::move(s);
      read();
    });
  }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()) + "/"; }
  const std::string& request() const { return _request; }
  bool upgraded() const { return _upgraded; }

  void send(std::string bytes) {
    _out.push_back(std::move(bytes));
    if (_out.size() == 1) write_next();
  }
  // Frames from the client, as "kind:payload" ("close:code:reason").
  const std::vector<std::string>& frames() const { return _frames; }
  bool client_gone() const { return _gone; }

 private:
  void read() {
    _socket.async_read_some(boost::asio::buffer(_chunk), [this](const boost::system::error_code& ec, size_t n) {
      if (ec) {
        _gone = true;
        return;
      }
      if (!_upgraded) {
        _request.append(_chunk.data(), n);
        size_t end = ws::handshake_head_end(_request);
        if (end == std::string::npos) return read();
        std::string key;
        EXPECT_EQ(ws::check_handshake_request(_request.substr(0, end), key), "");
        _upgraded = true;
        send((_answer.empty() ? ws::server_handshake_response(key) : _answer) + _glued);
        return read();
      }
      _decoder.feed(std::string_view(_chunk.data(), n));
      for (ws::Event e; _decoder.next(e);) {
        switch (e.kind) {
          case ws::Event::Kind::Message: _frames.push_back("text:" + e.payload); break;
          case ws::Event::Kind::Ping: _frames.push_back("ping:" + e.payload); break;
          case ws::Event::Kind::Pong: _frames.push_back("pong:" + e.payload); break;
          case ws::Event::Kind::Close: _frames.push_back("close:" + std::to_string(e.code) + ":" + e.reason); break;
          case ws::Event::Kind::Error: _frames.push_back("error:" + e.reason); break;
        }
      }
      read();
    });
  }
  void write_next() {
    boost::asio::async_write(_socket, boost::asio::buffer(_out.front()), [this](const boost::system::error_code& ec, size_t) {
      _out.pop_front();
      if (!ec && !_out.empty()) write_next();
    });
  }

  std::string _answer;
  std::string _glued;
  tcp::acceptor _acceptor{io()};
  tcp::socket _socket{io()};
  std::array<char, 4096> _chunk;
  std::string _request;
  bool _upgraded = false;
  bool _gone = false;
  ws::Decoder _decoder{ws::Role::Server, 1 << 20};
  std::deque<std::string> _out;
  std::vector<std::string> _frames;
};

std::string frame(ws::Opcode op, std::string_view payload, bool fin = true) {
  return ws::encode_frame(ws::Role::Server, op, payload, fin);
}

TEST(WebSocketClientWire, AnswersWhatTheServerSendsFrameByFrame) {
  using ws::Opcode;
  const uint8_t mask[4] = {1, 2, 3, 4};
  struct Case {
    const char* name;
    std::string server_sends;
    bool glued;  // sent with the handshake's answer
    std::vector<std::string> messages;
    std::vector<std::string> client_answers;  // the frames the client sends back, in order
    TransportStatus status;
    const char* error;  // in last_error(), "" for none
    int close_code;
  };
  const Case cases[] = {
      {"a ping is answered with its payload", frame(Opcode::Ping, "oi"), false, {}, {"pong:oi"}, TransportStatus::Connected, "", -1},
      {"a message in fragments with a ping between",
       frame(Opcode::Text, "{\"a\":", false) + frame(Opcode::Ping, "p") + frame(Opcode::Continuation, "1}"), false,
       {"{\"a\":1}"}, {"pong:p"}, TransportStatus::Connected, "", -1},
      {"frames in the same read as the handshake's answer", frame(Opcode::Text, "x") + frame(Opcode::Text, "y"), true,
       {"x", "y"}, {}, TransportStatus::Connected, "", -1},
      {"a close without a code is answered alike", frame(Opcode::Close, ""), false, {}, {"close:1005:"}, TransportStatus::None,
       "code 1005", 1005},
      {"a masked frame breaks the protocol", ws::encode_frame_with_mask(Opcode::Text, "x", true, mask), false, {},
       {"close:1002:"}, TransportStatus::Error, "masked frame from the server", 1002},
      {"an unknown opcode breaks the protocol", std::string("\x83\x00", 2), false, {}, {"close:1002:"}, TransportStatus::Error,
       "unknown opcode", 1002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server("", c.glued ? c.server_sends : "");
    WebSocketClient client(server.url());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(poll_net_until([&] { return server.upgraded(); }));
    EXPECT_EQ(server.request().rfind("GET / HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(server.request().find("\r\nHost: 127.0.0.1:"), std::string::npos) << server.request();
    if (!c.glued) server.send(c.server_sends);
    std::vector<std::string> got;
    poll_net_until([&] {
      std::string m;
      while (client.read_message(m)) got.push_back(std::exchange(m, {}));
      return got.size() >= c.messages.size() && server.frames().size() >= c.client_answers.size() &&
             client.status() == c.status;
    });
    EXPECT_EQ(got, c.messages);
    EXPECT_EQ(server.frames(), c.client_answers);
    EXPECT_EQ(client.status(), c.status);
    if (*c.error) {
      EXPECT_NE(client.last_error().find(c.error), std::string::npos) << client.last_error();
    }
    EXPECT_EQ(client.close_code(), c.close_code);
    if (c.status != TransportStatus::Connected) {
      EXPECT_TRUE(poll_net_until([&] { return server.client_gone(); })) << "the client hangs up after its close frame";
      EXPECT_FALSE(client.send("late"));
    }
  }
}

TEST(WebSocketClientWire, OurCloseWaitsForTheServersAnswer) {
  RawServer server;
  auto client = std::make_unique<WebSocketClient>(server.url());
  ASSERT_TRUE(client->open());
  ASSERT_TRUE(poll_net_until([&] { return client->status() == TransportStatus::Connected; }));
  ASSERT_TRUE(client->send("tchau"));
  client->close();
  client.reset();
  ASSERT_TRUE(poll_net_until([&] { return server.frames().size() >= 2; }));
  EXPECT_EQ(server.frames(), (std::vector<std::string>{"text:tchau", "close:1000:"}));
  for (int i = 0; i < 100; ++i) poll();
  EXPECT_FALSE(server.client_gone()) << "the link stays up until the server answers";
  server.send(frame(ws::Opcode::Close, ws::close_payload(1000, "")));
  EXPECT_TRUE(poll_net_until([&] { return server.client_gone(); }));
}

TEST(WebSocketClientWire, AWrongHandshakeAnswerIsAnError) {
  const std::string good_fields = "Upgrade: websocket\r\nConnection: Upgrade\r\n";
  struct Case {
    const char* name;
    std::string answer;
    const char* error;
  } cases[] = {
      {"another status", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n", "status 403"},
      {"a wrong accept key", "HTTP/1.1 101 Switching Protocols\r\n" + good_fields + "Sec-WebSocket-Accept: x\r\n\r\n",
       "Sec-WebSocket-Accept"},
      {"no upgrade", "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n\r\n", "Upgrade"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server(c.answer);
    WebSocketClient client(server.url());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(poll_net_until([&] { return client.status() != TransportStatus::Connecting; }));
    EXPECT_EQ(client.status(), TransportStatus::Error);
    EXPECT_EQ(client.last_error().rfind("WebSocket handshake failed: ", 0), 0u) << client.last_error();
    EXPECT_NE(client.last_error().find(c.error), std::string::npos) << client.last_error();
    EXPECT_EQ(client.close_code(), -1);
    EXPECT_TRUE(poll_net_until([&] { return server.client_gone(); }));
  }
}

}  // namespace
}  // namespace engine::net
