/*
 * Answers layout questions by asking the UiMode service afresh on each call, so a change of mode
 * shows at once. Without that service those answers are false; is_phone() reads the platform's
 * features instead and may differ from is_mobile().
 */
#include "client/ui_kit/ui_router_link.h"

#include "engine/core/services.h"
#include "engine/os/platform.h"

namespace client {

namespace {
const UiMode* mode() { return engine::services::get<UiMode>(); }
}  // namespace

bool UIRouterLink::is_mobile() { return mode() && mode()->ui_is_mobile(); }
bool UIRouterLink::new_mobile_hud() { return mode() && mode()->ui_is_mobile() && mode()->ui_new_mobile_hud(); }
bool UIRouterLink::owns_window() { return mode() && mode()->ui_owns_window(); }

bool UIRouterLink::is_phone() {
  const engine::Platform& p = engine::platform();
  return p.has_feature("mobile") || p.has_feature("web_android") || p.has_feature("web_ios");
}

}  // namespace client
