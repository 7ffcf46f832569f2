#pragma once
#include <memory>
#include <string>

#include "engine/net/transport.h"

namespace engine::net {

// A non-blocking TCP client on the engine's io context: asynchronous name
// resolution and connect, reads gathered in the background, writes through
// a send buffer. Progress happens in engine::net::poll().
//
// When the peer closes, data it sent first is still delivered: status()
// stays Connected until that data has been read, then turns None (orderly
// close) or Error (failure).
class TcpStream final : public Transport {
 public:
  // Reading pauses while this much received data waits unread.
  static constexpr size_t RX_PAUSE_BYTES = 1024 * 1024;

  TcpStream(std::string host, int port);
  ~TcpStream() override;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  bool open() override;
  TransportStatus status() const override;
  size_t read_available(std::string& out) override;
  bool send(std::string_view data) override;
  size_t pending_send_bytes() const override;
  void close() override;
  std::string last_error() const override;
  int last_error_code() const override;
  bool message_based() const override { return false; }

  const std::string& host() const { return _host; }
  int port() const { return _port; }

  struct Impl;

 private:
  std::string _host;
  int _port;
  std::string _error;   // a failure to start
  int _error_code = 0;
  bool _start_failed = false;
  std::shared_ptr<Impl> _impl;  // shared with pending handlers
};

}  // namespace engine::net
