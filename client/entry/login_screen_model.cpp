/*
 * Turns the link state and the time into what the login screen shows, and decides whether a login
 * may go out. Both calls share the pending flag, which update also expires.
 */
#include "client/entry/login_screen_model.h"

#include "client/tokens/palette.h"

namespace client {

LoginScreenModel::Status LoginScreenModel::update(bool connected, uint64_t now_ms, bool compact) {
  // A login sent at 5000 is still pending at 15000 and expires with the first update after that.
  if (_busy && now_ms - _busy_start > BUSY_TIMEOUT_MS) _busy = false;
  Status s;
  if (connected) {
    _down_since.reset();
    s.link = Link::Connected;
    s.text = "Conectado ao servidor";
    s.color = Palette::SUCCESS_GREEN;
    s.button_text = "ENTRAR";
    s.button_enabled = !_busy;
    s.button_shown = true;
    s.retry_shown = false;
    return s;
  }
  if (!_down_since) _down_since = now_ms;
  s.button_enabled = false;
  // For a link first seen down at 2000 this holds up to and including 6000; from 6001 it is
  // offline.
  if (now_ms - *_down_since <= OFFLINE_AFTER_MS) {
    s.link = Link::Connecting;
    s.text = "Conectando ao servidor...";
    s.color = Palette::GOLD;
    s.button_text = "Conectando...";
    return s;
  }
  s.link = Link::Offline;
  s.text = "Servidor offline";
  s.color = Palette::NEGATIVE;
  s.button_text = "Sem conexão";
  s.button_shown = !compact;
  s.retry_shown = true;
  return s;
}

LoginScreenModel::Submit LoginScreenModel::submit(bool connected, uint64_t now_ms) {
  if (!connected) return Submit::NotConnected;
  if (_busy) return Submit::Pending;
  _busy = true;
  _busy_start = now_ms;
  return Submit::Send;
}

}  // namespace client
