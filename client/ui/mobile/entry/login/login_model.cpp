/*
 * Keeps the state behind the login screen: the connection, the one request in flight, the error
 * and the notice. Calls from the screen change that state, poll moves it on with time, and view
 * turns it into what the buttons show. The times passed in must come from one clock that never
 * runs backwards, as they are subtracted unsigned.
 */
#include "client/ui/mobile/entry/login/login_model.h"

#include "engine/core/format.h"

namespace client {

void LoginModel::poll(uint64_t now_ms) {
  if (!_link) return;
  // A request sent at 5000 stalls at 15001, not at 15000. It stays busy, so submit sends no second
  // one until a reply, a retry or a drop ends it.
  if (_busy && !_stalled && now_ms - _sent_at > BUSY_TIMEOUT_MS) {
    _stalled = true;
    _error = NO_REPLY;
  }
  if (_link->connected()) {
    _down_since.reset();
    _net = Net::ONLINE;
    return;
  }
  _busy = _stalled = false;
  // Only the first poll of an outage sets the start, so later polls measure its whole length.
  if (!_down_since) _down_since = now_ms;
  _net = now_ms - *_down_since > entry_kit::OFFLINE_AFTER_MS ? Net::OFFLINE : Net::CONNECTING;
}

LoginModel::View LoginModel::view() const {
  View v;
  v.net = _net;
  switch (_net) {
    case Net::ONLINE:
      v.primary_text = _busy ? ENTERING : ENTER;
      v.primary_enabled = !_busy;
      v.primary_shown = !_stalled;
      v.retry_shown = _stalled;
      break;
    case Net::CONNECTING:
      v.primary_text = CONNECTING;
      break;
    case Net::OFFLINE:
      v.primary_text = NO_LINK;
      v.primary_shown = false;
      v.retry_shown = true;
      break;
  }
  return v;
}

LoginModel::Submit LoginModel::submit(const std::string& user, const std::string& password, uint64_t now_ms) {
  _error.clear();
  _marked = false;
  if (!_link) return Submit::PREVIEW;
  if (!_link->connected()) {
    _error = NO_CONNECTION;
    _marked = true;
    return Submit::NOT_CONNECTED;
  }
  if (_busy) return Submit::BUSY;
  _busy = true;
  _stalled = false;
  _sent_at = now_ms;
  _notice_hidden = true;
  // As typed: a blank may belong to the password.
  _link->login(user, password);
  return Submit::SENT;
}

void LoginModel::login_failed(const std::string& reason) {
  _busy = _stalled = false;
  _error = reason;
  _marked = true;
}

void LoginModel::connection_changed(bool online) {
  if (online) return;
  _busy = _stalled = false;
  _error = DISCONNECTED;
}

void LoginModel::retry(uint64_t now_ms) {
  _busy = _stalled = false;
  _error.clear();
  // Restarting the outage clock gives the new attempt the full wait before OFFLINE shows again.
  _down_since = now_ms;
  _net = Net::CONNECTING;
  if (_link) _link->reconnect();
}

void LoginModel::force(Net net, bool busy, bool stalled, std::string error, bool marked) {
  _net = net;
  _busy = busy;
  _stalled = stalled;
  _error = std::move(error);
  _marked = marked;
}

std::string LoginModel::version_text(const std::string& name, int code) {
  return engine::format("v%s (%d)", {name, code});
}

}  // namespace client
