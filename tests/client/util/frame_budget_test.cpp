#include "client/util/frame_budget.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace client {
namespace {

// Frames are counted by hand and time comes from a fake clock, so every
// charge is exact.
class FrameBudgetTest : public ::testing::Test {
 protected:
  FrameBudgetTest() : _clock_override(clock) { budget.set_frame_source([this] { return frame; }); }

  void next_frame() { ++frame; }
  // One unit of work of `us` microseconds, as a spawner runs it.
  void work(uint64_t us) {
    const uint64_t t0 = clock.ticks_usec();
    clock.advance_usec(us);
    budget.spend(t0);
  }
  // The spawner loop: units of `us` while allowed; returns how many ran.
  int run(const char* who, uint64_t us, int max_units = 1000) {
    int n = 0;
    while (n < max_units && budget.try_start(who)) {
      work(us);
      ++n;
    }
    return n;
  }

  uint64_t frame = 100;
  engine::FakeClock clock{5'000'000};
  engine::ClockOverride _clock_override;
  FrameBudget budget;
};

TEST_F(FrameBudgetTest, SingleAskerWorksUntilTheAllowanceIsSpentThenWaitsForTheNextFrame) {
  EXPECT_EQ(run("players", 1000), 8);
  EXPECT_EQ(budget.used_usec(), 8000);
  EXPECT_FALSE(budget.try_start("players"));
  // A unit that starts below the limit runs to its end: one overshoot.
  next_frame();
  EXPECT_EQ(run("players", 3000), 3);
  EXPECT_EQ(budget.used_usec(), 9000);
  next_frame();
  EXPECT_TRUE(budget.try_start("players"));
  EXPECT_EQ(budget.used_usec(), 0);
}

TEST_F(FrameBudgetTest, ZeroTimeUnitIsChargedOneMicrosecond) {
  EXPECT_TRUE(budget.try_start("decor"));
  work(0);
  EXPECT_EQ(budget.used_usec(), 1);
  // A stamp from the future (a clock that was replaced) still charges 1.
  budget.spend(clock.ticks_usec() + 50);
  EXPECT_EQ(budget.used_usec(), 2);
  EXPECT_EQ(run("decor", 0, 10000), 7998);
}

TEST_F(FrameBudgetTest, FirstClaimRotatesAmongThePreviousFramesAskers) {
  // Frame 1: A asks first, then B.
  run("A", 100, 1);
  run("B", 100, 1);
  ASSERT_EQ(budget.turn(), 1);

  // Each frame A asks before B, one unit each, as spawners in tree order do.
  struct Step {
    int64_t turn;
    bool a_first_call;
    bool b_first_call;
  } steps[] = {{2, true, true}, {3, false, true}, {4, true, true}, {5, false, true}};
  for (const auto& s : steps) {
    next_frame();
    SCOPED_TRACE(s.turn);
    const bool a = budget.try_start("A");
    EXPECT_EQ(budget.turn(), s.turn);
    EXPECT_EQ(a, s.a_first_call);
    if (a) work(500);
    // B is refused only while nothing is charged and it is not B's turn.
    EXPECT_EQ(budget.try_start("B"), s.b_first_call);
    work(500);
    EXPECT_TRUE(budget.try_start("A"));  // after the first unit the rest is shared
    work(500);
  }
}

TEST_F(FrameBudgetTest, OnEvenTurnsTheSecondAskerWaitsForTheFirstUnit) {
  run("A", 100, 1);
  run("B", 100, 1);
  next_frame();  // turn 2: A's
  EXPECT_FALSE(budget.try_start("B"));
  EXPECT_TRUE(budget.try_start("A"));
  work(100);
  EXPECT_TRUE(budget.try_start("B"));
}

TEST_F(FrameBudgetTest, NewcomerIsNotHeldBackAndAMissingTurnHoldsTheOthers) {
  run("A", 100, 1);
  run("B", 100, 1);
  next_frame();  // turn 2: A's
  EXPECT_TRUE(budget.try_start("C"));  // did not ask last frame
  EXPECT_FALSE(budget.try_start("B"));
  // A does not ask this frame: B gets nothing in it.
  EXPECT_FALSE(budget.try_start("B"));
  next_frame();  // turn 3 over this frame's askers [C, B]: position 1 is B
  EXPECT_FALSE(budget.try_start("C"));
  EXPECT_TRUE(budget.try_start("B"));
  EXPECT_EQ(budget.previous_askers(), (std::vector<std::string>{"C", "B"}));
}

TEST_F(FrameBudgetTest, FramesWithoutAsksKeepTheLists) {
  run("A", 100, 1);
  run("B", 100, 1);
  frame += 5;  // nobody asked in between
  EXPECT_FALSE(budget.try_start("B"));
  EXPECT_TRUE(budget.try_start("A"));
  EXPECT_EQ(budget.turn(), 2);
}

TEST_F(FrameBudgetTest, LoadingTriplesTheAllowanceAndStopsTheRotation) {
  run("players", 100, 1);
  run("npcs", 100, 1);
  run("chunks", 100, 1);
  budget.loading = true;
  next_frame();
  EXPECT_EQ(budget.limit_usec(), 24000);
  EXPECT_TRUE(budget.try_start("npcs"));
  EXPECT_TRUE(budget.try_start("chunks"));
  EXPECT_TRUE(budget.try_start("players"));
  EXPECT_EQ(run("chunks", 1000), 24);
  EXPECT_FALSE(budget.try_start("players"));
  budget.loading = false;
  EXPECT_EQ(budget.limit_usec(), 8000);
}

}  // namespace
}  // namespace client
