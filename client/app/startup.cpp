#include "client/app/startup.h"

#include <memory>

#include "client/app/app_audio.h"
#include "client/app/app_window_settings.h"
#include "client/entry/entry_scenes.h"
#include "client/hud/loading/loading_screen.h"
#include "client/ui/creation/creation_scenes.h"
#include "client/ui/mobile/entry/register_mobile_entry.h"
#include "client/ui/mobile/screens/character/register_character_screens.h"
#include "client/ui/mobile/screens/configuracoes/register_configuracoes_screens.h"
#include "client/ui/mobile/screens/craft/register_craft_pet_screens.h"
#include "client/ui/mobile/screens/guild/register_guild_screens.h"
#include "client/ui/mobile/screens/menu/register_menu_screens.h"
#include "client/ui/mobile/screens/missoes/register_missoes_screens.h"
#include "client/ui/mobile/screens/npc/register_npc_screens.h"
#include "client/ui/mobile/screens/previews/register_screen_previews.h"
#include "client/ui/mobile/screens/progress/register_progress_screens.h"
#include "client/ui/mobile/screens/social/register_social_screens.h"
#include "client/world/world_scene.h"
#include "engine/app/app.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

// The start-up is cut in units by what each step needs to see: the scenes
// here, the services (startup_services.cpp), their neighbours
// (startup_neighbours.cpp) and the window families (startup_windows.cpp).

namespace client {

void start(engine::App& app) {
  connect_app_window(app);
  create_global_services(app.tree());
  connect_app_audio(app);
  // The loading overlay the session hub opens when a hero is chosen.
  engine::services::install<SessionLoading>(engine::services::add(app.tree(), std::make_unique<LoadingOverlayLink>()));
  register_entry_scenes(engine::SceneRegistry::global());
  register_craft_pet_screens(engine::SceneRegistry::global());
  register_social_screens(engine::SceneRegistry::global());
  register_npc_screens(engine::SceneRegistry::global());
  register_guild_screens(engine::SceneRegistry::global());
  // The mobile twins: with the new touch HUD the desktop entry screens hand over.
  register_mobile_entry_scenes(engine::SceneRegistry::global());
  register_character_screens(engine::SceneRegistry::global());
  register_creation_scenes(engine::SceneRegistry::global());
  register_world_scene(engine::SceneRegistry::global());
  register_menu_screens(engine::SceneRegistry::global());
  register_configuracoes_screens(engine::SceneRegistry::global());
  register_progress_screens(engine::SceneRegistry::global());
  register_missoes_screens(engine::SceneRegistry::global());
  register_screen_previews(engine::SceneRegistry::global());
}

void connect_app_window(engine::App& app) {
  // A node under the root: it goes with the other services, before the app.
  engine::services::install<WindowSettings>(engine::services::add(app.tree(), std::make_unique<AppWindowSettings>(app)));
}

}  // namespace client
