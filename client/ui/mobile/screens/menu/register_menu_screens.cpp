/*
 * Registers the menu screen with a link that forwards its requests to the running router. The
 * router is looked up on each call, and each part is checked before use, so a missing one makes
 * the request do nothing.
 */
#include "client/ui/mobile/screens/menu/register_menu_screens.h"

#include <memory>

#include "client/ui/mobile/screens/menu/menu_rows.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

namespace {

// The running router's menu and actions; nothing outside a run.
class RouterMenuLink : public MenuLink {
 public:
  void open(const std::string& id) override {
    if (UIRouter* r = router(); r && r->menu) r->menu->open(id);
  }
  void open_system() override {
    // The pause screen goes through the router's actions by panel id, not through the menu
    // presenter as tiles do.
    if (UIRouter* r = router(); r && r->actions) r->actions->open_panel(MenuRows::SYSTEM_ID);
  }
  int mail_unread() const override {
    UIRouter* r = router();
    // 0 without a menu presenter, which leaves the mail tile without a badge.
    return r && r->menu ? r->menu->mail_unread() : 0;
  }

 private:
  static UIRouter* router() { return engine::services::get<UIRouter>(); }
};

}  // namespace

void register_menu_screens(engine::SceneRegistry& registry) {
  registry.add(MenuScreen::PATH, [] { return std::make_unique<MenuScreen>(std::make_unique<RouterMenuLink>()); });
}

}  // namespace client
