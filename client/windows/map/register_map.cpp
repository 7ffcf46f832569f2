/*
 * Gives the catalogue a factory for the map's row; each call of it builds a new WorldMapWindow.
 */
#include "client/windows/map/register_map.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/map/world_map_window.h"

namespace client {

void register_map(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::MAP, [] { return std::make_unique<WorldMapWindow>(); });
}

}  // namespace client
