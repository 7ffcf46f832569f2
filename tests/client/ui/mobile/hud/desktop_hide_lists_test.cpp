// The lists of desktop widgets and windows the touch HUD keeps hidden.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/ui/mobile/hud/desktop_hider.h"

namespace client {
namespace {

using L = DesktopHideLists;

// A set keeps one of each name, so these sizes count distinct names. Adding or removing a distinct
// name in either list means changing its number here.
TEST(DesktopHideLists, NamesAreDistinctAndMatchExactly) {
  EXPECT_EQ(std::set<std::string_view>(L::OLD_WIDGETS.begin(), L::OLD_WIDGETS.end()).size(), 25u);
  EXPECT_EQ(std::set<std::string_view>(L::OLD_WINDOWS.begin(), L::OLD_WINDOWS.end()).size(), 20u);
  struct Case {
    const char* name;
    bool widget, window;
  };
  // Matching takes the whole name and minds case: "QuickUseBar" is listed, "quickusebar" is not,
  // and an empty name matches nothing.
  const Case cases[] = {
      {"QuickUseBar", true, false},   {"TouchControls", true, false},  {"TopBar", true, false},
      {"TargetEffectRow", true, false}, {"ChatWindow", false, true},   {"AttributeWindow", false, true},
      {"GameMenuWindow", false, true}, {"PetStableWindow", false, true}, {"WorldMapWindow", false, true},
      // File names and near misses are no match.
      {"chat_window", false, false},  {"CharacterStatsWindow", false, false}, {"MainMenuWindow", false, false},
      {"quickusebar", false, false},  {"HUD", false, false},           {"", false, false},
  };
  // Both lists are asked about each name, so a name sitting in the wrong list fails too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(L::is_old_widget(c.name), c.widget);
    EXPECT_EQ(L::is_old_window(c.name), c.window);
  }
}

}  // namespace
}  // namespace client
