/*
 * Checks the popup number in two layers: the motion maths as plain values taken at chosen ages,
 * and the nodes that play it inside a stepped scene tree. The maths tests build a motion for a
 * named kind and ask it for offset, opacity, scale, colour and shake, so they need no scene. The
 * node tests spawn under a shared parent and watch one live count, which has to fall again when
 * numbers expire or their parent is freed.
 */
#include "client/vfx/vfx_number.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"

namespace client::test {
namespace {

namespace vn = vfx_number;
using engine::Vector2;

// The tree is declared before the scene node because the node's initialiser uses it. The fixed
// seed makes the random drift and shake repeat from run to run.
class VfxNumberTest : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  engine::Rng rng{3};
  void SetUp() override { engine::vfs::init(""); }
  void TearDown() override { engine::vfs::deinit(); }
};

TEST_F(VfxNumberTest, KindsTable) {
  struct Row {
    const char* kind;
    double big;
    int size;
    double life;
    float rise;
    bool sag, outline;
  };
  // For dmg the size follows the second column: 14 x 1.0 = 14, and 14 x 1.3 = 18.2 is expected as
  // the whole number 18.
  const Row rows[] = {{"dmg", 1.0, 14, 0.85, 22, true, true},  {"dmg", 1.3, 18, 0.85, 22, true, true},
                      {"crit", 1.35, 27, 1.0, 30, true, true}, {"miss", 2.0, 11, 0.7, 12, false, false},
                      {"heal", 2.0, 14, 0.9, 26, false, true}, {"mana", 1.0, 14, 0.9, 26, false, true},
                      {"taken", 1.2, 16, 0.85, 22, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    const auto m = vn::NumberMotion::make(r.kind, r.big, rng);
    EXPECT_EQ(m.size, r.size);
    EXPECT_DOUBLE_EQ(m.kind->life, r.life);
    EXPECT_FLOAT_EQ(m.kind->rise, r.rise);
    EXPECT_EQ(m.kind->sag, r.sag);
    EXPECT_EQ(m.kind->outline, r.outline);
    EXPECT_LE(std::abs(m.drift), 12.0f);
  }
  // A miss drifts the full 12 px to one side or the other. The sign is random, so 20 draws are
  // compared by magnitude.
  for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(std::abs(vn::NumberMotion::make("miss", 1, rng).drift), 12.0f);
}

TEST_F(VfxNumberTest, MotionCurve) {
  auto dmg = vn::NumberMotion::make("dmg", 1, rng);
  // Drift is random, so it is overwritten to make the exact comparison of the end point possible.
  dmg.drift = 0;
  // Negative y is up. A sagging kind falls back before it ends: dmg has a rise of 22 but finishes
  // at 14, while heal, without sag, finishes at its full 26.
  EXPECT_EQ(dmg.offset(dmg.kind->life), Vector2(0, -14));
  auto heal = vn::NumberMotion::make("heal", 1, rng);
  heal.drift = 10;
  EXPECT_EQ(heal.offset(heal.kind->life), Vector2(10, -26));
  struct Row {
    double u;
    float a;
  };
  // u is a fraction of the life. Opacity holds at 1 up to 0.7 and is 2/3 at 0.8. At 0.95 it is
  // already 0, where a straight fade ending at 1.0 would still give about 0.17.
  for (const Row r : {Row{0.7, 1.0f}, Row{0.8, 2.0f / 3}, Row{0.95, 0.0f}, Row{0.3, 1.0f}}) {
    SCOPED_TRACE(r.u);
    EXPECT_NEAR(dmg.opacity(r.u * dmg.kind->life), r.a, 1e-6);
  }
  auto miss = vn::NumberMotion::make("miss", 1, rng);
  EXPECT_NEAR(miss.opacity(0), 0.75, 1e-6);
  auto crit = vn::NumberMotion::make("crit", 1, rng);
  EXPECT_FLOAT_EQ(crit.pop(0), 1.4f);
  EXPECT_FLOAT_EQ(crit.pop(0.1), 1.0f);
  EXPECT_FLOAT_EQ(dmg.pop(0.05), 1.1f);
  // The colour step is the age times 16, rounded down: 0.01 x 16 = 0.16 gives step 0, white.
  EXPECT_EQ(crit.crit_color(0.01), engine::Color::white());
  EXPECT_EQ(crit.crit_color(0.07), vn::CRIT_ORANGE);   // floor(1.12) = 1
  EXPECT_EQ(crit.crit_color(0.13), vn::CRIT_GOLD);     // floor(2.08) = 2
  for (int i = 0; i < 20; ++i) {
    const Vector2 s = crit.shake(0.1, rng);
    EXPECT_LE(std::abs(s.x), 1);
    EXPECT_LE(std::abs(s.y), 1);
    EXPECT_EQ(dmg.shake(0.1, rng), Vector2(0, 0));
    EXPECT_EQ(crit.shake(0.22, rng), Vector2(0, 0));
  }
  // The end of the ring's time is exclusive: at exactly 0.2 s it is gone.
  EXPECT_TRUE(crit.spark_ring(0.19));
  EXPECT_FALSE(crit.spark_ring(0.2));
  EXPECT_EQ(crit.spark_points(0)[0], Vector2(6, -6));  // r 6 from (0, -0.3 x 20)
}

TEST_F(VfxNumberTest, LiveCapLetsCritsThrough) {
  // ASSERT stops the test here if the cap is not filled, since the refusals below would then prove
  // nothing.
  for (int i = 0; i < 28; ++i) ASSERT_NE(FloatingNumber::spawn(scene, {0, 0}, "12", engine::Color::white()), nullptr);
  EXPECT_EQ(FloatingNumber::live_count(), 28);
  for (const char* kind : {"dmg", "miss", "heal"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(FloatingNumber::spawn(scene, {0, 0}, "1", engine::Color::white(), kind), nullptr);
    EXPECT_EQ(FloatingNumber::live_count(), 28);
  }
  // A crit is let in over the cap and still counted, so the live count can pass 28.
  EXPECT_NE(FloatingNumber::spawn(scene, {0, 0}, "99!", engine::Color(0, 1, 0, 1), "crit"), nullptr);
  EXPECT_EQ(FloatingNumber::live_count(), 29);
  // 70 steps are about 1.17 s, longer than the longest life in the kinds table, the crit's 1.0 s.
  for (int i = 0; i < 70; ++i) tree.step(1.0 / 60);
  EXPECT_EQ(FloatingNumber::live_count(), 0);
  EXPECT_EQ(scene->get_child_count(), 0);
}

TEST_F(VfxNumberTest, CountFollowsTheScene) {
  for (int i = 0; i < 5; ++i) FloatingNumber::spawn(scene, {0, 0}, "1", engine::Color::white());
  EXPECT_EQ(FloatingNumber::live_count(), 5);
  // Freeing the parent ends the numbers before their life is over. If the count missed this path,
  // the lost ones would go on using up the cap.
  scene->free();
  EXPECT_EQ(FloatingNumber::live_count(), 0);
  EXPECT_EQ(FloatingNumber::spawn(nullptr, {0, 0}, "1", engine::Color::white()), nullptr);
}

TEST_F(VfxNumberTest, NodeMovesAlongItsCurve) {
  auto* n = FloatingNumber::spawn(scene, {100, 50}, "7", engine::Color::white(), "heal");
  ASSERT_NE(n, nullptr);
  const float start_x = n->get_position().x;
  // The start is scattered sideways by up to 6 px, so only a range can be checked.
  EXPECT_LE(std::abs(start_x - 100), 6.0f);
  EXPECT_EQ(n->get_z_index(), 120);
  // Stopping just short of the full life keeps the node alive, so its position can still be read.
  for (int i = 0; i < 53; ++i) tree.step(1.0 / 60);  // 0.883 s of 0.9
  EXPECT_NEAR(n->get_position().y, 50 - 26, 1.0);
}

}  // namespace
}  // namespace client::test
