#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/net/transport.h"

namespace engine::test {

// An in-memory transport for driving network code without sockets. The code
// under test usually owns its transport and discards it on a drop, so tests
// keep a shared_ptr to the fake and hand out proxy() objects; the fake stays
// inspectable after the proxy is gone.
class FakeTransport : public net::Transport {
 public:
  using Status = net::TransportStatus;

  explicit FakeTransport(bool message_based = false) : _message_based(message_based) {}

  // A transport that forwards every call to `fake`.
  static std::unique_ptr<net::Transport> proxy(std::shared_ptr<FakeTransport> fake);

  // Transport.
  bool open() override;
  Status status() const override { return _status; }
  size_t read_available(std::string& out) override;
  bool read_message(std::string& out) override;
  bool send(std::string_view data) override;
  size_t pending_send_bytes() const override;
  void close() override;
  std::string last_error() const override { return _error; }
  int last_error_code() const override { return _error_code; }
  bool message_based() const override { return _message_based; }
  int close_code() const override { return _close_code; }
  std::string close_reason() const override { return _close_reason; }

  // Script.
  void set_status(Status s) { _status = s; }
  // open() then fails to start (returns false, status Error).
  void set_fail_open(bool fail, std::string error = "cannot start", int code = 22);
  // open() goes straight to Connected instead of Connecting.
  void set_connect_on_open(bool v) { _connect_on_open = v; }
  void set_message_based(bool v) { _message_based = v; }
  void set_error(std::string text, int code) { _error = std::move(text), _error_code = code; }
  void set_close(int code, std::string reason) { _close_code = code, _close_reason = std::move(reason); }
  // Received data: appended bytes (stream) or one whole message.
  void inject(std::string_view text);
  // While held, sends are accepted but stay pending (as if the OS took
  // nothing); release_sends() delivers them in order.
  void hold_sends(bool hold) { _hold = hold; }
  void release_sends();
  // Reports this many extra pending bytes (a send buffer the OS has not drained).
  void set_pending_send_bytes(size_t n) { _extra_pending = n; }
  // send() returns false and records nothing.
  void set_send_fails(bool v) { _send_fails = v; }

  // Record.
  const std::vector<std::string>& writes() const { return _writes; }
  std::string sent_text() const;
  // Every sent line (split at newlines; a message without newline is one
  // line), parsed; a line that is not JSON appears as a JSON string.
  std::vector<Dict> sent_json() const;
  std::vector<std::string> sent_types() const;
  void clear_sent() { _writes.clear(); }
  int open_count() const { return _opens; }
  int close_count() const { return _closes; }
  size_t unread_bytes() const;
  // Proxies alive: 0 once the code under test discarded its transport.
  long proxies_alive() const { return _proxies; }

 private:
  friend class FakeTransportProxy;
  Status _status = Status::None;
  bool _message_based;
  bool _connect_on_open = false;
  bool _fail_open = false;
  bool _hold = false;
  bool _send_fails = false;
  std::string _fail_error;
  int _fail_code = 0;
  std::string _error;
  int _error_code = 0;
  int _close_code = -1;
  std::string _close_reason;
  std::string _rx;                  // stream
  std::vector<std::string> _rx_messages;  // message-based
  std::vector<std::string> _held;
  std::vector<std::string> _writes;
  size_t _extra_pending = 0;
  int _opens = 0;
  int _closes = 0;
  long _proxies = 0;
};

}  // namespace engine::test
