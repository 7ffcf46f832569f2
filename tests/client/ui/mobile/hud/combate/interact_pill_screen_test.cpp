// The interact pill in the real window: its width from the verb, growing
// towards the middle in both layouts, taps, and when it hides.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/ui/mobile/hud/combate/interact_pill.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

struct Feed : InteractFeed {
  std::string verb = "Abrir", target = "Baú antigo";
  int taps = 0;
  std::pair<std::string, std::string> interactable() const override { return {verb, target}; }
  void interact() override { ++taps; }
};

class PillScreens : public HudScreenTest {
 protected:
  bool open(Vector2i size, int bp_k) {
    if (!open_page(size, bp_k)) return false;
    right = root->add_child(std::make_unique<MInteract>(feed));
    right->set_position({560, 200});
    left = root->add_child(std::make_unique<MInteract>(feed));
    left->set_grow_left(false);
    left->set_position({100, 200});
    screen->frames(2);
    return true;
  }

  Feed feed;
  MInteract *right = nullptr, *left = nullptr;
};

TEST_F(PillScreens, WidthGrowthTapsAndHiding) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  EXPECT_FLOAT_EQ(right->pill_width(), 72);
  EXPECT_TRUE(right->shown());
  EXPECT_EQ(right->verb_label().get_text(), "Abrir");
  // A long first word widens the pill towards the middle; its outer end stays.
  const float right_end = right->get_position().x + right->pill_width();
  for (MInteract* p : {right, left}) p->interactable_changed("Sintonizar Alma", "Estátua de Quintarra");
  screen->frames(2);
  EXPECT_GT(right->pill_width(), 72);
  EXPECT_FLOAT_EQ(right->get_position().x + right->pill_width(), right_end);
  EXPECT_FLOAT_EQ(left->get_position().x, 100);
  EXPECT_EQ(right->verb_label().get_text(), "Sintonizar");
  screen->shot("mobile_hud_interact_phone_844x390");
  // A tap on the pill, or within 4 of it, interacts; further off it does not.
  const engine::Rect2 r = right->pill();
  EXPECT_TRUE(right->touch_down(0, r.position + Vector2(-4, 10)));
  EXPECT_FALSE(right->touch_down(0, r.position + Vector2(-5, 10)));
  EXPECT_EQ(feed.taps, 1);
  EXPECT_TRUE(right->pressed_look());
  screen->frames(20);  // well past 0.12 s at any frame rate the test sets
  // Blanks read "Interagir"; no target or gathering hides it and refuses taps.
  right->interactable_changed("   ", "Baú");
  screen->frames(1);
  EXPECT_EQ(right->verb_label().get_text(), "Interagir");
  right->set_suppressed(true);
  screen->frames(1);
  EXPECT_FALSE(right->shown());
  EXPECT_FALSE(right->touch_down(0, right->pill().position + Vector2(10, 10)));
  right->set_suppressed(false);
  right->interactable_changed("Abrir", "");
  screen->frames(1);
  EXPECT_FALSE(right->shown());
  EXPECT_EQ(feed.taps, 1);
}

}  // namespace
}  // namespace client::test
