#include "client/world/world_standin.h"

#include "client/hud/connection_lost.h"
#include "client/session/auth_manager.h"
#include "client/world/camera_zoom.h"
#include "client/world/world_loader.h"
#include "client/hud/hud_clean.h"
#include "client/hud/hud_clean_mobile.h"
#include "client/hud/hud_docks.h"
#include "client/hud/hud_extras.h"
#include "client/hud/hud_layer.h"
#include "client/hud/target_extras.h"
#include "client/hud/target_frame.h"
#include "client/hud/vignette.h"
#include "client/hud/xp_bar.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/hud/hud_manager.h"
#include "client/world/world_presence.h"
#include "client/hud/loot_popup_manager.h"
#include "client/hud/potion_slots.h"
#include "client/hud/quick_use_bar.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/platform.h"

namespace client {

EmptyWorldLoader::EmptyWorldLoader() : engine::Node("WorldLoader") { add_to_group(WorldLoaderView::GROUP); }

EmptyOutdoorNpcs::EmptyOutdoorNpcs() : engine::Node("OutdoorNpcs") { add_to_group(OutdoorNpcsView::GROUP); }

WorldStandin::WorldStandin() : engine::Node2D("World") {
  auto* player = add_child<engine::Node2D>("Player");
  auto* loader = add_child<WorldLoader>();
  loader->player_path = "../Player";
  // The debug label and the markers are for development runs only.
  loader->debug_overlay = loader->show_markers = engine::platform().is_dev_run();
  add_child<CameraZoom>();
  add_child<EmptyOutdoorNpcs>();
  // The connection views every world has: the quality indicator and the
  // panel a lasting drop shows, with its way back to the world list.
  add_child<ConnectionLost>();
  // The hero stands where the server's character record puts it.
  if (auto* auth = engine::services::get<AuthManager>()) {
    const engine::Dict& c = auth->get_current_character();
    player->set_position({static_cast<float>(engine::get_float(c, "x", 0.0)),
                          static_cast<float>(engine::get_float(c, "y", 0.0))});
  }
}

void WorldStandin::_enter_tree() {
  engine::Node2D::_enter_tree();
  if (_built) return;
  _built = true;
  if (auto* auth = engine::services::get<AuthManager>())
    auth->skill_list_received.connect(this, [this](const engine::Dict& list) {
      // Replaced before later listeners run; entries of the wrong kind skipped.
      _server_skills.clear();
      if (!list.is_array()) return;
      for (const auto& s : list) {
        const std::string id = engine::get_str(s, "id");
        if (id.empty()) continue;
        _server_skills.push_back({id, engine::get_str(s, "name", id), -1});
      }
    });
  _build_interface();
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
  const bool fresh = UIRouterLink::new_mobile_hud();
  if (!fresh) {
    if (UIRouterLink::is_mobile()) add_child<HudCleanMobile>();
    else add_child<HudClean>();
    _hud->add_child<XpBar>();
  }
  add_child<Vignette>();
  auto* frame = _hud->add_child<TargetFrame>();
  frame->set_position(TARGET_FRAME_AT);
  frame->set_visible(false);
  // Six empty entries when the hero enters.
  _hud->setup_abilities(std::vector<std::optional<HudAbility>>(6));
}

HUD* WorldStandin::hud_layer() const { return _hud.get(); }

std::vector<std::string> WorldStandin::server_skill_ids() const {
  std::vector<std::string> out;
  for (const auto& s : _server_skills) out.push_back(s.id);
  return out;
}

void WorldStandin::set_server_skill_slot(size_t index, int slot) {
  if (index < _server_skills.size()) _server_skills[index].slot = slot;
}

std::string WorldStandin::server_skill_name(size_t index) const {
  return index < _server_skills.size() ? _server_skills[index].name : std::string();
}

void WorldStandin::_ready() {
  auto* presence = engine::services::get<WorldPresence>();
  if (!presence) return;
  auto* hud = engine::services::get<HUDManager>();
  auto* auth = engine::services::get<AuthManager>();
  const int level = auth && !auth->get_current_character().empty() ? engine::get_int(auth->get_current_character(), "level", 1) : 1;
  presence->set_world(hud ? hud->player_name : std::string(HUDManager::DEFAULT_PLAYER_NAME), level);
}

void register_world_standin(engine::SceneRegistry& registry) {
  registry.add(WorldStandin::SCENE, [] { return std::make_unique<WorldStandin>(); });
  register_hud_scenes(registry);
  register_target_frame_scene(registry);
}

}  // namespace client
