#pragma once
// Race descriptor of the layered character sprites: the fields other
// modules read. The sprite module adds the rest.
#include <string>

namespace client {

struct LPCRace {
  std::string id;
  int base_health = 100;
};

}  // namespace client
