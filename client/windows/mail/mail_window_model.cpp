#include "client/windows/mail/mail_window_model.h"

#include <cmath>

#include "client/hud/hud_format.h"
#include "client/mail/mail_manager.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

using engine::Dict;

namespace {

constexpr double MS_ABOVE = 100'000'000'000.0;

double seconds_of(double t) { return t > MS_ABOVE ? t / 1000.0 : t; }

std::string with(std::string_view pattern, int64_t n) {
  std::string out(pattern);
  if (const auto at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(n));
  return out;
}

bool passes(const Dict& mail, std::string_view filter) {
  if (filter == "all") return true;
  return engine::get_str(mail, "kind") == filter;
}

std::string sender(const Dict& mail) {
  const std::string from = engine::text::one_line(engine::get_str(mail, "from"));
  return from.empty() ? MailWindowModel::SYSTEM_SENDER : from;
}

MailReaderView reader_of(const Dict& mail, double now) {
  MailReaderView r;
  r.has_mail = true;
  r.id = engine::get_id_str(mail, "id");
  r.title = engine::text::one_line(engine::get_str(mail, "title"));
  r.from_line = "De: " + sender(mail) + " · " + MailWindowModel::ago(engine::get_float(mail, "sentAt"), now);
  r.body = engine::get_str(mail, "body");
  const bool claimed = engine::get_bool(mail, "claimed");
  const int64_t copper = engine::get_int64(mail, "gold");
  for (const Dict& item : engine::array_ref(mail, "items")) {
    if (!item.is_object()) continue;
    MailSlotView s;
    s.item = item;
    s.rarity = engine::get_str(item, "rarity", "common");
    if (s.rarity.empty()) s.rarity = "common";
    s.dimmed = claimed;
    const int qty = engine::get_int(item, "quantity", 1);
    if (qty > 1) s.quantity = with("x%d", qty);
    const std::string name = engine::get_str(item, "name", "Item");
    s.tooltip = (name.empty() ? std::string("Item") : name) + (qty > 1 ? with(" x%d", qty) : "") + "\n" +
                engine::get_str(item, "description");
    r.slots.push_back(std::move(s));
  }
  r.attachments = !r.slots.empty() || copper > 0;
  r.attachments_heading = claimed ? "Anexos (já recebidos)" : "Anexos";
  if (copper > 0) r.coins = HudFormat::coins(copper);
  r.claim_enabled = MailManager::has_attachment(mail);
  return r;
}

}  // namespace

std::string MailWindowModel::ago(double value, double now_s) {
  if (!(value > 0)) return "";
  const double d = now_s - seconds_of(value);
  if (d < 60) return "agora";
  if (d < 3600) return with("%d min", int64_t(d / 60));
  if (d < 86400) return with("%d h", int64_t(d / 3600));
  return with("%d d", int64_t(d / 86400));
}

std::string MailWindowModel::expiring(const Dict& mail, double now_s) {
  const double at = engine::get_float(mail, "expiresAt");
  if (!(at > 0)) return "";
  const double left = (seconds_of(at) - now_s) / 86400.0;
  if (left > 3) return "";
  if (left < 1) return "expira hoje";
  return with("expira %dd", int64_t(left));
}

std::string MailWindowModel::icon_path(std::string_view name) { return "assets/ui/mail/" + std::string(name) + ".png"; }

std::string MailWindowModel::mail_icon(const Dict& mail) {
  const std::string kind = engine::get_str(mail, "kind");
  return icon_path(kind == "item" || kind == "news" ? "letter_" + kind : "letter_system");
}

std::string MailWindowModel::notif_icon(std::string_view kind) {
  if (kind == "friend_request") return icon_path("invite_friend");
  if (kind == "guild_invite" || kind == "guild_event") return icon_path("invite_guild");
  if (kind == "party_invite") return icon_path("invite_party");
  if (kind == "trade_invite") return icon_path("invite_trade");
  return icon_path("letter_system");
}

MailDraw MailWindowModel::draw(const Inputs& in) {
  static const Dict none = Dict::array();
  const Dict& mails = in.mails && in.mails->is_array() ? *in.mails : none;
  const Dict& notifs = in.notifs && in.notifs->is_array() ? *in.notifs : none;
  MailDraw out;
  out.tab = _tab;
  out.filter = _filter;
  out.mail_tab = std::string(MAIL_TAB) + (in.unread_mail > 0 ? with(" (%d)", in.unread_mail) : "");
  out.notif_tab = std::string(NOTIF_TAB) + (in.unread_notif > 0 ? with(" (%d)", in.unread_notif) : "");

  if (_tab == "notif") {
    int held = 0;
    for (const Dict& n : notifs) {
      if (!n.is_object()) continue;
      ++held;
      NotifRowView v;
      v.id = engine::get_id_str(n, "id");
      v.icon = notif_icon(engine::get_str(n, "kind"));
      v.text = engine::get_str(n, "text");
      v.age = ago(engine::get_float(n, "createdAt"), in.now_s);
      v.actionable = engine::get_bool(n, "actionable");
      out.notifs.push_back(std::move(v));
    }
    out.notif_count = with("%d notificação(ões)", held);
    out.clear_enabled = held > 0;
    return out;
  }

  // The selection: the first visible mail when none is chosen or the chosen
  // one is gone; one the filter hides stays chosen.
  const Dict* selected = nullptr;
  const Dict* first_visible = nullptr;
  for (const Dict& m : mails) {
    if (!m.is_object()) continue;
    if (!first_visible && passes(m, _filter)) first_visible = &m;
    if (!_selected.empty() && engine::get_id_str(m, "id") == _selected) selected = &m;
    if (MailManager::has_attachment(m)) out.claim_all_enabled = true;
  }
  if (!selected) {
    selected = first_visible;
    _selected = selected ? engine::get_id_str(*selected, "id") : "";
  }
  if (selected) out.reader = reader_of(*selected, in.now_s);

  if (in.narrow && _reading && selected) {
    out.tabs = false;
    out.back_only = true;
    out.reader_shown = true;
    return out;
  }
  for (const Dict& m : mails) {
    if (!m.is_object() || !passes(m, _filter)) continue;
    MailRowView row;
    row.id = engine::get_id_str(m, "id");
    row.first_line = (engine::get_bool(m, "read") ? "" : "* ") + engine::text::one_line(engine::get_str(m, "title"));
    row.second_line = sender(m) + " · " + ago(engine::get_float(m, "sentAt"), in.now_s);
    std::string tags;
    if (MailManager::has_attachment(m)) tags = "anexo";
    if (const std::string exp = expiring(m, in.now_s); !exp.empty()) tags += (tags.empty() ? "" : " · ") + exp;
    if (!tags.empty()) row.second_line += " · " + tags;
    row.icon = mail_icon(m);
    row.selected = row.id == _selected;
    out.rows.push_back(std::move(row));
  }
  out.reader_shown = !in.narrow;
  return out;
}

void MailWindowModel::select_tab(std::string_view tab) {
  if (tab == "mail" || tab == "notif") _tab = std::string(tab);
  _reading = false;
}

void MailWindowModel::set_filter(std::string_view filter) {
  for (const Filter& f : FILTERS)
    if (filter == f.id) _filter = f.id;
}

void MailWindowModel::click_mail(const std::string& id) {
  _selected = id;
  _reading = true;
}

}  // namespace client
