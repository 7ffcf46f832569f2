#pragma once
// The interiors' map offset for the actor managers, read from the interior
// manager of the world scene's loader (nothing outside a world).
#include "client/world/places/interior_manager.h"
#include "client/world/ground/place_host.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace client {

class AppMapOffset : public engine::Node, public MapOffset {
 public:
  AppMapOffset() : Node("AppMapOffset") {}
  engine::Vector2 current() const override { return get_tree() ? map_offset_current(*get_tree()) : engine::Vector2{}; }
};

}  // namespace client
