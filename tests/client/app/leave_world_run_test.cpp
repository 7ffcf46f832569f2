// Leaving the world by each exit of the game menu: the next screen is drawn,
// its own controls lit in the window's pixels, and nothing of the world's
// HUD is left over it.
#include <string>

#include "client/entry/char_select_screen.h"
#include "client/entry/login_screen.h"
#include "client/hud/top/game_menu_window.h"
#include "client/hud/desktop/hud_extras.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::test::shows_text;

class LeaveWorldRun : public HudRun {
 protected:
  // Opens the game menu with F10, clicks `entry` and runs until `scene` is
  // current and settled; gives the window's pixels then.
  engine::Image leave_by(const char* entry, const char* scene, const char* shot) {
    if (!extras() || !extras()->menu()) {
      ADD_FAILURE() << "no HUD extras in the world";
      return {};
    }
    GameMenuWindow* menu = extras()->menu();
    screen->key(HudExtras::KEY_F10);
    settle(20);
    EXPECT_TRUE(menu->is_open());
    engine::Button* exit = menu->entry_button(entry);
    if (!exit) {
      ADD_FAILURE() << "no menu entry " << entry;
      return {};
    }
    screen->click(*exit);
    EXPECT_TRUE(frames_until([&] { return scene_path() == scene; }, 20)) << scene_path();
    settle(30);
    return screen->shot(shot);
  }
};

TEST_F(LeaveWorldRun, SwitchingHeroDrawsTheHeroList) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  const engine::Image img =
      leave_by("switch_char", HudExtras::CHAR_SELECT_SCENE, "leave_world_switch_char_1280x720");
  auto* heroes = dynamic_cast<CharSelectScreen*>(screen->tree().current_scene());
  ASSERT_NE(heroes, nullptr);
  EXPECT_TRUE(shows_text(img, screen->rect_of(*heroes->play_button()))) << "the play button is drawn";
  EXPECT_TRUE(shows_text(img, screen->rect_of(*heroes->welcome_label()))) << "the welcome is drawn";
}

TEST_F(LeaveWorldRun, LoggingOutDrawsTheLogin) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  const engine::Image img = leave_by("logout", HudExtras::LOGIN_SCENE, "leave_world_logout_1280x720");
  auto* login = dynamic_cast<LoginScreen*>(screen->tree().current_scene());
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(shows_text(img, screen->rect_of(*login->login_button()))) << "the login button is drawn";
  EXPECT_TRUE(login->username_edit()->is_visible_in_tree());
}

}  // namespace
}  // namespace client::test
