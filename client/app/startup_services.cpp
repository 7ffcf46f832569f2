#include "client/app/startup.h"

#include <memory>

#include "client/app/app_audio.h"
#include "client/app/startup_neighbours.h"
#include "client/discord/discord_presence.h"
#include "client/hud/desktop/hud_neighbours.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/input_actions.h"
#include "client/mail/mail_manager.h"
#include "client/net/network_client.h"
#include "client/quest/quest_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/social/admin_client.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/update/update_screen.h"
#include "client/ui_kit/staff_tag.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/update/updater.h"
#include "client/util/frame_budget.h"
#include "client/util/touch_mode.h"
#include "client/util/ui_size_target.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

void create_global_services(engine::SceneTree& tree) {
  namespace services = engine::services;
  // The game's own actions exist before the scaling service applies the
  // saved rebinds to them.
  InputActions::register_game_table();
  // First: it mounts the verified patches before any other service is made
  // and before the first scene, so the whole run reads the patched data.
  services::define<update::Updater>([] { return std::make_unique<update::Updater>(); });
  services::define<FrameBudget>([] { return std::make_unique<FrameBudget>(); });
  services::define<NetworkClient>([] { return std::make_unique<NetworkClient>(); });
  // The session hub is made over whichever network client is in force (a
  // test may have installed a fake one).
  services::define<AuthManager>([] { return std::make_unique<AuthManager>(services::get<NetworkClient>()); });
  services::define<GameSession>([] { return std::make_unique<GameSession>(); });
  services::define<HUDManager>([] { return std::make_unique<HUDManager>(); });
  // The interface mode is fixed, and served, before the scaling service's
  // first fit.
  services::define<UIRouter>([] {
    auto router = std::make_unique<UIRouter>();
    serve_ui_router(*router);
    return router;
  });
  // Before the settings apply: the quality level animates the staff names.
  services::define<StaffTags>([] {
    auto tags = std::make_unique<StaffTags>();
    services::install<StaffTagsTarget>(tags.get());
    return tags;
  });
  // Loads and applies the settings file as it enters the tree, before any
  // window opens, so it serves the store before it is added.
  services::define<UIScaleManager>([] {
    auto scale = std::make_unique<UIScaleManager>();
    serve_scaling(*scale);
    return scale;
  });
  services::define<MailManager>([] { return std::make_unique<MailManager>(); });
  services::define<QuestClient>([] { return std::make_unique<QuestClient>(); });
  services::define<AdminClient>([] { return std::make_unique<AdminClient>(services::get<NetworkClient>()); });
  services::define<TargetFeed>([] { return std::make_unique<TargetFeed>(); });
  // Last: it reports what the others set up.
  services::define<DiscordPresence>([] { return std::make_unique<DiscordPresence>(); });
  services::install<update::UpdateViews>(&DrawnUpdateViews::shared());
  // The one audio service (buses, interface sounds, the places' and the
  // hero's sounds), before the services that apply the settings' volumes.
  serve_audio(tree);
  services::create_all(tree);
  install_neighbours(tree);
}

void serve_scaling(UIScaleManager& scale) {
  engine::services::install<UiSizeTarget>(&scale);
  engine::services::install<TouchMode>(&scale);
}

void serve_ui_router(UIRouter& router) {
  engine::services::install<UiMode>(&router);
  engine::services::install<MenuIdSource>(&router);
  engine::services::install<Interactables>(&router);
  engine::services::install<PresenterHost>(&router);
}

}  // namespace client
