/*
 * Holds the state behind both party popups and decides when a request may leave. Settings go out
 * if the last show found the local user leading; accept, decline and timeout share _answer, which
 * sends one response per invitation.
 */
#include "client/windows/party/party_popups_model.h"

#include <fmt/printf.h>

#include "client/net/net_requests.h"
#include "client/faces/party_face.h"

namespace client::party_popups {

void PartySettingsModel::show(const std::string& local_user) {
  if (_manager) {
    _exp = _manager->get_exp_share();
    _item = _manager->get_item_share();
  }
  // The empty check keeps an unknown user from matching a party whose leader name is empty too.
  _leader = _manager && !local_user.empty() && _manager->get_leader() == local_user;
}

void PartySettingsModel::on_settings_changed(bool exp_share, bool item_share) {
  _exp = exp_share;
  _item = item_share;
}

bool PartySettingsModel::save() {
  if (!_leader) return false;
  _net.send_party_settings(_exp, _item);
  return true;
}

void PartyInviteModel::show(const std::string& from_user, const std::string& from_char) {
  _text = fmt::sprintf("%s convidou você para uma party!", from_char.empty() ? from_user : from_char);
  _left = AUTO_TIMEOUT;
  _pending = true;
}

bool PartyInviteModel::tick(double dt) {
  if (!_pending) return false;
  _left -= dt;
  // With 0.01 s left, a 0.016 s frame goes below zero and refuses the invitation.
  if (_left > 0) return false;
  _left = 0;
  return _answer(false);
}

bool PartyInviteModel::accept() { return _answer(true); }
bool PartyInviteModel::decline() { return _answer(false); }

bool PartyInviteModel::_answer(bool accept) {
  if (!_pending) return false;
  // Clearing the flag first makes any later answer return false.
  _pending = false;
  _net.send_party_invite_response(accept);
  return true;
}

}  // namespace client::party_popups
