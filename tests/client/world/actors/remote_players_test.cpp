// Other players' snapshot buffer with its adaptive delay, and their rules:
// names, colours and the leap's arc.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
namespace rp = remote_player;

// The steps share one model, so their order counts. The delay starts at 75 ms, the mean gap at 60
// and the deviation at 0. A 50 ms gap gives a deviation of 0.1 × |50 - 60| = 1, a mean of 59 and a
// wanted delay of 59 + 2 × 1 = 61. The delay then moves 3 % of the way there, to 74.58.
TEST(RemoteMotionModel, GapStatisticsInTheirOrderIgnoringBurstsAndPauses) {
  RemoteMotion m;
  EXPECT_TRUE(m.receive_position(1000, {0, 0})) << "the first position starts the buffer";
  EXPECT_DOUBLE_EQ(m.delay(), 75.0);
  EXPECT_DOUBLE_EQ(m.gap_mean(), 60.0);
  struct Step {
    uint64_t t;
    double mean, dev, delay;
  } steps[] = {
      // 50 ms: deviation from the old mean (10 × 0.1), then the mean; wanted 61 < 75 shrinks by 3 %.
      {1050, 59.0, 1.0, 75.0 + (61.0 - 75.0) * 0.03},
      {1050, 59.0, 1.0, 75.0 + (61.0 - 75.0) * 0.03},  // a 0 ms gap is ignored
      {2050, 59.0, 1.0, 75.0 + (61.0 - 75.0) * 0.03},  // so is a 1000 ms one
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.t);
    EXPECT_FALSE(m.receive_position(s.t, {1, 0}));
    EXPECT_NEAR(m.gap_mean(), s.mean, 1e-9);
    EXPECT_NEAR(m.gap_deviation(), s.dev, 1e-9);
    EXPECT_NEAR(m.delay(), s.delay, 1e-9);
  }
  // A late update (200 ms) grows the delay by 30 % of the difference at once.
  const double before = m.delay();
  // The gap is 200 ms because an ignored update still moves the time of the last arrival, here to
  // 2050. The deviation becomes 1 + 0.1 × (141 - 1) = 15, measured from the old mean, and the mean
  // 73.1. The wanted delay is then 103.1, and the delay rises from 74.58 to about 83.14.
  m.receive_position(2250, {2, 0});
  const double dev = 1.0 + 0.1 * (std::abs(200.0 - 59.0) - 1.0);
  const double mean = 59.0 + 0.1 * (200.0 - 59.0);
  EXPECT_NEAR(m.gap_deviation(), dev, 1e-9);
  EXPECT_NEAR(m.gap_mean(), mean, 1e-9);
  EXPECT_NEAR(m.delay(), before + (mean + 2 * dev - before) * 0.3, 1e-9);
  // A teleport and a reset leave the statistics alone.
  const double kept = m.delay();
  // The jump is 498 px. Its 50 ms gap would count as a sample on an ordinary step, so an unchanged
  // delay shows that a teleport takes none.
  EXPECT_TRUE(m.receive_position(2300, {500, 0}));
  m.reset(2400, {0, 0}, "idle", "down");
  EXPECT_DOUBLE_EQ(m.delay(), kept);
  EXPECT_EQ(m.snapshots().size(), 1u);
}

TEST(RemoteMotionModel, SteadyUpdatesSettleNearTheFloorAndRecoverSlowly) {
  RemoteMotion m;
  uint64_t t = 1000;
  // The loop header moves t on after the last update too, so t ends 50 ms past the newest
  // snapshot. That is why t + 400 below makes a gap of 450 ms.
  for (int i = 0; i < 400; ++i, t += 50) {
    m.receive_position(t, {float(i), 0});
    ASSERT_GE(m.delay(), rp::DELAY_MIN_MS);
  }
  EXPECT_NEAR(m.delay(), 60.0, 0.1) << "mean 50 + 2 × 0 is clamped to the floor";
  // The position moves 1 px, so this is a late step and not a teleport. From a mean of 50 and a
  // deviation near 0 the gap gives 90 and 40, a wanted delay of 170, and 60 + 0.3 × 110 = 93.
  m.receive_position(t + 400, {400, 0});  // 450 ms after the last
  const double raised = m.delay();
  EXPECT_GT(raised, 90.0) << "one late update raises it quickly";
  // Brings t up to the late update, so that the ten that follow are 50 ms apart and run forward in
  // time.
  t += 400;
  for (int i = 0; i < 10; ++i) m.receive_position(t += 50, {400, 0});
  EXPECT_GT(m.delay(), raised * 0.75) << "ten normal updates bring it down only a little";
  EXPECT_LE(m.delay(), rp::DELAY_MAX_MS);
}

// The distance is measured from the newest snapshot, not the first: 641 - 320 = 321 px. A teleport
// clears the buffer and keeps its own point, so nothing is interpolated across the jump.
TEST(RemoteMotionModel, TeleportThresholdAndBufferCap) {
  RemoteMotion m;
  m.receive_position(1000, {0, 0});
  EXPECT_FALSE(m.receive_position(1050, {320, 0})) << "320 px is still a step";
  EXPECT_EQ(m.snapshots().size(), 2u);
  EXPECT_TRUE(m.receive_position(1100, {641, 0})) << "321 px from the newest is a teleport";
  ASSERT_EQ(m.snapshots().size(), 1u);
  EXPECT_EQ(m.snapshots().front().pos, Vector2(641, 0));
  for (int i = 1; i <= 24; ++i) m.receive_position(1100 + 10 * i, {641.0f + i, 0});
  EXPECT_EQ(m.snapshots().size(), rp::MAX_SNAPS) << "the 25th pushes the oldest out";
  EXPECT_EQ(m.snapshots().front().pos, Vector2(642, 0));
}

// One model serves every case, and snapshots that are dropped do not come back, so the render
// times must rise. At 1150 the pair 1100 and 1200 encloses the time and the snapshot at 1000 goes;
// before the oldest snapshot its position is held. The current position of -999 has no effect
// here, since easing belongs to extrapolation.
TEST(RemoteMotionModel, InterpolatesInsideTheBufferAndDropsOldSnapshots) {
  RemoteMotion m;
  m.receive_position(1000, {0, 0});
  m.receive_position(1100, {100, 0});
  m.receive_position(1200, {200, 0});
  struct Case {
    int64_t rt;
    float x;
    size_t left;
  } cases[] = {{900, 0, 3}, {1000, 0, 3}, {1050, 50, 3}, {1150, 150, 2}, {1199, 199, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rt);
    EXPECT_NEAR(m.advance(c.rt, {-999, 0}, true).x, c.x, 1e-4);
    EXPECT_EQ(m.snapshots().size(), c.left);
  }
}

// Past the newest snapshot the target is projected from the last two. In the first case 100 px in
// 100 ms is 1 px/ms, capped to 0.25, and 200 ms is capped to 80, so the target is 100 + 20 = 120.
// The result covers 35 % of the remaining 10 px: 113.5. From 70 px away it lands on the target at
// once, from 48 px it still eases.
TEST(RemoteMotionModel, ExtrapolationIsCappedInTimeAndSpeedThenEases) {
  struct Case {
    const char* what;
    Vector2 second;  // at 1100, after (0, 0) at 1000
    int64_t rt;
    Vector2 current;
    bool walking;
    Vector2 want;
  } cases[] = {
      {"capped speed and time: 0.25 px/ms × 80 ms", {100, 0}, 1300, {110, 0}, true, {110 + 0.35f * 10, 0}},
      {"slower than the cap: 0.1 px/ms × 50 ms", {10, 0}, 1150, {15, 0}, true, {15 + 0.35f * 0, 0}},
      {"far from the target: a jump", {100, 0}, 1300, {50, 0}, true, {120, 0}},
      {"48 px away still eases", {100, 0}, 1300, {72, 0}, true, {72 + 0.35f * 48, 0}},
      {"not walking: the newest point", {100, 0}, 1300, {90, 0}, false, {90 + 0.35f * 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoteMotion m;
    m.receive_position(1000, {0, 0});
    m.receive_position(1100, c.second);
    const Vector2 got = m.advance(c.rt, c.current, c.walking);
    EXPECT_NEAR(got.x, c.want.x, 1e-3);
    EXPECT_NEAR(got.y, c.want.y, 1e-3);
  }
}

// An animation received at the time of the newest snapshot changes that snapshot and adds none,
// which is why the count ends at 3: two positions and the appended idle. snapshot_at() gives the
// last snapshot at or before the time, so 1099 still shows the one from 1000.
TEST(RemoteMotionModel, AnimationAtTheRenderTimeAndTheStaleIdleOnce) {
  RemoteMotion m;
  m.receive_position(1000, {0, 0});
  m.receive_anim(1000, "walk", "left");
  m.receive_position(1100, {20, 0});
  m.receive_anim(1100, "slash", "up");
  EXPECT_EQ(m.snapshot_at(999)->anim, "walk") << "before the oldest: the oldest";
  EXPECT_EQ(m.snapshot_at(1099)->dir, "left");
  EXPECT_EQ(m.snapshot_at(1100)->anim, "slash");
  // The one 100 ms gap leaves a delay of 74.91 ms. The cast cuts it to 74, so the render time is
  // 1126.
  EXPECT_EQ(m.render_time(1200), 1200 - int64_t(m.delay())) << "the delay in whole ms";
  // Turns the newest snapshot back into a walk, the state that stale_idle() is then asked to end.
  // The idle it appends keeps the direction and position, so the figure stops where it stood.
  m.receive_anim(1100, "walk", "up");
  EXPECT_FALSE(m.stale_idle(1350)) << "250 ms is not yet stale";
  EXPECT_TRUE(m.stale_idle(1351));
  EXPECT_EQ(m.snapshots().back().anim, "idle");
  EXPECT_EQ(m.snapshots().back().dir, "up");
  EXPECT_EQ(m.snapshots().back().pos, Vector2(20, 0));
  EXPECT_FALSE(m.stale_idle(1500)) << "appended once";
  EXPECT_EQ(m.snapshots().size(), 3u);
  struct Case {
    Vector2 a, b;
    uint64_t now;
    bool moving;
  } moves[] = {{{0, 0}, {1, 0}, 1150, true}, {{0, 0}, {0.5f, 0}, 1150, false}, {{0, 0}, {5, 0}, 1300, false}};
  // Moving needs both distance and a recent update: 1 px counts 50 ms after the newest snapshot,
  // 0.5 px does not, and 5 px no longer counts after 200 ms.
  for (const auto& c : moves) {
    SCOPED_TRACE(c.now);
    RemoteMotion w;
    w.receive_position(1000, c.a);
    w.receive_position(1100, c.b);
    EXPECT_EQ(w.moving(c.now), c.moving);
  }
}

// An empty name falls back to the second argument, and an unknown direction has a colour of its
// own. The leap starts with no lift and has 78 at its middle; the figure is hidden from 0.28 to
// 0.62 with both ends included.
TEST(RemotePlayerRules, NamesColoursAndTheLeapArc) {
  EXPECT_EQ(rp::shown_name("Ruivaldo", "ruiv"), "Ruivaldo");
  EXPECT_EQ(rp::shown_name("", "ruiv"), "ruiv");
  EXPECT_EQ(rp::dir_color("up"), engine::Color(0.4f, 0.7f, 1.0f));
  EXPECT_EQ(rp::dir_color("sideways"), engine::Color(0.7f, 0.7f, 0.9f));
  EXPECT_FLOAT_EQ(rp::leap_lift(0.5f), 78.0f);
  EXPECT_FLOAT_EQ(rp::leap_lift(0), 0);
  struct Case {
    float k;
    bool shown;
  } shown[] = {{0.27f, true}, {0.28f, false}, {0.5f, false}, {0.62f, false}, {0.63f, true}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(rp::leap_visible(c.k), c.shown);
  }
}

}  // namespace
}  // namespace client
