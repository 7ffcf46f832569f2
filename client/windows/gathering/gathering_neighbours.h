#pragma once
// What the gathering windows ask of a part not built yet: a small
// interface installed as a service by the part (or the app) that has it;
// absent, the neutral answer holds.
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"

namespace client {

// The void-rift display: is the player inside a rift? Absent: outside.
class RiftPresence {
 public:
  virtual ~RiftPresence() = default;
  virtual bool inside() const = 0;
};

}  // namespace client
