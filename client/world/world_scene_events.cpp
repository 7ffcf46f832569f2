// What the world scene forwards: the presenters' actions to the combat,
// the session hub's news as notices, invites as cards, a statue's use.
#include "client/world/world_scene.h"

#include <functional>

#include "client/faces/mail_face.h"
#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

// Without a WorldActions service the method leaves before it logs, so "presenters" stands in the
// startup log only when the connections were made.
void WorldScene::_connect_presenters() {
  auto* actions = engine::services::get<WorldActions>();
  if (!actions) return;
  _startup_log.push_back("presenters");
  // Each handler asks for _combat when the signal fires rather than holding the pointer from
  // connect time. A request that arrives while there is no combat is dropped, not queued.
  actions->target_clear_requested().connect(this, [this] {
    if (auto* c = _combat.get()) c->_on_target_clear_requested();
  });
  actions->target_next_requested().connect(this, [this] {
    if (auto* c = _combat.get()) c->_cycle_target(1);
  });
  actions->target_nearest_requested().connect(this, [this] {
    if (auto* c = _combat.get()) c->_select_nearest_target();
  });
  // This one needs no combat check of its own, because use_skill_slot does it.
  actions->skill_requested().connect(this, [this](const int& slot) { use_skill_slot(slot); });
  actions->world_tapped().connect(this, [this](const engine::Vector2& at) {
    if (auto* c = _combat.get()) c->_on_world_tapped(at);
  });
}

void WorldScene::_wire_subclass_chooser() {
  // The chooser is looked up once, here. If the skills part is not placed yet, or does not serve
  // this face, nothing is connected, so this has to run after that part is made.
  if (auto* chooser = face<SubclassChooser>(window_id::SKILLS))
    chooser->subclass_choose_requested.connect(this, [](const std::string& id) {
      if (auto* a = engine::services::get<AuthManager>()) a->choose_subclass(id);
    });
}

// Feeds what the AuthManager already holds into the combat and the actor managers, for data that
// came before they could take it. A receiver that does not exist yet is skipped without a retry,
// so the combat and both managers must be in place first.
void WorldScene::_replay_caches() {
  auto* auth = engine::services::get<AuthManager>();
  // Logged before the null check, so the step shows in the startup log even when there is no
  // AuthManager to replay from.
  _startup_log.push_back("replay");
  if (!auth) return;
  // An empty cache means there is nothing to replay; the handler is not called with an empty list.
  if (!auth->get_cached_skills().empty()) _on_skill_list_received(auth->get_cached_skills());
  if (!auth->get_cached_item_definitions().empty())
    if (auto* c = _combat.get()) c->_on_item_definitions_received(auth->get_cached_item_definitions());
  if (MonsterManager* mm = _monster_manager.get())
    for (const auto& record : auth->get_cached_monsters()) mm->_on_spawn(record);
  if (auto* rpm = remote_player_manager())
    for (const auto& row : auth->get_cached_players())
      rpm->_on_spawn(engine::get_str(row, "username"), engine::get_str(row, "charName"), engine::get_float(row, "x"),
                     engine::get_float(row, "y"), engine::get_str(row, "class"), engine::get_int(row, "level", 1),
                     engine::get_str(row, "subclassId"), engine::get_dict(row, "look"));
}

void WorldScene::_connect_hub_and_session() {
  auto* auth = engine::services::get<AuthManager>();
  _startup_log.push_back("session_notices");
  if (!auth) return;
  // The message carries only maxima, and each is passed as both current and maximum, so a level-up
  // shows full bars: max_hp 240 gives 240/240.
  auth->level_up_received.connect(this, [this](const int& level, const int& points, const int& max_hp,
                                               const int& max_mp, const int& skill_points) {
    _notice(WorldNotices::level_up(level, points, skill_points));
    if (auto* c = _combat.get()) c->_spawn_level_up_effect(level);
    if (auto* hub = engine::services::get<HUDManager>()) {
      hub->set_health(max_hp, max_hp);
      hub->set_mana(max_mp, max_mp);
    }
  });
  // A local estimate on the bar: with 90 of 100 and a reward of 25 it stops at 100 and does not
  // roll over into the next level.
  auth->xp_rewarded.connect(this, [](const int64_t& amount, const std::string&) {
    if (auto* hub = engine::services::get<HUDManager>())
      hub->set_xp(WorldSeeding::xp_after_reward(hub->current_xp, hub->max_xp, amount), hub->max_xp);
  });
  auth->player_level_updated.connect(this, [this](const std::string& user, const int& level) {
    if (auto* rpm = remote_player_manager()) rpm->update_player_level(user, level);
  });
  // The signal names the member by an id that the party manager turns into a character name.
  // Without a party manager the notice shows that id as it came.
  auth->party_member_left.connect(this, [this](const std::string& member, const std::string& reason, const std::string&) {
    auto* party = party_manager();
    _notice(WorldNotices::member_left(party ? party->get_member_char(member) : member, reason));
  });
  auth->party_disbanded.connect(this, [this](const std::string& reason) { _notice(WorldNotices::party_disbanded(reason)); });
  auth->party_error.connect(this, [this](const std::string& r) { _notice(WorldNotices::error("party", r)); });
  auth->friend_added.connect(this, [this](const engine::Dict& f) { _notice(WorldNotices::friend_added(f)); });
  auth->friend_removed.connect(this, [this](const std::string& u) { _notice(WorldNotices::friend_removed(u)); });
  auth->friend_online_changed.connect(this, [this](const std::string& u, const bool& online) {
    _notice(WorldNotices::friend_online(u, online));
  });
  auth->friend_error.connect(this, [this](const std::string& r) { _notice(WorldNotices::error("friend", r)); });
}

// ---- notices and cards

void WorldScene::_notice(const WorldNotice& n) {
  // With no HUDManager installed the notice is lost; nothing keeps it for later.
  if (auto* hub = engine::services::get<HUDManager>()) hub->notify(n.text, n.color, n.important);
}

// Turns the card's answer kind into the two callbacks that the invite centre receives with it.
// They look up their service when they run, so an answer given after that service has gone does
// nothing.
void WorldScene::_add_card(const InviteCard& card) {
  auto* centre = invite_centre();
  if (!centre) return;
  std::function<void()> accept, decline;
  switch (card.answer) {
    case InviteCard::Answer::GuildInvite: {
      // Asked when answered: the guild manager may have gone by then.
      engine::Ref<WorldScene> self(this);
      // Copied because card is only a reference for this call, while the callbacks run later.
      const std::string id = card.guild_id;
      accept = [self, id] {
        if (GuildFace* g = self ? self->guild_manager() : nullptr) g->respond_invite(id, true);
      };
      decline = [self, id] {
        if (GuildFace* g = self ? self->guild_manager() : nullptr) g->respond_invite(id, false);
      };
      break;
    }
    // The party and trade replies carry just yes or no, without saying which invite they answer.
    case InviteCard::Answer::Party:
      accept = [] {
        if (auto* a = engine::services::get<AuthManager>()) a->party_invite_response(true);
      };
      decline = [] {
        if (auto* a = engine::services::get<AuthManager>()) a->party_invite_response(false);
      };
      break;
    case InviteCard::Answer::Trade:
      accept = [] {
        if (auto* a = engine::services::get<AuthManager>()) a->trade_response(true);
      };
      decline = [] {
        if (auto* a = engine::services::get<AuthManager>()) a->trade_response(false);
      };
      break;
    case InviteCard::Answer::Notification: {
      // For these cards the key is the notification's id as text, set by
      // WorldInvites::notification, and it is what notif_action expects to identify the entry.
      const std::string id = card.key;
      accept = [id] {
        if (auto* m = engine::services::get<MailFace>()) m->notif_action(id, "accept");
      };
      decline = [id] {
        if (auto* m = engine::services::get<MailFace>()) m->notif_action(id, "decline");
      };
      break;
    }
  }
  // The last argument differs by card: a notification card passes false, the others keep the
  // default of true.
  centre->add_invite(card.kind, card.key, card.who, card.detail, card.seconds, std::move(accept), std::move(decline),
                     card.decline_on_timeout);
}

// The mobile dialogue needs all three: the new mobile HUD, the WorldActions service and a
// registered "dialog" screen. If one is missing the bind-town window opens instead, and the early
// return keeps both from opening for one use.
void WorldScene::_on_statue_interacted(const std::string& village_id) {
  auto* actions = engine::services::get<WorldActions>();
  if (UIRouterLink::new_mobile_hud() && actions && actions->has_mobile_screen("dialog")) {
    actions->open_panel("dialog", WorldStatue::dialog_args(village_id));
    return;
  }
  if (auto* w = face<CombatBindTownWindow>(window_id::BIND_TOWN)) w->open_for_town(village_id);
}

}  // namespace client
