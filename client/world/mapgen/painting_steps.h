#pragma once
// The generator's own painting steps, set on every new generator; a driver
// or a test may replace any of them.
#include "client/world/mapgen/map_generator.h"

namespace client::mapgen {

MapGenerator::Steps painting_steps();

}  // namespace client::mapgen
