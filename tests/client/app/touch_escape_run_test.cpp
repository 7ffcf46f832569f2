// Escape from a desktop keyboard under the touch HUD, with a monster
// targeted: an open touch screen closes first and the target stays; the
// next Escape, with nothing open, clears the target.
#include <string>

#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/world/actors/monster_manager.h"
#include "engine/io/image.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/screen_test.h"
#include "touch_screens_run.h"

namespace client::test {
namespace {

constexpr int KEY_ESCAPE = 27;

class TouchEscapeRun : public TouchScreensRun {
 protected:
  MenuScreen* menu() const { return dynamic_cast<MenuScreen*>(layer->root()->find_child("MenuScreen", false)); }
};

TEST_F(TouchEscapeRun, EscapeClosesAnOpenScreenBeforeItClearsTheTarget) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  auto* menu_button = dynamic_cast<engine::Control*>(layer->safe()->find_child("MenuButton", true));
  ASSERT_NE(menu_button, nullptr);

  // The game menu itself, and a screen one of its tiles opens.
  for (const char* tile : {"", "bestiary"}) {
    SCOPED_TRACE(*tile ? tile : "menu");
    world()->monster_manager()->set_target("lobo-1");
    settle(5);
    ASSERT_EQ(world()->monster_manager()->target_id(), "lobo-1");
    tap(*menu_button);
    ASSERT_NE(menu(), nullptr);
    if (*tile) {
      ASSERT_NE(menu()->tile(tile), nullptr);
      tap(*menu()->tile(tile), 30);
    }
    MScreen* open = open_screen<MScreen>();
    ASSERT_NE(open, nullptr);
    const engine::Rect2i panel = win_rect(*open);
    const engine::Image before = screen->shot(std::string("touch_escape_open_") + (*tile ? tile : "menu"));

    screen->key(KEY_ESCAPE);
    settle(40);
    EXPECT_FALSE(layer->screen_open()) << "one Escape closed the screen";
    EXPECT_EQ(world()->monster_manager()->target_id(), "lobo-1") << "and kept the target";
    const engine::Image after = screen->shot(std::string("touch_escape_closed_") + (*tile ? tile : "menu"));
    // The screen's panel is gone from the window: the change covers its middle.
    const engine::Rect2i changed = engine::test::difference_box(before, after, 32);
    EXPECT_GT(changed.size.x, panel.size.x / 2);
    EXPECT_TRUE(engine::test::contains(changed, {panel.position.x + panel.size.x / 2, panel.position.y + panel.size.y / 2, 1, 1}));

    screen->key(KEY_ESCAPE);
    settle(5);
    EXPECT_EQ(world()->monster_manager()->target_id(), "") << "with nothing open Escape clears the target";
  }
}

}  // namespace
}  // namespace client::test
