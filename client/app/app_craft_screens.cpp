/*
 * Passes the crafting window's screen requests to the router's actions; without a presenter,
 * has_mobile_screen() answers false and open_panel() does nothing.
 */
#include "client/app/app_craft_screens.h"

#include "client/ui/router/ui_router.h"
#include "engine/core/dict_value.h"

namespace client {

bool AppCraftScreens::has_mobile_screen(const std::string& id) const {
  auto* a = router_actions();
  return a && a->has_mobile_screen(id);
}

void AppCraftScreens::open_panel(const std::string& id, const std::string& craft) {
  auto* a = router_actions();
  if (!a) return;
  engine::Dict args = engine::Dict::object();
  args["craft"] = craft;
  a->open_panel(id, args);
}

}  // namespace client
