/*
 * Gives the bestiary's row its factory: each call makes a new window, passed on without naming a
 * face.
 */
#include "client/windows/bestiary/register_bestiary.h"

#include <memory>

#include "client/windows/bestiary/bestiary_window.h"
#include "client/windows/catalogue/window_catalogue.h"

namespace client {

void register_bestiary(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::BESTIARY, [] { return std::make_unique<BestiaryWindow>(); });
}

}  // namespace client
