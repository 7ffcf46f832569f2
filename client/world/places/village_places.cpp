/*
 * Builds the interior manager and the village places as children of the given loader and wires
 * them up. The loader gets a pointer to the manager, the manager gets a callback that switches the
 * exterior on and off, and its two signals are emitted again by the loader with their arguments
 * unchanged.
 */
#include "client/world/places/village_places.h"

#include "client/world/places/city_services.h"
#include "client/world/places/craft_stations.h"
#include "client/world/places/interior_manager.h"
#include "client/world/places/town_signs.h"
#include "client/world/ground/world_loader.h"

namespace client {

void add_village_places(WorldLoader& loader) {
  auto* interiors = loader.add_child<InteriorManager>();
  loader.set_interiors(interiors);
  // The callback keeps a raw loader pointer, so it must not be called once the loader is gone.
  interiors->exterior_visible = [l = &loader](bool on) { l->set_exterior_visible(on); };
  interiors->setup(&loader);
  interiors->interior_entered.connect(&loader, [l = &loader](const std::string& i, const std::string& f,
                                                             const std::string& n) { l->interior_entered.emit(i, f, n); });
  interiors->interior_exited.connect(&loader, [l = &loader](const std::string& i) { l->interior_exited.emit(i); });
  loader.add_child<TownSigns>();
  loader.add_child<CityServices>();
  loader.add_child<CraftStations>();
}

}  // namespace client
