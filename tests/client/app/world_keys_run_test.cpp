// Every key a window advertises opens and closes it from the world, the
// desktop chat open beside it as it starts; while the chat's input holds
// the focus, the same letters are typed and open nothing.
#include <string>

#include "client/hud/desktop/hud_extras.h"
#include "client/hud/top/game_menu_window.h"
#include "client/hud/top/menu_bar.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/line_edit.h"
#include "hud_run.h"

namespace client::test {
namespace {

class WorldKeysRun : public HudRun {
 protected:
  bool shown(const char* node) const {
    auto* c = dynamic_cast<engine::Control*>(screen->tree().get_root()->find_child(node, true));
    return c && c->is_visible_in_tree();
  }
};

TEST_F(WorldKeysRun, EveryAdvertisedKeyOpensAndClosesItsWindowBesideTheOpenChat) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(world()->chat_window(), nullptr);
  ASSERT_TRUE(world()->chat_window()->is_visible());
  ASSERT_FALSE(world()->chat_window()->chat_minimized()) << "the desktop chat starts open";
  settle(20);

  struct Case {
    int key;
    bool shift;
    const char* window;
  };
  const Case cases[] = {
      {'b', false, "CharacterPanel"},   {'c', false, "CharacterPanel"}, {'k', false, "SkillTreePanel"},
      {'o', false, "FriendsPanel"},     {'i', false, "GuildWindow"},    {'v', false, "CharacterStatsWindow"},
      {'m', false, "WorldMapWindow"},   {'u', true, "StableWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)) + (c.shift ? " with Shift" : "") + " -> " + c.window);
    ASSERT_FALSE(shown(c.window));
    screen->key(c.key, c.shift);
    settle(10);
    EXPECT_TRUE(shown(c.window)) << "the key opened nothing";
    screen->key(c.key, c.shift);
    settle(10);
    EXPECT_FALSE(shown(c.window)) << "a second press closes it";
  }

  // Typing in the chat: the letters go to the line, no window opens.
  engine::LineEdit* input = world()->chat_window()->input_field();
  ASSERT_NE(input, nullptr);
  screen->click(*input);
  settle(5);
  screen->type("kov");
  screen->key('k');
  settle(10);
  EXPECT_EQ(input->get_text(), "kov");
  for (const char* w : {"SkillTreePanel", "FriendsPanel", "CharacterStatsWindow"}) {
    SCOPED_TRACE(w);
    EXPECT_FALSE(shown(w));
  }
}

// One Esc closes the one window the top bar opened, and the game menu stays
// shut; with none open the next Esc opens the menu.
TEST_F(WorldKeysRun, EscClosesEachTopBarWindowBeforeTheMenu) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  MenuBar* bar = extras()->top_bar();
  ASSERT_NE(bar, nullptr);
  GameMenuWindow* menu = extras()->menu();
  ASSERT_NE(menu, nullptr);
  settle(20);
  for (const WindowRow* row : WindowCatalogue::bar_rows()) {
    if (row->id == std::string_view(window_id::GAME_MENU) || row->id == std::string_view(window_id::QUESTS) ||
        row->id == std::string_view(window_id::PETS))
      continue;
    SCOPED_TRACE(row->id);
    engine::Button* b = bar->button(row->id);
    ASSERT_NE(b, nullptr);
    screen->click(*b);
    settle(20);
    ASSERT_TRUE(shown(row->node)) << "the top bar opened nothing";
    screen->escape();
    settle(20);
    EXPECT_FALSE(shown(row->node)) << "Esc left the window open";
    EXPECT_FALSE(menu->is_visible()) << "Esc opened the menu over the window";
    if (menu->is_visible()) {
      screen->escape();
      settle(20);
    }
  }
  screen->escape();
  settle(20);
  EXPECT_TRUE(menu->is_visible());
}

}  // namespace
}  // namespace client::test
