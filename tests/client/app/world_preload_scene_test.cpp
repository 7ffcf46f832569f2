// The world made ahead by the hero list's preload is the world made by its
// path: the same nodes, by class and name, in the same places, once each has
// entered a tree and run its start-up; until it enters, it is not the world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/app/app_world_data.h"
#include "client/faces/hero_face.h"
#include "client/ui/mobile/entry/herois/world_preload.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_scene.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// Flattens a scene into one line per node, parent before children in child order, so two worlds
// can be compared as plain string lists. Each line carries the whole chain from the top: a child
// B:b under A:a gives "/A:a" and then "/A:a/B:b", so a node that moved, changed order or changed
// class alters the list. world_outline builds a world one of three ways in its own tree and
// returns this list; the test holds both preloaded lists to the one made by path.
void outline(const engine::Node& n, const std::string& at, std::vector<std::string>& out) {
  const std::string here = at + "/" + std::string(n.get_class()) + ":" + std::string(n.get_name());
  out.push_back(here);
  for (const engine::Node* c : n.get_children()) outline(*c, here, out);
}

enum class Made { BY_PATH, PRELOADED, PRELOADED_WITH_DATA };

std::vector<std::string> world_outline(Made how) {
  const bool preloaded = how != Made::BY_PATH;
  // Declared before the tree, which keeps a pointer to it, so it is destroyed after the tree.
  engine::SceneRegistry registry;
  register_world_scene(registry);
  engine::SceneTree tree;
  tree.set_scene_registry(&registry);
  if (preloaded) {
    // Outlives the preload below, which is handed its address.
    AppWorldData data;
    WorldPreload preload(WorldScene::SCENE, WorldPreload::for_scene(registry, WorldScene::SCENE, {}),
                         engine::texture_cache(), how == Made::PRELOADED_WITH_DATA ? &data : nullptr);
    preload.start();
    // At most 1000 steps; if that is not enough, finish() has to bring it to READY.
    for (int i = 0; i < 1000 && preload.state() != WorldPreload::State::READY; ++i) preload.step(nullptr);
    if (preload.state() != WorldPreload::State::READY) preload.finish();
    EXPECT_EQ(preload.state(), WorldPreload::State::READY);
    auto* loader = preload.scene() ? preload.scene()->get_node_or_null<WorldLoader>("WorldLoader") : nullptr;
    EXPECT_NE(loader, nullptr);
    if (loader) EXPECT_EQ(loader->has_prepared(), how == Made::PRELOADED_WITH_DATA);
    EXPECT_EQ(local_hero(), nullptr) << "a world made ahead is not the world yet";
    EXPECT_TRUE(preload.enter(tree));
  } else {
    EXPECT_TRUE(tree.change_scene(WorldScene::SCENE));
  }
  tree.step(0);
  EXPECT_NE(local_hero(), nullptr);
  std::vector<std::string> out;
  // Without a current scene the list stays empty, which the caller's size checks catch.
  if (tree.current_scene()) outline(*tree.current_scene(), "", out);
  return out;
}

TEST(WorldPreloadScene, TheMadeWorldEqualsTheWorldByPath) {
  engine::test::ScopedTempDir user_tmp;  // the docks store their panels' places here
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
  ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  const std::vector<std::string> by_path = world_outline(Made::BY_PATH);
  // Keeps two empty or stunted outlines from passing as equal.
  ASSERT_GT(by_path.size(), 50u) << "the world's start-up ran";
  for (Made how : {Made::PRELOADED, Made::PRELOADED_WITH_DATA}) {
    SCOPED_TRACE(how == Made::PRELOADED ? "preloaded" : "preloaded with its data");
    const std::vector<std::string> made = world_outline(how);
    EXPECT_EQ(made.size(), by_path.size());
    EXPECT_EQ(made, by_path);
  }
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
