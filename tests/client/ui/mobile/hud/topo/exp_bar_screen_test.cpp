// The experience bar in the real window: a tap on or just above it shows
// the numbers, a second tap keeps them a full two seconds more.
#include <gtest/gtest.h>

#include <memory>

#include "client/ui/mobile/hud/topo/exp_bar.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "../combate/hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

class ExpBarScreens : public HudScreenTest {};

TEST_F(ExpBarScreens, TapShowsTheNumbersForTwoSecondsAfterTheLatest) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MExpBar* bar = root->add_child(std::make_unique<MExpBar>());
  bar->set_position({0, 384});
  bar->set_size({844, 6});
  screen->frames(2);
  EXPECT_EQ(bar->numbers().get_text(), "Nv 1 · 0 / 1 · 0%");
  bar->set_level(12);
  bar->set_xp(2'500'000, 10'000'000);
  EXPECT_EQ(bar->numbers().get_text(), "Nv 12 · 2.500.000 / 10.000.000 · 25%");
  EXPECT_FALSE(bar->numbers_shown());

  screen->click_at({400, 384 - 20});  // inside the band above the bar
  screen->frames(2);
  ASSERT_TRUE(bar->numbers_shown());
  const engine::Image img = screen->shot("mobile_hud_exp_numbers_844x390");
  const engine::Rect2i pill = screen->rect_of(bar->pill());
  EXPECT_LE(pill.position.y + pill.size.y, 384 - 4);
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(bar->numbers())));
  EXPECT_NEAR(screen->rect_of(bar->bar()).size.x, 842, 1);

  screen->frames(58);  // 1 s after the first tap
  screen->click_at({100, 386});
  screen->frames(88);  // 2.5 s after the first
  EXPECT_TRUE(bar->numbers_shown());
  screen->frames(40);
  EXPECT_FALSE(bar->numbers_shown());

  screen->click_at({400, 384 - 30});  // above the band: nothing
  screen->frames(2);
  EXPECT_FALSE(bar->numbers_shown());
}

}  // namespace
}  // namespace client::test
