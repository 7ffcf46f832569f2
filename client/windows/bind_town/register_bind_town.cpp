/*
 * Gives the statue window's row its factory: each call makes a new window, wrapped as serving the
 * face CombatBindTownWindow.
 */
#include "client/windows/bind_town/register_bind_town.h"

#include <memory>

#include "client/windows/bind_town/bind_town_window.h"
#include "client/windows/catalogue/window_catalogue.h"

namespace client {

void register_bind_town(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::BIND_TOWN, [] { return WindowPart::serving<CombatBindTownWindow>(std::make_unique<BindTownWindow>()); });
}

}  // namespace client
