#include "engine/net/websocket_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <deque>
#include <functional>

#include "engine/net/io_service.h"
#include "engine/net/tls_context.h"
#include "engine/net/websocket_channel.h"
#include "engine/net/ws_frame.h"

namespace engine::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Connecting and the TLS handshake together.
constexpr auto CONNECT_TIMEOUT = std::chrono::seconds(30);
// The opening handshake, and waiting for the server's answer to our close.
constexpr auto HANDSHAKE_TIMEOUT = std::chrono::seconds(10);
// An idle link is probed with a ping after one tick and dropped after two.
constexpr auto IDLE_TICK = std::chrono::seconds(15);
constexpr size_t READ_CHUNK = 64 * 1024;
constexpr const char* TIMED_OUT = "The socket was closed due to a timeout";
// At this many unread payload bytes no new read starts, and TCP flow control then slows the
// server.
constexpr size_t RX_PAUSE_BYTES = 1024 * 1024;

// Only `s` is folded, so `prefix` must be given in lower case. The cast keeps tolower() defined
// for bytes above 127.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

// An IPv6 host is stored without brackets and gets them back here, because its own colons would
// blur with the port's. A secure "host" on port 8443 gives "host:8443", on 443 just "host".
std::string WebSocketUrl::host_header() const {
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port != (secure ? 443 : 80)) h += ":" + std::to_string(port);
  return h;
}

std::optional<WebSocketUrl> parse_websocket_url(std::string_view url) {
  WebSocketUrl u;
  if (starts_with_nocase(url, "wss://")) {
    u.secure = true;
    url.remove_prefix(6);
  } else if (starts_with_nocase(url, "ws://")) {
    url.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  size_t end = url.find_first_of("/?#");
  std::string_view authority = url.substr(0, end);
  std::string_view rest = end == std::string_view::npos ? std::string_view() : url.substr(end);
  // The fragment means nothing to a server and is not sent.
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  // A request target must begin with a slash, so an empty one becomes "/" and "?x=1" becomes
  // "/?x=1".
  if (rest.empty())
    u.target = "/";
  else if (rest.front() == '?')
    u.target = "/" + std::string(rest);
  else
    u.target = std::string(rest);

  // Credentials in the URL would travel nowhere useful and hide the host.
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view port_text;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    u.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port_text = after.substr(1);
      if (port_text.empty()) return std::nullopt;
    }
  } else {
    size_t colon = authority.find(':');
    u.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port_text = authority.substr(colon + 1);
      // A second colon is refused, so an IPv6 address is accepted only in brackets.
      if (port_text.empty() || port_text.find(':') != std::string_view::npos) return std::nullopt;
    }
  }
  if (u.host.empty()) return std::nullopt;
  u.port = u.secure ? 443 : 80;
  if (!port_text.empty()) {
    // Five digits keep `p` at 99999 or less, so the sum below cannot overflow before the range
    // check.
    if (port_text.size() > 5) return std::nullopt;
    int p = 0;
    for (char c : port_text) {
      if (c < '0' || c > '9') return std::nullopt;
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > 65535) return std::nullopt;
    u.port = p;
  }
  return u;
}

// The state every pending handler may touch; it outlives the client while
// operations are in flight.
class WebSocketClient::Session {
 public:
  virtual ~Session() = default;
  virtual void start() = 0;
  virtual void start_read() = 0;
  virtual void queue_message(std::string_view data) = 0;
  virtual void shut() = 0;

  TransportStatus state = TransportStatus::Connecting;
  bool closed = false;  // closed by us: nothing more reaches the client
  std::deque<std::string> rx;
  // Payload total of `rx`. Whoever adds or removes a message must adjust it too, because it
  // decides when reading pauses.
  size_t rx_bytes = 0;
  // Payload bytes of unsent messages; frame headers and control frames are not counted.
  size_t tx_bytes = 0;
  std::string error_text;
  int error_value = 0;
  int close_code = -1;
  std::string close_reason;

  // Records the first outcome and ignores later ones. The socket stays open, so a close frame can
  // still go out; a caller that wants the link gone calls finish() as well.
  void fail(TransportStatus s, const std::string& what, int value) {
    if (state == TransportStatus::None || state == TransportStatus::Error) return;
    state = s;
    error_text = what;
    error_value = value;
  }
};

namespace {

// One connection from name lookup to closed socket. It must be owned by a shared_ptr before
// start(), because each operation captures shared_from_this(). At most one read and one write are
// in flight, and nothing starts again once `_finished` is set.
class SessionImpl final : public WebSocketClient::Session, public std::enable_shared_from_this<SessionImpl> {
 public:
  SessionImpl(WebSocketUrl url, size_t max_message, std::unique_ptr<WebSocketChannel> link)
      : _url(std::move(url)), _link(std::move(link)), _decoder(ws::Role::Client, max_message) {}

  void start() override {
    auto self = shared_from_this();
    _resolver.async_resolve(_url.host, std::to_string(_url.port), tcp::resolver::numeric_service,
                            [self](const error_code& ec, tcp::resolver::results_type results) {
                              if (self->closed) return;
                              if (ec) return self->fail(TransportStatus::Error, "cannot resolve host: " + ec.message(), ec.value());
                              self->connect(results);
                            });
  }

  void start_read() override {
    if (_reading || _finished) return;
    // After our own close, reading goes on only to find the server's answer. The pause limit no
    // longer applies then, since take_events() discards messages instead of storing them.
    if (closed ? !_closing_by_us : (state != TransportStatus::Connected || rx_bytes >= RX_PAUSE_BYTES)) return;
    _reading = true;
    auto self = shared_from_this();
    _link->read_some(asio::buffer(_chunk), [self](const error_code& ec, size_t n) {
      self->_reading = false;
      if (ec) {
        if (!self->closed) self->fail(TransportStatus::Error, "read failed: " + ec.message(), ec.value());
        return self->finish();
      }
      // Any received bytes prove that the link is alive, not just a pong.
      self->_heard = true;
      self->_decoder.feed(std::string_view(self->_chunk.data(), n));
      self->take_events();
      self->start_read();
    });
  }

  void queue_message(std::string_view data) override {
    _out.push_back({ws::encode_frame(ws::Role::Client, ws::Opcode::Text, data), data.size()});
    tx_bytes += data.size();
    write_next();
  }

  void shut() override {
    // Must be worked out before the next lines overwrite `state`. It is true only when the upgrade
    // is complete and no close frame has been queued, which is when a closing handshake still has
    // to be started.
    bool was_open = state == TransportStatus::Connected && !_finished && !_close_queued;
    closed = true;
    state = TransportStatus::None;
    _resolver.cancel();
    if (!was_open) {
      // A close already on its way (ours after a fault, or the answer to the
      // server's) still goes out; everything else stops here.
      if (!_close_queued) finish();
      return;
    }
    // The handlers keep the session alive until the server answers.
    _closing_by_us = true;
    queue_close(ws::CLOSE_NORMAL);
    // Replaces the idle probe and bounds the wait: a server that never answers is cut off when
    // this expires.
    arm(HANDSHAKE_TIMEOUT, [](SessionImpl& s) { s.finish(); });
    // Reading may have been paused by a full queue; without this the server's answer would stay
    // unseen until the timer ran out.
    start_read();
  }

 private:
  struct Outgoing {
    std::string frame;
    size_t message_bytes;  // what pending_send_bytes() counts
  };

  tcp::socket& socket() { return _link->socket(); }

  // One timer serves each stage in turn; a newer arm() voids the older wait.
  void arm(std::chrono::steady_clock::duration after, void (*on_expiry)(SessionImpl&)) {
    // Cancelling cannot recall a wait that has already expired and whose handler is queued without
    // an error. The number can: if wait 4 is queued when wait 5 is armed, its handler finds 5 and
    // returns.
    const unsigned generation = ++_timer_generation;
    _timer.expires_after(after);
    auto self = shared_from_this();
    _timer.async_wait([self, generation, on_expiry](const error_code& ec) {
      if (ec || generation != self->_timer_generation || self->_finished) return;
      on_expiry(*self);
    });
  }

  void time_out(const std::string& stage) {
    // After close() nobody is left to read the error, so only the socket is dealt with.
    if (!closed) fail(TransportStatus::Error, stage + TIMED_OUT, ETIMEDOUT);
    finish();
  }

  // Ends every operation; their handlers see the socket closed.
  void finish() {
    if (_finished) return;
    _finished = true;
    // Also voids a timer handler that is already queued.
    ++_timer_generation;
    _timer.cancel();
    _resolver.cancel();
    error_code ignored;
    socket().shutdown(tcp::socket::shutdown_both, ignored);
    socket().close(ignored);
  }

  void connect(const tcp::resolver::results_type& results) {
    auto self = shared_from_this();
    // The timer starts once the name is resolved and is not armed again between the TCP connect
    // and the TLS handshake, so both share its time. `_tcp_connected` tells which of the two to
    // name in the error.
    arm(CONNECT_TIMEOUT, [](SessionImpl& s) { s.time_out(s._link->secure() && s._tcp_connected ? "TLS handshake failed: " : "cannot connect: "); });
    asio::async_connect(socket(), results, [self](const error_code& ec, const tcp::endpoint&) {
      // time_out() or shut() may have ended the session while this completion was waiting to run,
      // even a successful one.
      if (self->closed || self->_finished) return;
      if (ec) {
        self->fail(TransportStatus::Error, "cannot connect: " + ec.message(), ec.value());
        return self->finish();
      }
      self->_tcp_connected = true;
      error_code ignored;
      self->socket().set_option(tcp::no_delay(true), ignored);
      self->tls_handshake();
    });
  }

  void tls_handshake() {
    if (!_link->expect_server_name(_url.host)) {
      fail(TransportStatus::Error, "cannot set the TLS server name", EINVAL);
      return finish();
    }
    auto self = shared_from_this();
    // A plain channel calls back before handshake() returns, so both kinds continue through the
    // same code.
    _link->handshake(false, [self](const error_code& ec) {
      if (self->closed || self->_finished) return;
      if (ec) {
        self->fail(TransportStatus::Error, "TLS handshake failed: " + ec.message(), ec.value());
        return self->finish();
      }
      self->ws_handshake();
    });
  }

  void ws_handshake() {
    // Arming again also ends the connect timer's wait.
    arm(HANDSHAKE_TIMEOUT, [](SessionImpl& s) { s.time_out("WebSocket handshake failed: "); });
    _key = ws::make_handshake_key();
    // Both strings are members because they are needed after this method returns: the request
    // until its write completes, the key to check the response.
    _request = ws::client_handshake_request(_url.host_header(), _url.target, _key);
    auto self = shared_from_this();
    _link->write(asio::buffer(_request), [self](const error_code& ec, size_t) {
      if (self->closed || self->_finished) return;
      if (ec) return self->handshake_failed(ec.message(), ec.value());
      self->read_handshake_response();
    });
  }

  void handshake_failed(const std::string& why, int value) {
    fail(TransportStatus::Error, "WebSocket handshake failed: " + why, value);
    finish();
  }

  void read_handshake_response() {
    auto self = shared_from_this();
    _link->read_some(asio::buffer(_chunk), [self](const error_code& ec, size_t n) {
      if (self->closed || self->_finished) return;
      if (ec) return self->handshake_failed(ec.message(), ec.value());
      // The response may arrive in pieces, so they are gathered until the end of the head is
      // found. The size limit is tested only while it has not been found.
      self->_head.append(self->_chunk.data(), n);
      const size_t end = ws::handshake_head_end(self->_head);
      if (end == std::string::npos) {
        if (self->_head.size() > ws::MAX_HANDSHAKE_BYTES) return self->handshake_failed("response header too long", EPROTO);
        return self->read_handshake_response();
      }
      if (std::string why = ws::check_handshake_response(std::string_view(self->_head).substr(0, end), self->_key);
          !why.empty())
        return self->handshake_failed(why, EPROTO);
      // Frames may follow the head in the same read.
      self->_decoder.feed(std::string_view(self->_head).substr(end));
      self->_head.clear();
      // Has to come before the calls below: start_read() and write_next() do nothing while the
      // state is Connecting.
      self->state = TransportStatus::Connected;
      self->idle_tick();
      self->take_events();
      self->start_read();
      self->write_next();
    });
  }

  // Each tick looks back over the one before. If the server falls silent just after a tick, the
  // next one 15 s later sends a ping, and the one at 30 s ends the link unless something was heard
  // in between.
  void idle_tick() {
    _heard = false;
    arm(IDLE_TICK, [](SessionImpl& s) {
      if (s.closed) return;
      if (s._heard) {
        s._pinged = false;
      } else if (s._pinged) {
        return s.time_out("read failed: ");
      } else {
        s._pinged = true;
        s.queue_control(ws::Opcode::Ping, "");
      }
      s.idle_tick();
    });
  }

  // Handles every event the decoder can produce from the bytes fed so far. The loop tests
  // `_finished` each time because an event may end the link, and what follows it no longer
  // matters.
  void take_events() {
    for (ws::Event e; !_finished && _decoder.next(e);) {
      using Kind = ws::Event::Kind;
      if (closed) {
        // Waiting for the answer to our close: it, or any fault, ends the link.
        if (e.kind == Kind::Close || e.kind == Kind::Error) finish();
        continue;
      }
      switch (e.kind) {
        case Kind::Message:
          // Counted first, because the move below leaves the payload unspecified.
          rx_bytes += e.payload.size();
          rx.push_back(std::move(e.payload));
          break;
        case Kind::Ping:
          queue_control(ws::Opcode::Pong, e.payload);
          break;
        case Kind::Pong:
          break;
        case Kind::Close:
          close_code = e.code;
          close_reason = e.reason;
          // Leaving Connected stops further reads and sends, but write_next() holds back only
          // while Connecting, so the answer queued below still goes out.
          fail(TransportStatus::None, "closed by the server (code " + std::to_string(close_code) + ")", 0);
          // Our answer carries the server's code back.
          queue_close(e.code, e.reason);
          break;
        case Kind::Error:
          close_code = e.code;
          if (e.code == ws::CLOSE_TOO_BIG || e.code == ws::CLOSE_BAD_PAYLOAD)
            fail(TransportStatus::Error, "received " + e.reason, EPROTO);
          else
            fail(TransportStatus::Error, "read failed: " + e.reason, EPROTO);
          // Tells the server which rule was broken; the write handler ends the link once this
          // frame is sent.
          queue_close(e.code);
          break;
      }
    }
  }

  // Control frames go ahead of the messages waiting, never into a frame
  // being written.
  void queue_control(ws::Opcode op, std::string_view payload) {
    // Nothing may follow a close frame, so later pings and pongs are dropped.
    if (_close_queued) return;
    Outgoing o{ws::encode_frame(ws::Role::Client, op, payload), 0};
    _out.insert(_out.begin() + (_writing ? 1 : 0), std::move(o));
    write_next();
  }

  // The last frame of the link: the messages not yet started are dropped.
  void queue_close(int code, std::string_view reason = {}) {
    if (_close_queued || _finished) return;
    _close_queued = true;
    // A frame being written cannot be taken back and stays. With a 5-byte message being written
    // and two of 10 bytes waiting, `tx_bytes` falls from 25 to 5.
    while (_out.size() > (_writing ? 1u : 0u)) {
      tx_bytes -= _out.back().message_bytes;
      _out.pop_back();
    }
    _out.push_back({ws::encode_frame(ws::Role::Client, ws::Opcode::Close, ws::close_payload(code, reason)), 0});
    write_next();
  }

  void write_next() {
    if (_writing || _finished || _out.empty() || state == TransportStatus::Connecting) return;
    _writing = true;
    auto self = shared_from_this();
    // Deque elements keep their address while others are added.
    _link->write(asio::buffer(_out.front().frame), [self](const error_code& ec, size_t) {
      self->_writing = false;
      if (self->_out.empty()) return;
      self->tx_bytes -= self->_out.front().message_bytes;
      // Worked out before the pop. The close frame is the last one queued, so if a single frame is
      // left and a close was queued, the frame just written was the close.
      const bool was_close = self->_out.size() == 1 && self->_close_queued;
      self->_out.pop_front();
      if (ec) {
        if (!self->closed) self->fail(TransportStatus::Error, "write failed: " + ec.message(), ec.value());
        return self->finish();
      }
      // Having answered the server's close, or reported a fault, we are done;
      // after our own close we wait for the server's answer.
      if (was_close && !self->_closing_by_us) return self->finish();
      self->write_next();
    });
  }

  WebSocketUrl _url;
  std::unique_ptr<WebSocketChannel> _link;
  tcp::resolver _resolver{io()};
  asio::steady_timer _timer{io()};
  unsigned _timer_generation = 0;
  ws::Decoder _decoder;
  // Shared by the upgrade and the frame loop; their reads cannot overlap, because start_read()
  // refuses until the upgrade is complete.
  std::array<char, READ_CHUNK> _chunk;
  std::string _key;
  std::string _request;
  std::string _head;
  std::deque<Outgoing> _out;
  bool _tcp_connected = false;
  bool _reading = false;
  bool _writing = false;
  bool _heard = false;
  bool _pinged = false;
  bool _close_queued = false;
  // We began the closing handshake, so a sent close frame does not end the link yet.
  bool _closing_by_us = false;
  bool _finished = false;
};

}  // namespace

WebSocketClient::WebSocketClient(std::string url) : _url(std::move(url)) {}

WebSocketClient::~WebSocketClient() { close(); }

bool WebSocketClient::open() {
  if (_session) {
    _session->shut();
    _session.reset();
  }
  _error.clear();
  _error_code = 0;
  _start_failed = true;
  auto url = parse_websocket_url(_url);
  if (!url) {
    _error = "not a valid ws:// or wss:// URL";
    _error_code = EINVAL;
    return false;
  }
  if (url->secure) {
    // Fills in the error itself; `_start_failed` is still set, so status() reports Error after
    // this return.
    auto ctx = make_tls_client_context(_extra_ca_file, &_error, &_error_code);
    if (!ctx) return false;
    _session = std::make_shared<SessionImpl>(std::move(*url), _max_message, make_tls_channel(std::move(ctx)));
  } else {
    _session = std::make_shared<SessionImpl>(std::move(*url), _max_message, make_plain_channel());
  }
  _start_failed = false;
  _session->start();
  return true;
}

TransportStatus WebSocketClient::status() const {
  if (!_session) return _start_failed ? TransportStatus::Error : TransportStatus::None;
  // Messages that came before the close are still to be read.
  if (!_session->rx.empty()) return TransportStatus::Connected;
  return _session->state;
}

size_t WebSocketClient::read_available(std::string& out) {
  if (!_session) return 0;
  size_t n = _session->rx_bytes;
  for (auto& m : _session->rx) out += m;
  _session->rx.clear();
  _session->rx_bytes = 0;
  // The queue is empty again, so a paused read can resume.
  _session->start_read();
  return n;
}

bool WebSocketClient::read_message(std::string& out) {
  // Tests the queue and not a byte count, so an empty message is still delivered as true with
  // nothing appended.
  if (!_session || _session->rx.empty()) return false;
  out += _session->rx.front();
  _session->rx_bytes -= _session->rx.front().size();
  _session->rx.pop_front();
  _session->start_read();
  return true;
}

bool WebSocketClient::send(std::string_view data) {
  // Uses the session's own state, because status() also says Connected while old messages wait on
  // a closed link.
  if (!_session || _session->state != TransportStatus::Connected) return false;
  _session->queue_message(data);
  return true;
}

size_t WebSocketClient::pending_send_bytes() const { return _session ? _session->tx_bytes : 0; }

void WebSocketClient::close() {
  if (!_session) return;
  _error = _session->error_text;
  _error_code = _session->error_value;
  // A link that we end while connected reports 1000 straight away; the server's answer would come
  // after this client has let the session go.
  if (_session->state == TransportStatus::Connected && _session->close_code < 0) _session->close_code = 1000;
  _close_code = _session->close_code;
  _close_reason = _session->close_reason;
  _session->shut();
  _session.reset();
}

// This and the getters below read the live session, or the copies that close() saved once it is
// gone.
std::string WebSocketClient::last_error() const { return _session ? _session->error_text : _error; }

int WebSocketClient::last_error_code() const { return _session ? _session->error_value : _error_code; }

int WebSocketClient::close_code() const { return _session ? _session->close_code : _close_code; }

std::string WebSocketClient::close_reason() const { return _session ? _session->close_reason : _close_reason; }

}  // namespace engine::net
