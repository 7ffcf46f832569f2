/*
 * Times one connection attempt by watching a transport's status each time poll() is called. Either
 * start() replaces an attempt in progress and opens the transport; poll() then compares the clock
 * with the start time until finish() records the outcome. The transport is held only while the
 * attempt runs.
 */
#include "engine/net/probe.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace engine::net {

Probe::~Probe() { cancel(); }

bool Probe::start(const std::string& host, int port, uint64_t timeout_ms) {
  return start(make_transport(host, port), timeout_ms);
}

bool Probe::start(std::unique_ptr<Transport> transport, uint64_t timeout_ms) {
  cancel();
  _transport = std::move(transport);
  _timeout_ms = timeout_ms;
  _result_ms = -1;
  _error.clear();
  _started_ms = clock().ticks_msec();
  _state = State::Running;
  if (!_transport || !_transport->open()) {
    finish(State::Failed, _transport ? _transport->last_error() : "no transport");
    return false;
  }
  return true;
}

Probe::State Probe::poll() {
  if (_state != State::Running) return _state;
  uint64_t elapsed = clock().ticks_msec() - _started_ms;
  switch (_transport->status()) {
    // This case does not look at the timeout, so a connection first noticed late still succeeds.
    case TransportStatus::Connected:
      // A connect inside the same millisecond still counts as measured.
      _result_ms = static_cast<int>(std::clamp<uint64_t>(elapsed, 1, INT32_MAX));
      finish(State::Succeeded, {});
      break;
    case TransportStatus::Connecting:
      // The limit itself still waits: with 2000 ms, an elapsed 2000 goes on and 2001 fails.
      if (elapsed > _timeout_ms) finish(State::Failed, "no answer within " + std::to_string(_timeout_ms) + " ms");
      break;
    case TransportStatus::None:
    case TransportStatus::Error: {
      std::string e = _transport->last_error();
      finish(State::Failed, e.empty() ? "connection closed" : e);
      break;
    }
  }
  return _state;
}

void Probe::cancel() {
  if (_transport) _transport->close();
  _transport.reset();
  // Only a running attempt returns to Idle; a finished outcome and its time stay readable.
  if (_state == State::Running) _state = State::Idle;
}

void Probe::finish(State s, std::string error) {
  _state = s;
  _error = std::move(error);
  if (_transport) _transport->close();
  _transport.reset();
}

}  // namespace engine::net
