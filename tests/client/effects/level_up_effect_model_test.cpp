// The stand-alone level-up effect's timeline.
#include "client/effects/level_up_effect_model.h"

#include <gtest/gtest.h>

namespace client::level_up {
namespace {

// A level of zero or below gives the title without a number.
TEST(LevelUpEffectModel, Titles) {
  EXPECT_EQ(title(0), "\u2605 LEVEL UP! \u2605");
  EXPECT_EQ(title(7), "\u2605 LEVEL UP! Nv 7 \u2605");
  EXPECT_EQ(title(-3), "\u2605 LEVEL UP! \u2605");
}

TEST(LevelUpEffectModel, TitleFullyVisibleFrom0_15To1_1AndHiddenAt1_5) {
  struct Row {
    double t;
    bool visible;
    double alpha, scale;
    float y;
  };
  // The scale eases from 0.5 to 1.2 in 0.2 s: at 0.15 s, three quarters through, it is 0.5 + 0.7 x
  // (1 - 0.25²) = 1.15625. The fade runs from 1.1 to 1.5 s, so 1.3 s is half way and alpha is 1 -
  // 0.5² = 0.75.
  const Row rows[] = {
      {0, true, 0, 0.5, -80},        {0.15, true, 1, 1.15625, -80},  {0.2, true, 1, 1.2, -80},
      {0.35, true, 1, 1.0, -80},     {1.1, true, 1, 1.0, -132.741f}, {1.3, true, 0.75, 1.0, -138.185f},
      {1.5, false, 0, 0.5, -80},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    const Title got = title_at(r.t);
    EXPECT_EQ(got.visible, r.visible);
    // Once the title is hidden its other values don't matter and aren't compared.
    if (!r.visible) continue;
    EXPECT_NEAR(got.alpha, r.alpha, 1e-6);
    EXPECT_NEAR(got.scale, r.scale, 1e-4);
    EXPECT_NEAR(got.y, r.y, 0.05);
  }
  for (double t = 0.15; t <= 1.1; t += 0.05) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(title_at(t).alpha, 1.0, 1e-9);
  }
}

TEST(LevelUpEffectModel, FlashRingAndVignette) {
  struct Row {
    double t, flash, ring, vignette;
  };
  // Flash at 0.15 s is (1 - 0.15/0.4)² = 0.390625. The vignette peaks at 0.6 there and is 0.6 x (1
  // - 0.5²) = 0.45 at 0.375 s. For ring and vignette -1 means finished, which differs from a value
  // of 0.
  const Row rows[] = {
      {0, 1, 0, 0},       {0.15, 0.390625, 0.382653, 0.6},  {0.375, 0.003906, 0.784439, 0.45},
      {0.4, 0, 0.816327, 0.6 * (1 - (0.25 / 0.45) * (0.25 / 0.45))}, {0.6, 0, 0.979592, -1},
      {0.7, 0, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(flash_at(r.t), r.flash, 1e-3);
    EXPECT_NEAR(ring_at(r.t), r.ring, 1e-3);
    EXPECT_NEAR(vignette_at(r.t), r.vignette, 1e-3);
  }
  EXPECT_DOUBLE_EQ(CLEANUP_S, 1.7);
}

}  // namespace
}  // namespace client::level_up
