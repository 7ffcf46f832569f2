#pragma once
// The byte stream under a WebSocket link, plain or TLS, for either end.
// Through this face the link's logic is compiled once and each stream's
// asio operations once, in their own unit, for one handler type each.
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <memory>
#include <string>

namespace boost::asio::ssl {
class context;
}

namespace engine::net {

class WebSocketChannel {
 public:
  using Done = std::function<void(const boost::system::error_code&)>;
  using IoDone = std::function<void(const boost::system::error_code&, size_t)>;

  virtual ~WebSocketChannel() = default;
  virtual bool secure() const = 0;
  virtual boost::asio::ip::tcp::socket& socket() = 0;
  // Client side before the handshake: the name sent (SNI, never for an
  // address) and checked against the certificate. False when it cannot be set.
  virtual bool expect_server_name(const std::string& host) = 0;
  // TLS: the handshake as client or server; plain: done at once.
  virtual void handshake(bool as_server, Done done) = 0;
  virtual void read_some(boost::asio::mutable_buffer into, IoDone done) = 0;
  // All of `data`.
  virtual void write(boost::asio::const_buffer data, IoDone done) = 0;
};

// On the engine's io context; a plain one over `socket` when given one.
std::unique_ptr<WebSocketChannel> make_plain_channel();
std::unique_ptr<WebSocketChannel> make_plain_channel(boost::asio::ip::tcp::socket socket);
// `context` outlives the stream that uses it.
std::unique_ptr<WebSocketChannel> make_tls_channel(std::shared_ptr<boost::asio::ssl::context> context);
std::unique_ptr<WebSocketChannel> make_tls_channel(boost::asio::ip::tcp::socket socket,
                                                   std::shared_ptr<boost::asio::ssl::context> context);

}  // namespace engine::net
