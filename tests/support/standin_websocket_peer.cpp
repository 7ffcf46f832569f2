// The stand-in server's WebSocket side, plain and over TLS.
#include <array>
#include <deque>

#include "engine/core/utf8.h"
#include "engine/net/websocket_channel.h"
#include "engine/net/ws_frame.h"
#include "tests/support/standin_peer.h"

namespace engine::test {

namespace ws = engine::net::ws;
using net::WebSocketChannel;
using tcp = boost::asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Tests send payloads of several MiB.
constexpr size_t MAX_MESSAGE = 64 * 1024 * 1024;

// WebSocket side of the peer interface. It runs the channel handshake, reads the HTTP upgrade
// request, sends the response, and only then exchanges frames. _closing means a close has begun
// and no more frames may be queued; _finished means the socket is shut and every handler should
// stop.
class WebSocketPeer final : public StandinPeer, public std::enable_shared_from_this<WebSocketPeer> {
 public:
  explicit WebSocketPeer(std::unique_ptr<WebSocketChannel> link) : _link(std::move(link)) {
    error_code ignored;
    socket().set_option(tcp::no_delay(true), ignored);
  }

  void start(LineHandler on_line) override {
    _on_line = std::move(on_line);
    auto self = shared_from_this();
    _link->handshake(true, [self](const error_code& ec) {
      if (ec) return self->finish();
      self->read_request();
    });
  }

  // Unlike the TCP peer, this accepts data before the connection is open; the frames wait in _out
  // until the upgrade response has been sent.
  void write(std::string data) override { queue(std::move(data), false); }
  void write_text_frame(std::string data) override { queue(std::move(data), true); }

  void close(int code, const std::string& reason) override {
    if (_closing) return;
    _closing = true;
    // Before the upgrade is complete there is no WebSocket to send a close frame on, so the socket
    // is simply shut.
    if (!_open) return finish();
    _open = false;
    // After what is queued; then the client's answer ends the link.
    _out.push_back({ws::encode_frame(ws::Role::Server, ws::Opcode::Close, ws::close_payload(code, reason)), 0});
    write_next();
  }

  bool is_open() const override { return _open; }
  size_t pending_write_bytes() const override { return _pending; }
  size_t received_bytes() const override { return _received; }
  void detach() override { _on_line = nullptr; }

 private:
  struct Outgoing {
    std::string frame;
    // Payload size without the frame header, and 0 for control frames, so _pending counts only
    // what the test asked to send.
    size_t data_bytes;
  };

  tcp::socket& socket() { return _link->socket(); }

  void finish() {
    // Several handlers can end up here for one broken link, as shutting the socket also fails the
    // other pending operation; only the first call acts.
    if (_finished) return;
    _finished = true;
    _open = false;
    error_code ignored;
    socket().shutdown(tcp::socket::shutdown_both, ignored);
    socket().close(ignored);
  }

  void read_request() {
    auto self = shared_from_this();
    _link->read_some(boost::asio::buffer(_chunk), [self](const error_code& ec, size_t n) {
      if (ec || self->_finished) return self->finish();
      self->_head.append(self->_chunk.data(), n);
      const size_t end = ws::handshake_head_end(self->_head);
      if (end == std::string::npos) {
        // Limits how much is collected while the blank line that ends the request is still
        // missing.
        if (self->_head.size() > ws::MAX_HANDSHAKE_BYTES) return self->refuse();
        return self->read_request();
      }
      std::string key;
      if (!ws::check_handshake_request(std::string_view(self->_head).substr(0, end), key).empty()) return self->refuse();
      // The client may send frames right behind its request, and the same read can contain them.
      // They must reach the decoder before _head is overwritten with the response on the next
      // step.
      self->_decoder.feed(std::string_view(self->_head).substr(end));
      self->_head = ws::server_handshake_response(key);
      self->_link->write(boost::asio::buffer(self->_head), [self](const error_code& ec, size_t) {
        if (ec || self->_finished) return self->finish();
        // An empty _head is what lets write_next() send frames, so it must be cleared before the
        // call below, which releases everything queued during the handshake.
        self->_head.clear();
        if (self->_closing) return self->finish();
        self->_open = true;
        self->take_events();
        self->read();
        self->write_next();
      });
    });
  }

  // _head stays filled after this, which keeps queued frames from following the HTTP error.
  void refuse() {
    _head = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    auto self = shared_from_this();
    _link->write(boost::asio::buffer(_head), [self](const error_code&, size_t) { self->finish(); });
  }

  void read() {
    if (_finished) return;
    auto self = shared_from_this();
    _link->read_some(boost::asio::buffer(_chunk), [self](const error_code& ec, size_t n) {
      if (ec || self->_finished) return self->finish();
      self->_decoder.feed(std::string_view(self->_chunk.data(), n));
      self->take_events();
      self->read();
    });
  }

  void take_events() {
    // Drains all events the decoder can give from the bytes so far, since one read may hold
    // several frames. It stops early if handling an event shut the link.
    for (ws::Event e; !_finished && _decoder.next(e);) {
      switch (e.kind) {
        case ws::Event::Kind::Message:
          _received += e.payload.size();
          // After a close has begun messages still count as received bytes but no longer reach the
          // server.
          if (!_closing) deliver(e.payload);
          break;
        case ws::Event::Kind::Ping:
          queue_control(ws::Opcode::Pong, e.payload);
          break;
        case ws::Event::Kind::Pong:
          break;
        case ws::Event::Kind::Close:
          // The answer to our close, or the client's own close to answer.
          if (_closing) return finish();
          answer_close(e.code, "");
          break;
        case ws::Event::Kind::Error:
          answer_close(e.code, "");
          break;
      }
    }
  }

  // Lines do not continue across messages: "a\nb" gives "a" and "b" at once, while "a\n" gives
  // just "a" and an empty message gives nothing.
  void deliver(const std::string& msg) {
    size_t start = 0;
    for (size_t nl; (nl = msg.find('\n', start)) != std::string::npos; start = nl + 1)
      if (_on_line) _on_line(msg.substr(start, nl - start));
    if (start < msg.size() && _on_line) _on_line(msg.substr(start));
  }

  // Used when the client closes first or breaks the protocol. No answer is awaited here, so
  // _finish_after_close shuts the link as soon as the close frame is written, after whatever was
  // queued before it.
  void answer_close(int code, const std::string& reason) {
    _closing = true;
    _open = false;
    _finish_after_close = true;
    _out.push_back({ws::encode_frame(ws::Role::Server, ws::Opcode::Close, ws::close_payload(code, reason)), 0});
    write_next();
  }

  // Nothing may follow the close frame, so control frames are dropped once closing has begun.
  void queue_control(ws::Opcode op, std::string_view payload) {
    if (_closing) return;
    _out.insert(_out.begin() + (_writing ? 1 : 0), Outgoing{ws::encode_frame(ws::Role::Server, op, payload), 0});
    write_next();
  }

  void queue(std::string data, bool force_text) {
    if (_closing) return;
    _pending += data.size();
    // Pieces of a line cut inside a character go out as binary frames.
    const bool text = force_text || is_valid_utf8(data);
    _out.push_back({ws::encode_frame(ws::Role::Server, text ? ws::Opcode::Text : ws::Opcode::Binary, data), data.size()});
    write_next();
  }

  void write_next() {
    // Frames wait for the write in progress, for the upgrade to finish and for _head to be empty.
    // _closing is allowed as well because _open is already false when the close frame has to go
    // out.
    if (_writing || _out.empty() || _finished || !(_open || _closing) || !_head.empty()) return;
    _writing = true;
    auto self = shared_from_this();
    _link->write(boost::asio::buffer(_out.front().frame), [self](const error_code& ec, size_t) {
      self->_writing = false;
      self->_pending -= self->_out.front().data_bytes;
      // Taken before the pop. Nothing can be queued after a close frame, so a single remaining
      // item while closing is that frame. When the close was ours the link stays up until the
      // client's own close arrives.
      const bool last = self->_out.size() == 1 && self->_closing;
      self->_out.pop_front();
      if (ec) return self->finish();
      if (last && self->_finish_after_close) return self->finish();
      self->write_next();
    });
  }

  std::unique_ptr<WebSocketChannel> _link;
  ws::Decoder _decoder{ws::Role::Server, MAX_MESSAGE};
  LineHandler _on_line;
  std::array<char, 64 * 1024> _chunk;
  // Holds the request while it is read, then the response while it is written; the write needs the
  // string to stay unchanged until its handler runs.
  std::string _head;
  bool _open = false;
  bool _closing = false;
  bool _finish_after_close = false;
  bool _finished = false;
  std::deque<Outgoing> _out;
  bool _writing = false;
  size_t _pending = 0;
  size_t _received = 0;
};

}  // namespace

std::shared_ptr<StandinPeer> make_websocket_peer(tcp::socket socket, std::shared_ptr<boost::asio::ssl::context> tls) {
  if (tls) return std::make_shared<WebSocketPeer>(net::make_tls_channel(std::move(socket), std::move(tls)));
  return std::make_shared<WebSocketPeer>(net::make_plain_channel(std::move(socket)));
}

}  // namespace engine::test
