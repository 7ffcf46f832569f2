#pragma once
// Class descriptor of the layered character sprites: the fields other
// modules read. The sprite module adds the rest.
#include <string>

namespace client {

struct LPCClass {
  std::string id;
  int health_bonus = 20;
  std::string display_name;
};

}  // namespace client
