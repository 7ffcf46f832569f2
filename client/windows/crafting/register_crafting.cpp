/*
 * Ties the crafting window's catalogue id to a factory that makes a new CraftingWindow on each
 * call.
 */
#include "client/windows/crafting/register_crafting.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/crafting/crafting_window.h"

namespace client {

void register_crafting(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::CRAFTING, [] { return std::make_unique<CraftingWindow>(); });
}

}  // namespace client
