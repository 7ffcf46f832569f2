#include "client/ui/mobile/hud/register_mobile_hud.h"

#include <memory>

#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/menu_button_standin.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/windows/catalogue/window_catalogue.h"

namespace client {

void register_mobile_hud(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::MOBILE_HUD, [] {
    MobileHud::Areas areas;
    areas.emplace(CombateWidgets::PATH, make_combate_widgets);
    // The top area's place, until it is built.
    areas.emplace(MobileHud::AREAS[2], make_menu_button_standin);
    return std::make_unique<MobileHud>(std::move(areas));
  });
}

}  // namespace client
