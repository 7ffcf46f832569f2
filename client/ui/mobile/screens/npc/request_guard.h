#pragma once
// One request in flight with a one-shot time-out: idle, then busy while
// an attempt waits for its answer, then settled when it came. Each attempt
// carries a sequence number that its timer hands back, so a late timer of
// an older attempt never undoes a newer one. The owner runs the timer
// (engine::wait_seconds) and hears a silence through `on_stale`.
#include <functional>

namespace client {

class RequestGuard {
 public:
  enum class State { IDLE, BUSY, SETTLED };

  explicit RequestGuard(double timeout_s) : _timeout(timeout_s) {}

  double timeout() const { return _timeout; }
  State state() const { return _state; }
  bool busy() const { return _state == State::BUSY; }
  bool stale() const { return _stale; }
  int seq() const { return _seq; }

  // A new attempt: busy, not stale; the number its timer must carry.
  int begin();
  // The answer came: settled; every timer of earlier attempts is inert.
  void settle();
  // Forgotten without an answer (the screen moved on): idle, timers inert.
  void reset();
  // A timer carrying `seq` ran out. True, and stale with `on_stale` heard,
  // only while that attempt is still the one in flight.
  bool expire(int seq);
  // Stale cleared (the truth was reloaded), the state kept.
  void clear_stale() { _stale = false; }

  std::function<void()> on_stale;

 private:
  double _timeout;
  State _state = State::IDLE;
  bool _stale = false;
  int _seq = 0;
};

}  // namespace client
