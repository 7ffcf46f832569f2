/*
 * Pins the geometry of WindowFit: the largest window a viewport allows, placement inside the
 * margins, growth to content, resizing by handles, centring and the minimized height. The tests
 * pass sizes and rectangles in and compare the returned values, so no window has to exist and they
 * need no set order. Two numbers recur for the 1280 x 720 viewport: a window is at most 604 high,
 * and the area above the hotbar ends at y = 620.
 */
#include "client/ui_kit/window_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;

// The height is 116 less than the viewport in each row (720 − 116 = 604). The width is 90 % of it
// (1280 gives 1152), except at 200, where 176 leaves 24 units free instead of 20.
TEST(WindowFit, WindowMaxTable) {
  struct Case {
    Vector2 viewport, expected;
  };
  const std::vector<Case> cases = {
      {{1280, 720}, {1152, 604}}, {{800, 600}, {720, 484}}, {{200, 300}, {176, 184}}, {{1920, 1080}, {1728, 964}}};
  for (const auto& c : cases) {
    const Vector2 m = WindowFit::window_max(c.viewport);
    EXPECT_FLOAT_EQ(m.x, c.expected.x) << c.viewport.x;
    EXPECT_FLOAT_EQ(m.y, c.expected.y) << c.viewport.x;
  }
}

// In the desk rows a window may reach x = 1280 − 8 = 1272 and y = 620, so one 200 high moves up
// from 600 to 420. Without center_on_open the bottom limit is 720 − 8 = 712. On the tight viewport
// with full height, the margin of 8 is split in two: 4 + 592 + 4 = 600.
TEST(WindowFit, FitToViewportTable) {
  struct Case {
    const char* what;
    WindowFitParams p;
    WindowPlacement in;
    Vector2 pos, size;
  };
  const WindowFitParams desk{{1280, 720}, false, true, 8.0f, true};
  WindowFitParams free_place = desk;
  free_place.center_on_open = false;
  const WindowFitParams tight{{1280, 600}, true, true, 8.0f, true};
  WindowFitParams tight_no_full = tight;
  tight_no_full.full_height_small = false;
  const std::vector<Case> cases = {
      {"too tall cut to 604", desk, {{100, 50}, {400, 900}, {220, 900}}, {100, 16}, {400, 604}},
      {"dragged far right: 8 from the edge", desk, {{1200, 100}, {300, 200}, {220, 160}}, {972, 100}, {300, 200}},
      {"near the bottom: above the hotbar", desk, {{100, 600}, {300, 200}, {220, 160}}, {100, 420}, {300, 200}},
      {"no hotbar reserve without centring", free_place, {{100, 600}, {300, 200}, {220, 160}}, {100, 512}, {300, 200}},
      {"left of the screen held at 8", desk, {{-50, -20}, {300, 200}, {220, 160}}, {8, 8}, {300, 200}},
      {"too wide cut to 1152", desk, {{0, 0}, {1500, 200}, {220, 160}}, {8, 8}, {1152, 200}},
      {"tight full height", tight, {{10, 300}, {400, 900}, {220, 160}}, {10, 4}, {400, 592}},
      {"tight, bottom margin half the total", tight, {{10, 500}, {400, 300}, {220, 160}}, {10, 296}, {400, 300}},
      {"tight without full height", tight_no_full, {{10, 500}, {400, 300}, {220, 160}}, {10, 292}, {400, 300}},
  };
  for (const auto& c : cases) {
    const WindowPlacement out = WindowFit::fit_to_viewport(c.p, c.in);
    EXPECT_FLOAT_EQ(out.position.x, c.pos.x) << c.what;
    EXPECT_FLOAT_EQ(out.position.y, c.pos.y) << c.what;
    EXPECT_FLOAT_EQ(out.size.x, c.size.x) << c.what;
    EXPECT_FLOAT_EQ(out.size.y, c.size.y) << c.what;
    // The minimum has to shrink with the size: the first row comes in with a minimum height of 900
    // and a size cut to 604.
    EXPECT_LE(out.min_size.y, out.size.y) << c.what;
  }
}

// Both limits are inclusive: a height equal to the limit does not ask for scrolling.
TEST(WindowFit, TallContentAsksForTheScrollWrap) {
  const Vector2 v{1280, 720};
  EXPECT_TRUE(WindowFit::content_wants_scroll(v, 900));
  EXPECT_FALSE(WindowFit::content_wants_scroll(v, 604));
  // The wrap itself: needed height past 604 − 8.
  EXPECT_TRUE(WindowFit::wrap_needed(v, 160, 868));   // 868 + 32 = 900
  EXPECT_FALSE(WindowFit::wrap_needed(v, 160, 564));  // 596: exactly the limit
  EXPECT_TRUE(WindowFit::wrap_needed(v, 600, 100));   // the window's own minimum counts
  EXPECT_FLOAT_EQ(WindowFit::scroll_min_height(v), 260);
  EXPECT_FLOAT_EQ(WindowFit::scroll_min_height({800, 300}), 190);
}

TEST(WindowFit, FitToContentGrowsMinimumAndSize) {
  WindowPlacement w{{0, 0}, {200, 100}, {0, 0}};
  // Each axis takes the larger of the two arguments, 300 over 220 and 160 over 50. The size is
  // then raised to that minimum, from 200 x 100 to 300 x 160.
  w = WindowFit::fit_to_content(w, {300, 50}, {220, 160});
  EXPECT_FLOAT_EQ(w.min_size.x, 300);
  EXPECT_FLOAT_EQ(w.min_size.y, 160);
  EXPECT_FLOAT_EQ(w.size.x, 300);
  EXPECT_FLOAT_EQ(w.size.y, 160);
}

TEST(WindowFit, ResizeByHandlesKeepsTheOppositeEdge) {
  struct Case {
    const char* what;
    // −1 drags the left or top edge, 1 the right or bottom one, and 0 leaves the axis alone, so
    // the 30 in the first row's delta has no effect.
    int dx, dy;
    Vector2 delta;
    Rect2 expected;
  };
  const Rect2 start{400, 200, 300, 250};  // right edge 700, bottom 450
  const Vector2 minimum{220, 160};
  // For a left or top drag, the position must follow from the clamped size. Moving the left edge
  // by 200 would leave a width of 100; it is held at 220, and x becomes 700 − 220 = 480. Adding
  // the raw delta would give x = 600 and push the right edge to 820.
  const std::vector<Case> cases = {
      {"right grows", 1, 0, {50, 30}, {400, 200, 350, 250}},
      {"bottom-right", 1, 1, {50, 30}, {400, 200, 350, 280}},
      {"left grows, right edge stays", -1, 0, {-40, 0}, {360, 200, 340, 250}},
      {"left below the minimum, right edge stays", -1, 0, {200, 0}, {480, 200, 220, 250}},
      {"top below the minimum, bottom stays", 0, -1, {0, 500}, {400, 290, 300, 160}},
      {"top-left", -1, -1, {10, 20}, {410, 220, 290, 230}},
      {"right below the minimum keeps position", 1, 0, {-500, 0}, {400, 200, 220, 250}},
  };
  for (const auto& c : cases) {
    const Rect2 r = WindowFit::resized(start, c.dx, c.dy, c.delta, minimum);
    EXPECT_FLOAT_EQ(r.position.x, c.expected.position.x) << c.what;
    EXPECT_FLOAT_EQ(r.position.y, c.expected.position.y) << c.what;
    EXPECT_FLOAT_EQ(r.size.x, c.expected.size.x) << c.what;
    EXPECT_FLOAT_EQ(r.size.y, c.expected.size.y) << c.what;
  }
}

// The shift to 140 applies when the window still ends by 620. At 500 high it would end at 640, so
// it keeps (620 − 500) / 2 = 60.
TEST(WindowFit, CentringKeepsClearOfTheProfile) {
  const WindowFitParams desk{{1280, 720}, false, true, 8.0f, true};
  // Wide enough to cover the profile area: moved down to 140.
  Vector2 p = WindowFit::centred_position(desk, {1100, 300});
  EXPECT_FLOAT_EQ(p.x, 90);
  EXPECT_FLOAT_EQ(p.y, 160);  // (620 − 300) / 2 = 160, already below 140
  p = WindowFit::centred_position(desk, {1100, 400});
  EXPECT_FLOAT_EQ(p.y, 140);  // 110 → 140, and 540 ≤ 620
  // Would not fit below the profile: stays.
  p = WindowFit::centred_position(desk, {1100, 500});
  EXPECT_FLOAT_EQ(p.y, 60);
  // Narrow window in the middle never touches the profile.
  p = WindowFit::centred_position(desk, {300, 560});
  EXPECT_FLOAT_EQ(p.y, 30);
  EXPECT_FLOAT_EQ(p.x, 490);
  // Rounded to whole units.
  p = WindowFit::centred_position(desk, {301, 201});
  EXPECT_FLOAT_EQ(p.x, std::round(979.0f / 2.0f));
}

TEST(WindowFit, MinimizedHeight) {
  EXPECT_FLOAT_EQ(WindowFit::minimized_height(true, 44), 68);
  EXPECT_FLOAT_EQ(WindowFit::minimized_height(false, 0), 48);
}

}  // namespace
}  // namespace client
