/*
 * Registers a factory that gives each new quests screen the router's quests presenter, looked up
 * at creation time, or null for a preview when no router is available.
 */
#include "client/ui/mobile/screens/missoes/register_missoes_screens.h"

#include <memory>

#include "client/ui/mobile/screens/missoes/missoes_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

void register_missoes_screens(engine::SceneRegistry& registry) {
  registry.add(MissoesScreen::PATH, [] {
    UIRouter* r = engine::services::get<UIRouter>();
    return std::make_unique<MissoesScreen>(r ? r->quests.get() : nullptr);
  });
}

}  // namespace client
