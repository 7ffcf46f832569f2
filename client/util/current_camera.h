#pragma once
// The camera the world is seen through: the tree's current one. Kept in one
// place so that every reader of the view agrees on which camera that is.
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"

namespace client {

// Null while no camera of the tree is current.
inline engine::Camera2D* current_camera(engine::SceneTree& tree) {
  for (engine::Node* n : tree.get_nodes_in_group(engine::Camera2D::GROUP))
    if (auto* c = dynamic_cast<engine::Camera2D*>(n); c && c->is_current()) return c;
  return nullptr;
}

}  // namespace client
