/*
 * Drives Timer nodes by stepping a SceneTree with chosen frame times and counts how often timeout
 * is emitted. A timer advances only while it is inside the tree and started, by frame time that
 * the tree's time scale and pause can alter. The step sizes are mostly exact binary fractions, so
 * the remaining time can be compared closely.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"

namespace engine {
namespace {

class TimerFixture : public ::testing::Test {
 protected:
  SceneTree tree;
  int fired = 0;
  // Adds a timer under the root whose timeouts are counted in fired.
  Timer* make(double wait, bool one_shot, bool autostart) {
    auto* t = tree.get_root()->add_child<Timer>("T", wait, one_shot, autostart);
    t->timeout.connect([this] { ++fired; });
    return t;
  }
};

TEST_F(TimerFixture, OneShotFiresOnceAndStops) {
  Timer* t = make(6.0, true, true);
  EXPECT_FALSE(t->is_stopped());
  tree.step(5.5);
  EXPECT_DOUBLE_EQ(t->time_left(), 0.5);
  EXPECT_EQ(fired, 0);
  tree.step(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(t->is_stopped());
  tree.step(10);
  EXPECT_EQ(fired, 1);
  t->start(2.0);  // restart with a new wait time
  tree.step(2.0);
  EXPECT_EQ(fired, 2);
  EXPECT_DOUBLE_EQ(t->get_wait_time(), 2.0);
}

TEST_F(TimerFixture, RepeatingKeepsOvershootAndFiresAtMostOnceAFrame) {
  Timer* t = make(1.0, false, false);
  tree.step(5.0);
  EXPECT_EQ(fired, 0);  // not started: no autostart
  t->start();
  tree.step(1.25);
  EXPECT_EQ(fired, 1);
  // The step ran 0.25 past the wait of 1.0, and that excess is taken off the next round: 1.0 -
  // 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(t->time_left(), 0.75);
  tree.step(0.75);
  EXPECT_EQ(fired, 2);
  // Long enough for three rounds, yet it yields a single timeout.
  tree.step(3.5);  // a stall
  EXPECT_EQ(fired, 3);
  t->stop();
  tree.step(5.0);
  EXPECT_EQ(fired, 3);
}

TEST_F(TimerFixture, PausedTimeScaleAndTreePause) {
  Timer* game = make(1.0, true, true);
  auto* real = tree.get_root()->add_child<Timer>("Real", 1.0, true, true);
  int real_fired = 0;
  real->timeout.connect([&] { ++real_fired; });
  real->set_ignore_time_scale(true);
  tree.set_time_scale(0.25);
  // At scale 0.25 the game timer advances by 0.25, while the other one gets the full second and
  // fires.
  tree.step(1.0);
  EXPECT_EQ(real_fired, 1);
  EXPECT_DOUBLE_EQ(game->time_left(), 0.75);
  game->set_paused(true);
  tree.step(10.0);
  EXPECT_DOUBLE_EQ(game->time_left(), 0.75);
  game->set_paused(false);
  tree.set_pause(true);  // a pausable timer holds while the tree is paused
  tree.step(10.0);
  EXPECT_DOUBLE_EQ(game->time_left(), 0.75);
  game->set_process_mode(ProcessMode::Always);
  // Scaled, this is 3.0 * 0.25 = 0.75, just what was left, and it counts although the tree is
  // still paused.
  tree.step(3.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerFixture, DiesWithItsNodeAndWorksAfterReparent) {
  Node* holder = tree.get_root()->add_child<Node>("Holder");
  auto* t = holder->add_child<Timer>("T", 1.0, false, true);
  t->timeout.connect([this] { ++fired; });
  Node* other = tree.get_root()->add_child<Node>("Other");
  // The countdown and the connection must both survive the move to another parent.
  t->reparent(other);
  tree.step(1.0);
  EXPECT_EQ(fired, 1);
  Ref<Timer> ref(t);
  other->free();
  EXPECT_FALSE(ref);
  tree.step(1.0);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TimerFixture, LeavingAndComingBackWithinAFrameCountsOnce) {
  Timer* t = make(1.0, false, true);
  // The returned owner keeps the timer alive while it is outside the tree.
  auto out = tree.get_root()->remove_child(t);
  tree.get_root()->add_child(std::move(out));
  // A timer registered twice by the return would advance by 1.0 here and have no 0.5 left.
  tree.step(0.5);
  EXPECT_DOUBLE_EQ(t->time_left(), 0.5);
}

}  // namespace
}  // namespace engine
