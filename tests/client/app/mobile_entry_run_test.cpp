// The client's own start-up in mobile mode: the desktop login hands over
// to its mobile twin at once, the touch HUD's game menu opens the touch
// settings screen from its "Config" tile, and a desktop start keeps the
// desktop login.
#include "client/entry/login_screen.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/screens/configuracoes/configuracoes_screen.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/os/command_line.h"
#include "entry_run.h"

namespace client::test {
namespace {

// Both tests boot the client through EntryRun with an `--ui` override in place, then read the
// outcome from the current scene path and the UIRouter service. The first boots twice in one test
// body, so it has to close each start itself. The second mounts a MobileHud under the tree root by
// hand, goes from menu to settings by clicks, and checks the result in SettingsStore, not in the
// widgets.
class MobileEntryStart : public EntryRun {};

TEST_F(MobileEntryStart, TheMobileModeLandsOnTheMobileLoginAndTheDesktopKeepsItsOwn) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* scene;
    bool settings_screen;
  };
  const Case cases[] = {{"mobile", {"--ui=mobile"}, LoginMobile::SCENE, true},
                        {"desktop", {"--ui=desktop"}, LoginScreen::SCENE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before start() so that start-up sees this round's arguments; it lives to the end of
    // the round, past the TearDown() below.
    engine::CommandLineOverride line(c.args);
    std::string why;
    if (!start({844, 390, "844x390"}, &why)) GTEST_SKIP() << why;
    settle();
    EXPECT_EQ(scene_path(), c.scene);
    UIRouter* router = engine::services::get<UIRouter>();
    ASSERT_NE(router, nullptr);
    // Expected in both rounds: registration does not depend on the mode, only the flag below does.
    EXPECT_TRUE(router->actions->has_mobile_screen("options")) << "the settings row's touch screen is registered";
    EXPECT_EQ(router->new_mobile_hud, c.settings_screen) << "and used by the new touch HUD only";
    EXPECT_TRUE(engine::SceneRegistry::global().has(ConfiguracoesScreen::PATH));
    // gtest tears down once after the body, but the loop starts the client twice, so each round
    // closes its own. The framework's later call then finds the fixture already torn down, and
    // TearDown() must bear that.
    TearDown();
  }
}

// The first control of type T under `n` (itself included).
template <class T>
T* first_of(engine::Node* n) {
  // Depth first, a parent before its children; `n` must not be null.
  if (auto* t = dynamic_cast<T*>(n)) return t;
  for (engine::Node* c : n->get_children())
    if (T* f = first_of<T>(c)) return f;
  return nullptr;
}

TEST_F(MobileEntryStart, TheGameMenusConfigTileOpensTheSettingsScreenWhichSavesAndResets) {
  engine::CommandLineOverride line({"--ui=mobile"});
  std::string why;
  if (!start({844, 390, "844x390"}, &why)) GTEST_SKIP() << why;
  auto* hud = screen->tree().get_root()->add_child(std::make_unique<MobileHud>());
  settle(3);
  UIRouter* router = engine::services::get<UIRouter>();
  ASSERT_NE(router, nullptr);
  router->actions->open_panel("menu");
  settle(20);
  auto* menu = first_of<MenuScreen>(hud->root());
  ASSERT_NE(menu, nullptr) << "the touch HUD's game menu";
  ASSERT_NE(menu->tile("options"), nullptr);
  EXPECT_EQ(menu->tile("options")->get_tooltip_text(), "Config");
  screen->click(*menu->tile("options"));
  settle(20);
  auto* s = first_of<ConfiguracoesScreen>(hud->root());
  ASSERT_NE(s, nullptr) << "the Config tile opens the settings screen";
  ASSERT_NE(s->rail(), nullptr);
  screen->click(*s->rail()->buttons()[3]);
  settle(5);
  ASSERT_EQ(s->section(), 3);
  const ConfiguracoesScreen::Built* mute = nullptr;
  // `mute` points into the list built() returns, so it is last used for the click below, before
  // the reset can touch the rows.
  for (const auto& b : s->built())
    if (std::string(b.row->key) == "mute_unfocused") mute = &b;
  ASSERT_NE(mute, nullptr);
  screen->click(mute->view->title_label());
  settle(3);
  // The default is true, as the last check expects, so one click has to store false.
  EXPECT_FALSE(SettingsStore::get_bool("audio", "mute_unfocused")) << "saved through the settings presenter";
  ASSERT_NE(s->reset_button(), nullptr);
  screen->click(*s->reset_button());
  settle(10);
  // The reset button only asks; the defaults return after the dialog's action button.
  ASSERT_NE(s->confirm(), nullptr);
  screen->click(*s->confirm()->action_button());
  settle(5);
  EXPECT_TRUE(SettingsStore::get_bool("audio", "mute_unfocused")) << "the defaults are back";
  TearDown();
}

}  // namespace
}  // namespace client::test
