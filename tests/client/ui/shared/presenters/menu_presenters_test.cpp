// The menu and settings presenters: the road an entry takes, and values
// applied and saved at once.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/menu_presenters.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/util/settings_store.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"

namespace client::test {
namespace {

using MenuTest = PresenterFixture;

TEST_F(MenuTest, OpenTakesTheScreenRoadSystemAlwaysTheDesktopOne) {
  MenuPresenter menu(host);
  std::vector<std::string> seen;
  host.actions.panel_requested.connect([&](const std::string& id) { seen.push_back("panel " + id); });
  host.actions.mobile_screen_requested.connect([&](const std::string& id, const Dict&) { seen.push_back("screen " + id); });
  // The options entry leads to this screen path. With new_hud still off, the first open() takes
  // the panel road all the same.
  host.ship("ui/mobile/screens/Configuracoes/configuracoes_screen");
  menu.open("options");
  menu.system("quit");
  // From here the same open("options") goes to the screen, map falls back to a panel for want of a
  // screen, and quit remains a panel because system() does not look at new_hud.
  host.new_hud = true;
  menu.open("options");
  menu.open("map");  // no map screen shipped
  menu.system("quit");
  EXPECT_EQ(seen, (std::vector<std::string>{"panel options", "panel quit", "screen options", "panel map", "panel quit"}));
  EXPECT_TRUE(menu.can_quit());
  // Leaving through the menu is offered on a computer but not on a phone.
  host.is_phone_platform = true;
  EXPECT_FALSE(menu.can_quit());
  // Two empty notifications are enough, as they are counted by number; the recount passes the
  // total on to the menu.
  mail->notifs = json("[{},{}]");
  mail->_recount();
  EXPECT_EQ(menu.mail_unread(), 2);
}

TEST_F(MenuTest, SetValueAppliesAndSavesAtOnce) {
  SettingsPresenter settings(host);
  EXPECT_EQ(settings.get_value("ui", "mobile_hud")->as_string(), "new");  // the default
  settings.set_value("ui", "mobile_hud", engine::ConfigValue("old"));
  // Loads a new ConfigFile at each call, so the checks see what was really written to disk and not
  // the values the store holds in memory.
  const auto on_disk = [] {  // what the next run reads
    engine::ConfigFile f;
    f.load(engine::user_dir::path(SettingsStore::FILE_NAME));
    return f;
  };
  // The fallback is "new", so a key that was not saved would fail this check instead of passing by
  // luck.
  EXPECT_EQ(on_disk().get("ui", "mobile_hud", std::string("new")), "old");
  settings.reset();
  // reset() removes the key from the file instead of writing the default into it; the lookup below
  // then falls back to "new".
  EXPECT_FALSE(on_disk().has("ui", "mobile_hud"));
  EXPECT_EQ(SettingsStore::get_string("ui", "mobile_hud"), "new");
}

}  // namespace
}  // namespace client::test
