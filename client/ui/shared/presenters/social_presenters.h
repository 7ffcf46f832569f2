/*
 * Gives the mobile social screens signals to listen to, getters to read and commands to send, so
 * they need not know which manager stands behind each. A screen connects to the signals, calls the
 * start methods it needs, and then reads the getters whenever a signal fires. Commands return
 * nothing; their effect shows up later through the signals. The state stays with the services,
 * apart from the hooks and flags, the current trade partner and the mail loaded flag.
 */
#pragma once
// One surface over the social state for the mobile social screens and the
// mobile HUD: friends and party, guild, inspection, trade and mail. The
// managers are the faces installed as services; the presenters keep the one
// they hooked and look again when it is gone or another is installed.
#include <cstdint>
#include <string>

#include "client/faces/face_link.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace client {

class PresenterHost;
class GuildFace;
class FriendsFace;
class PartyFace;

// Covers friends and party together, over two separate faces. The three start methods are
// independent: start() for friends and requests, start_party() for membership, start_party_live()
// for health and party errors.
class FriendsPresenter : public engine::Object {
 public:
  // The host is kept by reference and not owned, so it must outlive the presenter.
  explicit FriendsPresenter(PresenterHost& host) : _host(host) {}

  // Carries the complete friend list, also when only one friend was added, removed or went online.
  engine::Signal<engine::Dict> changed;
  engine::Signal<std::string> error;
  // Carries nothing; read requests() again.
  engine::Signal<> requests_changed;
  engine::Signal<std::string, bool, std::string> respond_result;  // notification id, ok, text
  // ok and text for a friend request. The user the AuthManager names is dropped, so a listener
  // cannot tell from this signal whom it concerns.
  engine::Signal<bool, std::string> request_result;
  engine::Signal<engine::Dict> party_changed;
  // User, health and maximum health; silent until start_party_live() has hooked a face.
  engine::Signal<std::string, int, int> party_member_hp;
  engine::Signal<std::string> party_error;

  engine::Dict list() const;
  engine::Dict requests() const;
  void respond(const std::string& user, bool accept);
  void refresh();
  void add(const std::string& user);
  void remove(const std::string& user);
  void whisper(const std::string& user);
  void invite_party(const std::string& user);
  bool has_party() const;
  engine::Dict party() const;
  engine::Dict party_members() const;
  bool is_party_leader(const std::string& user) const;
  void party_leave();
  void party_kick(const std::string& user);
  void party_settings(bool exp_share, bool item_share);
  void party_disband();
  void start();
  void start_party();
  void start_party_live();

 private:
  FriendsFace* _friends() const;
  PartyFace* _party() const;
  PresenterHost& _host;
  // True after the first start(): the AuthManager and MailManager relays are connected at most
  // once, unlike the faces below.
  bool _relays = false;
  // One hook for each start method. The two party hooks watch the same face but are filled
  // separately, so one may be set while the other is not.
  FaceHook _hooked_friends, _hooked_party, _hooked_party_live;
};

class GuildPresenter : public engine::Object {
 public:
  // Stands in when the guild record has no reset cost above zero, so a cost of 0 in the record
  // reads as 50000 and not as free.
  static constexpr int64_t DEFAULT_RESET_COST = 50000;
  // In seconds, so 24 hours; used under the same rule as the cost.
  static constexpr int64_t DEFAULT_RESET_COOLDOWN_S = 86400;

  explicit GuildPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<> changed;
  engine::Signal<std::string> error;
  engine::Signal<engine::Dict> chat_received;
  engine::Signal<engine::Dict> invite_received;

  engine::Dict guild() const;
  bool loaded() const;
  engine::Dict pending_invites() const;
  engine::Dict chat_log() const;
  bool can(const std::string& permission) const;
  bool is_leader() const;
  std::string rank_name(int rank_id) const;
  // One of the sixteen guild operations by name; any other name does nothing.
  void call_action(const std::string& method, const engine::Dict& args = engine::Dict::array());
  int64_t skill_reset_cost() const;
  int64_t skill_reset_cooldown_sec() const;
  // The record's value when it is an integer or a real whose integer part is above 0.
  static int64_t positive_or(const engine::Dict& record, const char* key, int64_t fallback);
  void start();

 private:
  GuildFace* _manager() const;
  PresenterHost& _host;
  FaceHook _hooked;
};

class InspectPresenter : public engine::Object {
 public:
  // Portuguese reason text for a caller to hand to report(), which does not use it by itself.
  static constexpr const char* REPORT_REASON = "Comportamento";
  explicit InspectPresenter(PresenterHost& host) : _host(host) {}

  engine::Signal<engine::Dict> received;

  void request(const std::string& user);
  void invite_party(const std::string& user);
  void add_friend(const std::string& user);
  void trade(const std::string& user);
  void whisper(const std::string& user);
  bool can_invite_guild() const;
  void invite_guild(const std::string& user);
  void report(const std::string& user, const std::string& reason);
  void start();

 private:
  PresenterHost& _host;
  bool _started = false;
};

// Follows one trade at a time. The partner fields and active are filled when a trade starts and
// cleared before finished fires, whatever the outcome.
class TradePresenter : public engine::Object {
 public:
  // The host is accepted but not kept; this presenter uses only services.
  explicit TradePresenter(PresenterHost&) {}

  engine::Signal<std::string, std::string> started;
  // Own offer, the other side's offer, then two flags in the order the AuthManager gives them.
  engine::Signal<engine::Dict, engine::Dict, bool, bool> state_changed;
  engine::Signal<int64_t, int64_t> gold_changed;
  // True with no reason after a completed trade; false with the reason after a cancellation or an
  // error.
  engine::Signal<bool, std::string> finished;

  // Meaningful only while active is true. They are public, so a screen can read them without
  // having caught started.
  std::string partner_user, partner_char;
  bool active = false;

  int64_t my_gold() const;
  void request(const std::string& user);
  void respond(bool accept);
  void offer(const std::string& item_id, int quantity = 1);
  void take_back(const std::string& item_id);
  void set_gold(int64_t copper);
  void confirm();
  void cancel();
  void start();

 private:
  void _finish(bool ok, const std::string& reason);
  bool _started = false;
};

class MailPresenter : public engine::Object {
 public:
  explicit MailPresenter(PresenterHost&) {}

  engine::Signal<> changed;
  engine::Signal<std::string> toast;
  // Turns true at the first change the MailManager reports after start(), not when refresh() is
  // called.
  bool loaded = false;

  engine::Dict mails() const;
  engine::Dict notifs() const;
  int unread_mail() const;
  int unread_notif() const;
  static bool has_attachment(const engine::Dict& letter);
  void refresh();
  void read(int64_t id);
  void claim(int64_t id);
  void claim_all();
  void notif_action(int64_t id, const std::string& action);
  // Drops the letter at once, then asks the server.
  void delete_mail(int64_t id);
  // Empties the local notifications at once, without waiting for an answer.
  void dismiss_all();
  void start();

 private:
  bool _started = false;
};

}  // namespace client
