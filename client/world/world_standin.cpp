/*
 * Builds the in-game scene and ties its nodes to the shared services. The constructor makes the
 * world nodes and seeds the hero's position and health; the first entry into the tree then builds
 * the interface and makes the signal connections. Skill lists come from AuthManager into
 * _server_skills, which fills the HUD's bar and is read again when a number key uses a slot.
 * Target changes run from the monster manager to TargetFeed, and a release in the feed runs back
 * the other way. Services are looked up where they are needed, and a step whose service is absent
 * is skipped or falls back to a default.
 */
#include "client/world/world_standin.h"

#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/connection_lost.h"
#include "client/session/auth_manager.h"
#include "client/world/camera_zoom.h"
#include "client/world/door_prompt.h"
#include "client/world/gate_fade.h"
#include "client/world/gather_node_layer.h"
#include "client/world/ground_drops.h"
#include "client/world/interior_bridge.h"
#include "client/world/outdoor_npcs.h"
#include "client/world/telegraph_layer.h"
#include "client/world/world_loader.h"
#include "client/hud/hud_clean.h"
#include "client/hud/hud_clean_mobile.h"
#include "client/hud/hud_docks.h"
#include "client/hud/hud_extras.h"
#include "client/hud/hud_layer.h"
#include "client/hud/target_extras.h"
#include "client/hud/target_feed.h"
#include "client/hud/target_frame.h"
#include "client/player/health_component.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "client/hud/vignette.h"
#include "client/hud/xp_bar.h"
#include "client/input/touch_controls.h"
#include "client/input/touch_layout.h"
#include "client/player/player.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/hud/hud_manager.h"
#include "client/world/world_presence.h"
#include "client/hud/loot_popup_manager.h"
#include "client/hud/monster_manager_view.h"
#include "client/hud/potion_slots.h"
#include "client/hud/skill_feedback.h"
#include "client/hud/quick_use_bar.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/text.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/platform.h"

namespace client {

EmptyWorldLoader::EmptyWorldLoader() : engine::Node("WorldLoader") { add_to_group(WorldLoaderView::GROUP); }

WorldStandin::WorldStandin() : engine::Node2D("World") {
  auto* player = add_child<Player>();
  _player = engine::Ref<Player>(player);
  _monster_manager = engine::Ref<MonsterManager>(add_child<MonsterManager>());
  auto* loader = add_child<WorldLoader>();
  // The path is relative to the loader, so the player must stay its sibling under this node.
  loader->player_path = "../Player";
  // The debug label and the markers are for development runs only.
  loader->debug_overlay = loader->show_markers = engine::platform().is_dev_run();
  add_child<CameraZoom>();
  add_child<InteriorBridge>();
  add_child<DoorPrompt>();
  add_child<GateFade>();
  add_child<OutdoorNpcs>();
  // What lies in the world and what warns of monster skills.
  add_child<GatherNodeLayer>();
  add_child<GroundDropManager>();
  add_child<TelegraphLayer>();
  // The connection views every world has: the quality indicator and the
  // panel a lasting drop shows, with its way back to the world list.
  add_child<ConnectionLost>();
  // The hero stands where the server's character record puts it.
  if (auto* auth = engine::services::get<AuthManager>()) {
    const engine::Dict& c = auth->get_current_character();
    // A missing coordinate reads as 0, so an empty character record puts the hero at the origin.
    player->set_position({static_cast<float>(engine::get_float(c, "x", 0.0)),
                          static_cast<float>(engine::get_float(c, "y", 0.0))});
  }
  // The hero's health as the hub holds it, and every change after.
  if (auto* hub = engine::services::get<HUDManager>()) {
    // The current values are copied first because the signal only reports later changes; without
    // this the hero would keep its initial health until the next one.
    player->health()->set_health(hub->current_health, hub->max_health);
    hub->health_changed.connect(player->health(),
                                [h = player->health()](const int& c, const int& m) { h->set_health(c, m); });
  }
}

void WorldStandin::_unhandled_key_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || e.keycode < '1' || e.keycode > '8') return;
  engine::SceneTree* tree = get_tree();
  if (!tree || bottom_bar::typing_in_a_line(*tree)) return;
  // Bar positions count from zero: key '1' gives 0 and key '8' gives 7.
  use_skill_slot(static_cast<int>(e.keycode - '1'));
}

void WorldStandin::_enter_tree() {
  engine::Node2D::_enter_tree();
  set_process_unhandled_key_input(true);
  // A node can leave the tree and enter it again. The flag keeps a second entry from adding the
  // interface twice or connecting every signal again.
  if (_built) return;
  _built = true;
  // Must come before the skill list is handled: the handler writes to _hud, and _build_interface
  // ends by setting six empty abilities, which would wipe a bar already filled.
  _build_interface();
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->skill_list_received.connect(this, [this](const engine::Dict& list) { _on_skill_list_received(list); });
    // A list that arrived before this connection was made is replayed from the cache, since its
    // signal will not come again.
    if (!auth->get_cached_skills().empty()) _on_skill_list_received(auth->get_cached_skills());
  }
  _feed_targets();
  set_process_input(true);
}

void WorldStandin::_on_skill_list_received(const engine::Dict& list) {
  // Replaced before later listeners (the hotbar refill) run; entries of the
  // wrong kind skipped.
  _server_skills.clear();
  // Anything but an array leaves the list empty, so the bar is refilled from no skills rather than
  // keeping the old ones.
  if (list.is_array())
    for (const auto& s : list)
      if (s.is_object()) _server_skills.push_back(SkillDataClient::from_dict(s));
  const AbilityBarModel::Entries entries = AbilityBarModel::fill(_server_skills);
  if (_hud) _hud->setup_abilities(std::vector<std::optional<AbilityData>>(entries.begin(), entries.end()));
}

bool WorldStandin::support_skill(const SkillDataClient& r) {
  // Any one of the tests is enough. A skill with target "Self" and base heal 20 counts as support;
  // with base heal 0 it needs a matching category or type.
  const std::string category = engine::to_lower_ascii(r.category), type = engine::to_lower_ascii(r.type);
  return category == "heal" || category == "buff" || type == "buff" ||
         (engine::to_lower_ascii(r.target) == "self" && r.base_heal > 0);
}

void WorldStandin::use_skill_slot(int position) {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  const SkillDataClient* record = nullptr;
  // Records can share a slot, for instance after set_server_skill_slot; the first in list order
  // wins. A position with no record ends the call without a request.
  for (const SkillDataClient& r : _server_skills)
    if (r.slot == position) {
      record = &r;
      break;
    }
  if (!record) return;
  std::string target;
  if (const MonsterManagerView* monsters = MonsterManagerView::find(*tree)) {
    // A summoned monster leaves the target empty, just as having none does, so a support skill can
    // still look for an ally below.
    if (auto t = monsters->get_target(); t && !t->summoned) target = t->id;
    if (target.empty() && support_skill(*record)) {
      const auto* player = get_node_or_null<engine::Node2D>("Player");
      const engine::Vector2 from = player ? player->get_global_position() : engine::Vector2();
      // If no ally is in range the target stays empty and the request is still sent, as it is for
      // an attack skill without a target.
      if (auto ally = monsters->find_nearest_ally(from, MonsterManagerView::ALLY_RANGE)) target = ally->id;
    }
  }
  if (auto* hub = engine::services::get<SkillFeedback>()) {
    hub->request_use(record->id, target);
    return;
  }
  // With no SkillFeedback service registered, a temporary object made for this one call takes the
  // request.
  SkillFeedbackStandin(*tree).request_use(record->id, target);
}

void WorldStandin::_feed_targets() {
  auto* feed = engine::services::get<TargetFeed>();
  MonsterManager* mm = _monster_manager.get();
  // Without a feed or a monster manager none of the connections below is made, the health updates
  // included.
  if (!feed || !mm) return;
  // The handler looks the feed up again on each change instead of keeping the pointer found above,
  // so it does not depend on that pointer staying valid.
  mm->target_changed.connect(this, [this](const std::string& id) {
    auto* f = engine::services::get<TargetFeed>();
    const MonsterEntity* m = _monster_manager ? _monster_manager->target_entity() : nullptr;
    if (!f) return;
    // An id alone is not enough: the feed needs the entity's data, so an id whose entity cannot be
    // found clears the target as an empty id does.
    if (id.empty() || !m)
      f->clear_target();
    else
      f->select_monster(m->as_target());
  });
  // The empty id is the same value the handler above takes to mean no target.
  feed->target_released.connect(this, [this] {
    if (auto* m = _monster_manager.get()) m->set_target("");
  });
  if (auto* auth = engine::services::get<AuthManager>())
    auth->monster_hp_changed.connect(this, [](const std::string& id, const int& c, const int& m) {
      // Changes are passed on for any monster id, not just the current target's; the id goes along
      // so that update_hp can tell them apart.
      if (auto* f = engine::services::get<TargetFeed>()) f->update_hp(id, c, m);
    });
}

// Windows hear the key first and close themselves; what is left of Esc
// drops the monster target before the game menu may open.
void WorldStandin::_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || e.keycode != HudExtras::KEY_ESC) return;
  MonsterManager* mm = _monster_manager.get();
  // With no target the event is left unaccepted, so the same Esc press can go on to the game menu.
  if (!mm || !mm->target_entity()) return;
  mm->set_target("");
  e.accept();
}

void WorldStandin::_build_interface() {
  // The HUD layer is part of the scene; the interface is built after it.
  _hud = engine::Ref<HUD>(add_child<HUD>());
  // The HUD widgets the world makes itself: potion slots, quick-use bar, loot feed.
  _hud->add_child<PotionSlots>();
  _hud->add_child<QuickUseBar>();
  _hud->add_child<LootPopupManager>()->set_position(LOOT_FEED_AT);
  add_child<HudExtras>();
  add_child<TargetExtras>();
  add_child<HudDocks>();
  // The new mobile HUD goes without the clean-up nodes, the touch layout and the experience bar;
  // otherwise exactly one of the two clean-up nodes is added, by platform.
  const bool fresh = UIRouterLink::new_mobile_hud();
  if (!fresh) {
    if (UIRouterLink::is_mobile()) add_child<HudCleanMobile>();
    else add_child<HudClean>();
    add_child<TouchLayout>();
    _hud->add_child<XpBar>();
  }
  add_child<Vignette>();
  // Shown only on touch devices; the hero reads the moves its joystick presses.
  add_child<TouchControls>();
  auto* frame = _hud->add_child<TargetFrame>();
  frame->set_position(TARGET_FRAME_AT);
  frame->set_visible(false);
  // Six empty entries when the hero enters.
  _hud->setup_abilities(std::vector<std::optional<AbilityData>>(6));
}

// Null until the scene first enters the tree, because _build_interface makes the HUD; the player
// and the monster manager are there from construction.
HUD* WorldStandin::hud_layer() const { return _hud.get(); }
engine::Node* WorldStandin::monster_manager_node() const { return _monster_manager.get(); }
engine::Node* WorldStandin::player_node() const { return _player.get(); }

// The order matches _server_skills, so an id's place in the result is the index the two methods
// below take.
std::vector<std::string> WorldStandin::server_skill_ids() const {
  std::vector<std::string> out;
  for (const auto& s : _server_skills) out.push_back(s.id);
  return out;
}

// Changes the local record only: use_skill_slot sees the new slot at once, the bar is not refilled
// here, and the next skill list replaces it. An index past the end is ignored.
void WorldStandin::set_server_skill_slot(size_t index, int slot) {
  if (index < _server_skills.size()) _server_skills[index].slot = slot;
}

// An index past the end gives a default entry, so callers need not check the range first.
AbilityData WorldStandin::server_skill_entry(size_t index) const {
  return index < _server_skills.size() ? AbilityData::from_skill_data(_server_skills[index]) : AbilityData{};
}

void WorldStandin::_ready() {
  auto* presence = engine::services::get<WorldPresence>();
  if (!presence) return;
  auto* hud = engine::services::get<HUDManager>();
  auto* auth = engine::services::get<AuthManager>();
  // Level 1 stands in when there is no AuthManager, no character record or no level in it.
  const int level = auth && !auth->get_current_character().empty() ? engine::get_int(auth->get_current_character(), "level", 1) : 1;
  presence->set_world(hud ? hud->player_name : std::string(HUDManager::DEFAULT_PLAYER_NAME), level);
}

void register_world_standin(engine::SceneRegistry& registry) {
  // The registry gets a maker, not an instance, so each call builds a new world with its own
  // _built flag.
  registry.add(WorldStandin::SCENE, [] { return std::make_unique<WorldStandin>(); });
  register_hud_scenes(registry);
  register_target_frame_scene(registry);
}

}  // namespace client
