#pragma once
// Start-up of the global services, in the fixed order every subsystem may
// rely on: NetworkClient, AuthManager, GameSession, HUDManager,
// UIScaleManager, UIRouter, UITokens, SkillFeedbackFace, AudioManager,
// MailManager, QuestClient, AdminClient, Updater, DiscordPresence. Each
// becomes a node under the tree's root, registered in engine::services.
// Services not yet written are left out; the others keep their places.
// FrameBudget, the shared per-frame allowance, comes before them all: the
// network client reads its loading flag.

namespace engine {
class App;
class SceneTree;
}  // namespace engine

namespace client {

class HUDManager;
class UIScaleManager;
class NetworkClient;
class UIRouter;
class WindowCatalogue;

// The whole start-up, in order: the window settings, the global services
// and their neighbours, the scenes. Call once after the app and the file
// system are up, before the first change_scene.
void start(engine::App& app);

// Creates the global services (those a test installed first are kept),
// installs each for the interfaces its neighbours own and loads and
// applies the settings.
// Call once, before the first change_scene.
void create_global_services(engine::SceneTree& tree);

// Points the settings store at the app's window (fullscreen, vsync, cap).
// Call before create_global_services; the app must outlive the run.
void connect_app_window(engine::App& app);

// Gives the window catalogue's rows their factories: each window family's
// register function, then the stand-ins for the rows none builds yet.
void register_windows(WindowCatalogue& catalogue);

// The scaling service serves the settings store (interface size) and the
// touch font rule (touch mode).
void serve_scaling(UIScaleManager& scale);

// The router serves the interface mode the widget kit and the scaling
// service read (UiMode).
void serve_ui_router(UIRouter& router);

}  // namespace client
