// The desktop HUD's game menu: its keys and order, the combat guard, the
// quit entry where the program may quit, and leaving the world.
#include <gtest/gtest.h>

#include <optional>

#include "client/hud/top/game_menu_window.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/ui/button.h"
#include "hud_desktop_suite.h"

namespace client::test {
namespace {

// Drives the desktop HUD through keys and button signals, moves time on with frames or step, then
// reads back window states, button texts, emitted actions and the current scene. The menu test is
// one running story: each part starts from the state the part before it left, so its steps can't
// be reordered. The other two tests walk tables of cases, one for the platforms that offer
// quitting and one for the ways out of the world and the scene each ends in.
TEST_F(HudDesktopTest, GameMenuArmsOnlyInCombatAndEscapeOrder) {
  build_world();
  GameMenuWindow* menu = extras->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->is_visible());
  key(HudExtras::KEY_ESC);
  frames(0.3);
  EXPECT_TRUE(menu->is_open());
  EXPECT_NE(menu->entry_button("quit"), nullptr);
  key(HudExtras::KEY_ESC);
  frames(0.3);
  EXPECT_FALSE(menu->is_visible());

  // A window open: the first Esc closes it and leaves the menu closed.
  extras->_on_menu_action("character");
  frames(0.3);
  ASSERT_TRUE(extras->stats_window()->is_open());
  key(HudExtras::KEY_ESC);
  frames(0.3);
  EXPECT_FALSE(extras->stats_window()->is_visible());
  EXPECT_FALSE(menu->is_visible());
  key(HudExtras::KEY_F10);
  frames(0.3);
  EXPECT_TRUE(menu->is_open());

  std::vector<std::string> actions;
  menu->action_requested.connect([&](const std::string& id) { actions.push_back(id); });
  // A selected elite is what counts as combat for the presses below; without it the first press
  // would act at once.
  feed->select_monster(elite());
  step(0.016);
  menu->entry_button("logout")->pressed.emit();
  EXPECT_EQ(menu->entry_button("logout")->get_text(), "Em combate! Tem certeza?");
  // Only one entry is armed at a time: pressing the second gives the first its plain text back,
  // and neither press has emitted an action yet.
  menu->entry_button("switch_char")->pressed.emit();
  EXPECT_EQ(menu->entry_button("logout")->get_text(), "Sair para o login");
  EXPECT_EQ(menu->entry_button("switch_char")->get_text(), "Em combate! Tem certeza?");
  // 4.1 s lies just past the 4 s an entry stays armed.
  frames(4.1);
  EXPECT_EQ(menu->entry_button("switch_char")->get_text(), "Trocar de personagem");
  EXPECT_TRUE(actions.empty());
  // Options acts on a single press even in combat, so the list holds exactly this one id.
  menu->entry_button("options")->pressed.emit();
  frames(0.3);
  EXPECT_EQ(actions, std::vector<std::string>{"options"});
  EXPECT_FALSE(menu->is_open());
  EXPECT_TRUE(extras->settings()->is_open());
}

TEST_F(HudDesktopTest, QuitEntryOnlyWhereTheProgramMayQuit) {
  UiModeFake ui_mode;
  struct Case {
    const char* os;
    bool mobile;
    bool quit;
  };
  const std::vector<Case> cases = {{"linux", false, true},   {"windows", false, true}, {"macos", false, true},
                                   {"android", false, false}, {"ios", false, false},   {"web", false, false},
                                   {"linux", true, false}};
  // The mobile flag overrides the system name, which is why linux appears twice with different
  // results.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.os << (c.mobile ? " mobile" : ""));
    platform.name = c.os;
    ui_mode.is_mobile = c.mobile;
    EXPECT_EQ(GameMenuWindow::has_quit(), c.quit);
    if (!c.mobile && std::string(c.os) == "android") {
      build_world();
      frames(0.1);
      EXPECT_EQ(extras->menu()->entry_button("quit"), nullptr);
      EXPECT_NE(extras->menu()->entry_button("logout"), nullptr);
    }
  }
  ui_mode.is_mobile = false;
}

TEST_F(HudDesktopTest, LeavingTheWorldOnBothRoads) {
  struct Case {
    const char* what;
    bool keep_account;
    const char* token;
    int answer;  // 0 login_success, 1 login_failed, 2 silence
    const char* scene;
    bool result;
  };
  const std::vector<Case> cases = {
      {"log-out", false, "TOK-1", 2, AuthManager::LOGIN_SCENE, true},
      {"switch without a token", true, "", 2, AuthManager::LOGIN_SCENE, false},
      {"switch, login within 8 s", true, "TOK-1", 0, HudExtras::CHAR_SELECT_SCENE, true},
      {"switch, failure", true, "TOK-1", 1, AuthManager::WORLD_SELECT_SCENE, false},
      {"switch, silence", true, "TOK-1", 2, AuthManager::WORLD_SELECT_SCENE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build_world();
    net->session_token = c.token;
    std::optional<bool> got;
    const bool now = extras->leave_world(c.keep_account, [&](bool ok) { got = ok; });
    // Log-out, and a switch with no token, have nothing to wait for, so the return value already
    // is the result.
    if (!c.keep_account || !*c.token) {
      EXPECT_EQ(now, c.result);
    } else {
      frames(1.0);
      EXPECT_FALSE(got.has_value());
      if (c.answer == 0) auth->login_success.emit("bob");
      if (c.answer == 1) auth->login_failed.emit("Falhou");
      // For silence, 1.0 + 7.5 = 8.5 s passes the 8 s limit; a real answer settles within 0.1 s.
      frames(c.answer == 2 ? 7.5 : 0.1);
    }
    // The callback must have run on every road, including those that finished inside the call.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.result);
    step(0.016);
    EXPECT_EQ(tree->current_scene_path(), c.scene);
  }
}

}  // namespace
}  // namespace client::test
