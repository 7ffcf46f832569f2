#pragma once
// One accepted connection of the stand-in server (internal to it).
#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <memory>
#include <string>

namespace boost::asio::ssl {
class context;
}

namespace engine::test {

class StandinPeer {
 public:
  // Called from io handlers with each complete received line (without its
  // newline); a WebSocket message without a newline counts as one line.
  using LineHandler = std::function<void(std::string line)>;

  virtual ~StandinPeer() = default;
  virtual void start(LineHandler on_line) = 0;
  // TCP: these bytes, as one write. WebSocket: one text frame.
  virtual void write(std::string data) = 0;
  // WebSocket: one text frame even when the bytes are not UTF-8 (a hostile
  // server); TCP: as write().
  virtual void write_text_frame(std::string data) { write(std::move(data)); }
  // WebSocket: a close frame with this code and reason; TCP: shutdown.
  virtual void close(int code, const std::string& reason) = 0;
  // Connected (and, for WebSocket, the handshake done) and not closed.
  virtual bool is_open() const = 0;
  virtual size_t pending_write_bytes() const = 0;
  virtual size_t received_bytes() const = 0;
  // Forget the handler (the server is going away).
  virtual void detach() = 0;
};

std::shared_ptr<StandinPeer> make_tcp_peer(boost::asio::ip::tcp::socket socket);
// With `tls`, the TLS handshake comes first (wss).
std::shared_ptr<StandinPeer> make_websocket_peer(boost::asio::ip::tcp::socket socket,
                                                 std::shared_ptr<boost::asio::ssl::context> tls);

}  // namespace engine::test
