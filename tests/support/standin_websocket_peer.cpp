// The stand-in server's WebSocket side; the only support file that includes
// Boost.Beast, which compiles slowly.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>

#include "tests/support/standin_peer.h"

namespace engine::test {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// A text frame must hold whole UTF-8 (the client drops the link otherwise).
bool valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

template <class Ws>
class WebSocketPeer final : public StandinPeer, public std::enable_shared_from_this<WebSocketPeer<Ws>> {
 public:
  template <class... Args>
  WebSocketPeer(std::shared_ptr<boost::asio::ssl::context> tls, Args&&... args)
      : _tls(std::move(tls)), _ws(std::forward<Args>(args)...) {
    error_code ignored;
    beast::get_lowest_layer(_ws).socket().set_option(tcp::no_delay(true), ignored);
  }

  void start(LineHandler on_line) override {
    _on_line = std::move(on_line);
    if constexpr (std::is_same_v<Ws, TlsWs>) {
      auto self = this->shared_from_this();
      _ws.next_layer().async_handshake(boost::asio::ssl::stream_base::server, [self](const error_code& ec) {
        if (!ec) self->accept();
      });
    } else {
      accept();
    }
  }

  void accept() {
    _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // Tests send payloads of several MiB.
    _ws.read_message_max(64 * 1024 * 1024);
    _ws.text(true);
    auto self = this->shared_from_this();
    _ws.async_accept([self](const error_code& ec) {
      if (ec) return;
      self->_open = true;
      self->read();
      self->write_next();
    });
  }

  void write(std::string data) override { queue(std::move(data), false); }
  void write_text_frame(std::string data) override { queue(std::move(data), true); }

  void close(int code, const std::string& reason) override {
    if (_closing) return;
    _closing = true;
    if (!_open) {
      error_code ignored;
      beast::get_lowest_layer(_ws).socket().close(ignored);
      return;
    }
    _open = false;
    auto self = this->shared_from_this();
    websocket::close_reason cr(static_cast<websocket::close_code>(code), reason);
    _ws.async_close(cr, [self](const error_code&) {});
  }

  bool is_open() const override { return _open; }
  size_t pending_write_bytes() const override { return _pending; }
  size_t received_bytes() const override { return _received; }
  void detach() override { _on_line = nullptr; }

 private:
  void read() {
    auto self = this->shared_from_this();
    _ws.async_read(_buffer, [self](const error_code& ec, size_t n) {
      if (ec) {
        self->_open = false;
        return;
      }
      self->_received += n;
      std::string msg = beast::buffers_to_string(self->_buffer.data());
      self->_buffer.consume(self->_buffer.size());
      size_t start = 0;
      for (size_t nl; (nl = msg.find('\n', start)) != std::string::npos; start = nl + 1)
        if (self->_on_line) self->_on_line(msg.substr(start, nl - start));
      if (start < msg.size() && self->_on_line) self->_on_line(msg.substr(start));
      self->read();
    });
  }

  void queue(std::string data, bool force_text) {
    if (_closing) return;
    _pending += data.size();
    _tx.push_back(std::move(data));
    _tx_force_text.push_back(force_text);
    write_next();
  }

  void write_next() {
    if (_writing || _tx.empty() || !_open) return;
    _writing = true;
    auto self = this->shared_from_this();
    // Pieces of a line cut inside a character go out as binary frames.
    _ws.text(_tx_force_text.front() || valid_utf8(_tx.front()));
    _ws.async_write(boost::asio::buffer(_tx.front()), [self](const error_code& ec, size_t) {
      self->_writing = false;
      self->_pending -= self->_tx.front().size();
      self->_tx.pop_front();
      self->_tx_force_text.pop_front();
      if (ec) return;
      self->write_next();
    });
  }

  std::shared_ptr<boost::asio::ssl::context> _tls;  // outlives the stream
  Ws _ws;
  LineHandler _on_line;
  beast::flat_buffer _buffer;
  bool _open = false;
  bool _closing = false;
  std::deque<std::string> _tx;
  std::deque<bool> _tx_force_text;
  bool _writing = false;
  size_t _pending = 0;
  size_t _received = 0;
};

}  // namespace

std::shared_ptr<StandinPeer> make_websocket_peer(tcp::socket socket, std::shared_ptr<boost::asio::ssl::context> tls) {
  if (tls) {
    auto& ctx = *tls;
    return std::make_shared<WebSocketPeer<TlsWs>>(std::move(tls), std::move(socket), ctx);
  }
  return std::make_shared<WebSocketPeer<PlainWs>>(nullptr, std::move(socket));
}

}  // namespace engine::test
