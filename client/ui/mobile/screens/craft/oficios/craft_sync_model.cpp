/*
 * Runs the screen's waits on one shared deadline, which a load, a craft and a re-read each
 * restart; poll() tells by the flags which wait has run out. A craft goes from begin() to
 * answered(), which starts a re-read that recipes_arrived() ends, while error() ends whichever
 * wait is open. A time-out takes effect only when poll() is called.
 */
#include "client/ui/mobile/screens/craft/oficios/craft_sync_model.h"

#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {

void CraftSyncModel::_start_timer() {
  _timer = true;
  _deadline_ms = engine::clock().ticks_msec() + static_cast<uint64_t>(TIMEOUT_S * 1000);
}

void CraftSyncModel::_resync() {
  ++_serial;
  _requests.reread_bag();
  _start_timer();
  _requests.request_recipes();
}

void CraftSyncModel::request() {
  _waiting = true;
  _failed = false;
  _start_timer();
  _requests.request_recipes();
}

bool CraftSyncModel::begin() {
  // A non-empty _sync also covers the locked state, so no craft starts until it is cleared.
  if (_busy || !_sync.empty()) return false;
  _busy = true;
  _resyncs = 0;
  _error_result.clear();
  _start_timer();
  return true;
}

bool CraftSyncModel::create(const std::string& recipe_id, int count) {
  if (!begin()) return false;
  _requests.craft(recipe_id, count);
  return true;
}

uint64_t CraftSyncModel::ms_left() const {
  const uint64_t now = engine::clock().ticks_msec();
  return now >= _deadline_ms ? 0 : _deadline_ms - now;
}

void CraftSyncModel::answered() {
  _busy = false;
  _resyncs = 0;
  _locked = false;
  _sync = SYNCING;
  _resync();
}

void CraftSyncModel::recipes_arrived() {
  _waiting = _failed = false;
  if (_busy) return;  // the craft's own answer still decides
  if (!_sync.empty()) {
    _sync.clear();
    _resyncs = 0;
    _locked = false;
  }
  _timer = false;
}

void CraftSyncModel::error(const engine::Dict& data) {
  const std::string reason = engine::get_str(data, "reason", CRAFT_ERROR);
  _busy = false;
  _sync.clear();
  _locked = false;
  _timer = false;
  if (_waiting) {
    _waiting = false;
    _failed = true;
    _fail_reason = reason;
  } else {
    _error_result = reason;
  }
}

void CraftSyncModel::poll() {
  if (!_timer || _locked || engine::clock().ticks_msec() < _deadline_ms) return;
  _timer = false;
  // An unanswered craft becomes a sync here, so unless a load is waiting the branch below re-reads
  // the data.
  if (_busy) _sync = CONFIRMING;
  if (_waiting) {
    _waiting = false;
    _failed = true;
    _fail_reason = NO_ANSWER;
  } else if (!_sync.empty()) {
    // With the limit at 3, the first three time-outs re-read and the fourth locks.
    if (++_resyncs > MAX_RESYNCS) {
      _sync = LOCKED;
      _locked = true;
    } else {
      _resync();
    }
  }
}

}  // namespace client
