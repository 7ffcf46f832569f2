// The tap frame in the real window: the finger-high touch band, the long
// press before release with no tap after it, and a wander cancelling both.
#include <gtest/gtest.h>

#include <memory>

#include "client/ui/mobile/hud/status/tap_frame.h"
#include "engine/io/image.h"
#include "../combate/hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

class TapFrameScreens : public HudScreenTest {
 protected:
  MTapFrame* frame(engine::Vector2 at, float h) {
    MTapFrame* f = root->add_child(std::make_unique<MTapFrame>());
    f->set_position(at);
    f->set_size({120, h});
    f->tapped.connect(f, [this, f] { taps[f == low ? 0 : 1]++; });
    f->long_pressed.connect(f, [this, f] { holds[f == low ? 0 : 1]++; });
    return f;
  }
  MTapFrame *low = nullptr, *tall = nullptr;
  int taps[2] = {}, holds[2] = {};
};

TEST_F(TapFrameScreens, BandLongPressAndCancel) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  low = frame({100, 100}, 24);
  tall = frame({400, 100}, 46);
  screen->frames(2);
  const engine::Image img = screen->shot("mobile_hud_tap_frames_844x390");
  // The glass is drawn at the frame's own height; only the touch band is taller.
  EXPECT_EQ(screen->rect_of(*low).size.y, 24);
  EXPECT_GT(engine::test::count_unlike(img, screen->rect_of(*low), 0x000000FF, 4), 24 * 100);
  EXPECT_EQ(engine::test::count_unlike(img, {100, 90, 120, 9}, 0x000000FF, 4), 0);
  struct Tap {
    const char* name;
    engine::Vector2i at;
    int low_taps, tall_taps;
  };
  const Tap cases[] = {
      {"10 above the low frame", {150, 90}, 1, 0},  {"10 below the low frame", {150, 133}, 2, 0},
      {"11 above the low frame", {150, 89}, 2, 0},  {"1 above the tall frame", {450, 99}, 2, 0},
      {"inside the tall frame", {450, 120}, 2, 1},
  };
  for (const Tap& c : cases) {
    SCOPED_TRACE(c.name);
    screen->click_at(c.at);
    screen->frames(2);
    EXPECT_EQ(taps[0], c.low_taps);
    EXPECT_EQ(taps[1], c.tall_taps);
  }
  // Held 0.45 s: the long press comes while the finger is down, no tap after.
  screen->button_at({150, 110}, true);
  screen->frames(26);
  EXPECT_EQ(holds[0], 0);
  screen->frames(2);
  EXPECT_EQ(holds[0], 1);
  screen->button_at({150, 110}, false);
  screen->frames(2);
  EXPECT_EQ(taps[0], 2);
  EXPECT_EQ(holds[0], 1);
  // A 9-unit wander cancels both, even back over the press point.
  screen->button_at({150, 110}, true);
  screen->frames(2);
  screen->hover({159, 110});
  screen->frames(2);
  screen->hover({150, 110});
  screen->frames(40);
  screen->button_at({150, 110}, false);
  screen->frames(2);
  EXPECT_EQ(taps[0], 2);
  EXPECT_EQ(holds[0], 1);
}

}  // namespace
}  // namespace client::test
