// Pictures of the desktop HUD on software GL, to look at: the whole HUD at
// two sizes, the game menu with an armed entry, an ally target and the top
// bar's touch arrangement. Skipped without GL.
#include <gtest/gtest.h>

#include "client/hud/game_menu_window.h"
#include "client/hud/hud_clean.h"
#include "client/hud/menu_bar.h"
#include "client/hud/vignette.h"
#include "client/hud/xp_bar.h"
#include "client/tokens/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "hud_desktop_fixture.h"
#include "support/ui_screenshot.h"

namespace client::test {
namespace {

class HudDesktopShot : public HudDesktopFixture {
 protected:
  // The order matters: the size is set before the world is built, and the XP bar is added before
  // the values are pushed. The frames between the steps let each change settle before the next
  // one.
  void build_full(float w, float h) {
    resize(w, h);
    build_world();
    world->add_child<HudClean>();
    world->add_child<Vignette>();
    hud->add_child<XpBar>();
    hub->set_xp(1250, 5000);
    hub->set_gold(10625);
    hub->show_interaction("Baú", "Abrir baú");
    frames(0.5);
    hub->notify("Você subiu para o nível 12!", Palette::GOLD_BRIGHT, true);
    // notify drops a different text that comes less than 150 ms after the last accepted one, so
    // the two notices are kept 0.2 apart and both become pills.
    frames(0.2);
    hub->notify("Missão concluída: Lobos da Colina", engine::Color(0.6f, 0.9f, 0.6f), true);
    feed->select_monster(elite());
    frames(0.5);
    extras->top_bar()->_reposition();
    frames(0.1);
  }
  void shot(const std::string& name, int w, int h) {
    std::string why;
    // The scale is 1280 over the width: 1.0 for the 1280 picture, about 1.33 for the 960 one.
    const auto r = save_ui_screenshot(*tree, w, h, 1280.0f / float(w),  // one canvas unit per pixel
                                      std::string(SHOT_DIR) + name, &why);
    // GTEST_SKIP returns from this helper only, not from the calling test, so each test calls shot
    // last. Expectations made before it still count without GL.
    if (r == ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
    EXPECT_EQ(r, ShotResult::Saved) << why;
  }
};

TEST_F(HudDesktopShot, Desktop1280) {
  build_full(1280, 720);
  EXPECT_EQ(hud->pills().size(), 2u);
  EXPECT_TRUE(frame->is_visible());
  shot("hud_desktop_1280x720.png", 1280, 720);
}

TEST_F(HudDesktopShot, Desktop960) {
  build_full(960, 540);
  shot("hud_desktop_960x540.png", 960, 540);
}

TEST_F(HudDesktopShot, GameMenuArmed) {
  build_full(1280, 720);
  frames(4.1);  // the pills are gone
  extras->_on_menu_action("settings");
  frames(0.4);
  // The first press of this entry only arms it, and the picture shows that armed state.
  extras->menu()->entry_button("logout")->pressed.emit();
  frames(0.1);
  EXPECT_EQ(extras->menu()->model().armed(), "logout");
  shot("hud_game_menu.png", 1280, 720);
}

TEST_F(HudDesktopShot, AllyTarget) {
  resize(1280, 720);
  build_world();
  world->add_child<HudClean>();
  feed->select_entity("ally:bia", "Bia Guerreira", 9, "ally", 50, 200);
  frames(0.3);
  shot("hud_target_ally.png", 1280, 720);
}

TEST_F(HudDesktopShot, TopBarTouchArrangement) {
  resize(1280, 720);
  build_world();
  auto* touch = world->add_child<engine::Control>("TouchControls");
  touch->set_mouse_filter(engine::MouseFilter::Ignore);
  // The cache is emptied after the touch node is added, so an earlier lookup that found nothing
  // cannot hide it from _reposition.
  NodeCache::clear();
  extras->top_bar()->_reposition();
  frames(0.1);
  EXPECT_TRUE(extras->top_bar()->touch_arrangement());
  EXPECT_EQ(extras->top_bar()->side(), 48);
  shot("hud_top_bar_touch.png", 1280, 720);
}

}  // namespace
}  // namespace client::test
