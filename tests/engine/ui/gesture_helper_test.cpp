/*
 * Checks how a press is classified as a tap, a long press, the second of a pair, or nothing. Time
 * comes from a fake clock that the tests advance by hand, so limits are hit exactly and without
 * waiting. A press runs through move() and update() to release() or cancel(), and a long press is
 * reported by update() or by release(), but not by both.
 */
#include "engine/ui/gesture_helper.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/clock.h"

namespace engine {
namespace {

using Event = GestureHelper::Event;

struct GestureCase {
  // Becomes part of the GoogleTest name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  double long_press;      // threshold in force
  double hold;            // seconds between press and release
  float move;             // farthest the pointer wanders (then comes back)
  bool poll_while_held;   // update() called just before the release
  // Not compared when poll_while_held is false.
  Event on_poll;          // what that update() reports
  Event on_release;
};

class GestureHelperTable : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureHelperTable, ClassifiesPress) {
  const GestureCase& c = GetParam();
  FakeClock fake;
  // Declared after the fake clock, so it is destroyed before the clock it was given.
  ClockOverride use(fake);
  GestureHelper g;
  g.set_long_press_time(c.long_press);
  g.press({100, 100});
  g.move({100 + c.move, 100});
  // Coming back to the start shows that the farthest distance counts, not the last one: 8 px is
  // still tolerated, 9 px rules out both tap and long press.
  g.move({100, 100});
  fake.advance_sec(c.hold);
  if (c.poll_while_held) {
    EXPECT_EQ(g.update(), c.on_poll);
  }
  EXPECT_EQ(g.release({100, 100}), c.on_release);
  EXPECT_FALSE(g.is_pressed());
}

// The time limit is inclusive: against 0.45, a hold of 0.449 s is a tap and 0.45 s a long press.
// Once update() has reported it, release() returns None.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, GestureHelperTable,
    ::testing::Values(
        GestureCase{"quick_tap", 0.45, 0.3, 0, true, Event::None, Event::Tap},
        GestureCase{"just_below_long", 0.45, 0.449, 0, true, Event::None, Event::Tap},
        GestureCase{"long_at_threshold_fires_once", 0.45, 0.45, 0, true, Event::LongPress, Event::None},
        GestureCase{"long_not_polled_reports_on_release", 0.45, 0.5, 0, false, Event::None, Event::LongPress},
        GestureCase{"short_threshold", 0.4, 0.41, 0, true, Event::LongPress, Event::None},
        GestureCase{"long_threshold", 0.6, 0.5, 0, true, Event::None, Event::Tap},
        GestureCase{"moved_exactly_8_still_taps", 0.45, 0.1, 8, true, Event::None, Event::Tap},
        GestureCase{"moved_exactly_8_still_long", 0.45, 0.5, 8, true, Event::LongPress, Event::None},
        GestureCase{"moved_9_and_back_cancels", 0.45, 0.1, 9, true, Event::None, Event::None},
        GestureCase{"moved_9_no_long_press", 0.45, 1.0, 9, true, Event::None, Event::None},
        // A long press switched off by an infinite or huge time: a held press still taps.
        GestureCase{"infinite_threshold_taps", std::numeric_limits<double>::infinity(), 3600, 0, true, Event::None,
                    Event::Tap},
        GestureCase{"huge_threshold_taps", 1e300, 3600, 0, true, Event::None, Event::Tap}),
    [](const auto& info) { return std::string(info.param.name); });

// A completed pair is used up. The third press comes only 0.1 s after the second, yet returns
// false and becomes the start from which the last 0.4 s are measured.
TEST(GestureHelper, DoublePressWithinWindowThenStartsOver) {
  FakeClock fake;
  ClockOverride use(fake);
  GestureHelper g;
  EXPECT_FALSE(g.press({0, 0}));
  g.release({0, 0});
  fake.advance_sec(0.39);
  EXPECT_TRUE(g.press({0, 0}));  // second within 0.4 s
  g.release({0, 0});
  fake.advance_sec(0.1);
  EXPECT_FALSE(g.press({0, 0}));  // the third starts a new pair
  g.release({0, 0});
  fake.advance_sec(0.4);
  EXPECT_FALSE(g.press({0, 0}));  // exactly 0.4 s is too late
}

TEST(GestureHelper, ReleaseWithoutPressAndCancelReportNothing) {
  FakeClock fake;
  ClockOverride use(fake);
  GestureHelper g;
  EXPECT_EQ(g.release({0, 0}), Event::None);
  g.press({0, 0});
  // Ends the press without an event, so neither the second that follows nor the release can
  // produce one.
  g.cancel();
  fake.advance_sec(1);
  EXPECT_EQ(g.update(), Event::None);
  EXPECT_EQ(g.release({0, 0}), Event::None);
}

}  // namespace
}  // namespace engine
