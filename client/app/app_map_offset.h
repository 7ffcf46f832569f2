#pragma once
// The interiors' map offset for the actor managers, read from the interior
// manager of the world scene's loader (nothing outside a world).
#include "client/world/ground/place_host.h"
#include "engine/core/node.h"

namespace client {

class AppMapOffset : public engine::Node, public MapOffset {
 public:
  AppMapOffset() : Node("AppMapOffset") {}
  engine::Vector2 current() const override;
};

}  // namespace client
