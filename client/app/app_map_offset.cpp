/*
 * Gives the map offset found through this node's tree, or a default vector outside a tree.
 */
#include "client/app/app_map_offset.h"

#include "client/world/places/interior_manager.h"
#include "engine/core/scene_tree.h"

namespace client {

engine::Vector2 AppMapOffset::current() const {
  return get_tree() ? map_offset_current(*get_tree()) : engine::Vector2{};
}

}  // namespace client
