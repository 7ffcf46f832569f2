#pragma once
// The world scene registered on a tree of its own, with the docks' panel
// places kept in the test's own folder.
#include "client/world/world_scene.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

// A world scene's stage: the docks store their panels' places in the test's
// own folder, and the tree knows the world's scenes.
struct WorldStage {
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  engine::SceneRegistry registry;
  engine::SceneTree tree;
  WorldStage() {
    register_world_scene(registry);
    tree.set_scene_registry(&registry);
  }
};

}  // namespace client::test
