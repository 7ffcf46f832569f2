// The level-up scene: the level climbs 1 … 99 and wraps to 1, a trigger
// every 2.5 s, each effect gone after its longest part so none pile up; on
// screen the first trigger's flash, ring and title at the centre.
#include <gtest/gtest.h>

#include "client/dev/effects/level_up_test.h"
#include "client/effects/level_up_effect.h"
#include "client/effects/level_up_effect_model.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "support/screen_test.h"
#include "support/shipped_data.h"

namespace client::dev::test {
namespace {

// Counts the effects directly under a node, which is how the first test shows that they don't pile
// up. That test steps a bare tree by hand, so timing and levels are checked without a window or
// data. The second one needs both, and skips when either can't be had; it judges the first trigger
// by counting pixels in one picture.
int effects_under(engine::Node* n) {
  int count = 0;
  for (int i = 0; i < n->get_child_count(); ++i) count += dynamic_cast<LevelUpEffect*>(n->get_child(i)) != nullptr;
  return count;
}

TEST(LevelUpScene, LevelsClimbAndWrapAndEffectsDoNotPileUp) {
  EXPECT_EQ(level_up_scene::next_level(0), 1);
  // The wrap sits between these two: 98 gives 99, and 99 gives 1, not 100 or 0.
  EXPECT_EQ(level_up_scene::next_level(98), 99);
  EXPECT_EQ(level_up_scene::next_level(99), 1);
  EXPECT_EQ(level_up_scene::trigger_line(7), "[LevelUpTest] Disparando level up #7");

  engine::SceneTree tree;
  auto* scene = tree.get_root()->add_child(std::make_unique<LevelUpTest>());
  EXPECT_EQ(scene->triggers(), 1) << "once on entering";
  EXPECT_EQ(scene->level(), 1);
  EXPECT_EQ(effects_under(scene), 1);
  EXPECT_EQ(scene->get_position(), (engine::Vector2{640, 360})) << "the centre of the visible area";
  int most = 0;
  // 250 steps of 0.1 s are 25 s, ten periods, and with the trigger on entering that makes 11. The
  // peak is taken after every step, so a short overlap between two effects would show.
  for (int i = 0; i < 10 * 25; ++i) {  // ten periods of 2.5 s
    tree.step(0.1);
    most = std::max(most, effects_under(scene));
  }
  EXPECT_EQ(scene->triggers(), 11);
  EXPECT_LE(most, 1) << "each effect is gone after " << level_up::CLEANUP_S << " s, before the next";
  while (scene->triggers() < 100) tree.step(0.5);
  EXPECT_EQ(scene->level(), 1) << "the 100th trigger shows 1";
  tree.get_root()->free_children();
}

TEST(LevelUpScene, OnScreenTheFirstTrigger) {
  const std::string data = engine::test::shipped_data_dir();
  if (data.empty()) GTEST_SKIP() << "no shipped data";
  ASSERT_TRUE(engine::vfs::init(data));
  {
    // In a block of its own, so the window and its tree are gone before the data is unmounted.
    engine::test::ScreenTest screen;
    std::string why;
    if (!screen.open({1280, 720}, &why)) {
      // GTEST_SKIP returns from the test, so the unmounting at the end would not be reached.
      engine::vfs::deinit();
      GTEST_SKIP() << why;
    }
    auto made = std::make_unique<LevelUpTest>();
    LevelUpTest* scene = made.get();
    screen.tree().change_scene_to_node(std::move(made));
    screen.frames(12);
    const engine::Image img = screen.shot("level_up_test");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(engine::test::shows_text(img, {440, 240, 400, 100}, 40)) << "the title over the centre";
    // A strip at the left edge, 40 * 720 = 28800 pixels: more than half, 14400, must differ from
    // black.
    EXPECT_GT(engine::test::count_unlike(img, {0, 0, 40, 720}, 0x000000ff, 60), 40 * 720 / 2) << "the gold vignette";
    EXPECT_GT(engine::test::count_unlike(img, {560, 300, 160, 120}, 0x000000ff, 40), 200) << "the ring";
    screen.tree().get_root()->free_children();
  }
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::dev::test
