#include "client/util/node_cache.h"

#include <gtest/gtest.h>

#include "client/util/touch_font.h"
#include "client/util/touch_mode.h"
#include "engine/core/services.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

TEST(NodeCache, RemembersAHitSearchesAgainAfterItLeavesAndNeverCachesAMiss) {
  NodeCache::clear();
  engine::SceneTree tree;
  auto* world = tree.get_root()->add_child<engine::Node>("World");
  auto* hud = world->add_child<engine::Node>("HUD");
  auto* first = hud->add_child<engine::Node>("AbilityBar");

  EXPECT_EQ(NodeCache::find(tree, "AbilityBar"), first);
  EXPECT_EQ(NodeCache::find(tree, "AbilityBar"), first);
  EXPECT_EQ(NodeCache::searches(), 1);

  EXPECT_EQ(NodeCache::find(tree, "BossBar"), nullptr);
  EXPECT_EQ(NodeCache::find(tree, "BossBar"), nullptr);
  // One search for the two hits on AbilityBar plus one for each of the two misses makes 3.
  EXPECT_EQ(NodeCache::searches(), 3);

  // The removed node is held in detached, so a remembered node must also be checked for still
  // being in the tree.
  auto detached = hud->remove_child(first);
  auto* second = world->add_child<engine::Node>("AbilityBar");
  EXPECT_EQ(NodeCache::find(tree, "AbilityBar"), second);

  second->free();  // freed: the handle reports it
  EXPECT_EQ(NodeCache::find(tree, "AbilityBar"), nullptr);

  // Renamed nodes are not returned under their old name.
  auto* bar = hud->add_child<engine::Node>("PotionSlots");
  EXPECT_EQ(NodeCache::find(tree, "PotionSlots"), bar);
  bar->set_name("QuickUseBar");
  EXPECT_EQ(NodeCache::find(tree, "PotionSlots"), nullptr);
  EXPECT_EQ(NodeCache::find(tree, "QuickUseBar"), bar);
  NodeCache::clear();
}

TEST(TouchFont, RaisesSmallTextOnTouchScreensOnly) {
  // The results fit a floor of 17 divided by the scale: 17 / 0.5 = 34, and 17 / 0.1 = 170. At
  // scale 2.0 the floor is 8.5, so 12 stays.
  EXPECT_EQ(TouchFont::px_for_scale(12, 0.5), 34);
  EXPECT_EQ(TouchFont::px_for_scale(12, 2.0), 12);
  EXPECT_EQ(TouchFont::px_for_scale(12, 1.0), 17);
  EXPECT_EQ(TouchFont::px_for_scale(40, 1.0), 40);
  EXPECT_EQ(TouchFont::px_for_scale(12, 0.0), 170);  // kept at 0.1

  engine::SceneTree tree;
  auto* label = tree.get_root()->add_child<engine::Node>("Label");
  engine::Node outside("Outside");
  struct HalfScale final : TouchMode {
    bool touch = false;
    bool touch_compact() const override { return touch; }
    double canvas_scale_x(const engine::Node&) const override { return 0.5; }
  } mode;
  engine::services::Scoped<TouchMode> mode_guard(&mode);
  bool& touch = mode.touch;
  EXPECT_EQ(TouchFont::px(label, 12), 12);  // desktop
  touch = true;
  EXPECT_EQ(TouchFont::px(label, 12), 34);
  // Without a node in a tree the size stays as asked, even with touch on.
  EXPECT_EQ(TouchFont::px(&outside, 12), 12);
  EXPECT_EQ(TouchFont::px(nullptr, 12), 12);
}

}  // namespace
}  // namespace client
