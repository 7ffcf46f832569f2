#include "client/mail/mail_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

namespace {
void send(engine::Dict msg) {
  if (auto* net = engine::services::get<NetworkClient>()) net->send_mail(std::move(msg));
}
engine::Dict typed(const char* type) { return engine::Dict{{"type", type}}; }

std::optional<int64_t> whole_number(std::string_view text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

std::string id_of(const engine::Dict& record) { return engine::get_id_str(record, "id"); }

std::string format1(const char* pattern, const std::string& value) {
  std::string out(pattern);
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// Entries that are not records are dropped, with one warning per list.
engine::Dict records_of(const engine::Dict& list, const char* what) {
  engine::Dict kept = engine::Dict::array();
  bool warned = false;
  for (const auto& e : list) {
    if (e.is_object()) {
      kept.push_back(e);
    } else if (!warned) {
      engine::log_warning(std::string("[MailManager] entrada de ") + what + " ignorada: não é um registro");
      warned = true;
    }
  }
  return kept;
}

void put_in_front(engine::Dict& list, engine::Dict entry) {
  engine::Dict out = engine::Dict::array();
  out.push_back(std::move(entry));
  for (auto& e : list) out.push_back(std::move(e));
  list = std::move(out);
}
}  // namespace

bool MailManager::has_attachment(const engine::Dict& letter) {
  if (engine::get_bool(letter, "claimed")) return false;
  const engine::Dict& items = engine::array_ref(letter, "items");
  return !items.empty() || engine::get_int64(letter, "gold") > 0;
}

bool MailManager::is_invitation(std::string_view kind) {
  return kind == "party_invite" || kind == "trade_invite" || kind == "guild_invite";
}

void MailManager::_enter_tree() {
  if (_hooked) return;
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return;
  _hooked = true;
  net->mail_message.connect(this, [this](const std::string& type, const engine::Dict& msg) { on_message(type, msg); });
  net->connected.connect(this, [this] { refresh(); });
}

void MailManager::refresh() {
  send(typed("mail_list"));
  send(typed("notif_list"));
}

void MailManager::_send_with_mail_id(const char* type, const std::string& id) {
  const auto n = whole_number(engine::trim(id));
  if (!n) {
    engine::log_warning(std::string("[MailManager] ") + type + " sem id numérico: " + id);
    return;
  }
  auto msg = typed(type);
  msg["id"] = *n;
  send(std::move(msg));
}

void MailManager::read(const std::string& id) {
  for (auto& m : mails) {
    if (!m.is_object() || id_of(m) != id) continue;
    if (engine::get_bool(m, "read")) return;
    m["read"] = true;
    _recount();
    _send_with_mail_id("mail_read", id);
    return;
  }
}

void MailManager::claim(const std::string& id) { _send_with_mail_id("mail_claim", id); }

void MailManager::claim_all() { send(typed("mail_claim_all")); }

void MailManager::delete_mail(const std::string& id) { _send_with_mail_id("mail_delete", id); }

void MailManager::notif_action(const std::string& id, const std::string& action) {
  for (const auto& n : notifs) {
    if (!n.is_object() || id_of(n) != id) continue;
    const std::string kind = engine::get_str(n, "kind");
    if (is_invitation(kind)) invite_answered.emit(kind);
    break;
  }
  auto msg = typed("notif_action");
  msg["id"] = id;
  msg["action"] = action;
  send(std::move(msg));
}

void MailManager::dismiss_all() { send(typed("notif_dismiss_all")); }

void MailManager::_count() {
  unread_mail = 0;
  for (const auto& m : mails)
    if (m.is_object() && (!engine::get_bool(m, "read") || has_attachment(m))) ++unread_mail;
  unread_notif = static_cast<int>(notifs.size());
  unread_total = unread_mail + unread_notif;
}

void MailManager::_recount() {
  _count();
  changed.emit();
}

void MailManager::on_message(const std::string& type, const engine::Dict& msg) {
  if (type == "mail_list") {
    mails = records_of(engine::array_ref(msg, "mails"), "mails");
    _count();
    // The server's number can only raise the count, until the next recount.
    unread_mail = std::max(unread_mail, engine::get_int(msg, "unread"));
    unread_total = unread_mail + unread_notif;
    changed.emit();
  } else if (type == "mail_new") {
    const engine::Dict& letter = engine::dict_ref(msg, "mail");
    if (letter.empty()) {
      engine::log_warning("[MailManager] mail_new sem carta");
      return;
    }
    put_in_front(mails, letter);
    _recount();
    toast.emit(format1(TOAST_MAIL, engine::get_str(letter, "title")));
  } else if (type == "mail_unread") {
    unread_mail = engine::get_int(msg, "n");
    unread_total = unread_mail + unread_notif;
    changed.emit();
  } else if (type == "mail_claimed") {
    const engine::Dict* ok = engine::find(msg, "ok");
    if (ok && ok->is_boolean() && ok->get<bool>()) {
      const std::string id = id_of(msg);
      for (auto& m : mails)
        if (m.is_object() && id_of(m) == id) {
          m["claimed"] = true;
          m["read"] = true;
        }
    } else if (ok && ok->is_boolean()) {
      if (auto* hud = engine::services::get<HUDManager>())
        hud->notify(format1(CLAIM_FAILED, engine::get_str(msg, "reason", "erro")), UITokens::WARNING, true);
    }
    _recount();
  } else if (type == "notif_list") {
    notifs = records_of(engine::array_ref(msg, "notifs"), "notifs");
    _recount();
  } else if (type == "notif_new") {
    const engine::Dict& n = engine::dict_ref(msg, "notif");
    if (n.empty()) {
      engine::log_warning("[MailManager] notif_new sem notificação");
      return;
    }
    put_in_front(notifs, n);
    _recount();
    notif_arrived.emit(n);
    const std::string text = engine::get_str(n, "text");
    toast.emit(text.empty() ? std::string(TOAST_NOTIF) : text);
  } else if (type == "notif_result") {
    notif_result.emit(msg);
  } else if (type == "notif_removed") {
    const std::string id = id_of(msg);
    engine::Dict kept = engine::Dict::array();
    for (const auto& n : notifs)
      if (id_of(n) != id) kept.push_back(n);
    notifs = std::move(kept);
    _recount();
  }
}

}  // namespace client
