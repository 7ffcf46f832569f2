#pragma once
// The interiors and the village places the world loader stands once its
// tiled world is on: the interior manager "Interiors" (its arrivals and
// departures relayed as the loader's), then the signs, the services and
// the stations, in that order. The loader holds this as its `make_places`.
namespace client {

class WorldLoader;

void add_village_places(WorldLoader& loader);

}  // namespace client
