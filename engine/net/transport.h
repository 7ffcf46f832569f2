#pragma once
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
};

}  // namespace engine::net
