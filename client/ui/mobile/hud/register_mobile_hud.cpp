/*
 * Hands the window catalogue a factory that builds the touch HUD layer with its three widget
 * areas, each stored under its own path.
 */
#include "client/ui/mobile/hud/register_mobile_hud.h"

#include <memory>

#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/status/status_widgets.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/windows/catalogue/window_catalogue.h"

namespace client {

void register_mobile_hud(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::MOBILE_HUD, [] {
    // The map is filled anew on each run of the factory, since it is moved into the layer.
    MobileHud::Areas areas;
    areas.emplace(StatusWidgets::PATH, make_status_widgets);
    areas.emplace(CombateWidgets::PATH, make_combate_widgets);
    areas.emplace(TopoWidgets::PATH, make_topo_widgets);
    return std::make_unique<MobileHud>(std::move(areas));
  });
}

}  // namespace client
