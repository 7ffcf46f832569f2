/*
 * Gives the catalogue two factories, for the context menu and the inspect window; each call builds
 * a new object and wraps it in a WindowPart serving its face.
 */
#include "client/windows/player/register_player.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/player/inspect_window.h"
#include "client/windows/player/player_context_menu.h"

namespace client {

void register_player(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::PLAYER_MENU, [] { return WindowPart::serving<PlayerMenuFace>(std::make_unique<PlayerContextMenu>()); });
  catalogue.set_factory(window_id::INSPECT, [] { return WindowPart::serving<InspectFace>(std::make_unique<InspectWindow>()); });
}

}  // namespace client
