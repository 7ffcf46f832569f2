// The only file of the engine that includes Boost.Beast: its templates take
// long to compile, so everything that touches them stays here.
#include "engine/net/websocket_client.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <deque>

#include "engine/net/io_service.h"
#include "engine/net/tls_context.h"

namespace engine::net {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

constexpr auto CONNECT_TIMEOUT = std::chrono::seconds(30);
constexpr size_t RX_PAUSE_BYTES = 1024 * 1024;

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool is_ip_literal(const std::string& host) {
  error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

}  // namespace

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
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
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
      if (port_text.empty() || port_text.find(':') != std::string_view::npos) return std::nullopt;
    }
  }
  if (u.host.empty()) return std::nullopt;
  u.port = u.secure ? 443 : 80;
  if (!port_text.empty()) {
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
  virtual void write_next() = 0;
  virtual void shut() = 0;

  TransportStatus state = TransportStatus::Connecting;
  bool closed = false;  // closed by us: ignore every completion
  std::deque<std::string> rx;
  size_t rx_bytes = 0;
  std::deque<std::string> tx;
  size_t tx_bytes = 0;
  std::string error_text;
  int error_value = 0;
  int close_code = -1;
  std::string close_reason;

  void fail(TransportStatus s, const std::string& what, int value) {
    if (state == TransportStatus::None || state == TransportStatus::Error) return;
    state = s;
    error_text = what;
    error_value = value;
  }
};

namespace {

template <class Ws>
class SessionOf final : public WebSocketClient::Session, public std::enable_shared_from_this<SessionOf<Ws>> {
 public:
  static constexpr bool TLS = !std::is_same_v<Ws, websocket::stream<beast::tcp_stream>>;

  template <class... Args>
  SessionOf(WebSocketUrl url, size_t max_message, std::shared_ptr<ssl::context> tls, Args&&... args)
      : _url(std::move(url)), _max_message(max_message), _tls(std::move(tls)), _ws(std::forward<Args>(args)...) {}

  void start() override {
    auto self = this->shared_from_this();
    _resolver.async_resolve(_url.host, std::to_string(_url.port), tcp::resolver::numeric_service,
                            [self](const error_code& ec, tcp::resolver::results_type results) {
                              if (self->closed) return;
                              if (ec) return self->fail(TransportStatus::Error, "cannot resolve host: " + ec.message(), ec.value());
                              self->connect(results);
                            });
  }

  void connect(const tcp::resolver::results_type& results) {
    auto self = this->shared_from_this();
    auto& lowest = beast::get_lowest_layer(_ws);
    lowest.expires_after(CONNECT_TIMEOUT);
    lowest.async_connect(results, [self](const error_code& ec, const tcp::endpoint&) {
      if (self->closed) return;
      if (ec) return self->fail(TransportStatus::Error, "cannot connect: " + ec.message(), ec.value());
      error_code ignored;
      beast::get_lowest_layer(self->_ws).socket().set_option(tcp::no_delay(true), ignored);
      if constexpr (TLS)
        self->tls_handshake();
      else
        self->ws_handshake();
    });
  }

  void tls_handshake() {
    if constexpr (TLS) {
      auto& tls = _ws.next_layer();
      // SNI carries names only, never addresses.
      if (!is_ip_literal(_url.host) && !SSL_set_tlsext_host_name(tls.native_handle(), _url.host.c_str()))
        return fail(TransportStatus::Error, "cannot set the TLS server name", EINVAL);
      tls.set_verify_mode(ssl::verify_peer);
      tls.set_verify_callback(ssl::host_name_verification(_url.host));
      auto self = this->shared_from_this();
      tls.async_handshake(ssl::stream_base::client, [self](const error_code& ec) {
        if (self->closed) return;
        if (ec) return self->fail(TransportStatus::Error, "TLS handshake failed: " + ec.message(), ec.value());
        self->ws_handshake();
      });
    }
  }

  void ws_handshake() {
    // From here the WebSocket layer keeps its own timers.
    beast::get_lowest_layer(_ws).expires_never();
    websocket::stream_base::timeout t{};
    t.handshake_timeout = std::chrono::seconds(10);
    // An idle link is probed with a ping at half of this and dropped at the end.
    t.idle_timeout = std::chrono::seconds(30);
    t.keep_alive_pings = true;
    _ws.set_option(t);
    _ws.read_message_max(_max_message);
    _ws.text(true);
    auto self = this->shared_from_this();
    _ws.async_handshake(_url.host_header(), _url.target, [self](const error_code& ec) {
      if (self->closed) return;
      if (ec) return self->fail(TransportStatus::Error, "WebSocket handshake failed: " + ec.message(), ec.value());
      self->state = TransportStatus::Connected;
      self->start_read();
      self->write_next();
    });
  }

  void start_read() override {
    if (_reading || closed || state != TransportStatus::Connected || rx_bytes >= RX_PAUSE_BYTES) return;
    _reading = true;
    auto self = this->shared_from_this();
    _ws.async_read(_buffer, [self](const error_code& ec, size_t) {
      self->_reading = false;
      if (self->closed) return;
      if (ec) return self->on_read_error(ec);
      self->rx.push_back(beast::buffers_to_string(self->_buffer.data()));
      self->rx_bytes += self->rx.back().size();
      self->_buffer.consume(self->_buffer.size());
      self->start_read();
    });
  }

  void on_read_error(const error_code& ec) {
    if (ec == websocket::error::closed) {
      const auto& r = _ws.reason();
      close_code = r.code == websocket::close_code::none ? 1005 : static_cast<int>(r.code);
      close_reason = std::string(r.reason.c_str());
      return fail(TransportStatus::None, "closed by the server (code " + std::to_string(close_code) + ")", 0);
    }
    if (ec == websocket::error::bad_frame_payload) {
      // Invalid UTF-8 in a text message: Beast has answered with close code 1007.
      close_code = 1007;
      return fail(TransportStatus::Error, "received text that is not valid UTF-8", ec.value());
    }
    if (ec == websocket::error::message_too_big) {
      // Beast has already answered with close code 1009.
      close_code = 1009;
      return fail(TransportStatus::Error,
                  "received message larger than the limit of " + std::to_string(_max_message) + " bytes", ec.value());
    }
    fail(TransportStatus::Error, "read failed: " + ec.message(), ec.value());
  }

  void write_next() override {
    if (_writing || closed || state != TransportStatus::Connected || tx.empty()) return;
    _writing = true;
    auto self = this->shared_from_this();
    // Deque elements keep their address while others are appended.
    _ws.async_write(asio::buffer(tx.front()), [self](const error_code& ec, size_t) {
      self->_writing = false;
      if (self->closed) return;
      self->tx_bytes -= self->tx.front().size();
      self->tx.pop_front();
      if (ec) return self->fail(TransportStatus::Error, "write failed: " + ec.message(), ec.value());
      self->write_next();
    });
  }

  void shut() override {
    bool was_open = state == TransportStatus::Connected && _ws.is_open();
    closed = true;
    state = TransportStatus::None;
    _resolver.cancel();
    if (was_open) {
      // The handler keeps the session alive until the handshake is over.
      auto self = this->shared_from_this();
      _ws.async_close(websocket::close_code::normal, [self](const error_code&) {});
    } else {
      error_code ignored;
      beast::get_lowest_layer(_ws).socket().close(ignored);
    }
  }

 private:
  WebSocketUrl _url;
  size_t _max_message;
  std::shared_ptr<ssl::context> _tls;  // outlives the stream that uses it
  tcp::resolver _resolver{io()};
  Ws _ws;
  beast::flat_buffer _buffer;
  bool _reading = false;
  bool _writing = false;
};

using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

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
    auto ctx = make_tls_client_context(_extra_ca_file, &_error, &_error_code);
    if (!ctx) return false;
    auto& context = *ctx;
    _session = std::make_shared<SessionOf<TlsWs>>(std::move(*url), _max_message, std::move(ctx), io(), context);
  } else {
    _session = std::make_shared<SessionOf<PlainWs>>(std::move(*url), _max_message, nullptr, io());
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
  _session->start_read();
  return n;
}

bool WebSocketClient::read_message(std::string& out) {
  if (!_session || _session->rx.empty()) return false;
  out += _session->rx.front();
  _session->rx_bytes -= _session->rx.front().size();
  _session->rx.pop_front();
  _session->start_read();
  return true;
}

bool WebSocketClient::send(std::string_view data) {
  if (!_session || _session->state != TransportStatus::Connected) return false;
  _session->tx.emplace_back(data);
  _session->tx_bytes += data.size();
  _session->write_next();
  return true;
}

size_t WebSocketClient::pending_send_bytes() const { return _session ? _session->tx_bytes : 0; }

void WebSocketClient::close() {
  if (!_session) return;
  _error = _session->error_text;
  _error_code = _session->error_value;
  if (_session->state == TransportStatus::Connected && _session->close_code < 0) _session->close_code = 1000;
  _close_code = _session->close_code;
  _close_reason = _session->close_reason;
  _session->shut();
  _session.reset();
}

std::string WebSocketClient::last_error() const { return _session ? _session->error_text : _error; }

int WebSocketClient::last_error_code() const { return _session ? _session->error_value : _error_code; }

int WebSocketClient::close_code() const { return _session ? _session->close_code : _close_code; }

std::string WebSocketClient::close_reason() const { return _session ? _session->close_reason : _close_reason; }

}  // namespace engine::net
