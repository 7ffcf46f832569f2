#include "client/ui_kit/ui_router_link.h"

#include "engine/os/platform.h"

namespace client {

UIRouterLink::State& UIRouterLink::state() {
  static State s;
  return s;
}

bool UIRouterLink::is_mobile() { return state().is_mobile; }
bool UIRouterLink::new_mobile_hud() { return state().is_mobile && state().new_mobile_hud; }
bool UIRouterLink::owns_window() { return state().owns_window; }

bool UIRouterLink::is_phone() {
  const engine::Platform& p = engine::platform();
  return p.is_phone() || p.is_web_android() || p.is_web_ios();
}

}  // namespace client
