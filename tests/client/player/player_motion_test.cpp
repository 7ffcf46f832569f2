// The hero's movement rules as tables: facing, steering, the gate's axis
// fallback, the sending memory over steps and the correction smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/player/player_motion.h"

namespace client::player {
namespace {

using engine::Vector2;
constexpr double DT = 1.0 / 60;

// On equal axes the two functions part: for (1, 1) facing() takes the horizontal side and
// leap_facing() the vertical one, while (3, 1) is right for both. A zero vector is a tie as well,
// and zero counts as not positive, which gives "left" and "up".
TEST(PlayerMotionTest, FacingAndLeapFacingBreakTiesOppositeWays) {
  struct Case {
    Vector2 v;
    const char* move;
    const char* leap;
  };
  const Case cases[] = {
      {{1, 1}, "right", "down"},  {{-1, 1}, "left", "down"},  {{1, -1}, "right", "up"}, {{-1, -1}, "left", "up"},
      {{0, 1}, "down", "down"},   {{0, -2}, "up", "up"},      {{3, 1}, "right", "right"},
      {{-3, 1}, "left", "left"},  {{0, 0}, "left", "up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
    EXPECT_EQ(facing(c.v), c.move);
    EXPECT_EQ(leap_facing(c.v), c.leap);
  }
  EXPECT_EQ(leap_facing(Vector2{140, 100} - Vector2{100, 100}), "right");
  EXPECT_EQ(leap_facing(Vector2{140, 140} - Vector2{100, 100}), "down");
  struct Dir {
    const char* name;
    Vector2 v;
  };
  for (const Dir& d : {Dir{"up", {0, -1}}, Dir{"down", {0, 1}}, Dir{"left", {-1, 0}}, Dir{"right", {1, 0}},
                       Dir{"sideways", {0, 1}}}) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(dir_to_vector(d.name), d.v);
  }
}

TEST(PlayerMotionTest, DeadZoneAndSteering) {
  // The limit is on the vector's length, and 0.08 itself is still zeroed. A value past it is not
  // rescaled: 0.081 stays 0.081. One NaN coordinate zeroes the whole vector.
  EXPECT_EQ(deadzoned({0.08f, 0}), Vector2());
  EXPECT_EQ(deadzoned({0.05f, 0.06f}), Vector2());  // 0.078
  EXPECT_EQ(deadzoned({0.081f, 0}), Vector2(0.081f, 0));
  EXPECT_EQ(deadzoned({NAN, 1}), Vector2());
  // From rest, full speed after 0.07 s (a little over four steps).
  Vector2 v;
  // The rise takes 0.07 * 60 = 4.2 steps, so the fifth reaches the target. The cap of 100 turns a
  // speed that never arrives into a failed count instead of a hang.
  int steps = 0;
  while (v.x < SPEED - 1e-3f && steps < 100) v = steer(v, {SPEED, 0}, DT), ++steps;
  EXPECT_EQ(steps, 5);
  EXPECT_NEAR(steer({}, {SPEED, 0}, DT).x, SPEED / ACCEL_TIME * DT, 1e-3);
  // A turn is limited by the same rate.
  const Vector2 turned = steer({SPEED, 0}, {0, SPEED}, DT);
  // The change is limited as one vector. Limiting x and y apart would make this diagonal change
  // about 1.41 times too long.
  EXPECT_NEAR((turned - Vector2(SPEED, 0)).length(), SPEED / ACCEL_TIME * DT, 1e-3);
  // A faster target raises the rate.
  EXPECT_NEAR(steer({}, {2 * SPEED, 0}, DT).x, 2 * SPEED / ACCEL_TIME * DT, 1e-3);
}

TEST(PlayerMotionTest, GateTriesTheWholeMoveThenHorizontalThenVertical) {
  struct Case {
    const char* name;
    bool whole, horizontal, vertical;
    Vector2 velocity, expect;
    int asked;
  };
  // In the last two rows one axis is zero, so the probe along the other axis lands on the whole
  // point and gets the same refusal.
  const Case cases[] = {
      {"walkable", true, false, false, {60, 60}, {60, 60}, 1},
      {"only horizontal", false, true, false, {60, 60}, {60, 0}, 2},
      {"both axes: horizontal wins", false, true, true, {60, 60}, {60, 0}, 2},
      {"only vertical", false, false, true, {60, 60}, {0, 60}, 3},
      {"corner", false, false, false, {60, 60}, {0, 0}, 3},
      {"vertical move: its vertical part is the move itself", false, true, true, {0, 60}, {0, 0}, 2},
      {"horizontal move blocked, no vertical part", false, false, true, {60, 0}, {0, 0}, 2},
  };
  const Vector2 pos{100, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const Vector2 whole = pos + c.velocity * static_cast<float>(DT);
    const Vector2 h = pos + Vector2(c.velocity.x, 0) * static_cast<float>(DT);
    auto can = [&](Vector2 p) {
      ++asked;
      // The whole point is compared first, because for a move along x alone h is the same point.
      // The exact comparison holds only while gate() builds its points with the same float
      // arithmetic as the lines above.
      if (p == whole) return c.whole;
      if (p == h) return c.horizontal;
      return c.vertical;
    };
    EXPECT_EQ(gate(pos, c.velocity, DT, can), c.expect);
    EXPECT_EQ(asked, c.asked);
    EXPECT_LE(asked, 3);
  }
  EXPECT_EQ(gate(pos, {5, 5}, DT, {}), Vector2(5, 5));  // no provider
}

// One step of the sender: what it is given and what it should send.
struct Step {
  const char* what;
  double dt;
  Frame frame;
  Vector2 pos;
  const char* anim;
  const char* dir;
  bool sends;
  Vector2 sent_at{};
  bool same_moment = false;  // a catch-up step of the same long frame
};

// The wall clock runs with the steps unless a step says it shares its frame's moment.
void run(PositionSender& s, const std::vector<Step>& steps, uint64_t* wall_usec = nullptr) {
  // Without a caller's clock, each call starts again at 1 s. A second call on the same sender
  // therefore opens with a step long enough to pass the earlier send, as the 1 s steps below do,
  // unless the sender was cleared.
  uint64_t own = 1'000'000;
  uint64_t& now = wall_usec ? *wall_usec : own;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << ": " << st.what);
    if (!st.same_moment) now += static_cast<uint64_t>(st.dt * 1e6);
    const auto m = s.step(st.dt, st.frame, st.pos, st.anim, st.dir, now);
    // A failed ASSERT leaves only this helper: the remaining rows are skipped and the calling test
    // goes on.
    ASSERT_EQ(m.has_value(), st.sends);
    if (m) EXPECT_EQ(m->at, st.sent_at);
  }
}

TEST(PlayerMotionTest, SenderLimitsRateAndDistanceButReportsChangesAtOnce) {
  const Frame O = Frame::Outside;
  PositionSender s;
  run(s, {
             {"first step reports", DT, O, {10, 10}, "idle", "down", true, {10, 10}},
             {"standing still sends nothing", DT, O, {10, 10}, "idle", "down", false},
             {"a new animation goes out at once", DT, O, {10, 10}, "walk", "down", true, {10, 10}},
             {"a new direction too", DT, O, {11, 10}, "walk", "right", true, {11, 10}},
             {"a move within the interval waits", DT, O, {13, 10}, "walk", "right", false},
             {"still within 0.05 s", DT, O, {15, 10}, "walk", "right", false},
             {"the interval has passed", 0.02, O, {17, 10}, "walk", "right", true, {17, 10}},
             {"0.5 px is not a move", 0.1, O, {17.5f, 10}, "walk", "right", false},
             {"0.6 px is", DT, O, {17.6f, 10}, "walk", "right", true, {17.6f, 10}},
         });
  // The timer had run to about -0.067 before the last send. A send sets it to the full interval
  // instead of adding to it, so lateness is not carried over.
  EXPECT_NEAR(s.timer(), POS_SEND_INTERVAL, 1e-9);
  // A long pause lets the timer fall below zero: the first move goes at once.
  run(s, {{"pause", 1.0, O, {17.6f, 10}, "walk", "right", false},
          {"first move after it", DT, O, {30, 10}, "walk", "right", true, {30, 10}}});
}

// One long frame runs several physics steps at one moment of the wall
// clock: they send one move, and the next goes 0.05 s after it on the clock.
TEST(PlayerMotionTest, CatchUpStepsOfALongFrameSendOneMove) {
  const Frame O = Frame::Outside;
  PositionSender s;
  uint64_t wall = 5'000'000;
  run(s, {{"walking", DT, O, {0, 0}, "walk", "right", true, {0, 0}}}, &wall);
  // A plain move needs both limits to pass. The clock is already 0.15 s on, but the step timer
  // still holds 0.05 s: three steps leave it a hair above zero and the fourth sends. Later steps
  // empty the timer again while the clock stands still, so only the turn gets out.
  wall += 150'000;  // a 0.15 s frame: nine steps at one moment
  run(s,
      {
          {"catch-up 1", DT, O, {2, 0}, "walk", "right", false, {}, true},
          {"catch-up 2", DT, O, {4, 0}, "walk", "right", false, {}, true},
          {"catch-up 3", DT, O, {6, 0}, "walk", "right", false, {}, true},
          {"catch-up 4: interval passed on both", DT, O, {8, 0}, "walk", "right", true, {8, 0}, true},
          {"catch-up 5", DT, O, {10, 0}, "walk", "right", false, {}, true},
          {"catch-up 6", DT, O, {12, 0}, "walk", "right", false, {}, true},
          {"catch-up 7", DT, O, {14, 0}, "walk", "right", false, {}, true},
          {"catch-up 8: the step timer has run out, the clock has not", DT, O, {16, 0}, "walk", "right", false, {}, true},
          {"a turn still goes out in the same frame", DT, O, {17, 0}, "walk", "down", true, {17, 0}, true},
      },
      &wall);
  run(s,
      {
          {"next frame, 20 ms later", 0.02, O, {17, 2}, "walk", "down", false},
          {"40 ms", 0.02, O, {17, 4}, "walk", "down", false},
          {"60 ms after the last send", 0.02, O, {17, 6}, "walk", "down", true, {17, 6}},
      },
      &wall);
}

// A pose sent outside the steps (an attack, an attack's end) is not sent
// again by the next step.
TEST(PlayerMotionTest, APoseSentAsideIsNotRepeated) {
  const Frame O = Frame::Outside;
  PositionSender s;
  uint64_t wall = 1'000'000;
  run(s, {{"standing", DT, O, {5, 5}, "idle", "down", true, {5, 5}}}, &wall);
  // This replaces the remembered pose. Without it the next step would take idle to slash for a
  // change and send the same pose a second time.
  s.mark_sent({{5, 5}, "slash", "down"}, wall);
  run(s, {{"the slash plays", DT, O, {5, 5}, "slash", "down", false}}, &wall);
  s.mark_sent({{5, 5}, "idle", "down"}, wall);
  run(s, {{"back to idle", DT, O, {5, 5}, "idle", "down", false}, {"standing", 1.0, O, {5, 5}, "idle", "down", false}},
      &wall);
}

TEST(PlayerMotionTest, SenderFramesInsideInteriors) {
  PositionSender s;
  // Interiors lie at an offset in world coordinates. Server mode sends the point less
  // INTERIOR_ORIGIN, here (384, 284).
  const Vector2 inside = INTERIOR_ORIGIN + Vector2{384, 284};
  run(s, {{"server mode reports interior-local", DT, Frame::InsideServer, inside, "idle", "down", true, {384, 284}}});
  PositionSender local;
  // In local mode, entering repeats the last outdoor position once, without waiting for the
  // interval. After that a move, a turn and a new animation inside all stay silent, even after 1
  // s.
  run(local, {
                 {"outside", DT, Frame::Outside, {500, 600}, "walk", "up", true, {500, 600}},
                 {"last outdoor step, after the interval", 0.1, Frame::Outside, {500, 590}, "walk", "up", true, {500, 590}},
                 {"first step inside: one idle at the last outdoor position", DT, Frame::InsideLocal, inside, "walk",
                  "up", true, {500, 590}},
                 {"nothing else inside", 1.0, Frame::InsideLocal, inside + Vector2{50, 0}, "idle", "left", false},
                 {"first step outside, walking, sends at once", DT, Frame::Outside, {500, 592}, "walk", "up", true, {500, 592}},
             });
}

TEST(PlayerMotionTest, SenderMarksAndClears) {
  PositionSender s;
  run(s, {{"first", DT, Frame::Outside, {0, 0}, "idle", "down", true, {0, 0}}});
  // Only the remembered position changes. Animation and facing still match, so the 200 px jump is
  // not taken for a move.
  s.mark_sent_position({200, 0});
  run(s, {{"a snap is not echoed", 1.0, Frame::Outside, {200, 0}, "idle", "down", false}});
  s.clear();
  run(s, {{"after clear the standing hero is reported", DT, Frame::Outside, {200, 0}, "idle", "down", true, {200, 0}}});
}

// After a rejoin the hero is reported only where the server's record does
// not already hold it: a still hero sends nothing.
TEST(PlayerMotionTest, ARejoinReportsThePlaceOnlyWhereTheServerHoldsAnother) {
  const Frame O = Frame::Outside;
  struct Case {
    const char* what;
    std::optional<Vector2> server_at;
    bool sends;
  } cases[] = {
      {"the record holds where the hero stands", Vector2{200, 0}, false},
      {"within half a pixel", Vector2{200.4f, 0}, false},
      {"the record holds another place", Vector2{150, 0}, true},
      {"the record has no place", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PositionSender s;
    run(s, {{"standing", DT, O, {200, 0}, "idle", "down", true, {200, 0}}});
    // The server's record becomes the position to compare with: 200.4 is 0.4 px away, too little
    // for a move, while 150 is 50 px off. The 1 s step that follows makes sure the interval is not
    // what holds a report back.
    s.rejoined(c.server_at, {200, 0});
    run(s, {{"first step after the rejoin", 1.0, O, {200, 0}, "idle", "down", c.sends, {200, 0}},
            {"and then", 1.0, O, {200, 0}, "idle", "down", false}});
  }
  PositionSender fresh;
  // A matching place alone is not enough: no animation or facing has been sent yet, so the first
  // step still reports.
  fresh.rejoined(Vector2{200, 0}, {200, 0});
  run(fresh, {{"nothing was ever sent: the pose still goes once", DT, O, {200, 0}, "idle", "down", true, {200, 0}}});
}

TEST(PlayerMotionTest, CorrectionsSnapPastTheThresholdAndSmoothBelowIt) {
  EXPECT_FALSE(correction_snaps({0, 0}, {96, 0}));
  EXPECT_TRUE(correction_snaps({0, 0}, {96.1f, 0}));
  CorrectionSmoother c;
  c.set({60, 0});
  const Vector2 first = c.advance(DT);
  // The share moved in a step comes from the elapsed time: 1 - exp(-14 / 60) is about 0.208, so
  // 12.5 of the 60 px go now and 47.5 remain.
  EXPECT_NEAR(first.x, 60 * (1 - std::exp(-CORRECT_RATE * DT)), 1e-4);
  EXPECT_NEAR(first.x / 60, 0.208, 0.001);
  // A new correction replaces the remainder.
  c.set({0, 10});
  EXPECT_EQ(c.left(), Vector2(0, 10));
  float moved = 0;
  int steps = 0;
  while ((c.left().x != 0 || c.left().y != 0) && steps < 200) moved += c.advance(DT).y, ++steps;
  // The pieces add up to the full 10 px with nothing lost or overshot. The loop can end because a
  // rest under a pixel goes in one piece; plain exponential decay would only creep toward zero.
  EXPECT_NEAR(moved, 10, 1e-4);
  EXPECT_LT(steps, 30);
  // Below a pixel, the rest goes at once.
  c.set({0.6f, 0});
  EXPECT_EQ(c.advance(DT), Vector2(0.6f, 0));
  EXPECT_EQ(c.left(), Vector2());
}

}  // namespace
}  // namespace client::player
