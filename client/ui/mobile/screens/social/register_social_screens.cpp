/*
 * Connects the social screens to the presenters owned by the UI router and registers how each
 * screen is built. Each link class looks its presenter up again on every call and forwards to it;
 * when there is none, actions do nothing and queries return an empty or false value. start()
 * stores the screen's callbacks and connects them to the presenter's signals, and stop() drops
 * only those connections, leaving the presenter itself as it is. The links hold no game data of
 * their own.
 */
#include "client/ui/mobile/screens/social/register_social_screens.h"

#include <memory>
#include <vector>

#include "client/net/network_client.h"
#include "client/ui/mobile/screens/social/amigos/friends_screen.h"
#include "client/ui/mobile/screens/social/chat/chat_screen.h"
#include "client/ui/mobile/screens/social/correio/mail_screen.h"
#include "client/ui/mobile/screens/social/inspecionar/inspect_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/core/signal.h"

namespace client {

namespace {

// Either service may be absent, so callers test the pointer on each use and do not keep it.
UIRouter* router() { return engine::services::get<UIRouter>(); }
NetworkClient* net() { return engine::services::get<NetworkClient>(); }

// Serves the friends screen from two sources: the own username comes from the network client, the
// rest from the friends presenter, which also carries the party.
class RouterFriends : public FriendsLink {
 public:
  std::string me() const override { return net() ? net()->get_username() : ""; }
  // Without a presenter this returns before storing anything, so no event is ever forwarded until
  // start() is called again with one present. The handlers in _ev are stored before the
  // connections are made, because each lambda calls through them.
  void start(FriendsEvents e) override {
    FriendsPresenter* p = _p();
    if (!p) return;
    _ev = std::move(e);
    p->start();
    p->start_party();
    p->start_party_live();
    // Drops the connections of an earlier start, which would otherwise deliver each event twice.
    _c.clear();
    _c.emplace_back(p->changed.connect([this](const engine::Dict& l) { _ev.changed(l); }));
    _c.emplace_back(p->error.connect([this](const std::string& r) { _ev.error(r); }));
    _c.emplace_back(p->requests_changed.connect([this] { _ev.requests_changed(); }));
    _c.emplace_back(p->request_result.connect([this](bool ok, const std::string& r) { _ev.request_result(ok, r); }));
    _c.emplace_back(p->respond_result.connect(
        [this](const std::string& id, bool ok, const std::string& r) { _ev.respond_result(id, ok, r); }));
    _c.emplace_back(p->party_changed.connect([this](const engine::Dict& d) { _ev.party_changed(d); }));
    _c.emplace_back(p->party_member_hp.connect(
        [this](const std::string& u, int hp, int max) { _ev.party_member_hp(u, hp, max); }));
    _c.emplace_back(p->party_error.connect([this](const std::string& r) { _ev.party_error(r); }));
  }
  void stop() override { _c.clear(); }
  // The fallbacks keep the expected kind, an array for the lists and an object for the party, so a
  // caller can walk them without a separate test for a missing presenter.
  engine::Dict list() const override { return _p() ? _p()->list() : engine::Dict::array(); }
  engine::Dict requests() const override { return _p() ? _p()->requests() : engine::Dict::array(); }
  engine::Dict party() const override { return _p() ? _p()->party() : engine::Dict::object(); }
  void refresh() override { if (auto* p = _p()) p->refresh(); }
  void add(const std::string& u) override { if (auto* p = _p()) p->add(u); }
  void remove(const std::string& u) override { if (auto* p = _p()) p->remove(u); }
  void respond(const std::string& u, bool a) override { if (auto* p = _p()) p->respond(u, a); }
  void whisper(const std::string& u) override { if (auto* p = _p()) p->whisper(u); }
  void invite_party(const std::string& u) override { if (auto* p = _p()) p->invite_party(u); }
  void party_settings(bool e, bool i) override { if (auto* p = _p()) p->party_settings(e, i); }
  void party_kick(const std::string& u) override { if (auto* p = _p()) p->party_kick(u); }
  void party_leave() override { if (auto* p = _p()) p->party_leave(); }
  void party_disband() override { if (auto* p = _p()) p->party_disband(); }

 private:
  static FriendsPresenter* _p() {
    UIRouter* r = router();
    return r ? r->friends.get() : nullptr;
  }
  FriendsEvents _ev;
  // Declared after _ev and so destroyed before it: the connections go while the handlers they call
  // still exist.
  std::vector<engine::ScopedConnection> _c;
};

// Serves the mail screen. Letter and notice ids are numbers here, while MailScreenModel handles
// them as strings.
class RouterMail : public MailLink {
 public:
  // The presenter starts before the callback is connected, so on a first start a change it reports
  // during that call does not reach the screen; loaded(), mails() and notifs() give the state as
  // it stands.
  void start(std::function<void()> changed) override {
    MailPresenter* p = _p();
    if (!p) return;
    p->start();
    _changed = std::move(changed);
    _c = p->changed.connect([this] { _changed(); });
  }
  void stop() override { _c.disconnect(); }
  // False also when there is no presenter, so that case looks the same as lists that have not come
  // yet.
  bool loaded() const override { return _p() && _p()->loaded; }
  engine::Dict mails() const override { return _p() ? _p()->mails() : engine::Dict::array(); }
  engine::Dict notifs() const override { return _p() ? _p()->notifs() : engine::Dict::array(); }
  void refresh() override { if (auto* p = _p()) p->refresh(); }
  void read(int64_t id) override { if (auto* p = _p()) p->read(id); }
  void claim(int64_t id) override { if (auto* p = _p()) p->claim(id); }
  void claim_all() override { if (auto* p = _p()) p->claim_all(); }
  void delete_mail(int64_t id) override { if (auto* p = _p()) p->delete_mail(id); }
  void notif_action(int64_t id, const std::string& a) override { if (auto* p = _p()) p->notif_action(id, a); }
  void dismiss_all() override { if (auto* p = _p()) p->dismiss_all(); }

 private:
  static MailPresenter* _p() {
    UIRouter* r = router();
    return r ? r->mail.get() : nullptr;
  }
  std::function<void()> _changed;
  engine::ScopedConnection _c;
};

// Serves InspectScreen, which starts this link on entering the tree, stops it on leaving and owns
// it in between.
class RouterInspect : public InspectLink {
 public:
  // Without a presenter nothing is connected and request() does nothing, so InspectScreen runs
  // into its own timeout and shows the error view after 6 seconds.
  void start(std::function<void(const engine::Dict&)> received) override {
    InspectPresenter* p = _p();
    if (!p) return;
    p->start();
    _received = std::move(received);
    // The lambda reads _received at the time of the signal, so the callback has to be stored
    // before this connection exists.
    _c = p->received.connect([this](const engine::Dict& d) { _received(d); });
  }
  void stop() override { _c.disconnect(); }
  void request(const std::string& u) override { if (auto* p = _p()) p->request(u); }
  void whisper(const std::string& u) override { if (auto* p = _p()) p->whisper(u); }
  void invite_party(const std::string& u) override { if (auto* p = _p()) p->invite_party(u); }
  void trade(const std::string& u) override { if (auto* p = _p()) p->trade(u); }
  void add_friend(const std::string& u) override { if (auto* p = _p()) p->add_friend(u); }
  void invite_guild(const std::string& u) override { if (auto* p = _p()) p->invite_guild(u); }
  void report(const std::string& u, const std::string& r) override { if (auto* p = _p()) p->report(u, r); }
  // Without a presenter the answer is false, and the sheet then leaves out the guild invitation.
  bool can_invite_guild() const override { return _p() && _p()->can_invite_guild(); }

 private:
  static InspectPresenter* _p() {
    UIRouter* r = router();
    return r ? r->inspect.get() : nullptr;
  }
  std::function<void(const engine::Dict&)> _received;
  engine::ScopedConnection _c;
};

// Serves the chat screen from the chat presenter, with the username and staff tags taken from the
// network client.
class RouterChat : public ChatLink {
 public:
  // Unlike the other links, this one does not start its presenter: it only subscribes to new
  // lines, and listen() is called from history().
  void start(std::function<void(const engine::Dict&)> line) override {
    ChatPresenter* p = _p();
    if (!p) return;
    _line = std::move(line);
    _c = p->message_added.connect([this](const engine::Dict& d) { _line(d); });
  }
  void stop() override { _c.disconnect(); }
  // Asks the presenter to listen before reading, so taking the history has an effect on it
  // although the method is const. The lines are returned by value, so messages added later do not
  // appear in the result and come through the callback of start().
  std::deque<engine::Dict> history() const override {
    ChatPresenter* p = _p();
    if (!p) return {};
    p->listen();
    return p->history;
  }
  std::string send(const std::string& text, const std::string& tab) override {
    return _p() ? _p()->send(text, tab) : "";
  }
  int staff_of(const std::string& user) const override { return net() ? net()->staff_tag_of(user) : 0; }
  std::string username() const override { return net() ? net()->get_username() : ""; }
  // Passes the name under "username", the key InspectScreenModel::open_with reads. Nothing opens
  // when the router or its actions are missing.
  void inspect(const std::string& user) override {
    if (UIRouter* r = router(); r && r->actions) r->actions->open_panel("inspect", {{"username", user}});
  }

 private:
  static ChatPresenter* _p() {
    UIRouter* r = router();
    return r ? r->chat.get() : nullptr;
  }
  std::function<void(const engine::Dict&)> _line;
  engine::ScopedConnection _c;
};

}  // namespace

// The factories capture nothing and the links look up services only when used, so registering
// needs neither the router nor the network client to exist yet. Each screen built gets a link of
// its own, and stopping one screen leaves the connections of another alone.
void register_social_screens(engine::SceneRegistry& registry) {
  registry.add(ChatScreen::PATH, [] { return std::make_unique<ChatScreen>(std::make_unique<RouterChat>()); });
  registry.add(FriendsScreen::PATH,
               [] { return std::make_unique<FriendsScreen>(std::make_unique<RouterFriends>()); });
  registry.add(MailScreen::PATH, [] { return std::make_unique<MailScreen>(std::make_unique<RouterMail>()); });
  registry.add(InspectScreen::PATH,
               [] { return std::make_unique<InspectScreen>(std::make_unique<RouterInspect>()); });
}

}  // namespace client
