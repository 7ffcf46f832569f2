#include "client/world/world_standin.h"

#include <gtest/gtest.h>

#include "client/hud/outdoor_npcs_view.h"
#include "client/hud/world_loader_view.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

// Entering the world lands on a scene the loading overlay recognises.
TEST(WorldStandin, RegisteredSceneIsAWorldWithAPlayer) {
  engine::SceneRegistry registry;
  register_world_standin(registry);
  ASSERT_TRUE(registry.has("scenes/world/world"));
  engine::SceneTree tree;
  tree.set_scene_registry(&registry);
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  ASSERT_NE(tree.current_scene(), nullptr);
  EXPECT_EQ(tree.current_scene()->get_name(), "World");
  EXPECT_NE(tree.current_scene()->get_node_or_null("Player"), nullptr);
  // An empty map, built at once, without NPCs to wait for.
  auto* loader = dynamic_cast<WorldLoaderView*>(tree.get_first_node_in_group(WorldLoaderView::GROUP));
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->view_progress({640, 360}), 1.0);
  auto* npcs = dynamic_cast<OutdoorNpcsView*>(tree.get_first_node_in_group(OutdoorNpcsView::GROUP));
  ASSERT_NE(npcs, nullptr);
  EXPECT_TRUE(npcs->is_settled());
  // The HUD widgets that other widgets and presenters find by name.
  EXPECT_NE(tree.current_scene()->find_child("PotionSlots", true), nullptr);
  EXPECT_NE(tree.current_scene()->find_child("LootManager", true), nullptr);
  EXPECT_NE(tree.get_first_node_in_group("quick_use_bar"), nullptr);
}

}  // namespace
}  // namespace client
