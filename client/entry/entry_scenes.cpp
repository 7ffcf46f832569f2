/*
 * Maps each desktop entry screen's SCENE path to a factory. Registering builds no screen; each
 * factory call makes a new one and hands its ownership over in a unique_ptr, so no state carries
 * over between visits.
 */
#include "client/entry/entry_scenes.h"

#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/register_screen.h"
#include "client/entry/world_select_screen.h"
#include "engine/core/scene_registry.h"

namespace client {

void register_entry_scenes(engine::SceneRegistry& registry) {
  registry.add(LoginScreen::SCENE, [] { return std::make_unique<LoginScreen>(); });
  registry.add(RegisterScreen::SCENE, [] { return std::make_unique<RegisterScreen>(); });
  registry.add(WorldSelectScreen::SCENE, [] { return std::make_unique<WorldSelectScreen>(); });
  registry.add(CharSelectScreen::SCENE, [] { return std::make_unique<CharSelectScreen>(); });
}

}  // namespace client
