/*
 * Passes what the social screens ask for to the service installed at that moment, and turns the
 * services' signals into the presenters' own. Getters and commands look their service up on every
 * call; without it a getter gives an empty list, an empty record, zero or false, and a command
 * does nothing. Answers come back over signals, which flow only after the matching start method
 * has found its service. Friends, party and guild remember the face they hooked and can be started
 * again for a new one, while inspection, trade and mail connect once.
 */
#include "client/ui/shared/presenters/social_presenters.h"

#include <functional>
#include <map>

#include "client/faces/friends_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/party_face.h"
#include "client/hud/hud_manager.h"
#include "client/mail/mail_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/entry_messages.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/world_views.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

using engine::services::get;

// ---- FriendsPresenter

FriendsFace* FriendsPresenter::_friends() const { return get<FriendsFace>(); }
PartyFace* FriendsPresenter::_party() const { return get<PartyFace>(); }

// Without a face the result is an empty array, so a caller can loop over it with no null check but
// cannot tell "no face" from "no friends".
engine::Dict FriendsPresenter::list() const {
  auto* m = _friends();
  return m ? m->get_friends() : engine::Dict::array();
}

// Requests are held by the AuthManager, not by the friends face. requests_changed carries no data,
// so a listener has to call this again to get the new list.
engine::Dict FriendsPresenter::requests() const {
  auto* auth = get<AuthManager>();
  return auth ? auth->get_friend_requests() : engine::Dict::array();
}

void FriendsPresenter::respond(const std::string& user, bool accept) {
  if (auto* auth = get<AuthManager>()) auth->friend_request_respond(user, accept);
}
void FriendsPresenter::refresh() {
  if (auto* auth = get<AuthManager>()) auth->friend_list();
}
void FriendsPresenter::add(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->friend_add(user);
}
// Goes straight to the NetworkClient, while the other friend commands go through the AuthManager.
// The list is not touched here; changed fires when the face reports friend_removed.
void FriendsPresenter::remove(const std::string& user) {
  if (auto* net = get<NetworkClient>()) net->send_friend_remove(user);
}
// Handled by the sibling chat presenter the host returns, so no service is looked up here.
void FriendsPresenter::whisper(const std::string& user) { _host.chat_presenter().open_whisper(user); }
void FriendsPresenter::invite_party(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->party_invite(user);
}

bool FriendsPresenter::has_party() const {
  auto* p = _party();
  return p && p->has_party();
}
// The party is a record and its members a list, so the two getters fall back to an empty object
// and an empty array; callers may rely on that shape.
engine::Dict FriendsPresenter::party() const {
  auto* p = _party();
  return p ? p->get_party() : engine::Dict::object();
}
engine::Dict FriendsPresenter::party_members() const {
  auto* p = _party();
  return p ? p->get_members() : engine::Dict::array();
}
// Asks about the given user, who need not be the local player. Without a face nobody is leader.
bool FriendsPresenter::is_party_leader(const std::string& user) const {
  auto* p = _party();
  return p && p->is_leader(user);
}
void FriendsPresenter::party_leave() {
  if (auto* auth = get<AuthManager>()) auth->party_leave();
}
void FriendsPresenter::party_kick(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->party_kick(user);
}
// Both flags travel together, so a caller that changes one has to pass the current value of the
// other as well.
void FriendsPresenter::party_settings(bool exp_share, bool item_share) {
  if (auto* auth = get<AuthManager>()) auth->party_settings(exp_share, item_share);
}
void FriendsPresenter::party_disband() {
  if (auto* auth = get<AuthManager>()) auth->party_disband();
}

// Connects in two parts with different lifetimes: the AuthManager and MailManager relays once, and
// the friends face again whenever a different one is installed. Calling it repeatedly is expected
// and adds no second set of handlers for the same face.
void FriendsPresenter::start() {
  // The flag is set before the lookups and whether or not they succeed, so both managers must be
  // installed by the first call; a later call does not look for them again.
  if (!_relays) {
    _relays = true;
    if (auto* auth = get<AuthManager>()) {
      auth->friend_requests_changed.connect(this, [this] { requests_changed.emit(); });
      auth->friend_request_result.connect(this, [this](const std::string&, const bool& ok, const std::string& text) {
        request_result.emit(ok, text);
      });
    }
    if (auto* mail = get<MailManager>()) {
      mail->notif_result.connect(this, [this](const engine::Dict& d) {
        // The raw reason code is turned into readable text only when the message has one; an
        // answer without the key leaves the text empty. A missing "ok" counts as a refusal.
        const std::string reason = engine::has(d, "reason") ? entry_messages::friendly(engine::get_str(d, "reason")) : "";
        respond_result.emit(engine::get_id_str(d, "id"), engine::get_bool(d, "ok", false), reason);
      });
    }
  }
  auto* m = _friends();
  // Leaves early with no face, so a later start() can still hook one, and with the face already
  // hooked, as connecting twice would emit each change twice.
  if (!m || _hooked_friends.holds(m)) return;
  // The hook keeps the face together with its first connection. This signal already brings the
  // whole list, so it is passed on as it is.
  _hooked_friends = {m, m->friends_changed.connect(this, [this](const engine::Dict& l) { changed.emit(l); })};
  // This signal and the next two bring just one friend or user, while listeners of changed expect
  // the full list, so the list is read again from the face installed at that time.
  m->friend_added.connect(this, [this](const engine::Dict&) { changed.emit(list()); });
  m->friend_removed.connect(this, [this](const std::string&) { changed.emit(list()); });
  m->friend_online_changed.connect(this, [this](const std::string&, const bool&) { changed.emit(list()); });
  m->error_received.connect(this, [this](const std::string& r) { error.emit(r); });
}

// Hooks the party face for membership changes only. Health and party errors need
// start_party_live(), and neither method calls the other.
void FriendsPresenter::start_party() {
  auto* p = _party();
  if (!p || _hooked_party.holds(p)) return;
  _hooked_party = {p, p->party_changed.connect(this, [this](const engine::Dict& d) { party_changed.emit(d); })};
}

// Keeps its own hook, apart from start_party(), so the two can be started in either order and each
// follows a replaced face by itself.
void FriendsPresenter::start_party_live() {
  auto* p = _party();
  if (!p || _hooked_party_live.holds(p)) return;
  // The face reports four numbers for a member; only the first two, health and maximum health, are
  // passed on.
  _hooked_party_live = {p, p->member_hp_changed.connect(this, [this](const std::string& u, const int& hp,
                                                                     const int& max_hp, const int&, const int&) {
                          party_member_hp.emit(u, hp, max_hp);
                        })};
  p->error_received.connect(this, [this](const std::string& r) { party_error.emit(r); });
}

// ---- GuildPresenter

GuildFace* GuildPresenter::_manager() const { return get<GuildFace>(); }

engine::Dict GuildPresenter::guild() const {
  auto* g = _manager();
  return g ? g->guild() : engine::Dict::object();
}
bool GuildPresenter::loaded() const {
  auto* g = _manager();
  return g && g->loaded();
}
engine::Dict GuildPresenter::pending_invites() const {
  auto* g = _manager();
  return g ? g->pending_invites() : engine::Dict::array();
}
engine::Dict GuildPresenter::chat_log() const {
  auto* g = _manager();
  return g ? g->chat_log() : engine::Dict::array();
}
bool GuildPresenter::can(const std::string& permission) const {
  auto* g = _manager();
  return g && g->can(permission);
}
bool GuildPresenter::is_leader() const {
  auto* g = _manager();
  return g && g->is_leader();
}
std::string GuildPresenter::rank_name(int rank_id) const {
  auto* g = _manager();
  return g ? g->rank_name(rank_id) : "";
}

// Looks the name up in a fixed table and runs the entry against the current guild face with
// arguments taken from args by position. For example "set_rank" with ["ana", 2] becomes
// set_rank("ana", 2), and with ["ana"] alone becomes set_rank("ana", 0). There is no result, so a
// caller cannot see that a call was dropped.
void GuildPresenter::call_action(const std::string& method, const engine::Dict& args) {
  using Op = std::function<void(GuildFace&, const engine::Dict&)>;
  // The four readers check the array, its length and, for text and flags, the type before they
  // touch an element. A short or wrongly typed list therefore gives a default value instead of an
  // error.
  auto s = [](const engine::Dict& a, size_t i) {
    return a.is_array() && i < a.size() && a[i].is_string() ? a[i].get<std::string>() : std::string();
  };
  // Hands the element over with its type unchanged, for operations that take a whole record or an
  // id of either kind; beyond the end it gives a default Dict.
  auto v = [](const engine::Dict& a, size_t i) { return a.is_array() && i < a.size() ? a[i] : engine::Dict(); };
  auto b = [](const engine::Dict& a, size_t i) { return a.is_array() && i < a.size() && a[i].is_boolean() && a[i].get<bool>(); };
  auto n = [](const engine::Dict& a, size_t i) {
    return a.is_array() && i < a.size() ? static_cast<int>(engine::as_int64(a[i], 0)) : 0;
  };
  // Built on the first call and shared by all later ones. The entries must capture the readers by
  // value: the table outlives this call, and references to its locals would dangle.
  static const std::map<std::string, Op, std::less<>> ops = {
      {"request_info", [](GuildFace& g, const engine::Dict&) { g.request_info(); }},
      {"create", [s](GuildFace& g, const engine::Dict& a) { g.create(s(a, 0)); }},
      {"invite", [s](GuildFace& g, const engine::Dict& a) { g.invite(s(a, 0)); }},
      {"respond_invite", [v, b](GuildFace& g, const engine::Dict& a) { g.respond_invite(v(a, 0), b(a, 1)); }},
      {"leave", [](GuildFace& g, const engine::Dict&) { g.leave(); }},
      {"kick", [s](GuildFace& g, const engine::Dict& a) { g.kick(s(a, 0), s(a, 1)); }},
      {"set_rank", [s, n](GuildFace& g, const engine::Dict& a) { g.set_rank(s(a, 0), n(a, 1)); }},
      {"save_ranks", [v](GuildFace& g, const engine::Dict& a) { g.save_ranks(v(a, 0)); }},
      {"set_notice", [s](GuildFace& g, const engine::Dict& a) { g.set_notice(s(a, 0), s(a, 1)); }},
      {"set_emblem", [s](GuildFace& g, const engine::Dict& a) { g.set_emblem(s(a, 0)); }},
      {"skill_up", [s](GuildFace& g, const engine::Dict& a) { g.skill_up(s(a, 0)); }},
      {"skill_use", [s](GuildFace& g, const engine::Dict& a) { g.skill_use(s(a, 0)); }},
      {"skill_reset", [](GuildFace& g, const engine::Dict&) { g.skill_reset(); }},
      {"disband", [](GuildFace& g, const engine::Dict&) { g.disband(); }},
      {"transfer_leader", [s](GuildFace& g, const engine::Dict& a) { g.transfer_leader(s(a, 0)); }},
      {"send_chat", [s](GuildFace& g, const engine::Dict& a) { g.send_chat(s(a, 0)); }},
  };
  auto* g = _manager();
  auto it = ops.find(method);
  // An unknown name and an absent face end the same way, with nothing sent.
  if (!g || it == ops.end()) return;
  it->second(*g, args);
}

// Reads a number a server record may lack or leave at zero. With fallback 50000, a value of 1200
// gives 1200, 2.7 gives 2, and 0.9, 0, -5, true or the text "1200" all give 50000.
int64_t GuildPresenter::positive_or(const engine::Dict& record, const char* key, int64_t fallback) {
  const engine::Dict* v = engine::find(record, key);
  if (!v || !v->is_number() || v->is_boolean()) return fallback;
  // Reals are cut toward zero before the test below, which is why 0.9 counts as 0 and takes the
  // fallback.
  const int64_t whole = v->is_number_float() ? static_cast<int64_t>(v->get<double>()) : engine::as_int64(*v, 0);
  return whole > 0 ? whole : fallback;
}

// guild() returns a temporary record; it lives until the call ends, and the number comes back by
// value, so nothing points into it afterwards.
int64_t GuildPresenter::skill_reset_cost() const {
  return positive_or(guild(), "skillResetCost", DEFAULT_RESET_COST);
}
int64_t GuildPresenter::skill_reset_cooldown_sec() const {
  return positive_or(guild(), "skillResetCooldownSec", DEFAULT_RESET_COOLDOWN_S);
}

// Does nothing without a face or for the one already hooked, so it can be called each time a
// screen opens. After the guild face is replaced it has to be called again before signals flow.
void GuildPresenter::start() {
  auto* g = _manager();
  if (!g || _hooked.holds(g)) return;
  // changed brings no data; listeners read guild(), chat_log() and the other getters again.
  _hooked = {g, g->changed.connect(this, [this] { changed.emit(); })};
  g->error_received.connect(this, [this](const std::string& r) { error.emit(r); });
  g->chat_received.connect(this, [this](const engine::Dict& m) { chat_received.emit(m); });
  g->invite_received.connect(this, [this](const engine::Dict& m) { invite_received.emit(m); });
}

// ---- InspectPresenter

void InspectPresenter::request(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->inspect_request(user);
}
void InspectPresenter::invite_party(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->party_invite(user);
}
void InspectPresenter::add_friend(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->friend_add(user);
}
void InspectPresenter::trade(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->trade_request(user);
}
void InspectPresenter::whisper(const std::string& user) { _host.chat_presenter().open_whisper(user); }
// Tells only that a guild face is installed. It checks neither rank nor permission;
// GuildPresenter::can() answers that.
bool InspectPresenter::can_invite_guild() const { return get<GuildFace>() != nullptr; }
void InspectPresenter::invite_guild(const std::string& user) {
  if (auto* g = get<GuildFace>()) g->invite(user);
}
// Sends the reason exactly as given; REPORT_REASON is not filled in here.
void InspectPresenter::report(const std::string& user, const std::string& reason) {
  if (auto* net = get<NetworkClient>()) net->send_player_report(user, reason);
}
// Connects once and for good, so the AuthManager has to be installed before the first call.
// Without this call a request still goes out, but received never fires.
void InspectPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* auth = get<AuthManager>())
    auth->inspect_response_received.connect(this, [this](const engine::Dict& d) { received.emit(d); });
}

// ---- TradePresenter

int64_t TradePresenter::my_gold() const {
  // The amount is the HUD's own copy, read at each call, and 0 when there is no HUD manager.
  auto* hud = get<HUDManager>();
  return hud ? hud->gold : 0;
}
void TradePresenter::request(const std::string& user) {
  if (auto* auth = get<AuthManager>()) auth->trade_request(user);
}
void TradePresenter::respond(bool accept) {
  if (auto* auth = get<AuthManager>()) auth->trade_response(accept);
}
void TradePresenter::offer(const std::string& item_id, int quantity) {
  if (auto* auth = get<AuthManager>()) auth->trade_add_item(item_id, quantity);
}
void TradePresenter::take_back(const std::string& item_id) {
  if (auto* auth = get<AuthManager>()) auth->trade_remove_item(item_id);
}
// Gold is the one part of an offer sent through the NetworkClient; items go through the
// AuthManager. Its echo likewise arrives on a network signal, as gold_changed.
void TradePresenter::set_gold(int64_t copper) {
  if (auto* net = get<NetworkClient>()) net->send_trade_set_gold(copper);
}
// Sends the acceptance and leaves active as it is; the trade ends here only when one of the
// closing signals calls _finish().
void TradePresenter::confirm() {
  if (auto* auth = get<AuthManager>()) auth->trade_accept();
}
void TradePresenter::cancel() {
  if (auto* auth = get<AuthManager>()) auth->trade_cancel();
}

// The single way out of a trade, for success, cancellation and error alike. The state is cleared
// before the signal, so a listener that reads active or the partner names already sees a closed
// trade and may start another without having it wiped afterwards.
void TradePresenter::_finish(bool ok, const std::string& reason) {
  partner_user.clear();
  partner_char.clear();
  active = false;
  finished.emit(ok, reason);
}

void TradePresenter::start() {
  if (_started) return;
  // Set before the lookups, so both services must be present at the first call; later calls return
  // at once.
  _started = true;
  if (auto* auth = get<AuthManager>()) {
    auth->trade_start_received.connect(this, [this](const std::string& user, const std::string& ch) {
      // The fields are filled before started fires, so a screen opened by the signal can read the
      // partner from them.
      partner_user = user;
      partner_char = ch;
      active = true;
      started.emit(user, ch);
    });
    auth->trade_state_received.connect(
        this, [this](const engine::Dict& mine, const engine::Dict& theirs, const bool& a, const bool& b) {
          state_changed.emit(mine, theirs, a, b);
        });
    auth->trade_completed.connect(this, [this](const engine::Dict&) { _finish(true, ""); });
    auth->trade_cancelled.connect(this, [this](const std::string& r) { _finish(false, r); });
    // Any trade error closes the trade on this side, just as a cancellation does, and its text
    // becomes the reason.
    auth->trade_error.connect(this, [this](const std::string& r) { _finish(false, r); });
  }
  if (auto* net = get<NetworkClient>())
    net->trade_gold_received.connect(this, [this](const int64_t& a, const int64_t& b) { gold_changed.emit(a, b); });
}

// ---- MailPresenter

engine::Dict MailPresenter::mails() const {
  auto* m = get<MailManager>();
  return m ? m->mails : engine::Dict::array();
}
engine::Dict MailPresenter::notifs() const {
  auto* m = get<MailManager>();
  return m ? m->notifs : engine::Dict::array();
}
int MailPresenter::unread_mail() const {
  auto* m = get<MailManager>();
  return m ? m->unread_mail : 0;
}
int MailPresenter::unread_notif() const {
  auto* m = get<MailManager>();
  return m ? m->unread_notif : 0;
}
// Needs no manager instance, so it works on a letter before the mail service exists.
bool MailPresenter::has_attachment(const engine::Dict& letter) { return MailManager::has_attachment(letter); }
void MailPresenter::refresh() {
  if (auto* m = get<MailManager>()) m->refresh();
}
// The screens use whole-number ids and the MailManager takes text, hence the conversion here and
// in the other calls by id.
void MailPresenter::read(int64_t id) {
  if (auto* m = get<MailManager>()) m->read(std::to_string(id));
}
void MailPresenter::claim(int64_t id) {
  if (auto* m = get<MailManager>()) m->claim(std::to_string(id));
}
void MailPresenter::claim_all() {
  if (auto* m = get<MailManager>()) m->claim_all();
}
void MailPresenter::notif_action(int64_t id, const std::string& action) {
  if (auto* m = get<MailManager>()) m->notif_action(std::to_string(id), action);
}

// Shortens the manager's list first, so the letter is gone from mails() without waiting for a
// reply. With letters 3, 7 and 9, deleting 7 leaves 3 and 9 in their old order. An id not in the
// list removes nothing, yet the request is still sent.
void MailPresenter::delete_mail(int64_t id) {
  auto* m = get<MailManager>();
  if (!m) return;
  engine::Dict kept = engine::Dict::array();
  // Entries that are not records are kept. A record without an id reads as -1, so it stays for
  // every real id.
  for (const auto& letter : m->mails)
    if (!letter.is_object() || engine::get_int64(letter, "id", -1) != id) kept.push_back(letter);
  m->mails = std::move(kept);
  m->delete_mail(std::to_string(id));
  // Comes after the list has been replaced, so the counters are not taken from the old one. No
  // changed signal is emitted by this method itself.
  m->_recount();
}

// The manager is told while notifs still has its entries; the local list is emptied after that and
// the counters are redone last.
void MailPresenter::dismiss_all() {
  auto* m = get<MailManager>();
  if (!m) return;
  m->dismiss_all();
  m->notifs = engine::Dict::array();
  m->_recount();
}

// Connects once, so the MailManager must be installed before the first call.
void MailPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* m = get<MailManager>()) {
    m->changed.connect(this, [this] {
      // Set before changed goes out, so a listener can already tell an empty mailbox from one that
      // has not arrived. It is never reset here.
      loaded = true;
      changed.emit();
    });
    m->toast.connect(this, [this](const std::string& t) { toast.emit(t); });
  }
}

}  // namespace client
