/*
 * Chooses between the two transports by the host's exact lower-case prefix; nothing touches the
 * network until open() is called.
 */
#include "engine/net/transport.h"

#include "engine/net/tcp_stream.h"
#include "engine/net/websocket_client.h"

namespace engine::net {

std::unique_ptr<Transport> make_transport(const std::string& host, int port) {
  if (host.starts_with("ws://") || host.starts_with("wss://")) return std::make_unique<WebSocketClient>(host);
  return std::make_unique<TcpStream>(host, port);
}

}  // namespace engine::net
