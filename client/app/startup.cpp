#include "client/app/startup.h"

#include <memory>

#include "client/session/auth_manager.h"
#include "client/entry/entry_scenes.h"
#include "client/hud/floating_combat_text.h"
#include "client/hud/hud_manager.h"
#include "client/hud/loading_screen.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/app/app_window_settings.h"
#include "client/util/frame_budget.h"
#include "client/session/game_session.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/util/settings_store.h"
#include "client/util/touch_font.h"
#include "client/world/world_standin.h"
#include "engine/app/app.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/viewport.h"

namespace client {

void start(engine::App& app) {
  connect_app_window(app);
  create_global_services(app.tree());
  if (auto* auth = engine::services::get<AuthManager>()) LoadingScreen::connect_auth(*auth, app.tree());
  register_entry_scenes(engine::SceneRegistry::global());
  register_world_standin(engine::SceneRegistry::global());
}

void create_global_services(engine::SceneTree& tree) {
  namespace services = engine::services;
  services::define<NetworkClient>([] { return std::make_unique<NetworkClient>(); });
  // The session hub is made over whichever network client is in force (a
  // test may have installed a fake one).
  services::define<AuthManager>([] { return std::make_unique<AuthManager>(services::get<NetworkClient>()); });
  services::define<GameSession>([] { return std::make_unique<GameSession>(); });
  services::define<HUDManager>([] { return std::make_unique<HUDManager>(); });
  // Loads and applies the settings file as it enters the tree, before any
  // window opens.
  services::define<UIScaleManager>([] { return std::make_unique<UIScaleManager>(); });
  services::create_all(tree);
  if (auto* net = services::get<NetworkClient>()) connect_network_client(*net);
  // Each complete list of item definitions from the server replaces the
  // fallback visuals.
  if (auto* auth = services::get<AuthManager>())
    auth->neighbours.set_item_definitions = [](const engine::Dict& items) { LPCEquipmentVisuals::set_definitions(items); };
  // The hub's floating numbers go to the floating combat text.
  if (auto* hud = services::get<HUDManager>()) {
    services::install<SessionHud>(hud);
    FloatingCombatText::install(*hud);
    connect_hud_manager(*hud);
  }
  connect_touch_font();
}

void connect_hud_manager(HUDManager& hud) {
  // Asked at each key press: the scaling service may be gone or replaced.
  hud.neighbours.debug_keys = [] {
    auto* scale = engine::services::get<UIScaleManager>();
    return scale && scale->debug_keys();
  };
  hud.neighbours.typing = [] {
    auto* scale = engine::services::get<UIScaleManager>();
    return scale && scale->typing();
  };
}

void connect_touch_font() {
  // Canvas units to window pixels: the interface is drawn at the window's
  // resolution under this one scale, so it is what turns a font size into
  // screen pixels. No app (tests, tools): 1.
  TouchFont::hooks().canvas_scale_x = [](const engine::Node&) {
    engine::App* app = engine::App::current();
    return app ? double(app->viewport().get_final_scale()) : 1.0;
  };
}

void connect_app_window(engine::App& app) {
  static std::unique_ptr<AppWindowSettings> window;
  window = std::make_unique<AppWindowSettings>(app);
  SettingsStore::set_window_settings(window.get());
}

void connect_network_client(NetworkClient& net) {
  net.neighbours.is_loading = [] { return FrameBudget::loading; };
  net.neighbours.notify = [](const std::string& text, engine::Color color, bool important) {
    if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, color, important);
  };
}

}  // namespace client
