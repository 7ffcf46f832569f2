#include "client/app/app_touch_actions.h"

#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"

namespace client {

namespace {

ActionsPresenter* presenter() {
  auto* router = engine::services::get<UIRouter>();
  return router && router->actions ? router->actions.get() : nullptr;
}

}  // namespace

void AppTouchActions::use_skill(int slot) {
  if (auto* a = presenter()) a->use_skill(slot);
}
void AppTouchActions::set_attack_held(bool held) {
  if (auto* a = presenter()) a->set_attack_held(held);
}
void AppTouchActions::next_target() {
  if (auto* a = presenter()) a->next_target();
}
void AppTouchActions::nearest_target() {
  if (auto* a = presenter()) a->nearest_target();
}
void AppTouchActions::clear_target() {
  if (auto* a = presenter()) a->clear_target();
}
void AppTouchActions::interact() {
  if (auto* a = presenter()) a->interact();
}
void AppTouchActions::tap_world(engine::Vector2 screen_pos) {
  if (auto* a = presenter()) a->tap_world(screen_pos);
}

}  // namespace client
