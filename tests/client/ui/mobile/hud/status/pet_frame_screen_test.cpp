// The pet frame in the real window: a nameless pet reads "Pet", a fainted
// one stays shown, dimmed, with "Desmaiado" over an empty bar.
#include <gtest/gtest.h>

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/pet_frame.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "../combate/hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

// Drives one pet frame through its healthy and fainted states in a rendered window, checking both
// the widget's values and the pixels it draws. The stripe is measured in the same rectangle each
// time, so the frame must not move between the two shots.
class PetFrameScreens : public HudScreenTest {};

TEST_F(PetFrameScreens, NamelessAndFainted) {
  // Without a usable page the test is skipped with the fixture's reason instead of failing.
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MPetFrame* pet = root->add_child(std::make_unique<MPetFrame>());
  pet->set_position({60, 60});
  pet->set_size({148, 24});
  int taps = 0;
  // Counted over the whole test, so the final value of 1 also shows that nothing fired before the
  // click.
  pet->tapped.connect(pet, [&] { ++taps; });
  pet->set_pet("Tico", 30, 60, false);
  screen->frames(30);
  engine::Image img = screen->shot("mobile_hud_pet_frame_844x390");
  EXPECT_EQ(pet->name().get_text(), "Tico");
  EXPECT_FALSE(pet->fainted_tag().is_visible());
  EXPECT_FLOAT_EQ(pet->get_modulate().a, 1.0f);
  const engine::Rect2i r = screen->rect_of(*pet);
  // At this size the sampled strip is 2 by 24 - 8 = 16, or 32 pixels, of which more than 10 must
  // match.
  EXPECT_GT(engine::test::count_colour(img, {r.position.x, r.position.y + 4, 2, r.size.y - 8},
                                       UITokens::NP_PET.to_rgba32(), 24), 10);  // the stripe
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(pet->name())));

  pet->set_pet("", 30, 60, true);
  screen->frames(30);
  img = screen->shot("mobile_hud_pet_fainted_844x390");
  EXPECT_TRUE(pet->is_visible());
  EXPECT_EQ(pet->name().get_text(), "Pet");
  EXPECT_TRUE(pet->fainted_tag().is_visible());
  EXPECT_FLOAT_EQ(pet->get_modulate().a, 0.45f);
  // The call passed 30 of 60 health, yet fainting overrides it and the bar heads for 0.
  EXPECT_DOUBLE_EQ(pet->bar().target(), 0);
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(pet->fainted_tag())));
  // Dimmed: the stripe no longer shows its full colour.
  EXPECT_EQ(engine::test::count_colour(img, {r.position.x, r.position.y + 4, 2, r.size.y - 8},
                                       UITokens::NP_PET.to_rgba32(), 24), 0);
  // Fainting dims the frame but leaves it tappable.
  screen->click(*pet);
  screen->frames(2);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace client::test
