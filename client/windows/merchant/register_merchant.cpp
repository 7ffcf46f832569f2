/*
 * Puts a factory into the catalogue under the bank's id; it makes a new StashWindow, served as
 * CombatStashWindow.
 */
#include "client/windows/merchant/register_merchant.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/merchant/stash_window.h"

namespace client {

void register_merchant(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::BANK, [] { return WindowPart::serving<CombatStashWindow>(std::make_unique<StashWindow>()); });
}

}  // namespace client
