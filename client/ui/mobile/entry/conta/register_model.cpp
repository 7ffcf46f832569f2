/*
 * Drives one registration request from form check to answer. submit checks the connection, then a
 * pending request, then the form, and only then sends through the link; poll, register_failed,
 * connection_changed and reconnect end or stall the wait. The busy and stalled flags are shared by
 * all of these, and view turns them and the network state into button texts and enabled flags.
 */
#include "client/ui/mobile/entry/conta/register_model.h"

#include "client/ui/shared/presenters/entry_presenter.h"

namespace client {

// Sorts by the wording of the message, so a changed text in the validator can move an error to
// another field. Passwords are tested first, which keeps a password message that mentions an
// e-mail on its own field; unknown wording lands on USER.
RegisterModel::Field RegisterModel::field_for(std::string_view e) {
  if (e.starts_with("As senhas")) return CONFIRM;
  if (e.starts_with("A senha")) return PASSWORD;
  if (e.find("e-mail") != std::string_view::npos || e.starts_with("E-mail")) return EMAIL;
  return USER;
}

std::string RegisterModel::trim(std::string_view s) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(blanks);
  return std::string(s.substr(a, b - a + 1));
}

bool RegisterModel::next_field(Field f, Field* next) {
  if (f == CONFIRM) return false;
  *next = Field(int(f) + 1);
  return true;
}

void RegisterModel::poll(uint64_t now_ms) {
  if (!_link) return;
  // Sent at 5000, the request is still waiting at 15000 and stalls at 15001. Busy stays set, so
  // submit keeps refusing until reconnect or an answer clears it.
  if (_busy && !_stalled && now_ms - _sent_at > BUSY_TIMEOUT_MS) {
    _stalled = true;
    _error = NO_REPLY;
  }
  _net = _link->connected() ? Net::ONLINE : Net::CONNECTING;
  if (_busy && _net != Net::ONLINE) _busy = _stalled = false;
}

RegisterModel::View RegisterModel::view() const {
  View v;
  v.net = _net;
  v.primary_text = _stalled ? RECONNECT : _busy ? CREATING : CREATE;
  // A stalled request enables the button again, now as RECONNECT, but only while online; back
  // stays disabled because busy is still set.
  v.primary_enabled = !(_busy && !_stalled) && _net == Net::ONLINE;
  v.back_enabled = !_busy;
  return v;
}

bool RegisterModel::_check(const Form& f) {
  _field_errors = {};
  // Blanks around the name and address are slips; a password is as typed.
  const std::string e = EntryPresenter::validate_register(trim(f.user), trim(f.email), f.password, f.confirm);
  if (!e.empty()) _field_errors[field_for(e)] = e;
  _terms_error = !f.terms;
  return e.empty() && f.terms;
}

RegisterModel::Submit RegisterModel::submit(const Form& form, uint64_t now_ms) {
  _error.clear();
  // Set even when nothing is sent, so later edits are checked live.
  _tried = true;
  if (!_link) {
    _check(form);
    return Submit::PREVIEW;
  }
  if (!_link->connected()) {
    _error = NO_CONNECTION;
    return Submit::NOT_CONNECTED;
  }
  if (_busy) return Submit::BUSY;
  if (!_check(form)) return Submit::INVALID;
  // Set before the call, so a failure reported from inside register_account is not overwritten.
  _busy = true;
  _stalled = false;
  _sent_at = now_ms;
  _link->register_account(trim(form.user), trim(form.email), form.password, form.confirm);
  return Submit::SENT;
}

void RegisterModel::reconnect() {
  _busy = _stalled = false;
  _error.clear();
  if (_link) _link->reconnect();
}

void RegisterModel::changed(const Form& form) {
  if (_tried) _check(form);
}

void RegisterModel::register_failed(const std::string& reason) {
  _busy = _stalled = false;
  _error = reason;
}

void RegisterModel::connection_changed(bool online) {
  if (online || !_busy) return;
  _busy = _stalled = false;
  _error = DISCONNECTED;
}

void RegisterModel::force(Net net, bool busy, bool stalled, std::string error) {
  _net = net;
  _busy = busy;
  _stalled = stalled;
  _error = std::move(error);
}

}  // namespace client
