// The world scene's making and its start-up in the catalogue's order, with
// the HUD nodes the scene itself adds along the way; the parts it reads,
// the events it forwards and the chat corner have files of their own.
#include "client/world/world_scene.h"

#include <memory>

#include "client/hud/bars/xp_bar.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/loot_popup_manager.h"
#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/touch_controls.h"
#include "client/input/touch_layout.h"
#include "client/player/health_component.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/world_grid.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/village_places.h"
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

void register_world_scene(engine::SceneRegistry& registry) {
  registry.add(WorldScene::SCENE, [] { return std::make_unique<WorldScene>(); });
  register_hud_scenes(registry);
  register_target_frame_scene(registry);
}

}  // namespace client
