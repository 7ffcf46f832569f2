/*
 * Ties three screen paths to factories that build the screen on request and hand it a raw
 * presenter pointer taken from the router.
 */
#include "client/ui/mobile/screens/progress/register_progress_screens.h"

#include <memory>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

void register_progress_screens(engine::SceneRegistry& registry) {
  registry.add(SkillsScreen::PATH, [] {
    // The router is looked up when the screen is built, not at registration, so it may be set up
    // later; without one the screen gets a null presenter.
    UIRouter* r = engine::services::get<UIRouter>();
    return std::make_unique<SkillsScreen>(r ? r->skills.get() : nullptr);
  });
  registry.add(MapScreen::PATH, [] {
    UIRouter* r = engine::services::get<UIRouter>();
    return std::make_unique<MapScreen>(r ? r->world_map.get() : nullptr);
  });
  registry.add(BestiaryScreen::PATH, [] {
    UIRouter* r = engine::services::get<UIRouter>();
    return std::make_unique<BestiaryScreen>(r ? r->bestiary.get() : nullptr);
  });
}

}  // namespace client
