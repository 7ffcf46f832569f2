// The real ranking window: the request on opening and on each choice (a
// tab, "Semana", a class, the pager), results drawn as they arrive, an
// error keeping the rows, and how the level and guild boards look.
#include "client/windows/ranking/ranking_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

using test::visible_button;

// Row 4 is the player's own and agrees with "me" in rank and value. The long name in row 5 is
// there for the screenshot, to show how a name wider than its column is drawn. Page 1 of 3 gives a
// pager with only "Next" enabled.
const char* const LEVEL = R"({"type":"ranking_result","category":"level","period":"week","weekStart":"2024-03-04",
  "page":1,"pages":3,"me":{"rank":4,"value":1250000},"rows":[
  {"rank":1,"charName":"Marta","class":"Warrior","level":52,"value":9876543},
  {"rank":2,"charName":"Ana","class":"Cleric","level":50,"value":8100200},
  {"rank":3,"charName":"Zeca","class":"Rogue","level":49,"value":7000000},
  {"rank":4,"isMe":true,"charName":"Bob","class":"Mage","level":45,"value":1250000},
  {"rank":5,"charName":"Caio com um nome comprido demais para caber","class":"Archer","level":40,"value":999}]})";

// The third extra has no bar, so the board is also drawn with a guild whose member count can't be
// split off. One page means no pager.
const char* const GUILDS = R"({"type":"ranking_result","category":"guild","page":1,"pages":1,"rows":[
  {"rank":1,"charName":"Lobos","level":8,"value":540000,"extra":"28|Marta"},
  {"rank":2,"charName":"Ursos","level":6,"value":320000,"extra":"19|Ana"},
  {"rank":3,"charName":"Corvos","level":3,"value":81000,"extra":"sem barra"}]})";

class RankingWindowTest : public test::WindowTest {
 protected:
  RankingWindowTest()
      : WindowTest({.clock_usec = 0, .session = false, .hud = false, .viewport = {}, .shipped_data = true,
                    .references = "tests/client/windows/ranking/references/"}) {}
  // Not owned: the tree holds the window once make() has added it, and the pointer is null until
  // then.
  RankingWindow* window = nullptr;

  // Opening sends the first request, so net.sent already holds one message when this returns.
  void make(int w, int h) {
    scale_to(w, h);
    window = tree.get_root()->add_child(std::make_unique<RankingWindow>());
    tree.step(0.016);
    window->open();
    tree.step(0.3);
  }
  // The frame after the message lets the window draw the result before a test reads it.
  void answer(const char* json) {
    feed(json);
    tree.step(0.016);
  }
  // Finds the button among the visible ones by node name, then hands it to the base's press, which
  // this one hides. The name must belong to a button now on screen, since the lookup gives null
  // otherwise.
  void press(const std::string& name) {
    SCOPED_TRACE(name);
    WindowTest::press(visible_button(window, name));
  }
  // Gives an empty text when nothing was sent, because back() on an empty list is undefined.
  std::string last_sent() const { return net.sent.empty() ? "" : net.sent.back().dump(); }
  void shot(int w, int h, const char* file) {
    tree.step(0.016);
    WindowTest::shot(file, w, h);
  }
};

TEST_F(RankingWindowTest, EachChoiceAsksForItsFirstPage) {
  make(1280, 720);
  EXPECT_EQ(last_sent(), R"({"type":"ranking_list","category":"level","sub":"","period":"all","page":1,"classFilter":""})");
  EXPECT_EQ(window->last_draw().info, "Carregando ranking...");
  answer(LEVEL);
  EXPECT_EQ(window->rows_box()->get_child_count(), 5);
  // Moves to page 2 and has it answered, so the page 1 in the requests below comes from the
  // choices and not from never having left it.
  press("Next");
  EXPECT_EQ(engine::get_int(net.sent.back(), "page"), 2);
  answer(R"({"type":"ranking_result","page":2,"pages":3,"rows":[{"rank":11,"charName":"Dudu"}]})");
  struct Step {
    const char* what;
    const char* button;
    const char* sent;
  };
  // One window goes through these in order with no answers in between, so a choice must send even
  // while an earlier request is open. The week from the first step stays in the requests that
  // follow.
  const Step steps[] = {
      {"the week", "Period_week",
       R"({"type":"ranking_list","category":"level","sub":"","period":"week","page":1,"classFilter":""})"},
      {"crafts", "Tab_lifeskill",
       R"({"type":"ranking_list","category":"lifeskill","sub":"mineracao","period":"week","page":1,"classFilter":""})"},
      {"guild keeps the week", "Tab_guild",
       R"({"type":"ranking_list","category":"guild","sub":"","period":"week","page":1,"classFilter":""})"},
      {"pvp", "Tab_pvp",
       R"({"type":"ranking_list","category":"pvp","sub":"","period":"week","page":1,"classFilter":""})"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    press(s.button);
    EXPECT_EQ(last_sent(), s.sent);
  }
  // The guild tab took the period buttons away, and moving on to pvp must build them again.
  EXPECT_NE(visible_button(window, "Period_week"), nullptr) << "pvp has its filters again";
}

TEST_F(RankingWindowTest, AClassChoiceAndTheGuildTabsFilters) {
  make(1280, 720);
  auto* classes = dynamic_cast<engine::OptionButton*>(window->find_child("Class"));
  ASSERT_NE(classes, nullptr);
  // Emits the signal with the item's index instead of opening the list. Index 3 stands for "Mage"
  // in the request.
  classes->item_selected.emit(3);
  EXPECT_EQ(last_sent(), R"({"type":"ranking_list","category":"level","sub":"","period":"all","page":1,"classFilter":"Mage"})");
  press("Tab_guild");
  EXPECT_EQ(visible_button(window, "Period_all"), nullptr) << "the guild board has no filter";
  // The class list is gone with the other filters, so the pointer taken above must not be used
  // after the tab is pressed.
  EXPECT_EQ(window->find_child("Class"), nullptr);
  EXPECT_EQ(engine::get_str(net.sent.back(), "classFilter"), "");
}

TEST_F(RankingWindowTest, LevelBoardWithMedalsOwnRowWeekAndPager) {
  make(1280, 720);
  // Pressed before the answer so that the chosen period and the period in the result agree.
  press("Period_week");
  answer(LEVEL);
  EXPECT_EQ(window->last_draw().info, "Sua posição: #4  ·  1.250.000 XP");
  EXPECT_EQ(window->last_draw().week_line, "Semana desde 04/03 (zera toda segunda)");
  EXPECT_TRUE(visible_button(window, "Prev")->is_disabled());
  EXPECT_FALSE(visible_button(window, "Next")->is_disabled());
  shot(1280, 720, "ranking_1280x720.png");
  // A refusal keeps the board.
  answer(R"({"type":"ranking_error","reason":"rate_limit"})");
  EXPECT_EQ(window->rows_box()->get_child_count(), 5);
}

TEST_F(RankingWindowTest, GuildBoard) {
  make(960, 540);
  press("Tab_guild");
  answer(GUILDS);
  // Stops the test if rows are missing, because the first row is read just below.
  ASSERT_EQ(window->last_draw().rows.size(), 3u);
  EXPECT_FALSE(window->last_draw().pager);
  EXPECT_FALSE(window->last_draw().rows[0].class_icon);
  shot(960, 540, "ranking_guild_960x540.png");
}

}  // namespace
}  // namespace client
