/*
 * Lends out the signals of the router's actions and forwards panel requests to them. The choice of
 * signal is made at the call: a listener that connects while there is no router gets this node's
 * own signal and is not moved over later, so connect once the router is there.
 */
#include "client/app/app_world_social.h"

#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"

namespace client {

engine::Signal<>& AppWorldActions::target_clear_requested() {
  auto* a = router_actions();
  // The return type is a reference, so something must exist to refer to without a router; the
  // member lives as long as this node.
  return a ? a->target_clear_requested : _clear;
}
engine::Signal<>& AppWorldActions::target_next_requested() {
  auto* a = router_actions();
  return a ? a->target_next_requested : _next;
}
engine::Signal<>& AppWorldActions::target_nearest_requested() {
  auto* a = router_actions();
  return a ? a->target_nearest_requested : _nearest;
}
engine::Signal<int>& AppWorldActions::skill_requested() {
  auto* a = router_actions();
  return a ? a->skill_requested : _skill;
}
engine::Signal<engine::Vector2>& AppWorldActions::world_tapped() {
  auto* a = router_actions();
  return a ? a->world_tapped : _tap;
}
bool AppWorldActions::has_mobile_screen(const std::string& id) const {
  auto* a = router_actions();
  return a && a->has_mobile_screen(id);
}
void AppWorldActions::open_panel(const std::string& id, const engine::Dict& args) {
  if (auto* a = router_actions()) a->open_panel(id, args);
}

}  // namespace client
