/*
 * Decides what the register screen's status line and button show and whether a filled form may be
 * sent, with one pending flag shared by both calls.
 */
#include "client/entry/register_screen_model.h"

#include "client/session/entry_messages.h"
#include "client/tokens/palette.h"
#include "engine/core/text.h"

namespace client {

RegisterScreenModel::Status RegisterScreenModel::update(bool connected, uint64_t now_ms) {
  // Sent at 1000, a registration is still pending at 11000 and expires with the first update after
  // that.
  if (_busy && now_ms - _busy_start > BUSY_TIMEOUT_MS) _busy = false;
  Status s;
  s.connected = connected;
  if (connected) {
    s.text = "Conectado";
    s.color = Palette::SUCCESS_GREEN;
    s.button_enabled = !_busy;
  } else {
    s.text = "Conectando...";
    s.color = Palette::GOLD;
    s.button_enabled = false;
  }
  return s;
}

RegisterScreenModel::Submit RegisterScreenModel::submit(bool connected, uint64_t now_ms, std::string_view username,
                                                        std::string_view email, std::string_view password,
                                                        std::string_view confirm) {
  Submit out;
  if (!connected) {
    out.kind = Submit::Kind::Error;
    out.message = NO_CONNECTION;
    return out;
  }
  // The kind is still Ignored here, its default, so the caller does nothing.
  if (_busy) return out;
  out.username = engine::trim(username);
  out.email = engine::trim(email);
  out.password = std::string(password);
  out.confirm = std::string(confirm);
  // Checks the trimmed name and e-mail, so one made only of spaces is checked as empty. An empty
  // message means the form passed.
  out.message = entry_messages::validate_register(out.username, out.email, out.password, out.confirm);
  if (!out.message.empty()) {
    out.kind = Submit::Kind::Error;
    return out;
  }
  // Set only after the checks, so a rejected form can be corrected and sent again at once.
  _busy = true;
  _busy_start = now_ms;
  out.kind = Submit::Kind::Send;
  return out;
}

}  // namespace client
