#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::net {

// The status a game connection is polled for, once per frame.
enum class TransportStatus { None, Connecting, Connected, Error };

// One byte-stream or message connection to a server. TCP streams deliver
// raw bytes; WebSocket transports deliver each whole text message (the
// caller frames by newlines either way). All calls are non-blocking; the
// engine's io service makes progress when it is polled once per frame.
class Transport {
 public:
  virtual ~Transport() = default;

  // Starts connecting; false (and `last_error()`) when it cannot even start.
  virtual bool open() = 0;
  virtual TransportStatus status() const = 0;
  // Appends everything received since the last call; returns the byte count.
  virtual size_t read_available(std::string& out) = 0;
  // Queues bytes (a stream) or one text message (WebSocket). Partial writes
  // are kept and finished later, never dropped. False when not connected.
  virtual bool send(std::string_view data) = 0;
  // Bytes queued but not yet handed to the OS.
  virtual size_t pending_send_bytes() const = 0;
  virtual void close() = 0;
  virtual std::string last_error() const = 0;
  // True for transports whose reads are whole messages (WebSocket).
  virtual bool message_based() const = 0;

  // The numeric code of the last failure (0 when none), for log lines.
  virtual int last_error_code() const { return 0; }
  // Message transports: the close code the peer sent (-1 while open or when
  // the link ended without a close handshake; 1005 for a close without code)
  // and its reason text.
  virtual int close_code() const { return -1; }
  virtual std::string close_reason() const { return {}; }
  // Appends one whole received message (message transports) or everything
  // available (streams); false when nothing was waiting. read_available()
  // concatenates message texts unchanged, so two newline-less messages in one
  // frame would run together; this keeps their boundary.
  virtual bool read_message(std::string& out) { return read_available(out) > 0; }
};

// Creates the transport for an endpoint: a WebSocket client for a host that
// begins "ws://" or "wss://" (the port is then ignored: it is in the URL),
// otherwise a TCP stream to host:port. Never null; not opened yet.
std::unique_ptr<Transport> make_transport(const std::string& host, int port);

// How services obtain transports, so tests can hand out fakes.
using TransportFactory = std::function<std::unique_ptr<Transport>(const std::string& host, int port)>;

}  // namespace engine::net
