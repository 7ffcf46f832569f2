#include "client/app/app_world_social.h"

#include "client/mail/mail_manager.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"

namespace client {

namespace {

ActionsPresenter* presenter() {
  auto* router = engine::services::get<UIRouter>();
  return router && router->actions ? router->actions.get() : nullptr;
}

}  // namespace

engine::Signal<>& AppWorldActions::target_clear_requested() {
  auto* a = presenter();
  return a ? a->target_clear_requested : _clear;
}
engine::Signal<>& AppWorldActions::target_next_requested() {
  auto* a = presenter();
  return a ? a->target_next_requested : _next;
}
engine::Signal<>& AppWorldActions::target_nearest_requested() {
  auto* a = presenter();
  return a ? a->target_nearest_requested : _nearest;
}
engine::Signal<int>& AppWorldActions::skill_requested() {
  auto* a = presenter();
  return a ? a->skill_requested : _skill;
}
engine::Signal<engine::Vector2>& AppWorldActions::world_tapped() {
  auto* a = presenter();
  return a ? a->world_tapped : _tap;
}
bool AppWorldActions::has_mobile_screen(const std::string& id) const {
  auto* a = presenter();
  return a && a->has_mobile_screen(id);
}
void AppWorldActions::open_panel(const std::string& id, const engine::Dict& args) {
  if (auto* a = presenter()) a->open_panel(id, args);
}

void AppWorldMail::refresh() {
  if (_mail) _mail->refresh();
}
void AppWorldMail::notif_action(int64_t id, const std::string& action) {
  if (_mail) _mail->notif_action(id, action);
}

}  // namespace client
