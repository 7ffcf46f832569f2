#pragma once
// The sample bag, equipment and purse the bag's previews and shots show.
#include <cstdint>

#include "engine/core/dict_value.h"

namespace client {

struct BagSamples {
  static constexpr int64_t GOLD = 1'131'954;
  // Seven rows "i1".."i7": two potions, a bow, a helmet, two materials, a ring.
  static engine::Dict bag();
  // Three worn items keyed by their slot: a sword, a chest piece, boots.
  static engine::Dict equipped();
};

}  // namespace client
