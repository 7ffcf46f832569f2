// The touch HUD's fit over phones, tablets and desktop windows.
#include <gtest/gtest.h>

#include "client/ui/mobile/hud/hud_fit.h"

namespace client {
namespace {

using engine::Rect2i;
using engine::Vector2;
using engine::Vector2i;

TEST(HudFit, BreakpointRootAndMargins) {
  struct Case {
    const char* name;
    Vector2i window;
    Vector2 visible;
    bool phone;
    Rect2i safe;
    int bp_k;
    Vector2 root;
    std::array<float, 4> margins;
  };
  // In these rows bp_k is the largest whole number that still leaves a root of at least 640 by
  // 360: 1280x600 stays at 1 because 2 would leave a height of 300. Margins run left, top, right,
  // bottom. Each is 12 plus, on phones, the inset in physical pixels over bp_k: the notch gives 90
  // / 3 + 12 = 42, and a safe area ending at 369 of 390 gives 21 + 12 = 33. An empty safe
  // rectangle adds no inset.
  const Case cases[] = {
      {"phone 844x390", {844, 390}, {844, 390}, true, {}, 1, {844, 390}, {12, 12, 12, 12}},
      {"phone 844x390 with insets", {844, 390}, {844, 390}, true, {47, 0, 750, 369}, 1, {844, 390}, {59, 12, 59, 33}},
      {"2400x1080 at its base size", {2400, 1080}, {800, 360}, true, {}, 3, {800, 360}, {12, 12, 12, 12}},
      {"2400x1080 unscaled", {2400, 1080}, {2400, 1080}, true, {}, 3, {800, 360}, {12, 12, 12, 12}},
      {"notch of 90 at 3", {2400, 1080}, {800, 360}, true, {90, 0, 2310, 1080}, 3, {800, 360}, {42, 12, 12, 12}},
      {"1280x720", {1280, 720}, {640, 360}, false, {}, 2, {640, 360}, {12, 12, 12, 12}},
      {"1280x600", {1280, 600}, {1280, 600}, false, {}, 1, {1280, 600}, {12, 12, 12, 12}},
      {"1024x600", {1024, 600}, {1024, 600}, false, {}, 1, {1024, 600}, {12, 12, 12, 12}},
      {"tablet 2048x1536", {2048, 1536}, {2048, 1536}, true, {}, 3, {2048.f / 3, 512}, {12, 12, 12, 12}},
      {"desktop ignores a safe area", {1280, 720}, {1280, 720}, false, {40, 0, 1200, 700}, 2, {640, 360},
       {12, 12, 12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The visible size may differ from the window without changing the result, as the two plain
    // 2400x1080 rows show. The last input is the interface size, and 0 leaves the safe area
    // unscaled.
    const auto f = HudFitRules::fit({c.window, c.visible, c.phone, c.safe, 0});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->bp_k, c.bp_k);
    EXPECT_FLOAT_EQ(f->root_size.x, c.root.x);
    EXPECT_FLOAT_EQ(f->root_size.y, c.root.y);
    // A HUD unit is bp_k physical pixels.
    EXPECT_FLOAT_EQ(f->root_size.x * f->bp_k, float(c.window.x));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(f->margins[i], c.margins[i]) << i;
    EXPECT_EQ(f->safe_position, Vector2(c.margins[0], c.margins[1]));
    // This plain subtraction holds only because the multiplier is 1 here; other interface sizes
    // divide the result further.
    EXPECT_FLOAT_EQ(f->safe_size.x, c.root.x - c.margins[0] - c.margins[2]);
    EXPECT_FLOAT_EQ(f->safe_size.y, c.root.y - c.margins[1] - c.margins[3]);
  }
}

TEST(HudFit, InterfaceSizeScalesOnlyTheSafeArea) {
  struct Case {
    int ui_size;
    float mult;
  };
  // Only -1 and 1 change the size; values outside the known settings, such as 2 and -7, fall back
  // to 1.
  const Case cases[] = {{-1, 0.85f}, {0, 1.0f}, {1, 1.25f}, {2, 1.0f}, {-7, 1.0f}};
  const HudFitInput base{{844, 390}, {844, 390}, true, {47, 0, 750, 369}, 0};
  const auto plain = HudFitRules::fit(base);
  ASSERT_TRUE(plain.has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ui_size);
    HudFitInput in = base;
    in.ui_size = c.ui_size;
    const auto f = HudFitRules::fit(in);
    ASSERT_TRUE(f.has_value());
    EXPECT_FLOAT_EQ(f->ui_mult, c.mult);
    EXPECT_EQ(f->bp_k, plain->bp_k);
    EXPECT_EQ(f->margins, plain->margins);
    EXPECT_EQ(f->safe_position, plain->safe_position);
    // The safe size is divided by the multiplier, so scaling it back up fills the same space. Here
    // the plain area is 726 by 345, and at 1.25 it becomes 580.8 by 276, while position and
    // margins stay unscaled.
    EXPECT_FLOAT_EQ(f->safe_size.x * c.mult, plain->safe_size.x);
    EXPECT_FLOAT_EQ(f->safe_size.y * c.mult, plain->safe_size.y);
  }
}

// A zero or negative width, in the window or the visible size, yields no fit at all instead of a
// degenerate one, so callers must check the optional before reading it.
TEST(HudFit, AWindowOfNoSizeKeepsTheLastFit) {
  EXPECT_FALSE(HudFitRules::fit({{0, 390}, {844, 390}, true, {}, 0}).has_value());
  EXPECT_FALSE(HudFitRules::fit({{844, 390}, {0, 390}, true, {}, 0}).has_value());
  EXPECT_FALSE(HudFitRules::fit({{-5, 390}, {844, 390}, true, {}, 0}).has_value());
}

}  // namespace
}  // namespace client
