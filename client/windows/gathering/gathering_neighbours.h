#pragma once
// What the gathering windows ask of parts built elsewhere, each a small
// interface installed as a service by the part (or the app) that has it;
// absent, the neutral answer holds.
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"

namespace client {

// The crafting window's craft entries ("id", "level"), for the gathering
// window's levels; absent: every craft counts level 1.
class GatheringCrafts {
 public:
  virtual ~GatheringCrafts() = default;
  virtual engine::Dict crafts() const = 0;
  virtual engine::Signal<>& crafts_changed() = 0;
};

// The void-rift display: is the player inside a rift? Absent: outside.
class RiftPresence {
 public:
  virtual ~RiftPresence() = default;
  virtual bool inside() const = 0;
};

}  // namespace client
