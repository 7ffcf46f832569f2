// The world scene's wiring of its windows, HUD parts and actors, apart from
// its start-up and event handling so neither file compiles for long.
#include "client/world/world_scene.h"
#include "client/world/world_combat_actors.h"

#include <algorithm>
#include <memory>

#include "client/faces/mail_face.h"
#include "client/faces/staff_face.h"
#include "client/hud/loading/connection_lost.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/world/vignette.h"
#include "client/hud/bars/ability_bar.h"
#include "client/input/touch_controls.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/util/settings_store.h"
#include "client/world/ground/camera_zoom.h"
#include "client/world/places/door_prompt.h"
#include "client/world/places/gate_fade.h"
#include "client/world/actors/gather_node_layer.h"
#include "client/world/actors/ground_drops.h"
#include "client/world/places/outdoor_npcs.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "engine/ui/gui.h"

namespace client {

// The chat (in every variant) at its stored size, and its names.
void WorldScene::_wire_chat() {
  // The handlers look _combat up when a signal arrives, so this may run before _combat is set.
  // With no chat window, _chat_user_size keeps the value it had.
  if (auto* chat = chat_window_view()) {
    chat->chat_resized.connect(this, [this](const engine::Vector2& size) {
      // The member is set before _layout_corners, so the corner is laid out with the new size
      // already in place. Both values are set before the single save, so width and height are
      // written together.
      _chat_user_size = size;
      SettingsStore::set_value("ui", "chat_w", engine::ConfigValue(static_cast<double>(size.x)));
      SettingsStore::set_value("ui", "chat_h", engine::ConfigValue(static_cast<double>(size.y)));
      SettingsStore::save();
      _layout_corners();
    });
    // Reads back the two keys the handler above writes, so the key names must change in both
    // places together.
    _chat_user_size = {static_cast<float>(SettingsStore::get_float("ui", "chat_w")),
                       static_cast<float>(SettingsStore::get_float("ui", "chat_h"))};
    chat->name_clicked.connect(this, [this](const std::string& user, const std::string& char_name) {
      if (auto* c = _combat.get()) c->_on_chat_name_clicked(user, char_name);
    });
  }
}

// What moves the chat corner.
void WorldScene::_wire_corner() {
  // Each source is connected only if it exists at this moment; one created later is not listened
  // to. The HUD, the touch controls and the chat therefore have to be in place before this runs.
  if (engine::Gui* gui = engine::Gui::find(get_tree()))
    gui->viewport_size_changed.connect(this, [this] {
      _layout_corners();
      // The ability bar fits itself to the new size a moment later, and the
      // chat's width follows the bar: laid out again once it has.
      _relayout_deferred();
    });
  if (HUD* hud = _hud.get())
    if (AbilityBar* bar = hud->ability_bar())
      bar->item_rect_changed.connect(this, [this] { _relayout_deferred(); });
  if (TouchControls* touch = _touch.get())
    touch->visibility_changed.connect(this, [this] { _relayout_deferred(); }, engine::CONNECT_DEFERRED);
  if (auto* chat = chat_window_view()) {
    // The new state is not passed on; both handlers just ask for another layout. ChatWindowStandin
    // emits these two signals from window_minimized and from the focus of its input line.
    chat->chat_minimized_changed.connect(this, [this](const bool&) { _relayout_deferred(); });
    chat->input_focus_changed.connect(this, [this](const bool&) { _relayout_deferred(); });
  }
  // Asks for a first layout even when none of the parts above was found, so the corner does not
  // wait for a signal to be placed.
  _relayout_deferred();
  _startup_log.push_back("corner_connections");
}

// The panel under window_id::GM is looked up when the request comes, so it may be created or
// replaced after this wiring. With no such panel the request does nothing.
void WorldScene::_wire_staff_console() {
  if (auto* staff = engine::services::get<StaffFace>())
    staff->gm_toggle_requested.connect(this, [this] {
      if (auto* w = face<CombatPanel>(window_id::GM)) w->toggle();
    });
}

void WorldScene::_wire_mail() {
  if (auto* hub = engine::services::get<HUDManager>())
    hub->mailbox_requested.connect(this, [this](const std::string&) {
      // Toggling would close a window already open, so the request acts only on a hidden one:
      // asking for the mailbox twice leaves the mail open.
      if (auto* w = face<CombatPanel>(window_id::MAIL); w && !w->is_visible()) w->toggle();
    });
  if (auto* mail = engine::services::get<MailFace>()) {
    mail->refresh();
    _startup_log.push_back("mail_refresh");
  }
  // The party's names and positions and the server's markers, which the map
  // views, the party frames and the combat lines read, follow from the first
  // world on.
  WorldOverview::hook();
}

// Plates, bars and the summons.
void WorldScene::_wire_plates() {
  auto* hub = engine::services::get<HUDManager>();
  auto* net = engine::services::get<NetworkClient>();
  if (auto* guild = guild_manager())
    guild->summon_received.connect(this, [this](const engine::Dict& info) {
      if (auto* c = _combat.get()) c->_on_guild_summon(info);
    });
  if (hub) {
    hub->health_changed.connect(this, [this](const int& cur, const int& max) {
      if (auto* c = _combat.get()) c->_on_health_changed(cur, max);
    });
    hub->mana_changed.connect(this, [this](const int& cur, const int& max) {
      if (auto* c = _combat.get()) c->_on_mana_changed(cur, max);
    });
  }
  // This signal has a second listener further down, for the local plate, and a third in
  // _wire_invite_cards, for the joining notice. One party update runs all those connected.
  if (auto* party = party_manager()) {
    party->party_changed.connect(this, [this](const engine::Dict& p) {
      if (auto* c = _combat.get()) c->_sync_party_bars(p);
    });
    party->member_hp_changed.connect(
        this, [this](const std::string& member, const int& hp, const int& max_hp, const int& mp, const int& max_mp) {
          // Turns points into fractions for the bars: 30 of 120 gives 0.25. The casts come before
          // the division, as 30 / 120 in integers would be 0, and std::max counts a maximum of 0
          // as 1, so 0 of 0 gives 0 and not NaN.
          if (auto* rpm = remote_player_manager())
            rpm->set_member_bars(member, static_cast<float>(hp) / static_cast<float>(std::max(max_hp, 1)),
                                 static_cast<float>(mp) / static_cast<float>(std::max(max_mp, 1)));
        });
  }
  // A single delayed refresh, which needs no signal to have fired; the guild, staff tag and party
  // signals below refresh the plate again whenever they come.
  engine::wait_seconds(this, OWN_PLATE_AFTER_S, [this] { _update_local_plate(); });
  if (auto* guild = guild_manager())
    guild->changed.connect(this, [this] {
      if (auto* c = _combat.get()) c->_update_guild_badge();
      _update_local_plate();
    });
  if (net) net->staff_tag_changed.connect(this, [this](const std::string&, const int&) { _update_local_plate(); });
  if (auto* party = party_manager())
    party->party_changed.connect(this, [this](const engine::Dict&) { _update_local_plate(); });
  _startup_log.push_back("plates");
}

// The invite centre's cards and the notices of joining; then damage.
void WorldScene::_wire_invite_cards() {
  auto* auth = engine::services::get<AuthManager>();
  auto* mail = engine::services::get<MailFace>();
  if (auto* guild = guild_manager())
    guild->invite_received.connect(this, [this](const engine::Dict& info) { _add_card(WorldInvites::guild(info)); });
  if (auth)
    auth->party_invite_received.connect(this, [this](const std::string& user, const std::string& char_name) {
      _add_card(WorldInvites::party(user, char_name));
    });
  if (mail) {
    // A notification becomes a card only when WorldInvites::notification returns one. It is given
    // the present time in milliseconds and whether a guild card is already up. The centre supplies
    // that second answer, so without one the notification is passed over.
    mail->notif_arrived.connect(this, [this](const engine::Dict& n) {
      auto* centre = invite_centre();
      if (!centre) return;
      if (auto card = WorldInvites::notification(n, engine::clock().unix_time_ms(), centre->has_invite("guild")))
        _add_card(*card);
    });
    mail->invite_answered.connect(this, [this](const std::string& kind) {
      // An answer reported by the mail takes the matching card down. An empty result means no card
      // belongs to that kind of answer, and nothing is removed.
      const std::string card = WorldInvites::answered_card(kind);
      // Whatever brought the card: the guild manager's or a notification's.
      if (auto* centre = invite_centre(); centre && !card.empty()) centre->remove_invite(card, "");
    });
  }
  if (auto* party = party_manager())
    party->party_changed.connect(this, [this](const engine::Dict&) {
      // The signal comes with other party updates than joining, so the notice depends on the
      // centre expecting a party; InviteCenterStandin notes that when a card is accepted. The
      // pointers are tested first, which leaves expecting, a non-const call, for the moment a
      // notice can be shown.
      auto* centre = invite_centre();
      auto* pm = party_manager();
      if (centre && pm && centre->expecting("party")) _notice(WorldNotices::joined_party(pm->get_leader_char()));
    });
  if (auto* guild = guild_manager())
    guild->changed.connect(this, [this] {
      // A change that leaves the guild empty is turned away before expecting is asked, so it
      // neither announces a joining nor touches the expectation.
      auto* centre = invite_centre();
      auto* g = guild_manager();
      if (centre && g && !g->guild().empty() && centre->expecting("guild"))
        _notice(WorldNotices::joined_guild(g->guild()));
    });
  if (auth)
    auth->damage_dealt.connect(this, [this](const Damage& d) {
      if (auto* c = _combat.get()) c->_on_damage_dealt(d);
    });
}

// The monsters, their drops and gathering nodes, the other players.
void WorldScene::_add_monsters_and_players() {
  // Created first because the four services installed below are interfaces of this one object.
  // Whoever replaces the manager has to install all four again, or some readers would stay with
  // the old one.
  _monster_manager = engine::Ref<MonsterManager>(add_child<MonsterManager>());
  _monster_manager->target_changed.connect(this, [this](const std::string& id) {
    if (auto* c = _combat.get()) c->_on_target_changed(id);
  });
  // The monsters as the windows, the boss bar and the target extras read them.
  engine::services::install<MonstersFace>(_monster_manager.get());
  engine::services::install<BossTargetSource>(_monster_manager.get());
  engine::services::install<MonsterTargetSource>(_monster_manager.get());
  engine::services::install<CasterLookup>(_monster_manager.get());  // the telegraphs' name plates
  _startup_log.push_back("monster_manager");
  engine::services::install<CombatActors>(add_child<WorldCombatActors>());  // the combat feedback's view of the actors
  add_child<GroundDropManager>();
  _startup_log.push_back("ground_drops");
  engine::services::install<GatherNodesFace>(add_child<GatherNodeLayer>());
  _startup_log.push_back("gather_nodes");
  if (auto* auth = engine::services::get<AuthManager>())
    auth->monster_hp_changed.connect(this, [this](const std::string& id, const int& cur, const int& max) {
      if (auto* c = _combat.get()) c->_on_monster_hp_changed(id, cur, max);
    });
  // One object again serves several readers: two services and the scene's own
  // _remote_player_manager. It gets its name right after creation, before it is handed to them.
  auto* rpm = add_child<RemotePlayerManager>();
  rpm->set_name(remote_player::MANAGER_NAME);
  engine::services::install<PlayerSpawnQueue>(rpm);  // the loading screen waits on it
  engine::services::install<RemotePlayerManager>(rpm);  // the monsters face whom they chase
  _remote_player_manager = engine::Ref<RemotePlayerManager>(rpm);
  _startup_log.push_back("remote_player_manager");
  add_child<WorldLabelPass>();
}

// None of the six is kept in a member or installed as a service here; the scene just holds them as
// children.
void WorldScene::_add_world_overlays() {
  add_child<DoorPrompt>();
  add_child<ConnectionLost>();
  add_child<Vignette>();
  add_child<CameraZoom>();
  add_child<GateFade>();
  add_child<OutdoorNpcs>();
  _startup_log.push_back("world_overlays");
}

void WorldScene::_add_potions_quick_use() {
  // The touch HUD's strip works them under the hidden desktop HUD.
  auto potions = std::make_unique<PotionSlots>();
  auto quick = std::make_unique<QuickUseBar>();
  // The raw pointers go to the services and the two members before the std::move calls below. A
  // moved-from unique_ptr is null, so after _add_ui there would be nothing left to hand out. The
  // pointers stay good because only ownership moves, not the objects.
  engine::services::install<PotionSlots>(potions.get());
  engine::services::install<QuickUseBar>(quick.get());
  _potions = engine::Ref<PotionSlots>(potions.get());
  _quick_use = engine::Ref<QuickUseBar>(quick.get());
  _add_ui(std::move(potions));
  _add_ui(std::move(quick));
  _startup_log.push_back("potions_quick_use");
}

// The player menu and what it asks.
void WorldScene::_wire_player_menu() {
  // The menu reports a choice and a handler passes it on: to the session, to the chat for private
  // messages, or to the guild manager for guild invitations. Each looks its target up at that
  // moment and does nothing if it is absent.
  if (auto* menu = player_context_menu()) {
    menu->inspect_requested.connect(this, [](const std::string& u) {
      if (auto* a = engine::services::get<AuthManager>()) a->inspect_request(u);
    });
    menu->party_invite_requested.connect(this, [](const std::string& u) {
      if (auto* a = engine::services::get<AuthManager>()) a->party_invite(u);
    });
    menu->friend_add_requested.connect(this, [](const std::string& u) {
      if (auto* a = engine::services::get<AuthManager>()) a->friend_add(u);
    });
    menu->trade_requested.connect(this, [](const std::string& u) {
      if (auto* a = engine::services::get<AuthManager>()) a->trade_request(u);
    });
    menu->pm_requested.connect(this, [this](const std::string&, const std::string& char_name) {
      if (auto* chat = chat_window_view()) chat->open_pm(char_name);
    });
    menu->guild_invite_requested.connect(this, [this](const std::string& u) {
      if (auto* g = guild_manager()) g->invite(u);
    });
  }
  // Tested once, at wiring time: the manager that _add_monsters_and_players creates has to exist
  // by now, or clicks on players are not connected.
  if (auto* rpm = remote_player_manager()) {
    rpm->player_right_clicked.connect(this, [this](RemotePlayerEntity* e) {
      auto* menu = player_context_menu();
      if (!menu || !e) return;
      // The last argument says whether the player is near. With no combat part the && stops early
      // and he counts as far.
      menu->show_for_player(e->username, e->char_name, e->char_class, e->level, _combat && _combat->_is_near(e));
    });
    rpm->player_left_clicked.connect(this, [this](RemotePlayerEntity* e) {
      if (auto* c = _combat.get()) c->_on_player_left_clicked(e);
    });
  }
}

void WorldScene::_wire_trade() {
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->trade_error.connect(this, [this](const std::string& r) { _notice(WorldNotices::error("trade", r)); });
    auth->trade_invite_received.connect(this, [this](const std::string& user, const std::string& char_name) {
      _add_card(WorldInvites::trade(user, char_name));
    });
  }
}

void WorldScene::_wire_stash() {
  if (auto* auth = engine::services::get<AuthManager>())
    auth->stash_error.connect(this, [this](const std::string& r) { _notice(WorldNotices::error("stash", r)); });
}

std::vector<engine::Node2D*> WorldScene::statues() const {
  // Empty while no loader is set, so callers can loop without a test. The list is returned by
  // value, but its entries are plain pointers that the caller does not own.
  return _loader ? _loader->statues() : std::vector<engine::Node2D*>{};
}

void WorldScene::_wire_statues() {
  // The loader has to exist already, as one set later is not connected. If "statues" is missing
  // from _startup_log, this step was skipped.
  if (WorldLoader* loader = _loader.get()) {
    loader->statue_interacted.connect(this, [this](const std::string& village, engine::Node*) {
      _on_statue_interacted(village);
    });
    _startup_log.push_back("statues");
  }
}

// The target frame; letting go of the target, chat bubbles, item links.
void WorldScene::_add_target_frame() {
  auto frame = std::make_unique<TargetFrame>();
  frame->set_position(TARGET_FRAME_AT);
  frame->set_visible(false);
  // Taken before the move below, after which the unique_ptr is null.
  _target_frame = engine::Ref<engine::Control>(frame.get());
  _add_ui(std::move(frame));
  _startup_log.push_back("target_frame");
  if (auto* feed = engine::services::get<TargetFeed>()) feed->target_released.connect(this, [this] { _clear_target(); });
  if (auto* net = engine::services::get<NetworkClient>())
    net->chat_received.connect(this, [this](const std::string& user, const std::string& text, const std::string& channel) {
      if (auto* c = _combat.get()) c->_on_chat_received_bubble(user, text, channel);
    });
  if (auto* hub = engine::services::get<HUDManager>())
    hub->chat_link_requested.connect(this, [this](const std::string& item) {
      if (auto* chat = chat_window_view()) chat->insert_item_link(item);
    });
}

void WorldScene::_wire_inspect() {
  // Completes the path begun in _wire_player_menu: the menu's choice sends inspect_request, and
  // the response comes back here as data for the inspect window. It is dropped when there is no
  // such window.
  if (auto* auth = engine::services::get<AuthManager>())
    auth->inspect_response_received.connect(this, [this](const engine::Dict& data) {
      if (auto* w = face<InspectFace>(window_id::INSPECT)) w->show_data(data);
    });
}

// Skills and items.
void WorldScene::_wire_skills() {
  if (auto* auth = engine::services::get<AuthManager>()) {
    // The scene handles the skill list itself; the other three signals go to the combat part and
    // are dropped while _combat is unset.
    auth->skill_list_received.connect(this, [this](const engine::Dict& list) { _on_skill_list_received(list); });
    auth->skill_used.connect(this, [this](const engine::Dict& data) {
      if (auto* c = _combat.get()) c->_on_skill_used(data);
    });
    auth->skill_error.connect(this, [this](const std::string& id, const std::string& reason) {
      if (auto* c = _combat.get()) c->_on_skill_error(id, reason);
    });
    auth->item_definitions_received.connect(this, [this](const engine::Dict& items) {
      if (auto* c = _combat.get()) c->_on_item_definitions_received(items);
    });
  }
  // Logged even without an AuthManager: the entry shows that the step ran, not that anything was
  // connected.
  _startup_log.push_back("skills");
}

}  // namespace client
