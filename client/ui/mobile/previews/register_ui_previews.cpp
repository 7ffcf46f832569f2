/*
 * Fills the given registry by calling the registration function of each preview group in turn.
 */
#include "client/ui/mobile/previews/register_ui_previews.h"

#include "client/ui/mobile/previews/component_previews.h"
#include "client/ui/mobile/previews/hud_previews.h"

namespace client {

void register_ui_previews(engine::SceneRegistry& registry) {
  register_component_previews(registry);
  register_hud_previews(registry);
}

}  // namespace client
