// The client against a server written on the wire format itself, so a test
// can send frames the stand-in never would and see every frame the client
// sends.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/io_service.h"
#include "engine/net/websocket_channel.h"
#include "engine/net/websocket_client.h"
#include "engine/net/ws_frame.h"
#include "tests/support/net_wait.h"

namespace engine::net {
namespace {

using test::poll_net_until;

// One loopback connection, upgraded by the book.
class RawServer {
 public:
  using tcp = boost::asio::ip::tcp;

  // `answer` replaces the handshake response ("" for the valid one);
  // `glued` goes out in the same write as it.
  explicit RawServer(std::string answer = "", std::string glued = "") : _answer(std::move(answer)), _glued(std::move(glued)) {
    _acceptor.open(tcp::v4());
    // Port 0 lets the system choose a free port, which url() reads back. The socket already
    // listens when the constructor returns, so a client may connect at once.
    _acceptor.bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    _acceptor.listen();
    // Destroying the acceptor cancels a pending accept, and its handler may still run after the
    // server is gone. Both conditions are therefore tested before a member is touched. Only one
    // accept is ever started, so a second client would get no answer.
    _acceptor.async_accept([this, life = std::weak_ptr<int>(_life)](const boost::system::error_code& ec, tcp::socket s) {
      if (ec || life.expired()) return;
      _link = make_plain_channel(std::move(s));
      read();
    });
  }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()) + "/"; }
  const std::string& request() const { return _request; }
  bool upgraded() const { return _upgraded; }

  void send(std::string bytes) {
    // One write runs at a time. Only a send that finds the queue empty starts one; later strings
    // wait for write_next() to reach them. The string stays at the front until its write ends
    // because the buffer only points at its bytes, and push_back on a deque doesn't move them.
    _out.push_back(std::move(bytes));
    if (_out.size() == 1) write_next();
  }
  // Frames from the client, as "kind:payload" ("close:code:reason").
  const std::vector<std::string>& frames() const { return _frames; }
  bool client_gone() const { return _gone; }

 private:
  void read() {
    _link->read_some(boost::asio::buffer(_chunk), [this, life = std::weak_ptr<int>(_life)](const boost::system::error_code& ec, size_t n) {
      if (life.expired()) return;
      // Any read error counts as the client leaving, a plain end of stream included, and no
      // further read is started.
      if (ec) {
        _gone = true;
        return;
      }
      // The request may come in several reads, so it gathers in _request until its blank line is
      // found. From then on the bytes read go to the decoder.
      if (!_upgraded) {
        _request.append(_chunk.data(), n);
        size_t end = ws::handshake_head_end(_request);
        if (end == std::string::npos) return read();
        std::string key;
        // An empty string means the request was accepted, and `key` then holds the client's key
        // for the answer.
        EXPECT_EQ(ws::check_handshake_request(_request.substr(0, end), key), "");
        // This says that a whole request came in, not that the client was accepted: it is set for
        // a replaced, refusing answer too.
        _upgraded = true;
        send((_answer.empty() ? ws::server_handshake_response(key) : _answer) + _glued);
        return read();
      }
      _decoder.feed(std::string_view(_chunk.data(), n));
      // One read can hold several frames or only part of one, so events are drained until the
      // decoder needs more bytes.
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
  // Sends the front string and calls itself from the handler until the queue is empty. After a
  // write error the chain stops.
  void write_next() {
    _link->write(boost::asio::buffer(_out.front()), [this, life = std::weak_ptr<int>(_life)](const boost::system::error_code& ec, size_t) {
      if (life.expired()) return;
      _out.pop_front();
      if (!ec && !_out.empty()) write_next();
    });
  }

  // Handlers still queued when the server goes find it expired.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  std::string _answer;
  std::string _glued;
  tcp::acceptor _acceptor{io()};
  std::unique_ptr<WebSocketChannel> _link;
  std::array<char, 4096> _chunk;
  std::string _request;
  bool _upgraded = false;
  bool _gone = false;
  // In the server role the decoder demands masked frames, so a client that forgot to mask would
  // show up in _frames as an "error:" entry.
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
    // The code the client reports at the end: -1 when there was no close, and 1002 when the client
    // itself closed over a broken rule.
    int close_code;
  };
  // "close:1005:" is how the decoder reports a close frame with an empty payload; 1005 itself is
  // never valid on the wire. The unknown opcode is given an explicit length of 2 because its
  // second byte is zero and would end a plain C string.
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
    // Glued frames can reach the client in the same read as the answer, so the client must keep
    // what follows the blank line and decode it.
    RawServer server("", c.glued ? c.server_sends : "");
    WebSocketClient client(server.url());
    ASSERT_TRUE(client.open());
    ASSERT_TRUE(poll_net_until([&] { return server.upgraded(); }));
    // rfind with position 0 only matches at the start, so this is a "starts with" test.
    EXPECT_EQ(server.request().rfind("GET / HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(server.request().find("\r\nHost: 127.0.0.1:"), std::string::npos) << server.request();
    // This must come after upgraded(): before the accept there is no link to write to, and the
    // handshake answer has to be queued ahead of any frame.
    if (!c.glued) server.send(c.server_sends);
    std::vector<std::string> got;
    // The result is left unchecked so that, when the wait runs out, the comparisons below show
    // which part fell short. Messages are drained on each round, as several may be ready at once.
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
  // The client object goes while its text and close frame may still be unsent. Both must arrive
  // all the same, so the link has to outlive the object that opened it.
  client.reset();
  ASSERT_TRUE(poll_net_until([&] { return server.frames().size() >= 2; }));
  EXPECT_EQ(server.frames(), (std::vector<std::string>{"text:tchau", "close:1000:"}));
  // That something doesn't happen can only be sampled: these rounds give an early hang-up the
  // chance to show itself.
  for (int i = 0; i < 100; ++i) poll();
  EXPECT_FALSE(server.client_gone()) << "the link stays up until the server answers";
  server.send(frame(ws::Opcode::Close, ws::close_payload(1000, "")));
  EXPECT_TRUE(poll_net_until([&] { return server.client_gone(); }));
}

TEST(WebSocketClientWire, AWrongHandshakeAnswerIsAnError) {
  const std::string good_fields = "Upgrade: websocket\r\nConnection: Upgrade\r\n";
  // The last answer lacks the accept field as well as Upgrade, yet the error must name Upgrade, so
  // that field has to be checked first.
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
    // The failure comes before any frame is exchanged, so there is no close code to report.
    EXPECT_EQ(client.close_code(), -1);
    EXPECT_TRUE(poll_net_until([&] { return server.client_gone(); }));
  }
}

}  // namespace
}  // namespace engine::net
