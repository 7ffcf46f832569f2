/*
 * Gives the catalogue a factory that builds a new RiftHud, wrapped in a WindowPart serving
 * RiftView.
 */
#include "client/windows/rift/register_rift.h"

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/rift/rift_hud.h"

namespace client {

void register_rift(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::RIFT_HUD, [] { return WindowPart::serving<RiftView>(std::make_unique<RiftHud>()); });
}

}  // namespace client
