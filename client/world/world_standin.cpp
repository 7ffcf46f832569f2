#include "client/world/world_standin.h"

#include "client/hud/loot_popup_manager.h"
#include "client/hud/potion_slots.h"
#include "client/hud/quick_use_bar.h"
#include "client/session/auth_manager.h"
#include "engine/render/canvas_layer.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

EmptyWorldLoader::EmptyWorldLoader() : engine::Node("WorldLoader") { add_to_group(WorldLoaderView::GROUP); }

EmptyOutdoorNpcs::EmptyOutdoorNpcs() : engine::Node("OutdoorNpcs") { add_to_group(OutdoorNpcsView::GROUP); }

WorldStandin::WorldStandin() : engine::Node2D("World") {
  add_child<EmptyWorldLoader>();
  add_child<EmptyOutdoorNpcs>();
  auto* player = add_child<engine::Node2D>("Player");
  // The HUD widgets the world makes itself: potion slots, quick-use bar, loot feed.
  auto* hud = add_child<engine::CanvasLayer>("HUD");
  hud->set_layer(HUD_LAYER);
  hud->add_child<PotionSlots>();
  hud->add_child<QuickUseBar>();
  hud->add_child<LootPopupManager>()->set_position(LOOT_FEED_AT);
  // The hero stands where the server's character record puts it.
  if (auto* auth = engine::services::get<AuthManager>()) {
    const engine::Dict& c = auth->get_current_character();
    player->set_position({static_cast<float>(engine::get_float(c, "x", 0.0)),
                          static_cast<float>(engine::get_float(c, "y", 0.0))});
  }
}

void register_world_standin(engine::SceneRegistry& registry) {
  registry.add(WorldStandin::SCENE, [] { return std::make_unique<WorldStandin>(); });
}

}  // namespace client
