#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/transport.h"

namespace engine::net {

// Measures how long a server takes to accept a connection, without sending
// anything. Polled once per frame (the frame loop runs engine::net::poll());
// never blocks. Time comes from engine::clock(), so a FakeClock drives the
// timeout in tests.
class Probe {
 public:
  static constexpr uint64_t DEFAULT_TIMEOUT_MS = 2000;
  enum class State { Idle, Running, Succeeded, Failed };

  Probe() = default;
  ~Probe();
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // A TCP connect to host:port, or a WebSocket open for a "ws://"/"wss://"
  // host. False (state Failed) when it cannot even start.
  bool start(const std::string& host, int port, uint64_t timeout_ms = DEFAULT_TIMEOUT_MS);
  // Measures a transport not yet opened (tests hand in fakes).
  bool start(std::unique_ptr<Transport> transport, uint64_t timeout_ms = DEFAULT_TIMEOUT_MS);
  // Checks the attempt: established gives the time (and closes the link);
  // failed, closed or older than the timeout gives Failed.
  State poll();
  void cancel();

  State state() const { return _state; }
  bool running() const { return _state == State::Running; }
  // The connect time in ms, at least 1, after success; -1 otherwise.
  int result_ms() const { return _result_ms; }
  const std::string& error() const { return _error; }

 private:
  void finish(State s, std::string error);

  std::unique_ptr<Transport> _transport;
  State _state = State::Idle;
  uint64_t _started_ms = 0;
  uint64_t _timeout_ms = DEFAULT_TIMEOUT_MS;
  int _result_ms = -1;
  std::string _error;
};

}  // namespace engine::net
