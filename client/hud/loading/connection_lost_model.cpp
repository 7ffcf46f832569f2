/*
 * Turns network events and elapsed time into one connection panel at a time, plus short notices. A
 * disconnect starts a grace countdown that process() runs down, and the panel appears once it
 * drops below zero; kicks, failed rejoins and elsewhere errors show it at once. _show() leaves a
 * panel that is already up alone, so a handler that must change its text calls _remove() first.
 */
#include "client/hud/loading/connection_lost_model.h"

#include <cmath>

#include "client/session/entry_messages.h"
#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/rounding.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"

namespace client {

namespace {
bool begins(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

const char* ConnectionLostModel::attack_message(std::string_view code) {
  if (code == "out_of_range") return "Alvo fora de alcance";
  if (code == "no_target") return "Sem alvo";
  if (code == "dead_target") return "Alvo já morreu";
  return nullptr;
}

bool ConnectionLostModel::is_elsewhere(std::string_view reason) {
  const std::string lower = engine::utf8_lower(reason);
  return lower.find("outro lugar") != std::string::npos || lower.find("outra sessão") != std::string::npos;
}

void ConnectionLostModel::on_disconnected() { _grace = GRACE_S; }

void ConnectionLostModel::on_connected() {
  _grace = -1.0;
  _attempt = 0;
  // Panels with another kind of reason, such as a kick that starts with "Conta", stay up after a
  // connect.
  if (_panel && begins(_reason, "Conexão")) _remove();
}

void ConnectionLostModel::on_reconnect_attempt(int attempt, double next_wait_s) {
  _attempt = attempt;
  // status_text() casts this to an integer, so a non-finite wait is stored as 0.
  _next_wait = std::isfinite(next_wait_s) ? next_wait_s : 0.0;
  if (_panel && _panel->has_status) status_changed.emit();
}

void ConnectionLostModel::on_rejoin_failed(const std::string& reason) {
  _reason = std::string(REJOIN_PREFIX) + reason;
  _grace = -1.0;
  _remove();
  _show();
  // The panel holds its own copy of the text, so the default affects just later panels.
  _reason = DEFAULT_REASON;
}

void ConnectionLostModel::on_session_kicked(const std::string& reason) {
  // Trailing dots are cut and one is put back: "Fim..." becomes "Fim.".
  std::string r = reason;
  while (!r.empty() && r.back() == '.') r.pop_back();
  // A kick without a reason of its own reads as the elsewhere one.
  _reason = engine::trim(r).empty() ? std::string(ELSEWHERE_REASON) : r + ".";
  _grace = -1.0;
  // The session is over: that replaces whatever panel is up.
  _remove();
  _show();
}

void ConnectionLostModel::on_error(const std::string& reason, int64_t now_ms) {
  if (reason.empty()) return;
  if (is_elsewhere(reason)) {
    _reason = ELSEWHERE_REASON;
    if (links.set_pending_notice) links.set_pending_notice(entry_messages::KICKED);
    _remove();
    _show();
    return;
  }
  // A dropped repeat does not renew the time, so a steadily repeated error shows again after 2000
  // ms.
  if (reason == _last_toast && now_ms - _last_toast_ms < SAME_REASON_GAP_MS) return;
  _last_toast = reason;
  _last_toast_ms = now_ms;
  if (links.notify) links.notify(entry_messages::friendly(reason), Palette::NEGATIVE, true);
}

void ConnectionLostModel::on_attack_rejected(const std::string& code) {
  if (const char* text = attack_message(code); text && links.notify) links.notify(text, Palette::HP_YELLOW, false);
}

void ConnectionLostModel::process(double delta) {
  if (_grace < 0) return;
  if (std::isfinite(delta) && delta > 0) _grace -= delta;
  // Exactly 0 still waits: 2.0 s in steps of 0.5 shows on the fifth call. The negative value then
  // stops the countdown.
  if (_grace < 0) _show();
}

void ConnectionLostModel::retry() {
  _remove();
  if (links.reconnect) links.reconnect();
  // Without on_connected() within 5 s, process() brings the panel back.
  _grace = RETRY_GRACE_S;
}

ConnectionLostModel::Panel ConnectionLostModel::_build() const {
  Panel p;
  const bool account = begins(_reason, "Conta");
  p.title = account ? TITLE_ENDED : TITLE_LOST;
  p.reason = _reason;
  p.has_status = begins(_reason, "Conexão com o servidor");
  const bool token = links.session_token_held && links.session_token_held();
  // An account reason gets no first button, nor does being in game without a token.
  if (in_game && token && !account) p.first = FirstButton::BackToWorlds;
  else if (!in_game && !account) p.first = FirstButton::Retry;
  return p;
}

void ConnectionLostModel::_show() {
  if (_panel) return;
  _panel = _build();
  panel_shown.emit();
}

void ConnectionLostModel::_remove() {
  if (!_panel) return;
  _panel.reset();
  panel_removed.emit();
}

std::string ConnectionLostModel::status_text() const {
  if (_attempt > 0) {
    return engine::format("Reconectando… tentativa %d\n(se falhar, nova tentativa em %d s)",
                          {_attempt, static_cast<int64_t>(engine::round_half_away(_next_wait))});
  }
  return "Reconectando…";
}

std::optional<std::string> ConnectionLostModel::status() const {
  if (_panel && _panel->has_status) return status_text();
  return std::nullopt;
}

}  // namespace client
