/*
 * Forwards each touch action to the router's actions presenter, asked for anew on every call so
 * that no pointer to it is kept here.
 */
#include "client/app/app_touch_actions.h"

#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"

namespace client {

void AppTouchActions::use_skill(int slot) {
  if (auto* a = router_actions()) a->use_skill(slot);
}
// The held state is not stored here: a change made while there is no presenter is not replayed
// when one appears.
void AppTouchActions::set_attack_held(bool held) {
  if (auto* a = router_actions()) a->set_attack_held(held);
}
void AppTouchActions::next_target() {
  if (auto* a = router_actions()) a->next_target();
}
void AppTouchActions::nearest_target() {
  if (auto* a = router_actions()) a->nearest_target();
}
void AppTouchActions::clear_target() {
  if (auto* a = router_actions()) a->clear_target();
}
void AppTouchActions::interact() {
  if (auto* a = router_actions()) a->interact();
}
void AppTouchActions::tap_world(engine::Vector2 screen_pos) {
  if (auto* a = router_actions()) a->tap_world(screen_pos);
}

}  // namespace client
