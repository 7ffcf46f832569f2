// The companion's palettes, pulses, frames and orbs.
#include "client/vfx/elemental_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace client::elemental {
namespace {

// Names outside the table, and the empty name, fall back to the water palette. The "shadow" row is
// such an unknown element and has nothing to do with the palette's shadow colour checked below.
TEST(ElementalModel, PalettesWithWaterForOthers) {
  struct Row {
    const char* element;
    const char* body;
    const char* light;
  };
  const Row rows[] = {{"water", "33c8a0ff", "b8ffe0ff"}, {"fire", "ff6a1aff", "ffd060ff"},
                      {"earth", "a88850ff", "e0c890ff"}, {"wind", "8ae0c8ff", "e0fff4ff"},
                      {"arcane", "8a5affff", "d8b8ffff"}, {"ice", "5ac8ffff", "d0f4ffff"},
                      {"lightning", "ffd82aff", "fff2a0ff"}, {"shadow", "33c8a0ff", "b8ffe0ff"},
                      {"", "33c8a0ff", "b8ffe0ff"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.element);
    EXPECT_EQ(palette_of(r.element).body.to_html(), r.body);
    EXPECT_EQ(palette_of(r.element).light.to_html(), r.light);
  }
  EXPECT_EQ(palette_of("fire").shadow.to_html(), "701808ff");
  EXPECT_EQ(palette_of("fire").core.to_html(), "ffffe0ff");
}

TEST(ElementalModel, PulsesAt1_6ThenEvery2_2Seconds) {
  Clock c(0);
  std::vector<double> pulses;
  const double dt = 1.0 / 60;
  for (int i = 0; i < 7 * 60; ++i)
    if (c.step(dt)) pulses.push_back(c.time());
  // 1.6 + 2.2 = 3.8 and 3.8 + 2.2 = 6.0; the next would come at 8.2, after the 7 simulated
  // seconds. The tolerance is one step, because a pulse can only be reported on a step.
  const double want[] = {1.6, 3.8, 6.0};
  ASSERT_EQ(pulses.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(pulses[i], want[i], dt);
  }
}

TEST(ElementalModel, HealingUsesTheSecondRowAndTheFlashFalls) {
  Clock c(0);
  const double dt = 0.1;
  for (int i = 0; i < 15; ++i) c.step(dt);  // 1.5 s: idle
  EXPECT_FALSE(c.healing());
  EXPECT_LT(c.pose().frame, FRAME_COLS);
  EXPECT_DOUBLE_EQ(c.pose().flash, 0);
  ASSERT_TRUE(c.step(dt));  // 1.6 s: pulse
  struct Row {
    double after;
    double flash;
    bool second_row;
  };
  // Time after the pulse → flash 0.8 × glow / 1.2.
  const Row rows[] = {{0, 0.8, true}, {0.3, 0.6, true}, {0.6, 0.4, true}, {0.9, 0.2, true}, {1.2, 0, false}};
  double since = 0;
  for (const Row& r : rows) {
    // The small slack absorbs rounding from adding 0.1 repeatedly; without it a sum just short of
    // the target would cost an extra step.
    while (since < r.after - 1e-9) {
      c.step(dt);
      since += dt;
    }
    SCOPED_TRACE(r.after);
    EXPECT_NEAR(c.pose().flash, r.flash, 1e-6);
    EXPECT_EQ(c.pose().frame >= FRAME_COLS, r.second_row);
  }
}

TEST(ElementalModel, FramesBobAndOrbs) {
  Clock c(0);
  c.step(0.5);  // floor(3.5) = 3
  Pose p = c.pose();
  EXPECT_EQ(p.frame, 3);
  EXPECT_NEAR(p.bob, 2 * std::sin(1.2), 1e-9);
  EXPECT_EQ(p.body.x, std::round(2 * std::sin(0.85)));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Orbs start a third of a turn apart and the later ones turn faster on wider orbits. For orb 0
    // the angle is 0.8 rad, so x is round(0.697 x 24) = 17, and its positive sine puts it in
    // front.
    const double a = 0.5 * (1.6 + 0.35 * i) + i * 2 * M_PI / 3;
    EXPECT_EQ(p.orbs[size_t(i)].pos.x, float(std::round(std::cos(a) * (24 + 3 * i))));
    EXPECT_EQ(p.orbs[size_t(i)].pos.y, float(std::round(-34 + p.bob + std::sin(a) * 10)));
    EXPECT_EQ(p.orbs[size_t(i)].front, std::sin(a) > 0);
  }
  c.step(0.5);  // 1 s: floor(7) mod 6 = 1
  EXPECT_EQ(c.pose().frame, 1);
  // The follow share is five times the step and stops at 1: 0.1 s gives 0.5, while 0.5 s would
  // give 2.5 and so overshoot the target.
  EXPECT_DOUBLE_EQ(follow_step(0.1), 0.5);
  EXPECT_DOUBLE_EQ(follow_step(0.5), 1.0);
}

}  // namespace
}  // namespace client::elemental
