/*
 * Connects the guild and ranking screens to the presenters held by the running router. Each screen
 * owns a link object; calls go down through it to the presenter, and presenter signals come back
 * through callbacks handed over in start(). The links look the presenter up on each call, so
 * without a router or presenter they answer with empty values or defaults and drop actions. stop()
 * ends the signals but leaves calls working.
 */
#include "client/ui/mobile/screens/guild/register_guild_screens.h"

#include <memory>
#include <vector>

#include "client/net/network_client.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"
#include "client/ui/mobile/screens/guild/ranking/ranking_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/core/signal.h"

namespace client {

namespace {

UIRouter* router() { return engine::services::get<UIRouter>(); }
NetworkClient* net() { return engine::services::get<NetworkClient>(); }

class RouterGuild : public GuildLink {
 public:
  std::string me() const override { return net() ? net()->get_username() : ""; }
  void start(GuildEvents e) override {
    GuildPresenter* p = _p();
    if (!p) return;
    // Stored before connecting, since the handlers below call into _ev.
    _ev = std::move(e);
    p->start();
    // Drops the connections of an earlier start(), which would otherwise deliver every event
    // twice.
    _c.clear();
    _c.emplace_back(p->changed.connect([this] { _ev.changed(); }));
    _c.emplace_back(p->error.connect([this](const std::string& r) { _ev.error(r); }));
    _c.emplace_back(p->chat_received.connect([this](const engine::Dict& m) { _ev.chat(m); }));
    _c.emplace_back(p->invite_received.connect([this](const engine::Dict& i) { _ev.invite(i); }));
  }
  void stop() override { _c.clear(); }
  engine::Dict guild() const override { return _p() ? _p()->guild() : engine::Dict::object(); }
  bool loaded() const override { return _p() && _p()->loaded(); }
  engine::Dict invites() const override { return _p() ? _p()->pending_invites() : engine::Dict::array(); }
  engine::Dict chat_log() const override { return _p() ? _p()->chat_log() : engine::Dict::array(); }
  void call(const std::string& method, const engine::Dict& args) override {
    if (auto* p = _p()) p->call_action(method, args);
  }
  // Falls back to the presenter's default constant, so the screen has a cost to show even without
  // a presenter.
  int64_t reset_cost() const override {
    return _p() ? _p()->skill_reset_cost() : GuildPresenter::DEFAULT_RESET_COST;
  }
  int64_t reset_cooldown_s() const override {
    return _p() ? _p()->skill_reset_cooldown_sec() : GuildPresenter::DEFAULT_RESET_COOLDOWN_S;
  }
  void whisper(const std::string& user) override {
    UIRouter* r = router();
    if (r && r->friends) r->friends->whisper(user);
  }

 private:
  // Borrowed pointer, owned by the router; use it within the call and do not store it.
  static GuildPresenter* _p() {
    UIRouter* r = router();
    return r ? r->guild.get() : nullptr;
  }
  GuildEvents _ev;
  // Declared after _ev so that it is destroyed first: the handlers capture `this` and must be gone
  // before the callbacks they use.
  std::vector<engine::ScopedConnection> _c;
};

class RouterRanking : public RankingLink {
 public:
  void start(std::function<void(const engine::Dict&)> result, std::function<void(const std::string&)> error) override {
    RankingPresenter* p = _p();
    if (!p) return;
    p->start();
    _result = std::move(result);
    _error = std::move(error);
    // As in RouterGuild, old connections go first so that a restart does not double the results.
    _c.clear();
    _c.emplace_back(p->result.connect([this](const engine::Dict& d) { _result(d); }));
    _c.emplace_back(p->error.connect([this](const std::string& r) { _error(r); }));
  }
  void stop() override { _c.clear(); }
  void request(const RankingScreenModel::Request& r) override {
    // The presenter takes the page before the class filter, unlike the order of the struct. The
    // token is not passed on; it only concerns the view's timer.
    if (auto* p = _p()) p->request(r.category, r.sub, r.period, r.page, r.class_filter);
  }
  // With the empty object, the model's own() fills in an empty name and class and level 1.
  engine::Dict character() const override {
    UIRouter* r = router();
    return r && r->character ? r->character->character() : engine::Dict::object();
  }

 private:
  static RankingPresenter* _p() {
    UIRouter* r = router();
    return r ? r->ranking.get() : nullptr;
  }
  std::function<void(const engine::Dict&)> _result;
  std::function<void(const std::string&)> _error;
  // Kept below the two callbacks so that the connections are destroyed before them.
  std::vector<engine::ScopedConnection> _c;
};

}  // namespace

// Registers factories, not screens: each call of a lambda builds a fresh screen with its own link,
// so no connections are shared between openings.
void register_guild_screens(engine::SceneRegistry& registry) {
  registry.add(GuildScreen::PATH, [] { return std::make_unique<GuildScreen>(std::make_unique<RouterGuild>()); });
  registry.add(RankingScreen::PATH,
               [] { return std::make_unique<RankingScreen>(std::make_unique<RouterRanking>()); });
}

}  // namespace client
