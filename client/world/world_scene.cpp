#include "client/world/world_scene.h"

#include <algorithm>
#include <memory>

#include "client/faces/friends_face.h"
#include "client/faces/gather_play_face.h"
#include "client/faces/mail_face.h"
#include "client/faces/skill_tree_face.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/bars/xp_bar.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/frames/player_profile.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/loot_popup_manager.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/touch_controls.h"
#include "client/input/touch_layout.h"
#include "client/player/health_component.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/ground/world_grid.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/village_places.h"
#include "client/world/world_level_up_effect.h"
#include "client/world/world_presence.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/line_edit.h"

namespace client {

namespace {

std::string hero_name() {
  if (auto* s = engine::services::get<GameSession>()) return s->player_name;
  return GameSession::DEFAULT_PLAYER_NAME;
}

}  // namespace

WorldScene::WorldScene() : engine::Node2D(NODE_NAME) {
  // What the scene itself holds: the hero, the desktop HUD and the loader.
  auto* player = add_child<Player>();
  _player = engine::Ref<Player>(player);
  _hud = engine::Ref<HUD>(add_child<HUD>());
  auto* loader = add_child<WorldLoader>();
  _loader = engine::Ref<WorldLoader>(loader);
  loader->hero = engine::Ref<engine::Node2D>(player);
  loader->make_places = add_village_places;
  // The debug label and the markers are for development runs only.
  loader->debug_overlay = loader->show_markers = engine::platform().is_dev_run();
  // Every change of the hero's health the hub sees.
  if (auto* hub = engine::services::get<HUDManager>())
    hub->health_changed.connect(player->health(),
                                [h = player->health()](const int& c, const int& m) { h->set_health(c, m); });
}

WorldScene::~WorldScene() = default;

// ---- start-up

void WorldScene::_enter_tree() {
  // The hero is installed and seated on entering, not when the scene is
  // made: a scene made ahead (while the hero list is open) is not the world
  // yet, and learns the chosen hero only now.
  if (!_built) {
    engine::services::install<HeroFace>(_player.get());
    // The HUD shows the interiors the loader enters.
    engine::services::install<InteriorSource>(_loader.get());
    if (auto* auth = engine::services::get<AuthManager>()) {
      const engine::Dict& c = auth->get_current_character();
      _player->set_position({static_cast<float>(engine::get_float(c, "x", 0.0)),
                             static_cast<float>(engine::get_float(c, "y", 0.0))});
    }
    if (auto* hub = engine::services::get<HUDManager>())
      _player->health()->set_health(hub->current_health, hub->max_health);
  }
  // The ground, beneath everything that moves, slides in a picture of its
  // own while the camera walks: a walking frame shades each of its pixels
  // once rather than once a layer; a still frame draws it as it always did.
  if (engine::App* app = engine::App::current(); app && app->renderer())
    app->renderer()->set_static_cache(0, world::TILE_Z, engine::Renderer::StaticPictures::MovingOnly);
  engine::Node2D::_enter_tree();
}

void WorldScene::_exit_tree() {
  if (engine::App* app = engine::App::current(); app && app->renderer()) app->renderer()->clear_static_cache();
  engine::Node2D::_exit_tree();
}

// Once: the scene's own children (hero, HUD, loader) are in the tree and
// have made themselves.
void WorldScene::_ready() {
  engine::Node2D::_ready();
  if (_built) return;
  _built = true;
  _start_up();
}

void WorldScene::_start_up() {
  // The HUD's skill slots use the bar positions through the scene.
  engine::services::install<SkillSlotUser>(this);
  // The touch HUD's presenters read the server's skills through it.
  engine::services::install<ServerSkillsView>(this);
  // The places beside the world open their windows on the window layer.
  engine::services::install<WindowHost>(this);
  // The running behaviour: a child, so its frame and input steps run with the scene.
  _combat = engine::Ref<WorldCombat>(add_child<WorldCombat>(*this));
  // 1: the phone HUD replaces the desktop one before anything looks it up.
  if (_swap_hud_scene()) _startup_log.push_back("swap_hud");
  // 2: the touch controls (their start registers the input actions).
  _touch = engine::Ref<TouchControls>(add_child<TouchControls>());
  _startup_log.push_back("touch_controls");
  // 3: the shared actions of the touch HUD and the presenters.
  _connect_presenters();
  // 4: the touch layout, or the new mobile HUD.
  if (!UIRouterLink::new_mobile_hud()) {
    add_child<TouchLayout>();
    _startup_log.push_back("touch_layout");
  } else if (const WindowRow* row = WindowCatalogue::find(window_id::MOBILE_HUD)) {
    if (engine::Node* node = _make(*row)) node->set_name(row->node);
  }
  // 5: the hub starts from the chosen character.
  _seed_hub();
  // 6: the HUD in use, its bar emptied.
  if (HUD* hud = _hud.get()) hud->setup_abilities(std::vector<std::optional<AbilityData>>(EMPTY_BAR_SLOTS));
  // 7: the welcome.
  _notice(WorldNotices::welcome(hero_name()));
  // 8: the presence.
  if (auto* presence = engine::services::get<WorldPresence>()) {
    auto* auth = engine::services::get<AuthManager>();
    presence->set_world(_seeded.name, WorldSeeding::presence_level(auth ? auth->get_current_character() : engine::Dict()));
    _startup_log.push_back("presence");
  }
  // 9, 10.
  _setup_extra_ui();
  _set_stats();
}

bool WorldScene::_swap_hud_scene() {
  if (!UIScaleManager::is_touch_compact()) return false;
  engine::SceneTree* tree = get_tree();
  const engine::SceneRegistry& registry = tree ? tree->scene_registry() : engine::SceneRegistry::global();
  std::unique_ptr<engine::Node> mobile = registry.has(HUD::MOBILE_SCENE) ? registry.create(HUD::MOBILE_SCENE) : nullptr;
  if (!mobile) {
    engine::log_warning("[World] HUD móvel indisponível; fica o HUD de desktop");
    return false;
  }
  // Out of the tree at once, so the old one serves nothing from here on.
  if (HUD* old = _hud.get(); old && old->get_parent() == this) {
    std::shared_ptr<engine::Node> gone(remove_child(old).release());
    engine::call_deferred([gone] {});  // freed with the frame's deferred calls
  }
  mobile->set_name("HUD");
  engine::Node* placed = add_child(std::move(mobile));
  // The phone layer installs itself as the HUD on entering; anything else
  // placed here is no HUD, and the scene goes on without one.
  HUD* fresh = engine::services::has<HUD>() ? engine::services::get<HUD>() : nullptr;
  _hud = engine::Ref<HUD>(fresh && static_cast<engine::Node*>(fresh) == placed ? fresh : nullptr);
  return true;
}

void WorldScene::_seed_hub() {
  auto* hub = engine::services::get<HUDManager>();
  auto* auth = engine::services::get<AuthManager>();
  const engine::Dict record = auth ? auth->get_current_character() : engine::Dict::object();
  _seeded = WorldSeeding::seed(record, hero_name());
  _startup_log.push_back("seed");
  if (!hub) return;
  hub->player_name = _seeded.name;
  hub->set_level(_seeded.level);
  hub->set_health(_seeded.hp, _seeded.max_hp);
  hub->set_mana(_seeded.mp, _seeded.max_mp);
  hub->set_xp(_seeded.xp, _seeded.max_xp);
  hub->set_gold(WorldSeeding::ENTRY_GOLD);
}

void WorldScene::_set_stats() {
  auto* hub = engine::services::get<HUDManager>();
  auto* auth = engine::services::get<AuthManager>();
  _startup_log.push_back("stats");
  if (hub) hub->set_stats(WorldSeeding::stats(auth ? auth->get_current_character() : engine::Dict::object(), _seeded));
}

void WorldScene::_connect_presenters() {
  auto* actions = engine::services::get<WorldActions>();
  if (!actions) return;
  _startup_log.push_back("presenters");
  actions->target_clear_requested().connect(this, [this] {
    if (auto* c = _combat.get()) c->_on_target_clear_requested();
  });
  actions->target_next_requested().connect(this, [this] {
    if (auto* c = _combat.get()) c->_cycle_target(1);
  });
  actions->target_nearest_requested().connect(this, [this] {
    if (auto* c = _combat.get()) c->_select_nearest_target();
  });
  actions->skill_requested().connect(this, [this](const int& slot) { use_skill_slot(slot); });
  actions->world_tapped().connect(this, [this](const engine::Vector2& at) {
    if (auto* c = _combat.get()) c->_on_world_tapped(at);
  });
}

bool WorldScene::_made_here(const WindowRow& row) const {
  switch (row.variants) {
    case HudVariants::All:
      return true;
    case HudVariants::OldHud:
      return !UIRouterLink::new_mobile_hud();
    case HudVariants::NewMobileHud:
      return UIRouterLink::new_mobile_hud();
  }
  return false;
}

engine::Node* WorldScene::_make(const WindowRow& row) {
  WindowPart part = WindowCatalogue::current().make_part(row.id);
  std::unique_ptr<engine::Node> node = std::move(part.node);
  if (!node) return nullptr;
  _startup_log.emplace_back(row.step);
  // A face the row promises and its part lacks: said once, and what needs it
  // does without.
  for (std::string_view name : WindowCatalogue::declared_faces(row))
    if (!part.serves(name))
      engine::log_warning("[World] " + std::string(row.id) + " não serve " + std::string(name) + "; segue sem");
  if (row.hidden)
    if (auto* item = dynamic_cast<engine::CanvasItem*>(node.get())) item->set_visible(false);
  engine::Node* raw = node.get();
  if (row.place == WindowPlace::Hud) _add_ui(std::move(node));
  else add_child(std::move(node));
  _parts.push_back({row.id, engine::Ref<engine::Node>(raw), std::move(part)});
  _install_shared(row.id);
  return raw;
}

const WorldScene::Part* WorldScene::_part(std::string_view id) const {
  for (const Part& p : _parts)
    if (p.id == id) return &p;
  return nullptr;
}

engine::Node* WorldScene::window(std::string_view id) const {
  const Part* p = _part(id);
  return p ? p->node.get() : nullptr;
}

// WorldWindows: the faces of the parts this scene places that other folders
// reach as services (a window's factory, the party and guild windows, the
// HUD), installed as each part is placed; each ends with its node.
template <class F>
void WorldScene::_share(std::string_view id) {
  // A part without the face installs nothing (null would forget another's).
  if (F* f = face<F>(id)) engine::services::install<F>(f);
}

void WorldScene::_install_shared(std::string_view id) {
  namespace w = window_id;
  if (id == w::PARTY_MANAGER) _share<PartyFace>(id);
  if (id == w::FRIENDS_MANAGER) _share<FriendsFace>(id);
  if (id == w::CHAT) _share<ChatFace>(id);
  if (id == w::INVITES) _share<InviteFace>(id);
  if (id == w::GATHER_MINIGAME) _share<GatherPlayFace>(id);
  if (id == w::GUILD_MANAGER) _share<GuildFace>(id);
  if (id == w::PARTY_SETTINGS) _share<PartySettingsFace>(id);
  if (id == w::SKILLS) _share<SkillTreeFace>(id);
  if (id == w::RIFT_HUD) _share<RiftView>(id);
}

engine::Node* WorldScene::window_parent() const {
  HudExtras* extras = _extras.get();
  engine::CanvasLayer* layer = extras ? extras->layer() : nullptr;
  return layer && layer->get_parent() == this ? layer : nullptr;
}

engine::Control* WorldScene::chat_control() const { return dynamic_cast<engine::Control*>(window(window_id::CHAT)); }

void WorldScene::_add_ui(std::unique_ptr<engine::Node> node) {
  if (HUD* hud = _hud.get()) hud->add_child(std::move(node));
  else add_child(std::move(node));
}

// The catalogue's world rows in their start-up order; after each, the
// scene's own nodes and connections that follow it.
void WorldScene::_setup_extra_ui() {
  _add_hud_extras();
  for (const WindowRow* row : WindowCatalogue::startup_rows()) {
    if (_made_here(*row)) _make(*row);
    _after_row(row->id);
  }
  // What the session hub heard before the world existed.
  _replay_caches();
  _connect_hub_and_session();
}

void WorldScene::_after_row(std::string_view id) {
  namespace w = window_id;
  using Step = void (WorldScene::*)();
  const std::pair<std::string_view, Step> steps[] = {
      {w::SKILLS, &WorldScene::_wire_subclass_chooser},
      {w::SKILLS, &WorldScene::_add_loot_feed},
      {w::SKILLS, &WorldScene::_add_place_helpers},
      {w::DEATH, &WorldScene::_add_hud_skin},
      {w::CAST_ALERTS, &WorldScene::_add_xp_bar},
      {w::CHAT, &WorldScene::_wire_chat},
      {w::CHAT_FEED, &WorldScene::_wire_corner},
      {w::GM, &WorldScene::_wire_staff_console},
      {w::MAIL, &WorldScene::_wire_mail},
      {w::MAIL, &WorldScene::_wire_plates},
      {w::INVITES, &WorldScene::_wire_invite_cards},
      {w::INVITES, &WorldScene::_add_monsters_and_players},
      {w::RIFT_HUD, &WorldScene::_add_world_overlays},
      {w::GATHER_MINIGAME, &WorldScene::_add_potions_quick_use},
      {w::PLAYER_MENU, &WorldScene::_wire_player_menu},
      {w::TRADE, &WorldScene::_wire_trade},
      {w::BANK, &WorldScene::_wire_stash},
      {w::BIND_TOWN, &WorldScene::_wire_statues},
      {w::BIND_TOWN, &WorldScene::_add_target_frame},
      {w::INSPECT, &WorldScene::_wire_inspect},
      {w::INSPECT, &WorldScene::_wire_skills},
  };
  for (const auto& [after, step] : steps)
    if (after == id) (this->*step)();
}

// The HUD extras (their set-up is deferred until every window exists) and
// the skill warnings' layer.
void WorldScene::_add_hud_extras() {
  _extras = engine::Ref<HudExtras>(add_child<HudExtras>());
  add_child<TelegraphLayer>();
  _startup_log.push_back("hud_extras");
}

void WorldScene::_wire_subclass_chooser() {
  if (auto* chooser = face<SubclassChooser>(window_id::SKILLS))
    chooser->subclass_choose_requested.connect(this, [](const std::string& id) {
      if (auto* a = engine::services::get<AuthManager>()) a->choose_subclass(id);
    });
}

void WorldScene::_add_loot_feed() {
  auto feed = std::make_unique<LootPopupManager>();
  feed->set_name(LootPopupManager::NODE_NAME);
  feed->set_custom_minimum_size(LOOT_FEED_SIZE);
  feed->set_size(LOOT_FEED_SIZE);
  feed->set_visible(true);
  _loot_manager = engine::Ref<engine::Control>(feed.get());
  _add_ui(std::move(feed));
  _startup_log.push_back("loot_feed");
}

void WorldScene::_add_place_helpers() {
  add_child<InteriorBridge>();
  _startup_log.push_back("interior_bridge");
  add_child<TargetExtras>();
  _startup_log.push_back("target_extras");
}

// The docks, and the HUD skin in the variants that have one.
void WorldScene::_add_hud_skin() {
  add_child<HudDocks>();
  _startup_log.push_back("hud_docks");
  if (UIRouterLink::new_mobile_hud()) return;
  HudClean* skin = UIScaleManager::is_touch_compact() ? add_child<HudCleanMobile>() : add_child<HudClean>();
  // The top band as the boss bar, the target extras and the HUD layer place by it.
  engine::services::install<TopBandLayout>(skin);
  engine::services::install<TopBandSource>(skin);
  _startup_log.push_back("hud_skin");
}

void WorldScene::_add_xp_bar() {
  if (UIRouterLink::new_mobile_hud()) return;
  _hud->add_child<XpBar>();
  _startup_log.push_back("xp_bar");
}

void WorldScene::_replay_caches() {
  auto* auth = engine::services::get<AuthManager>();
  _startup_log.push_back("replay");
  if (!auth) return;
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
  auth->level_up_received.connect(this, [this](const int& level, const int& points, const int& max_hp,
                                               const int& max_mp, const int& skill_points) {
    _notice(WorldNotices::level_up(level, points, skill_points));
    if (auto* c = _combat.get()) c->_spawn_level_up_effect(level);
    if (auto* hub = engine::services::get<HUDManager>()) {
      hub->set_health(max_hp, max_hp);
      hub->set_mana(max_mp, max_mp);
    }
  });
  auth->xp_rewarded.connect(this, [](const int64_t& amount, const std::string&) {
    if (auto* hub = engine::services::get<HUDManager>())
      hub->set_xp(WorldSeeding::xp_after_reward(hub->current_xp, hub->max_xp, amount), hub->max_xp);
  });
  auth->player_level_updated.connect(this, [this](const std::string& user, const int& level) {
    if (auto* rpm = remote_player_manager()) rpm->update_player_level(user, level);
  });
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
  if (auto* hub = engine::services::get<HUDManager>()) hub->notify(n.text, n.color, n.important);
}

void WorldScene::_add_card(const InviteCard& card) {
  auto* centre = invite_centre();
  if (!centre) return;
  std::function<void()> accept, decline;
  switch (card.answer) {
    case InviteCard::Answer::GuildInvite: {
      // Asked when answered: the guild manager may have gone by then.
      engine::Ref<WorldScene> self(this);
      const std::string id = card.guild_id;
      accept = [self, id] {
        if (GuildFace* g = self ? self->guild_manager() : nullptr) g->respond_invite(id, true);
      };
      decline = [self, id] {
        if (GuildFace* g = self ? self->guild_manager() : nullptr) g->respond_invite(id, false);
      };
      break;
    }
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
  centre->add_invite(card.kind, card.key, card.who, card.detail, card.seconds, std::move(accept), std::move(decline),
                     card.decline_on_timeout);
}

void WorldScene::_on_statue_interacted(const std::string& village_id) {
  auto* actions = engine::services::get<WorldActions>();
  if (UIRouterLink::new_mobile_hud() && actions && actions->has_mobile_screen("dialog")) {
    actions->open_panel("dialog", WorldStatue::dialog_args(village_id));
    return;
  }
  if (auto* w = face<CombatBindTownWindow>(window_id::BIND_TOWN)) w->open_for_town(village_id);
}

// ---- the corner

void WorldScene::_relayout_deferred() {
  if (_relayout_queued) return;
  _relayout_queued = true;
  engine::Ref<WorldScene> self(this);
  engine::call_deferred([self] {
    if (WorldScene* w = self.get()) {
      w->_relayout_queued = false;
      if (w->get_tree()) w->_layout_corners();
    }
  });
}

void WorldScene::_layout_corners() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  CornerInput in;
  engine::Gui* gui = engine::Gui::find(tree);
  in.view = gui ? gui->viewport_rect().size : engine::Vector2(1280, 720);
  in.compact = UIScaleManager::is_touch_compact();
  engine::Control* loot = _loot_manager.get();
  in.loot_docked = loot && dynamic_cast<engine::BoxContainer*>(loot->get_parent());
  engine::Control* chat_control = this->chat_control();
  ChatFace* chat = chat_window_view();
  in.has_chat = chat != nullptr;
  HUD* hud = _hud.get();
  if (AbilityBar* bar = hud ? hud->ability_bar() : nullptr;
      bar && bar->is_visible_in_tree())
    in.bar = bar->get_global_rect();
  in.user_size = _chat_user_size;
  in.phone_collapsed = _chat_phone_collapsed;
  if (chat) {
    in.minimized = chat->chat_minimized();
    in.chat_size = chat_control->get_size();
  }
  if (TouchControls* touch = _touch.get(); touch && touch->is_visible()) {
    in.touch_visible = true;
    in.joy_rest = touch->joy_rest();
  }
  if (PlayerProfile* profile = hud ? hud->player_profile() : nullptr;
      profile && profile->is_visible_in_tree())
    in.profile_bottom = profile->get_global_rect().end().y;
  in.keyboard_px = static_cast<float>(engine::platform().virtual_keyboard_height());
  if (engine::App* app = engine::App::current()) in.window_height = static_cast<float>(app->viewport().get_window_size().y);

  const CornerLayout out = WorldCorners::layout(in);
  if (loot && out.loot_at) loot->set_position(*out.loot_at);
  if (!out.place_chat || !chat) return;
  if (out.collapse_now) _chat_phone_collapsed = true;
  if (out.min_size) chat_control->set_custom_minimum_size(*out.min_size);
  if (out.size) chat_control->set_size(*out.size);
  if (out.collapse_now) chat->set_chat_minimized(true);
  chat_control->set_position({out.position.x, out.position.y});
  chat_control->set_visible(out.visible);
  chat->set_compact(out.compact_form);
  if (hud) {
    if (PotionSlots* potions = _potions.get(); potions && potions->get_parent() == hud)
      potions->set_hidden_by_chat(out.covered);
    if (QuickUseBar* quick = _quick_use.get(); quick && quick->get_parent() == hud) quick->set_hidden_by_chat(out.covered);
  }
  if (auto* badge = face<ChatCovered>(window_id::SKILL_POINTS_BADGE)) badge->set_hidden_by_chat(out.covered);
}

// ---- the own plate

void WorldScene::_update_local_plate() {
  if (auto* c = _combat.get()) c->_update_local_plate();
}

// ---- what the combat reaches

void WorldScene::select_monster(const MonsterEntity& monster) {
  if (auto* f = engine::services::get<TargetFeed>()) f->select_monster(monster.as_target());
}
void WorldScene::select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) {
  if (auto* f = engine::services::get<TargetFeed>()) f->select_entity(id, name, level, kind);
}
void WorldScene::clear_hud_target() {
  if (auto* f = engine::services::get<TargetFeed>()) f->clear_target();
}
void WorldScene::update_target_hp(const std::string& id, int hp, int max_hp) {
  if (auto* f = engine::services::get<TargetFeed>()) f->update_hp(id, hp, max_hp);
}
CombatPanel* WorldScene::character_panel() const { return face<CombatPanel>(window_id::EQUIPMENT); }
CombatPanel* WorldScene::skill_tree_panel() const { return face<CombatPanel>(window_id::SKILLS); }
CombatFriendsPanel* WorldScene::friends_panel() const { return face<CombatFriendsPanel>(window_id::FRIENDS); }
CombatPanel* WorldScene::guild_window() const { return face<CombatPanel>(window_id::GUILD); }
CombatStashWindow* WorldScene::stash_window() const { return face<CombatStashWindow>(window_id::BANK); }
CombatBindTownWindow* WorldScene::bind_town_window() const { return face<CombatBindTownWindow>(window_id::BIND_TOWN); }
ChatFace* WorldScene::chat_window_view() const { return face<ChatFace>(window_id::CHAT); }
PlayerMenuFace* WorldScene::player_context_menu() const { return face<PlayerMenuFace>(window_id::PLAYER_MENU); }
PartyFace* WorldScene::party_manager() const { return face<PartyFace>(window_id::PARTY_MANAGER); }
GuildFace* WorldScene::guild_manager() const { return face<GuildFace>(window_id::GUILD_MANAGER); }
CombatRelevanceFace* WorldScene::combat_relevance() const { return engine::services::get<CombatRelevanceFace>(); }
std::unique_ptr<engine::Node> WorldScene::make_level_up_effect() const { return std::make_unique<WorldLevelUpEffect>(); }

// ---- skills and targets

RemotePlayerManager* WorldScene::remote_player_manager() const {
  return _remote_player_manager.get();
}

void WorldScene::_clear_target() {
  if (auto* mm = _monster_manager.get()) mm->set_target("");
}

// The combat keeps the one slot-to-record table and fills the bar; the
// number keys, Esc and the target keys are its raw-input step.
void WorldScene::_on_skill_list_received(const engine::Dict& list) {
  if (auto* c = _combat.get()) c->_on_skill_list_received(list);
}

void WorldScene::use_skill_slot(int position) {
  if (auto* c = _combat.get()) c->use_skill_slot(position);
}

// ---- what the HUD extras read

std::vector<std::string> WorldScene::server_skill_ids() const {
  std::vector<std::string> out;
  for (const auto& s : server_skills()) out.push_back(s.id);
  return out;
}

void WorldScene::set_server_skill_slot(size_t index, int slot) {
  if (_combat && index < _combat->server_skills().size()) _combat->server_skills()[index].slot = slot;
}

AbilityData WorldScene::server_skill_entry(size_t index) const {
  const auto& skills = server_skills();
  return index < skills.size() ? AbilityData::from_skill_data(skills[index]) : AbilityData{};
}

const std::vector<SkillDataClient>& WorldScene::server_skills() const {
  return _combat ? static_cast<const WorldCombat*>(_combat.get())->server_skills() : _no_skills;
}

void register_world_scene(engine::SceneRegistry& registry) {
  registry.add(WorldScene::SCENE, [] { return std::make_unique<WorldScene>(); });
  register_hud_scenes(registry);
  register_target_frame_scene(registry);
}

}  // namespace client
