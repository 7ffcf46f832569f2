#include "client/ui/mobile/screens/npc/request_guard.h"

namespace client {

int RequestGuard::begin() {
  _state = State::BUSY;
  _stale = false;
  return ++_seq;
}

void RequestGuard::settle() {
  _state = State::SETTLED;
  ++_seq;
}

void RequestGuard::reset() {
  _state = State::IDLE;
  _stale = false;
  ++_seq;
}

bool RequestGuard::expire(int seq) {
  if (_state != State::BUSY || seq != _seq) return false;
  _stale = true;
  ++_seq;  // one-shot: the same timer cannot run out twice
  if (on_stale) on_stale();
  return true;
}

}  // namespace client
