#include "client/world/world_standin.h"

#include <gtest/gtest.h>

#include "client/hud/outdoor_npcs_view.h"
#include "client/hud/world_loader_view.h"
#include "engine/core/scene_registry.h"
#include "client/hud/hud_manager.h"
#include "client/world/world_presence.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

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
}

// The world's start shows in the presence: the HUD's player name, level 1
// without a chosen character.
TEST(WorldStandin, TellsThePresenceTheWorldHasStarted) {
  struct Presence : WorldPresence {
    std::vector<std::pair<std::string, int>> seen;
    void set_world(const std::string& name, int level) override { seen.emplace_back(name, level); }
  } presence;
  engine::services::Scoped<WorldPresence> guard(&presence);
  engine::SceneRegistry registry;
  register_world_standin(registry);
  engine::SceneTree tree;
  tree.set_scene_registry(&registry);
  auto* hud = engine::services::add(tree, std::make_unique<HUDManager>());
  hud->player_name = "Aria";
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  EXPECT_EQ(presence.seen, (std::vector<std::pair<std::string, int>>{{"Aria", 1}}));
  tree.get_root()->free_children();
  engine::services::reset();
}

}  // namespace
}  // namespace client
