// The reconnecting banner in the real window: its texts by attempt, the
// gold spinner turning only while shown.
#include <gtest/gtest.h>

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/reconnecting.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "../combate/hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

class ReconnectingScreens : public HudScreenTest {};

TEST_F(ReconnectingScreens, AttemptsAndSpinner) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MReconnecting* banner = root->add_child(std::make_unique<MReconnecting>());
  banner->set_position({320, 60});
  screen->frames(3);
  EXPECT_FALSE(banner->is_visible());
  EXPECT_FLOAT_EQ(banner->spin(), 0);  // hidden: it never turns
  banner->set_visible(true);
  EXPECT_EQ(banner->label().get_text(), "Reconectando…");
  banner->set_attempt(2);
  screen->frames(15);
  EXPECT_EQ(banner->label().get_text(), "Reconectando… tentativa 2");
  EXPECT_GT(banner->spin(), 1.0f);  // about a quarter turn in 0.25 s
  const engine::Image img = screen->shot("mobile_hud_reconnecting_banner_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(banner->label())));
  const engine::Rect2i r = screen->rect_of(*banner);
  EXPECT_GT(engine::test::count_colour(img, r, UITokens::GOLD_500.to_rgba32(), 40), 5);
  banner->set_attempt(0);
  EXPECT_EQ(banner->label().get_text(), "Reconectando…");
  banner->set_visible(false);
  const float at = banner->spin();
  screen->frames(10);
  EXPECT_FLOAT_EQ(banner->spin(), at);
}

}  // namespace
}  // namespace client::test
