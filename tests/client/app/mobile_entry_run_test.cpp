// The client's own start-up in mobile mode: the desktop login hands over
// to its mobile twin at once, the settings row opens the touch settings
// screen, and a desktop start keeps the desktop login.
#include "client/entry/login_screen.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/screens/configuracoes/configuracoes_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"
#include "engine/os/command_line.h"
#include "entry_run.h"

namespace client::test {
namespace {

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
    engine::CommandLineOverride line(c.args);
    std::string why;
    if (!start({844, 390, "844x390"}, &why)) GTEST_SKIP() << why;
    settle();
    EXPECT_EQ(scene_path(), c.scene);
    UIRouter* router = engine::services::get<UIRouter>();
    ASSERT_NE(router, nullptr);
    EXPECT_TRUE(router->actions->has_mobile_screen("options")) << "the settings row's touch screen is registered";
    EXPECT_EQ(router->new_mobile_hud, c.settings_screen) << "and used by the new touch HUD only";
    EXPECT_TRUE(engine::SceneRegistry::global().has(ConfiguracoesScreen::PATH));
    TearDown();
  }
}

}  // namespace
}  // namespace client::test
