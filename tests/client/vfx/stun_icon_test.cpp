/*
 * Attaches stun rings to a host node and checks their lifetime, their replacement and the star
 * positions. attach() turns milliseconds into seconds and leaves one ring on the host, and
 * stepping the tree ages it until it is freed. stars() is checked on its own, as a function of age
 * and life.
 */
#include "client/vfx/stun_icon.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"

namespace client::test {
namespace {

class StunIconTest : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::Node2D* host = tree.root()->add_child<engine::Node2D>("Host");
};

TEST_F(StunIconTest, ShortStunLastsTheMinimum) {
  auto* s = StunIcon::attach(host, 100);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->life(), 0.3);
  EXPECT_EQ(s->get_position(), engine::Vector2(0, -34));
  EXPECT_EQ(s->get_z_index(), 50);
  EXPECT_DOUBLE_EQ(StunIcon::attach(host, 2500)->life(), 2.5);
  EXPECT_EQ(StunIcon::attach(nullptr, 100), nullptr);
  engine::Ref<engine::Node> watch(host->get_node_or_null(StunIcon::NODE_NAME));
  // 160 steps are about 2.67 s, past the 2.5 s of the second ring.
  for (int i = 0; i < 160; ++i) tree.step(1.0 / 60);
  EXPECT_FALSE(watch.is_valid());
}

TEST_F(StunIconTest, NewStunReplacesTheRing) {
  StunIcon::attach(host, 1000);
  StunIcon::attach(host, 1000);
  auto* third = StunIcon::attach(host, 4000);
  tree.step(1.0 / 60);
  ASSERT_EQ(host->get_child_count(), 1);
  EXPECT_EQ(host->get_child(0), third);
  EXPECT_EQ(third->get_name(), StunIcon::NODE_NAME);
  EXPECT_DOUBLE_EQ(third->life(), 4.0);
}

TEST_F(StunIconTest, StarsOnTheEllipse) {
  const auto at0 = StunIcon::stars(0, 1.0);
  EXPECT_EQ(at0[0].at, engine::Vector2(11, 0));
  EXPECT_TRUE(at0[0].near);
  EXPECT_FLOAT_EQ(at0[0].arm, 2);
  EXPECT_EQ(at0[0].color, StunIcon::NEAR);
  EXPECT_FALSE(at0[2].near);  // 240 degrees: far half
  EXPECT_FLOAT_EQ(at0[2].arm, 1);
  EXPECT_FLOAT_EQ(at0[2].color.a, 0.6f);
  // 240 degrees gives x = 11 * -0.5 = -5.5, rounded to -6.
  EXPECT_EQ(at0[2].at, engine::Vector2(-6, -3));
  const auto late = StunIcon::stars(0.9, 1.0);  // 0.1 s left of a 0.25 s fade
  // 0.1 / 0.25 = 0.4; a far star's extra factor of 0.6 is divided out first.
  EXPECT_NEAR(late[0].color.a * (late[0].near ? 1 : 1 / 0.6f), 0.4, 1e-5);
}

}  // namespace
}  // namespace client::test
