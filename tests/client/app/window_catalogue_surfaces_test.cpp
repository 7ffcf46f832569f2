// The surfaces that list windows against the one catalogue: the top bar, the
// desktop game menu, the touch menu's groups, the router's screens and the
// world's key table each reach the row of the same id, with that surface's
// own texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/hud/top/game_menu_model.h"
#include "client/hud/mobile/hud_mobile_wire_model.h"
#include "client/hud/top/top_bar_model.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/menu_presenters.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/world_combat_model.h"

namespace client {
namespace {

using A = WorldCombatModel::KeyAction;

TEST(WindowCatalogueSurfaces, TheTopBarShowsItsRowsWithTheirDesktopTexts) {
  const auto& entries = TopBarModel::ENTRIES();
  const auto rows = WindowCatalogue::bar_rows();
  ASSERT_EQ(entries.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->id);
    EXPECT_STREQ(entries[i].id, rows[i]->id);
    EXPECT_STREQ(entries[i].label, rows[i]->bar_label);
    EXPECT_STREQ(entries[i].hotkey, rows[i]->hotkey);
    EXPECT_STREQ(entries[i].short_name, rows[i]->bar_short);
  }
  // The desktop's own words: a tooltip label and a short name for one window.
  EXPECT_EQ(TopBarModel::tooltip(entries.front()), "Personagem (V)");
  EXPECT_STREQ(entries.front().short_name, "Status");
}

TEST(WindowCatalogueSurfaces, TheTouchMenuShowsItsRowsWithTheirTouchTexts) {
  const auto& groups = MenuPresenter::GROUPS();
  const auto rows = WindowCatalogue::menu_rows();
  ASSERT_EQ(groups.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->id);
    EXPECT_STREQ(groups[i].id, rows[i]->id);
    EXPECT_STREQ(groups[i].group, rows[i]->menu_group);
    EXPECT_STREQ(groups[i].label, rows[i]->menu_label);
    EXPECT_STREQ(groups[i].icon, rows[i]->menu_icon);
  }
  EXPECT_STREQ(groups.front().label, "Status");
  EXPECT_STREQ(groups.back().id, "options") << "the touch menu's last tile is the settings window";
}

// The phone skin's grid: the rows' groups in capitals, the touch labels.
TEST(WindowCatalogueSurfaces, ThePhoneGridShowsItsRowsUnderTheirGroups) {
  std::vector<std::pair<std::string, std::string>> shown;  // caption, id
  for (const auto& section : HudMobileWireModel::sections())
    for (const auto& tile : section.tiles) {
      SCOPED_TRACE(tile.id);
      const WindowRow* row = WindowCatalogue::find(tile.id);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(tile.text, row->menu_label);
      shown.emplace_back(section.caption, tile.id);
    }
  const auto rows = WindowCatalogue::phone_rows();
  ASSERT_EQ(shown.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(shown[i].second, rows[i]->id);
  ASSERT_EQ(HudMobileWireModel::sections().size(), 2u);
  EXPECT_EQ(HudMobileWireModel::sections()[0].caption, "PERSONAGEM");
  EXPECT_EQ(HudMobileWireModel::sections()[1].caption, "SOCIAL E SISTEMA");
  EXPECT_EQ(shown.back(), std::make_pair(std::string("SOCIAL E SISTEMA"), std::string("settings")));
}

// The game menu's window entries are rows; its other entries are no windows.
TEST(WindowCatalogueSurfaces, TheGameMenuListsWindowsFromTheirRows) {
  std::set<std::string> windows;
  for (const auto& e : GameMenuModel::ENTRIES()) {
    SCOPED_TRACE(e.id);
    if (const WindowRow* row = WindowCatalogue::find(e.id)) {
      EXPECT_STREQ(e.text, row->game_menu_text);
      windows.insert(e.id);
    }
  }
  EXPECT_EQ(windows, (std::set<std::string>{"options"}));
  EXPECT_EQ(GameMenuModel().text_of("options"), "Opções");
}

// A row's touch screen, once it has one, is a screen the router knows by the
// row's id; the screens the router knows for window ids name rows.
TEST(WindowCatalogueSurfaces, TheRoutersScreensUseTheRowIds) {
  std::set<std::string> screens;
  for (const auto& s : ActionsPresenter::SCREENS) screens.insert(s.id);
  for (const WindowRow& r : WindowCatalogue::rows()) {
    SCOPED_TRACE(r.id);
    if (*r.touch_screen) EXPECT_EQ(std::string(r.touch_screen), r.id);
    if (*r.touch_screen) EXPECT_EQ(screens.count(r.id), 1u);
  }
  for (const char* id : {"equipment", "bank", "trade", "character", "skills", "inspect", "settings", "options",
                         "chat", "quests", "map", "guild", "friends", "ranking", "pets", "bestiary", "mail",
                         "crafting"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(screens.count(id), 1u);
    EXPECT_NE(WindowCatalogue::find(id), nullptr) << "a router screen for a window uses the window's id";
  }
  for (const char* id :
       {"chat", "friends", "mail", "inspect", "crafting", "pets", "guild", "ranking", "trade", "bank"}) {
    SCOPED_TRACE(id);
    ASSERT_NE(WindowCatalogue::find(id), nullptr);
    EXPECT_STREQ(WindowCatalogue::find(id)->touch_screen, id);
  }
}

// Every letter of a row's world keys, in either case, is that row's panel
// command; the other keys of the table are no windows and keep theirs.
TEST(WindowCatalogueSurfaces, TheWorldsKeyTableReachesTheRowOfEachKey) {
  struct Case {
    const char* id;
    A action;
  };
  const Case cases[] = {{"equipment", A::CharacterPanel}, {"skills", A::SkillTree}, {"friends", A::Friends},
                        {"guild", A::Guild},              {"bank", A::Bank},        {"bind_town", A::BindTown}};
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const WindowRow* row = WindowCatalogue::find(c.id);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(std::string(row->world_keys), "");
    for (const char* k = row->world_keys; *k; ++k)
      for (int code : {int(*k), int(*k - 'a' + 'A')})
        EXPECT_EQ(WorldCombatModel::command_for(code).action, c.action);
    covered.insert(c.id);
  }
  for (const WindowRow& r : WindowCatalogue::rows())
    if (*r.world_keys) EXPECT_EQ(covered.count(r.id), 1u) << r.id << " has world keys the table does not answer";
  const WindowRow* friends = WindowCatalogue::find("friends");
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(WorldCombatModel::command_for(friends->tab_key[0]).action, A::PartyTab);
  // The keys that open no window are the table's own.
  EXPECT_EQ(WorldCombatModel::command_for('l').action, A::Loot);
  EXPECT_EQ(WorldCombatModel::command_for('h').action, A::MagicAttack);
  EXPECT_EQ(WorldCombatModel::command_for(WorldCombatModel::KEY_ESCAPE).action, A::Escape);
  for (char k : {'v', 'm', 'j', 'u'}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(WorldCombatModel::command_for(k).action, A::None) << "a HUD key is not the world's";
    EXPECT_NE(WindowCatalogue::by_hud_key(k), nullptr);
  }
}

}  // namespace
}  // namespace client
