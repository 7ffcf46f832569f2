#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/transport.h"

namespace engine::net {

// The parts of a "ws://" or "wss://" URL.
struct WebSocketUrl {
  bool secure = false;
  std::string host;          // without brackets for IPv6 literals
  int port = 0;              // 80 / 443 when the URL names none
  std::string target = "/";  // path and query
  // The Host header value: host, plus ":port" when it is not the default.
  std::string host_header() const;
};

// Nothing for a URL of another scheme, without host, or with a bad port.
std::optional<WebSocketUrl> parse_websocket_url(std::string_view url);

// A WebSocket client (RFC 6455) on the engine's io context. Sends each
// send() as one text frame; receives whole messages. read_available()
// appends the texts of the messages received, unchanged and with nothing
// between them (a server that ends its lines with "\n" gives lines; one that
// does not gives bare JSON documents the caller must take whole);
// read_message() takes one message at a time. Pings from the server are
// answered, and an idle link is kept alive with pings of our own.
//
// wss:// verifies the server's certificate chain against the system's trust
// store and the certificate's name against the URL's host, and sends the
// host name (SNI).
class WebSocketClient final : public Transport {
 public:
  static constexpr size_t DEFAULT_MAX_MESSAGE_BYTES = 8 * 1024 * 1024;

  explicit WebSocketClient(std::string url);
  ~WebSocketClient() override;
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // A larger received message ends the connection (close code 1009) with an
  // error naming the limit. Takes effect at the next open().
  void set_max_message_bytes(size_t n) { _max_message = n; }
  // Also trusts the PEM certificates in this file (tests: a self-signed
  // loopback server). Takes effect at the next open().
  void add_trusted_ca_file(std::string path) { _extra_ca_file = std::move(path); }

  bool open() override;
  TransportStatus status() const override;
  size_t read_available(std::string& out) override;
  bool read_message(std::string& out) override;
  bool send(std::string_view data) override;
  size_t pending_send_bytes() const override;
  // Starts the closing handshake (code 1000); status() is None at once.
  void close() override;
  std::string last_error() const override;
  int last_error_code() const override;
  bool message_based() const override { return true; }
  int close_code() const override;
  std::string close_reason() const override;

  const std::string& url() const { return _url; }

  class Session;

 private:
  std::string _url;
  size_t _max_message = DEFAULT_MAX_MESSAGE_BYTES;
  std::string _extra_ca_file;
  std::string _error;
  int _error_code = 0;
  bool _start_failed = false;
  int _close_code = -1;
  std::string _close_reason;
  std::shared_ptr<Session> _session;
};

}  // namespace engine::net
