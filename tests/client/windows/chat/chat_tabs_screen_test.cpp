// The chat window's tabs and the chat feed in the real app window (software
// GL), driven through SDL's queue as a player drives them: the minimised
// title and the feed, its rows and badge, compact labels, conversation tabs,
// the touch chip and a press outside, every tab at every size. Pictures are
// held against reviewed references in tests/client/windows/chat/references/.
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "client/hud/hud_manager.h"
#include "client/social/admin_client.h"
#include "client/social/chat_prefs.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/windows/chat/chat_feed.h"
#include "client/windows/chat/chat_keys.h"
#include "client/windows/chat/chat_window.h"
#include "client/windows/chat/command_suggest.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/popup.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"
#include "support/window_test.h"
#include "chat_screens_fixture.h"

namespace client {
namespace {

using engine::Dict;
using engine::Rect2i;
using engine::Vector2i;

// While minimised, the title bar carries the last message as plain text: the smiley drops out,
// leaving two spaces, and the item link shrinks to [item].
TEST_F(ChatScreens, MinimisedTitleAndTheFeed) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  // Minimising comes before the message, so that the line arrives while the log is out of sight
  // and the dot has something to report.
  chat->set_chat_minimized(true);
  chat->add_message("bia", "Partiu masmorra :) [[item:x]]", "all", "Bia");
  screen->frames(20);
  EXPECT_EQ(chat->title_label()->get_text(), "Bia: Partiu masmorra  [item]");
  ASSERT_NE(chat->_minimize_button(), nullptr);
  auto* dot = chat->_minimize_button()->get_node_or_null<engine::Label>("Dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->is_visible());
  EXPECT_TRUE(feed->is_visible()) << "the feed stands in for the minimised chat";
  shot_and_compare("chat_minimised_title");
  chat->set_chat_minimized(false);
  // The feed does not vanish on the call itself; these frames give it time to go before the check.
  screen->frames(20);
  EXPECT_FALSE(feed->is_visible()) << "hidden within a quarter of a second";
  EXPECT_EQ(chat->title_label()->get_text(), "CHAT");
  // This is the pointer fetched before the restore, so the test relies on the button hiding its
  // Dot child and keeping the node alive.
  EXPECT_FALSE(dot->is_visible());
}

TEST_F(ChatScreens, FeedRowsBadgeAndOpeningTheChat) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  // Here the chat is hidden, not minimised, and the lines come in through the network and hub
  // signals instead of direct calls on the window.
  chat->set_visible(false);
  net.chat_message.emit("bia", "Bia", "Alguém para a masmorra?", "local");
  net.chat_message.emit("caio", "Caio", "Vou junto\ncom vocês", "party");
  hub->log_line.emit("system", "Evento começa em 5 minutos.", Palette::GOLD);
  screen->frames(20);
  shot_and_compare("chat_feed_1280x720");
  // Collapsing after the first three lines shows that the badge counts from here on: the two
  // messages below make it "2", not "5".
  feed->set_collapsed(true);
  net.chat_message.emit("caio", "Caio", "cadê?", "party");
  net.chat_message.emit("edu", "Edu", "oi", "all");
  screen->frames(20);
  EXPECT_EQ(feed->badge()->get_text(), "2");
  EXPECT_TRUE(feed->badge()->is_visible());
  shot_and_compare("chat_feed_collapsed_badge");
  // One click has to do three things: clear the badge, show the hidden chat and put the focus in
  // its input.
  screen->click(*feed->_chat_btn());
  screen->frames(3);
  EXPECT_FALSE(feed->badge()->is_visible());
  EXPECT_TRUE(chat->is_visible());
  EXPECT_EQ(focus(), chat->input_field());
}

TEST_F(ChatScreens, CompactLabels) {
  if (!open({960, 540})) GTEST_SKIP() << why;
  demo_lines();
  chat->open_pm("Dora", false);
  chat->set_compact(true);
  screen->frames(3);
  EXPECT_EQ(chat->send_button()->get_text(), "➤");
  EXPECT_EQ(chat->_tab_buttons().at("party")->get_text(), "Grp");
  // The three trailing spaces belong to a conversation tab's label, so a comparison with the bare
  // name would fail.
  EXPECT_EQ(chat->_tab_buttons().at("pm:Dora")->get_text(), "Dora   ");
  shot_and_compare("chat_window_compact_960x540");
  // No frame runs between this call and the checks, so the full labels must be back as soon as
  // set_compact returns.
  chat->set_compact(false);
  EXPECT_EQ(chat->send_button()->get_text(), "Enviar");
  EXPECT_EQ(chat->_tab_buttons().at("party")->get_text(), "Grupo");
}

TEST_F(ChatScreens, ConversationTabsCloseAndReopen) {
  if (!open()) GTEST_SKIP() << why;
  // The tab's key is built from the character name, not the user name: fromChar "Dora" gives
  // "pm:Dora", although fromUser is "dora".
  chat->add_whisper(Dict{{"fromUser", "dora"}, {"fromChar", "Dora"}, {"toUser", "eu"}, {"text", "um"}});
  screen->frames(2);
  ASSERT_EQ(chat->_tab_buttons().count("pm:Dora"), 1u);
  EXPECT_EQ(chat->model().current(), "all") << "an incoming whisper does not switch";
  chat->open_pm("Dora");
  screen->frames(2);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Mensagem privada para Dora");
  auto* close = chat->_tab_buttons().at("pm:Dora")->get_node_or_null<engine::Button>("Close");
  ASSERT_NE(close, nullptr);
  // Closing the current conversation has to fall back to the "all" tab, or the window would be
  // left on a tab that no longer exists.
  screen->click(*close);
  screen->frames(3);
  EXPECT_EQ(chat->_tab_buttons().count("pm:Dora"), 0u);
  EXPECT_EQ(chat->model().current(), "all");
  // Closing removes the tab but not its lines: the reopened conversation still holds the whisper
  // received before.
  chat->open_pm("Dora");
  screen->frames(2);
  EXPECT_NE(chat->history()->get_parsed_text().find("Dora: um"), std::string::npos);
}

// On a touch-compact screen the chat starts as the "Chat" chip; a tap on it
// opens the window, and a press outside that no control takes puts it away
// again, by finger and by mouse alike.
TEST_F(ChatScreens, TheTouchChipAndAPressOutside) {
  // Set before open(), because the window takes its starting state, chip or full window, from this
  // answer.
  touch = true;
  if (!open({960, 540})) GTEST_SKIP() << why;
  // The field stands for the world: no control takes a press on it.
  ui->set_mouse_filter(engine::MouseFilter::Ignore);
  // The root and the field filling it both have to ignore the mouse; if either took the press, it
  // would no longer count as one on the world.
  auto* field = ui->get_node_or_null<engine::Control>("Field");
  ASSERT_NE(field, nullptr);
  field->set_mouse_filter(engine::MouseFilter::Ignore);
  // This button does take presses. It covers (800, 40) to (920, 84), clear of the points pressed
  // below as open world.
  auto* other = ui->add_child<engine::Button>("Other", "Mapa");
  other->set_position({800, 40});
  other->set_size({120, 44});
  screen->frames(2);
  const uint32_t field_colour = 0x1d2b22ffu;
  // Measured while the chat is already a chip, so just its top edge is used, to place the strip
  // checked beside the chip.
  const Rect2i window_area = screen->rect_of(*chat);
  ASSERT_TRUE(chat->is_minimized()) << "starts minimised";
  engine::Button* chip = chat->_minimize_button();
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->get_text(), "Chat");
  EXPECT_FLOAT_EQ(chat->get_size().x, ChatWindow::CHIP_W) << "88 wide, not the window's smallest width";
  EXPECT_FALSE(chat->title_label()->is_visible());
  {
    const engine::Image img = shot_and_compare("chat_touch_chip");
    const Rect2i chip_px = screen->rect_of(*chip);
    EXPECT_TRUE(engine::test::shows_text(img, chip_px)) << "the chip reads its label";
    // Starts 12 px past the chip to stay clear of its edge; every pixel of the strip must have the
    // plain field colour.
    const Rect2i right_of_chip{chip_px.end().x + 12, window_area.position.y, 200, 40};
    EXPECT_EQ(engine::test::count_unlike(img, right_of_chip, field_colour), 0) << "only the chip is left";
  }
  struct Case {
    const char* what;
    bool by_finger;
  } cases[] = {{"a finger", true}, {"the mouse", false}};
  // The second pass starts from what the first leaves behind, so each pass has to end with the
  // chat back as a chip.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto press = [&](Vector2i at) {
      if (c.by_finger) engine::test::tap_at(*screen, at);
      else screen->click_at(at);
      // The frames let the press be delivered and the layout follow before anything is measured.
      screen->frames(3);
    };
    press(centre(*chat->_minimize_button()));
    ASSERT_FALSE(chat->is_minimized()) << "the chip opens the window";
    EXPECT_GT(chat->get_size().x, 300.0f) << "at its own size again";
    EXPECT_EQ(chat->_minimize_button()->get_text(), "—");
    // Taken while the window is open, since it serves twice: to find the window's pixels now, and
    // to prove the same area empty once it is put away.
    const Rect2i open_area = screen->rect_of(*chat);
    press(centre(*chat->input_field()));
    EXPECT_EQ(focus(), chat->input_field());
    // Presses the chat keeps open on: its own log, a control outside.
    press(centre(*chat->history()));
    EXPECT_FALSE(chat->is_minimized()) << "inside the window";
    press(centre(*other));
    EXPECT_FALSE(chat->is_minimized()) << "a control outside takes the press";
    // With the picker open the press only closes the picker.
    screen->click(*chat->_emoji_btn());
    screen->frames(3);
    ASSERT_NE(chat->emoji_picker(), nullptr);
    ASSERT_TRUE(chat->emoji_picker()->is_open());
    // This point and the later (600, 300) lie to the right of the window, which open() places from
    // x 16 to 536.
    press({600, 500});
    EXPECT_FALSE(chat->is_minimized()) << "the picker was open";
    // If the picker outlived the press it is closed by hand, since otherwise it could take the
    // press on the world that follows.
    if (chat->emoji_picker()->is_open()) chat->emoji_picker()->hide_popup();
    screen->frames(2);
    const engine::Image open_img = screen->shot();
    EXPECT_GT(engine::test::count_unlike(open_img, open_area, field_colour), 2000) << "the open window shows";
    // The input gets the focus again first; without that, the later check that the focus is gone
    // would prove nothing.
    press(centre(*chat->input_field()));
    ASSERT_EQ(focus(), chat->input_field());
    // On the world: unfocused and back to the chip.
    press({600, 300});
    EXPECT_TRUE(chat->is_minimized());
    EXPECT_NE(focus(), chat->input_field());
    const engine::Image img = screen->shot();
    const Rect2i chip_px = screen->rect_of(*chat->_minimize_button());
    EXPECT_TRUE(engine::test::shows_text(img, chip_px));
    // Covers the height of the open window to the right of the chip, so any leftover part of the
    // log in that strip would be counted.
    const Rect2i where_the_log_was{chip_px.end().x + 12, open_area.position.y, 200, open_area.size.y};
    EXPECT_EQ(engine::test::count_unlike(img, where_the_log_was, field_colour), 0) << "the window is put away";
  }
}

// Every fixed tab shows whole, its label unclipped, at the sizes the world
// gives the window: the default corner, a touch-compact screen, the
// smallest window.
TEST_F(ChatScreens, EveryTabShowsAtTheDefaultAndCompactSizes) {
  // The long_labels column is the expected outcome, not an input. Width and font decide it along
  // with compact: 360 px holds the long labels at font 14 but not at 18, and at 300 px they are
  // short although compact is off.
  struct Case {
    const char* what;
    Vector2i screen_size;
    engine::Vector2 window;
    bool compact;
    bool long_labels;
    const char* shot;  // "" for none
    int restyled_font = 0;  // the HUD restyle's font on every chat button
  } cases[] = {
      {"the default corner", {1280, 720}, {360, 245}, false, true, "chat_tabs_360"},
      {"a touch-compact screen", {960, 540}, {360, 270}, true, false, ""},
      {"the smallest window", {1280, 720}, {240, 160}, true, false, "chat_tabs_240"},
      {"narrow but not compact", {1280, 720}, {300, 220}, false, false, ""},
      {"restyled larger, the default corner", {1280, 720}, {360, 245}, false, true, "", 14},
      {"restyled much larger", {1280, 720}, {360, 245}, false, false, "", 18},
  };
  if (!open()) GTEST_SKIP() << why;
  // A conversation takes its own row rather than scrolling the fixed tabs away.
  chat->open_pm("Dora", false);
  auto* pm_row = chat->get_node_or_null<engine::Control>("VBox/PmScroll");
  ASSERT_NE(pm_row, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen->resize(c.screen_size);
    // The override is not taken off again, so the restyled rows must stay last in the table; the
    // 18 of the last row replaces the 14 before it.
    if (c.restyled_font > 0)
      for (auto* b : chat->find_children_of<engine::Button>()) b->add_theme_font_size_override("font_size", c.restyled_font);
    chat->set_compact(c.compact);
    chat->set_size(c.window);
    // Keeps the window 16 px from the left and bottom edges: 720 - 245 - 16 puts the default one
    // at y 459.
    chat->set_position({16, float(c.screen_size.y) - c.window.y - 16});
    screen->frames(3);
    // An empty shot name still takes a picture, because the checks below look for drawn text in
    // every case; it is just not compared with a reference.
    const engine::Image img = *c.shot ? shot_and_compare(c.shot) : screen->shot();
    const Rect2i row = screen->rect_of(*chat->_tab_scroll());
    for (const auto& t : ChatLogModel::TABS) {
      SCOPED_TRACE(std::string(t.id));
      engine::Button* b = chat->_tab_buttons().at(std::string(t.id));
      const Rect2i r = screen->rect_of(*b);
      // The row is grown by 1 px so that rounding to whole pixels cannot fail a tab that sits
      // flush with its edge.
      EXPECT_TRUE(engine::test::contains(engine::test::grow(row, 1), r)) << "inside the row, not scrolled away";
      // A button narrower than its own minimum would have to cut its text; half a pixel is allowed
      // for fractions in the layout.
      EXPECT_LE(b->get_combined_minimum_size().x, b->get_size().x + 0.5f) << "its label is not cut";
      EXPECT_EQ(b->get_text(), chat->model().label(t.id, !c.long_labels));
      EXPECT_TRUE(engine::test::shows_text(img, r, 8)) << "its label is drawn";
    }
    const Rect2i dora = screen->rect_of(*chat->_tab_buttons().at("pm:Dora"));
    EXPECT_TRUE(engine::test::contains(engine::test::grow(screen->rect_of(*pm_row), 1), dora));
    EXPECT_TRUE(engine::test::shows_text(img, dora, 8));
  }
  // close_pm takes the tab's key with its "pm:" prefix, whereas open_pm takes the bare name.
  chat->close_pm("pm:Dora");
  screen->frames(2);
  EXPECT_FALSE(pm_row->is_visible()) << "no conversations, no second row";
}

}  // namespace
}  // namespace client
