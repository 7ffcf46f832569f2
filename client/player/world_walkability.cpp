/*
 * Collects the group's nodes that really implement WorldWalkability; others are skipped, so the
 * list holds no null but may be empty.
 */
#include "client/player/world_walkability.h"

#include "engine/core/scene_tree.h"

namespace client {

std::vector<WorldWalkability*> WorldWalkability::all(engine::SceneTree& tree) {
  std::vector<WorldWalkability*> out;
  for (engine::Node* n : tree.get_nodes_in_group(GROUP))
    if (auto* w = dynamic_cast<WorldWalkability*>(n)) out.push_back(w);
  return out;
}

}  // namespace client
