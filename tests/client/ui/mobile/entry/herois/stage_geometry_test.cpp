// The hero stage's rules: the whole-number scale a box allows, where the
// frame sits, the facings in turning order and the sideways drag.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/entry/herois/stage_geometry.h"

namespace client::test {
namespace {

using G = StageGeometry;

TEST(StageGeometry, TheScaleIsAWholeNumberFromOneToSixAndTheBodySitsAtTheCentre) {
  struct Case {
    float w, h;
    int k;
    engine::Vector2 at;
  };
  // The scale is the smaller of width ÷ 48 and height ÷ 64, rounded down and held to 1 to 6. The
  // frame's corner is the box's centre less 32 and 40 units times the scale: for 100x300 at scale
  // 2, 50 - 64 = -14 and 150 - 80 = 70.
  const Case cases[] = {
      {100, 300, 2, {-14, 70}},  // 100 ÷ 48 gives 2
      {400, 200, 3, {104, -20}},  // 200 ÷ 64 gives 3
      {10, 10, 1, {-27, -35}},    // never below 1
      {2000, 2000, 6, {808, 760}},  // never above 6
      {47.9f, 500, 1, {-8, 210}},
      {48, 128, 1, {-8, 24}},
      {96, 128, 2, {-16, -16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto k = G::scale_for({c.w, c.h});
    ASSERT_TRUE(k);
    EXPECT_EQ(*k, c.k);
    EXPECT_EQ(G::place({c.w, c.h}, *k), c.at);
  }
  EXPECT_FALSE(G::scale_for({0, 300})) << "a box of no width places nothing";
}

TEST(StageGeometry, TurnsWalkTheFourFacingsBothWays) {
  std::string walk;
  for (int i = 0, step = 0; step < 5; ++step, i = G::turn(i, 1)) walk += std::string(G::DIRS[size_t(i)]) + " ";
  EXPECT_EQ(walk, "down left up right down ");
  EXPECT_EQ(G::turn(0, -1), 3);
  EXPECT_EQ(G::turn(3, -1), 2);
  // Steps beyond a full circle wrap in both directions: 1 - 9 = -8, which is two whole turns back,
  // so index 0.
  EXPECT_EQ(G::turn(1, -9), 0);
}

TEST(StageGeometry, ALongDragTurnsOnceEvery24Units) {
  G::Drag d;
  EXPECT_EQ(d.move(100), 0) << "no press held";
  d.press(100);
  int index = 0, turns = 0;
  // The drag turns at 76 and again at 52, each 24 units from the last turn. The 12 units left at
  // 40 are too few for a third.
  for (float x = 100; x >= 40; x -= 4) {
    const int t = d.move(x);
    turns += t != 0;
    index = G::turn(index, t);
  }
  EXPECT_EQ(turns, 2) << "60 units to the left";
  EXPECT_EQ(G::DIRS[size_t(index)], "up");
  d.release();
  EXPECT_EQ(d.move(0), 0);
  d.press(0);
  // A move that is too short leaves the starting point where it was, so the next move to 24 is
  // measured from 0 and turns.
  EXPECT_EQ(d.move(23.9f), 0);
  EXPECT_EQ(d.move(24), -1) << "dragged right turns back";
}

}  // namespace
}  // namespace client::test
