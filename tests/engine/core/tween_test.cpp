/*
 * Checks the easing curves, then the tweens that play them on a SceneTree's frame steps. A node
 * creates a tween, tracks are appended to it as steps that run in sequence or side by side, and
 * each tree.step() advances it and writes values through the setters given. The same table of
 * expected values tests the bare ease() function and a full track. The remaining cases cover spare
 * time between steps, loops, interpolated types, pausing, and what happens when the tween or its
 * node ends early.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/easing.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

// One curve and three samples of it. For QUAD at t = 0.25, IN is 0.25² = 0.0625 and OUT mirrors it
// as 1 - 0.75² = 0.4375. IN_OUT squeezes IN into the first half, 0.25 / 2 = 0.125, and OUT_IN does
// the same with OUT, 0.75 / 2 = 0.375.
struct EaseCase {
  Trans trans;
  Ease ease;
  double at[3];  // expected at t = 0.25, 0.5, 0.75
};

// Values worked out from the classic equations (back overshoot 1.70158,
// elastic period 0.3, in-out variants 1.525× and 1.5×).
const EaseCase EASE_CASES[] = {
    {Trans::LINEAR, Ease::IN, {0.250000000000, 0.500000000000, 0.750000000000}},
    {Trans::LINEAR, Ease::OUT, {0.250000000000, 0.500000000000, 0.750000000000}},
    {Trans::LINEAR, Ease::IN_OUT, {0.250000000000, 0.500000000000, 0.750000000000}},
    {Trans::LINEAR, Ease::OUT_IN, {0.250000000000, 0.500000000000, 0.750000000000}},
    {Trans::SINE, Ease::IN, {0.076120467489, 0.292893218813, 0.617316567635}},
    {Trans::SINE, Ease::OUT, {0.382683432365, 0.707106781187, 0.923879532511}},
    {Trans::SINE, Ease::IN_OUT, {0.146446609407, 0.500000000000, 0.853553390593}},
    {Trans::SINE, Ease::OUT_IN, {0.353553390593, 0.500000000000, 0.646446609407}},
    {Trans::QUAD, Ease::IN, {0.062500000000, 0.250000000000, 0.562500000000}},
    {Trans::QUAD, Ease::OUT, {0.437500000000, 0.750000000000, 0.937500000000}},
    {Trans::QUAD, Ease::IN_OUT, {0.125000000000, 0.500000000000, 0.875000000000}},
    {Trans::QUAD, Ease::OUT_IN, {0.375000000000, 0.500000000000, 0.625000000000}},
    {Trans::CUBIC, Ease::IN, {0.015625000000, 0.125000000000, 0.421875000000}},
    {Trans::CUBIC, Ease::OUT, {0.578125000000, 0.875000000000, 0.984375000000}},
    {Trans::CUBIC, Ease::IN_OUT, {0.062500000000, 0.500000000000, 0.937500000000}},
    {Trans::CUBIC, Ease::OUT_IN, {0.437500000000, 0.500000000000, 0.562500000000}},
    {Trans::QUART, Ease::IN, {0.003906250000, 0.062500000000, 0.316406250000}},
    {Trans::QUART, Ease::OUT, {0.683593750000, 0.937500000000, 0.996093750000}},
    {Trans::QUART, Ease::IN_OUT, {0.031250000000, 0.500000000000, 0.968750000000}},
    {Trans::QUART, Ease::OUT_IN, {0.468750000000, 0.500000000000, 0.531250000000}},
    {Trans::QUINT, Ease::IN, {0.000976562500, 0.031250000000, 0.237304687500}},
    {Trans::QUINT, Ease::OUT, {0.762695312500, 0.968750000000, 0.999023437500}},
    {Trans::QUINT, Ease::IN_OUT, {0.015625000000, 0.500000000000, 0.984375000000}},
    {Trans::QUINT, Ease::OUT_IN, {0.484375000000, 0.500000000000, 0.515625000000}},
    {Trans::EXPO, Ease::IN, {0.005524271728, 0.031250000000, 0.176776695297}},
    {Trans::EXPO, Ease::OUT, {0.823223304703, 0.968750000000, 0.994475728272}},
    {Trans::EXPO, Ease::IN_OUT, {0.015625000000, 0.500000000000, 0.984375000000}},
    {Trans::EXPO, Ease::OUT_IN, {0.484375000000, 0.500000000000, 0.515625000000}},
    {Trans::CIRC, Ease::IN, {0.031754163448, 0.133974596216, 0.338562172234}},
    {Trans::CIRC, Ease::OUT, {0.661437827766, 0.866025403784, 0.968245836552}},
    {Trans::CIRC, Ease::IN_OUT, {0.066987298108, 0.500000000000, 0.933012701892}},
    {Trans::CIRC, Ease::OUT_IN, {0.433012701892, 0.500000000000, 0.566987298108}},
    {Trans::BACK, Ease::IN, {-0.064136562500, -0.087697500000, 0.182590312500}},
    {Trans::BACK, Ease::OUT, {0.817409687500, 1.087697500000, 1.064136562500}},
    {Trans::BACK, Ease::IN_OUT, {-0.099681843750, 0.500000000000, 1.099681843750}},
    {Trans::BACK, Ease::OUT_IN, {0.543848750000, 0.500000000000, 0.456151250000}},
    {Trans::ELASTIC, Ease::IN, {-0.005524271728, -0.015625000000, 0.088388347648}},
    {Trans::ELASTIC, Ease::OUT, {0.911611652352, 1.015625000000, 1.005524271728}},
    {Trans::ELASTIC, Ease::IN_OUT, {0.011969444424, 0.500000000000, 0.988030555576}},
    {Trans::ELASTIC, Ease::OUT_IN, {0.507812500000, 0.500000000000, 0.492187500000}},
    {Trans::BOUNCE, Ease::IN, {0.027343750000, 0.234375000000, 0.527343750000}},
    {Trans::BOUNCE, Ease::OUT, {0.472656250000, 0.765625000000, 0.972656250000}},
    {Trans::BOUNCE, Ease::IN_OUT, {0.117187500000, 0.500000000000, 0.882812500000}},
    {Trans::BOUNCE, Ease::OUT_IN, {0.382812500000, 0.500000000000, 0.617187500000}},
};

TEST(Easing, EveryTransitionAndEasingHitsKnownValues) {
  // Eleven transitions times four easings, so a row lost from the table is noticed.
  ASSERT_EQ(std::size(EASE_CASES), 44u);
  for (const auto& c : EASE_CASES) {
    SCOPED_TRACE(testing::Message() << "trans " << int(c.trans) << " ease " << int(c.ease));
    // The ends must be exact for each curve, even where the plain formula misses them: 2^(10(t -
    // 1)) is about 0.001 at t = 0, not 0.
    EXPECT_DOUBLE_EQ(ease(c.trans, c.ease, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(ease(c.trans, c.ease, 1.0), 1.0);
    // The table holds twelve decimals, which leaves the tolerance of 1e-9 well above its rounding.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ease(c.trans, c.ease, 0.25 * (i + 1)), c.at[i], 1e-9);
  }
  // The time is clamped to 0..1, but the result is not: BACK and ELASTIC rows go below 0 and above
  // 1.
  EXPECT_DOUBLE_EQ(ease(Trans::QUAD, Ease::IN, -1.0), 0.0);  // clamped
  EXPECT_DOUBLE_EQ(ease(Trans::QUAD, Ease::IN, 2.0), 1.0);
}

// The same table driven through a tween and the frame step: a 1 s track
// read at 0.25, 0.5, 0.75 s.
TEST(Tween, TracksFollowEveryCurveOnTheFrameStep) {
  for (const auto& c : EASE_CASES) {
    SCOPED_TRACE(testing::Message() << "trans " << int(c.trans) << " ease " << int(c.ease));
    SceneTree tree;
    Node* n = tree.get_root()->add_child<Node>("N");
    // Lies far outside the range of the track, so a setter that was never called cannot pass.
    double v = -100;
    // The curve is set on the track that tween_value returns, not on the tween.
    n->create_tween()->tween_value<double>([&](double x) { v = x; }, 10.0, 20.0, 1.0).set_trans(c.trans).set_ease(c.ease);
    for (int i = 0; i < 3; ++i) {
      tree.step(0.25);
      // For QUAD with IN the first sample is 10 + 10 * 0.0625 = 10.625.
      EXPECT_NEAR(v, 10.0 + 10.0 * c.at[i], 1e-9);
    }
    tree.step(0.25);
    // The last write must be the end value itself, without a rounding error from the curve.
    EXPECT_DOUBLE_EQ(v, 20.0);
  }
}

class TweenFixture : public ::testing::Test {
 protected:
  SceneTree tree;
  // Initialised from tree, so it has to stay declared after it.
  Node* node = tree.get_root()->add_child<Node>("Target");
  std::vector<std::string> log;
};

TEST_F(TweenFixture, StepsRunInSequenceAndParallelTracksTogether) {
  double a = 0, b = 0;
  float f = 0;
  auto tw = node->create_tween();
  tw->tween_value<double>([&](double x) { a = x; }, 0.0, 1.0, 1.0);
  // parallel() makes the next track join the step before it. The tween then has three steps: a
  // with f, then b, then the callback.
  tw->parallel()->tween_value<float>([&](float x) { f = x; }, 0.f, 2.f, 0.5);
  tw->tween_value<double>([&](double x) { b = x; }, 0.0, 1.0, 1.0);
  tw->tween_callback([&] { log.push_back("cb"); });
  bool finished = false;
  tw->finished.connect([&] { finished = true; });
  tree.step(0.5);
  EXPECT_DOUBLE_EQ(a, 0.5);
  // The shorter track ends at its final value and then waits for a, as the step lasts as long as
  // its longest track.
  EXPECT_FLOAT_EQ(f, 2.f);
  EXPECT_DOUBLE_EQ(b, 0.0);
  tree.step(0.75);  // the spare 0.25 s goes to the next step
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(b, 0.25);
  EXPECT_TRUE(tw->is_running());
  // b goes from 0.25 to its end, and the callback, which takes no time, runs in the same frame,
  // followed by finished.
  tree.step(0.75);
  EXPECT_DOUBLE_EQ(b, 1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(tw);  // dropped once finished
}

TEST_F(TweenFixture, SetParallelUntilChainIntervalsAndDelays) {
  double a = 0, b = 0, c = 0;
  // From here each added track joins the current step until chain() opens a new one.
  auto tw = node->create_tween()->set_parallel();
  tw->tween_value<double>([&](double x) { a = x; }, 0.0, 1.0, 1.0);
  // The delay counts towards the length of the step, which now ends at 0.5 + 1.0 = 1.5 s, after a
  // is done.
  tw->tween_value<double>([&](double x) { b = x; }, 0.0, 1.0, 1.0).set_delay(0.5);
  tw->chain()->tween_interval(1.0);
  tw->chain()->tween_value<double>([&](double x) { c = x; }, 0.0, 1.0, 1.0);
  tree.step(1.0);
  EXPECT_DOUBLE_EQ(a, 1.0);
  // Of the first second b spent half waiting, so it has run for 0.5 s.
  EXPECT_DOUBLE_EQ(b, 1.0 * 0.5);
  tree.step(0.5);  // b ends; the interval begins
  EXPECT_DOUBLE_EQ(b, 1.0);
  tree.step(1.0);
  EXPECT_DOUBLE_EQ(c, 0.0);  // the interval ran from 1.5 s to 2.5 s
  // The time is now 3.0 s, half a second into the track of c, which began at 2.5 s.
  tree.step(0.5);
  EXPECT_DOUBLE_EQ(c, 0.5);
}

TEST_F(TweenFixture, PropertyStartsFromTheCurrentValueWhenItBegins) {
  double x = 3;
  auto tw = node->create_tween();
  tw->tween_interval(1.0);
  // The start value is read through the getter when the track begins, not when it is added here.
  tw->tween_property<double>([&] { return x; }, [&](double v) { x = v; }, 13.0, 1.0);
  tree.step(0.5);
  x = 5;  // changed before the track begins
  tree.step(1.0);
  // The interval took 0.5 s of this step and the track the other 0.5 s, halfway from 5 to 13. A
  // start taken when the track was added would give 8, halfway from 3.
  EXPECT_DOUBLE_EQ(x, 9.0);
}

TEST_F(TweenFixture, InterpolatesColorsIntsAndCustomTypes) {
  // Addition, subtraction and scaling by a float are the operators this type offers, and they are
  // enough to interpolate it.
  struct V2 {
    float x = 0, y = 0;
    V2 operator+(const V2& o) const { return {x + o.x, y + o.y}; }
    V2 operator-(const V2& o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float s) const { return {x * s, y * s}; }
  };
  Color col;
  int gold = 0;
  V2 pos;
  auto tw = node->create_tween()->set_parallel();
  tw->tween_value<Color>([&](const Color& c) { col = c; }, Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1), 1.0);
  tw->tween_value<int>([&](int g) { gold = g; }, 0, 10, 1.0);
  tw->tween_value<V2>([&](const V2& p) { pos = p; }, V2{0, 0}, V2{4, -8}, 1.0);
  tree.step(0.25);
  EXPECT_FLOAT_EQ(col.r, 0.25f);
  EXPECT_FLOAT_EQ(col.g, 0.125f);
  EXPECT_FLOAT_EQ(col.a, 0.25f);
  EXPECT_EQ(gold, 3);  // 2.5 rounds away from zero
  EXPECT_FLOAT_EQ(pos.x, 1.f);
  EXPECT_FLOAT_EQ(pos.y, -2.f);
}

TEST_F(TweenFixture, InterpolatesEngineVectors) {
  Vector2 v;
  Vector2i cell;
  auto tw = node->create_tween()->set_parallel();
  // The two components run in opposite directions: at a quarter of the way x is 2 and y has
  // dropped from 10 to 7.5.
  tw->tween_value<Vector2>([&](const Vector2& p) { v = p; }, Vector2(0, 10), Vector2(8, 0), 1.0);
  tw->tween_value<Vector2i>([&](const Vector2i& c) { cell = c; }, Vector2i(0, 0), Vector2i(10, -10), 1.0);
  tree.step(0.25);
  EXPECT_FLOAT_EQ(v.x, 2.f);
  EXPECT_FLOAT_EQ(v.y, 7.5f);
  EXPECT_EQ(cell, Vector2i(3, -3));  // 2.5 and -2.5 round away from zero
}

TEST_F(TweenFixture, LoopsRepeatAndZeroLoopsRunForever) {
  int calls = 0, loops_seen = 0;
  // The count is the total number of passes, not the repeats after the first.
  auto tw = node->create_tween()->set_loops(3);
  tw->tween_interval(1.0);
  tw->tween_callback([&] { ++calls; });
  tw->loop_finished.connect([&](int n) { loops_seen = n; });
  bool finished = false;
  tw->finished.connect([&] { finished = true; });
  // Two steps more than the three loops need, so a fourth pass would show up in calls.
  for (int i = 0; i < 5; ++i) tree.step(1.0);
  EXPECT_EQ(calls, 3);
  // The last number passed to loop_finished equals the count of completed loops.
  EXPECT_EQ(loops_seen, 3);
  EXPECT_TRUE(finished);

  int forever = 0;
  auto inf = node->create_tween()->set_loops(0);
  inf->tween_interval(0.5);
  inf->tween_callback([&] { ++forever; });
  // Each step covers exactly one interval, so there is one callback a frame.
  for (int i = 0; i < 100; ++i) tree.step(0.5);
  EXPECT_EQ(forever, 100);
  EXPECT_TRUE(inf->is_running());
  // An endless tween reports -1, which sets it apart from one with no loops left.
  EXPECT_EQ(inf->get_loops_left(), -1);
}

TEST_F(TweenFixture, EndlessLoopWithoutDurationStopsInsteadOfHanging) {
  LogCapture cap;
  int calls = 0;
  auto tw = node->create_tween()->set_loops(0);
  // With a callback as its single step a pass uses up no time, so looping until the frame's time
  // is spent would never end.
  tw->tween_callback([&] { ++calls; });
  tree.step(0.1);
  // The tween gives up after one pass, logs a message and is dropped, as its empty handle shows.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tw);
  EXPECT_TRUE(cap.contains("[Tween]"));
}

TEST_F(TweenFixture, KillStopsWithoutFinishedAndFreedNodeTakesItsTweens) {
  double v = 0;
  bool finished = false;
  auto tw = node->create_tween();
  tw->tween_value<double>([&](double x) { v = x; }, 0.0, 1.0, 1.0);
  tw->finished.connect([&] { finished = true; });
  tree.step(0.5);
  // Halfway through, a kill leaves the value where it was: it neither jumps to the end nor emits
  // finished.
  tw->kill();
  tree.step(1.0);
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_FALSE(finished);

  Node* other = tree.get_root()->add_child<Node>("Other");
  double w = 0;
  auto tw2 = other->create_tween();
  tw2->tween_value<double>([&](double x) { w = x; }, 0.0, 1.0, 1.0);
  tree.step(0.25);
  other->free();
  // Right after the node is freed the tween can still be reached through its handle, but it no
  // longer runs; the handle is empty after the next step.
  EXPECT_FALSE(tw2->is_running());
  tree.step(0.5);
  EXPECT_DOUBLE_EQ(w, 0.25);
  EXPECT_FALSE(tw2);
}

TEST_F(TweenFixture, CallbackFreeingTheOwnerMidStepIsSafe) {
  auto tw = node->create_tween();
  int after = 0;
  // The callback destroys the node its own tween is bound to while the tween is still working
  // through the step.
  tw->tween_callback([&] { node->free(); });
  tw->parallel()->tween_callback([&] { ++after; });
  tw->tween_callback([&] { ++after; });
  tree.step(0.1);
  // Neither the callback parallel to the first nor the one in the following step may run once the
  // owner is gone.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

TEST_F(TweenFixture, PauseModesAndTimeScale) {
  double bound = 0, always = 0, real = 0;
  // Three tweens on one node that differ in one setting each: the defaults, running while the tree
  // is paused, and ignoring the time scale.
  node->create_tween()->tween_value<double>([&](double x) { bound = x; }, 0.0, 1.0, 1.0);
  node->create_tween()->set_pause_mode(Tween::PauseMode::Process)->tween_value<double>([&](double x) { always = x; }, 0.0, 1.0, 1.0);
  node->create_tween()->set_ignore_time_scale()->tween_value<double>([&](double x) { real = x; }, 0.0, 1.0, 1.0);
  tree.set_pause(true);
  tree.step(0.25);
  EXPECT_DOUBLE_EQ(bound, 0.0);
  EXPECT_DOUBLE_EQ(always, 0.25);
  // Ignoring the time scale does not exempt a tween from the pause.
  EXPECT_DOUBLE_EQ(real, 0.0);
  tree.set_pause(false);
  tree.set_time_scale(0.5);
  tree.step(0.5);
  // The step is worth 0.5 * 0.5 = 0.25 to the two scaled tweens, the second of which already had
  // 0.25 from the pause. The third takes the full 0.5.
  EXPECT_DOUBLE_EQ(bound, 0.25);
  EXPECT_DOUBLE_EQ(always, 0.5);
  EXPECT_DOUBLE_EQ(real, 0.5);
}

TEST_F(TweenFixture, ReplacingARunningTweenLeavesOnlyTheNewOne) {
  double v = 0;
  auto tw = node->create_tween();
  tw->tween_value<double>([&](double x) { v = x; }, 0.0, 1.0, 1.0);
  tree.step(0.5);
  // The handle is tested first because it turns empty once a tween has finished or been killed and
  // dropped.
  if (tw) tw->kill();
  tw = node->create_tween();
  tw->tween_value<double>([&](double x) { v = x; }, 10.0, 20.0, 1.0);
  tree.step(0.5);
  // The new track is halfway from 10 to 20. The old one, left running, would write to the same
  // variable and reach 1.0 in this frame.
  EXPECT_DOUBLE_EQ(v, 15.0);
}

}  // namespace
}  // namespace engine
