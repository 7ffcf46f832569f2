#include "client/mail/mail_manager.h"

#include "client/net/network_client.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

namespace {
void send(engine::Dict msg) {
  if (auto* net = engine::services::get<NetworkClient>()) net->send_mail(std::move(msg));
}
engine::Dict typed(const char* type) { return engine::Dict{{"type", type}}; }
}  // namespace

bool MailManager::has_attachment(const engine::Dict& letter) {
  if (engine::get_bool(letter, "claimed")) return false;
  const engine::Dict& items = engine::array_ref(letter, "items");
  return !items.empty() || engine::get_int64(letter, "gold") > 0;
}

void MailManager::refresh() {
  send(typed("mail_list"));
  send(typed("notif_list"));
}

void MailManager::read(int64_t id) {
  for (auto& m : mails) {
    if (!m.is_object() || engine::get_int64(m, "id", -1) != id || engine::get_bool(m, "read")) continue;
    m["read"] = true;
    _recount();
    auto msg = typed("mail_read");
    msg["id"] = id;
    send(std::move(msg));
    return;
  }
}

void MailManager::claim(int64_t id) {
  auto msg = typed("mail_claim");
  msg["id"] = id;
  send(std::move(msg));
}

void MailManager::claim_all() { send(typed("mail_claim_all")); }

void MailManager::delete_mail(int64_t id) {
  auto msg = typed("mail_delete");
  msg["id"] = id;
  send(std::move(msg));
}

void MailManager::notif_action(int64_t id, const std::string& action) {
  auto msg = typed("notif_action");
  msg["id"] = id;
  msg["action"] = action;
  send(std::move(msg));
}

void MailManager::dismiss_all() { send(typed("notif_dismiss_all")); }

void MailManager::_recount() {
  unread_mail = 0;
  for (const auto& m : mails)
    if (m.is_object() && (!engine::get_bool(m, "read") || has_attachment(m))) ++unread_mail;
  unread_notif = static_cast<int>(notifs.size());
  unread_total = unread_mail + unread_notif;
  changed.emit();
}

}  // namespace client
