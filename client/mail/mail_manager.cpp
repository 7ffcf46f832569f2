/*
 * Keeps the local copy of letters and notices, turning server messages into list changes, counts
 * and signals, and user actions into requests. Entering the tree connects on_message() and
 * refresh() to the network client, whose answers then feed the lists. A single arrival goes
 * through _arrive(), which adjusts the letter count, while wholesale changes count afresh.
 * Requests leave the lists as they are until the server answers, except read(), which marks the
 * letter at once.
 */
#include "client/mail/mail_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

namespace {
void send(engine::Dict msg) {
  if (auto* net = engine::services::get<NetworkClient>()) net->send_mail(std::move(msg));
}
engine::Dict typed(const char* type) { return engine::Dict{{"type", type}}; }

// The whole text must be a number that fits: "12" gives 12, while "", "12a", "1.5" and an
// overflowing value give nothing. from_chars skips no leading space, so the caller trims first.
std::optional<int64_t> whole_number(std::string_view text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

std::string id_of(const engine::Dict& record) { return engine::get_id_str(record, "id"); }

// Plain replacement of the first "%s" rather than printf formatting, so a percent sign in a
// letter's title is shown as it is.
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

// Clamps in 64 bits before narrowing, so a huge number becomes 9999 instead of wrapping; a
// negative one becomes 0.
int clamp_count(int64_t n) { return static_cast<int>(std::clamp<int64_t>(n, 0, MailManager::MAX_COUNT)); }

// A letter counts once even when both reasons hold. A read one with 50 gold goes on counting until
// it is claimed.
bool counted(const engine::Dict& m) {
  return m.is_object() && (!engine::get_bool(m, "read") || MailManager::has_attachment(m));
}

std::string format_count(const char* pattern, int n) {
  std::string out(pattern);
  const auto at = out.find("%d");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
  return out;
}
}  // namespace

// The claimed flag outranks the contents, as a claimed letter may still list its items and gold.
bool MailManager::has_attachment(const engine::Dict& letter) {
  if (engine::get_bool(letter, "claimed")) return false;
  const engine::Dict& items = engine::array_ref(letter, "items");
  return !items.empty() || engine::get_int64(letter, "gold") > 0;
}

bool MailManager::is_invitation(std::string_view kind) {
  return kind == "party_invite" || kind == "trade_invite" || kind == "guild_invite";
}

void MailManager::_enter_tree() {
  // Entering the tree again must not connect twice, or each message would be handled twice.
  // Without a client the flag stays false, so a later entry tries again.
  if (_hooked) return;
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return;
  _hooked = true;
  net->mail_message.connect(this, [this](const std::string& type, const engine::Dict& msg) { on_message(type, msg); });
  net->session_ready.connect(this, [this] { refresh(); });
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

// A letter already read, or an id not in the list, sends nothing.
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

// The notice stays in the list here; it goes when "notif_removed" or a new list arrives. An id not
// found is still sent, only without the invitation signal.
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

// _counted_mail keeps the unclamped count that _arrive() adjusts, so this must run after any other
// change to the letters or their flags.
void MailManager::_count() {
  _counted_mail = 0;
  for (const auto& m : mails)
    if (counted(m)) ++_counted_mail;
  unread_mail = clamp_count(_counted_mail);
  _sum();
}

void MailManager::_sum() {
  // unread_mail is a public field and is therefore clamped again in the sum, which can reach 2 ×
  // 9999 = 19998.
  unread_notif = clamp_count(static_cast<int64_t>(notifs.size()));
  // Each part is within MAX_COUNT: the sum cannot overflow.
  unread_total = clamp_count(unread_mail) + unread_notif;
}

// With 5000 letters of which 10 count, an unread arrival makes 11, and dropping an oldest one that
// counted makes 10 again. unread_mail then follows this local count, replacing any number the
// server gave.
void MailManager::_arrive(engine::Dict& list, const engine::Dict& entry, bool letter) {
  list.insert(list.begin(), entry);
  if (letter && counted(entry)) ++_counted_mail;
  while (list.size() > MAX_KEPT) {
    if (letter && counted(list.back())) --_counted_mail;
    list.erase(list.size() - 1);
  }
  if (letter) unread_mail = clamp_count(_counted_mail);
  _sum();
  changed.emit();
}

// Four letters and then a notice in one burst give the first letter's toast at once, then "Mais 3
// cartas novas" and "Mais 1 notificação nova" from the deferred call.
void MailManager::_toast(const std::string& text, bool letter) {
  if (!_burst.open) {
    _burst.open = true;
    engine::Ref<MailManager> self(this);
    engine::call_deferred([self] {
      MailManager* m = self.get();
      if (!m) return;
      // The burst is reset before anything is emitted, so an arrival caused by a toast's listener
      // opens a new burst with its own deferred call.
      const Burst burst = std::exchange(m->_burst, Burst{});
      if (burst.more_mail > 0)
        m->toast.emit(burst.more_mail == 1 ? std::string(TOAST_ONE_MORE_MAIL) : format_count(TOAST_MORE_MAIL, burst.more_mail));
      if (burst.more_notif > 0)
        m->toast.emit(burst.more_notif == 1 ? std::string(TOAST_ONE_MORE_NOTIF)
                                            : format_count(TOAST_MORE_NOTIF, burst.more_notif));
    });
    toast.emit(text);
    return;
  }
  ++(letter ? _burst.more_mail : _burst.more_notif);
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
    unread_mail = std::max(unread_mail, clamp_count(engine::get_int64(msg, "unread")));
    // _count() has already summed, but the server's number may have raised unread_mail since: 3
    // counted here and 8 from the server show 8.
    _sum();
    changed.emit();
  } else if (type == "mail_new") {
    const engine::Dict& letter = engine::dict_ref(msg, "mail");
    if (letter.empty()) {
      engine::log_warning("[MailManager] mail_new sem carta");
      return;
    }
    _arrive(mails, letter, true);
    _toast(format1(TOAST_MAIL, engine::get_str(letter, "title")), true);
  } else if (type == "mail_unread") {
    // Unlike the list's number, this one replaces the count outright and may lower it.
    // _counted_mail is untouched, so the next letter or recount returns to the local rule.
    unread_mail = clamp_count(engine::get_int64(msg, "n"));
    _sum();
    changed.emit();
  } else if (type == "mail_claimed") {
    const engine::Dict* ok = engine::find(msg, "ok");
    // Only a real boolean decides: true marks the letter, false shows the reason, and a missing or
    // other value does neither.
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
    _arrive(notifs, n, false);
    // Listeners find the notice already in the list and the counts up to date.
    notif_arrived.emit(n);
    const std::string text = engine::get_str(n, "text");
    _toast(text.empty() ? std::string(TOAST_NOTIF) : text, false);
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
