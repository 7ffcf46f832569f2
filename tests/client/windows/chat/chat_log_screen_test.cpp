// The chat window's log in the real app window (software GL), driven
// through SDL's queue as a player drives it: every kind of line, clicks on
// names and links, the emoji picker and the swatches, and the view past four
// hundred lines. Pictures are held against reviewed references in
// tests/client/windows/chat/references/.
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

TEST_F(ChatScreens, TheWholeWindowWithEveryKindOfLine) {
  if (!open()) GTEST_SKIP() << why;
  demo_lines();
  chat->switch_tab("party");
  for (int i = 0; i < 12; ++i) chat->add_message("bia", "linha " + std::to_string(i), "all", "Bia");
  chat->switch_tab("all");
  chat->open_pm("Dora", false);
  chat->switch_tab("party");
  for (int i = 0; i < 12; ++i) chat->add_message("bia", "mais " + std::to_string(i), "all", "Bia");
  screen->frames(3);
  ASSERT_NE(chat->tab_marker("all"), nullptr);
  EXPECT_EQ(chat->tab_marker("all")->get_text(), "9+");
  EXPECT_TRUE(chat->tab_marker("all")->is_visible());
  // A click on "Geral" shows its lines and clears its marker.
  chat->_tab_scroll()->set_h_scroll(0);
  screen->frames(1);
  screen->click(*chat->_tab_buttons().at("all"));
  screen->frames(3);
  EXPECT_EQ(chat->model().current(), "all");
  EXPECT_FALSE(chat->tab_marker("all")->is_visible());
  EXPECT_TRUE(chat->_tab_buttons().at("all")->is_pressed());
  EXPECT_FALSE(chat->_tab_buttons().at("party")->is_pressed());
  EXPECT_NE(chat->history()->get_parsed_text().find("[GM] Ana:"), std::string::npos);
  // Scrolled up to the start for the picture: every kind of line shows.
  chat->history()->set_scroll_following(false);
  chat->history()->set_v_scroll(0);
  screen->frames(2);
  shot_and_compare("chat_window_1280x720");
}

TEST_F(ChatScreens, NamesAndLinksAreClickable) {
  if (!open()) GTEST_SKIP() << why;
  demo_lines();
  chat->history()->set_scroll_following(false);
  chat->history()->set_v_scroll(0);
  screen->frames(3);
  const auto name = span_at("u:bia|");
  ASSERT_TRUE(name);
  screen->click_at(*name);
  screen->frames(2);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], (std::pair<std::string, std::string>{"bia", "Bia"}));
  // A link the server did not describe does nothing; a described one opens its pop-up.
  const auto missing = span_at("i:sumiu");
  ASSERT_TRUE(missing);
  screen->click_at(*missing);
  screen->frames(2);
  EXPECT_EQ(chat->item_popup(), nullptr);
  const auto link = span_at("i:espada_7");
  ASSERT_TRUE(link);
  screen->click_at(*link);
  screen->frames(2);
  ASSERT_NE(chat->item_popup(), nullptr);
  EXPECT_TRUE(chat->item_popup()->is_open());
  EXPECT_GE(chat->item_popup()->get_size().x, 260.0f);
  // Closing frees it.
  screen->click_at({1200, 60});
  screen->frames(3);
  EXPECT_EQ(chat->item_popup(), nullptr);
  // A bag's link request goes into the typed text.
  chat->insert_item_link("espada_7");
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "[[item:espada_7]] ");
  EXPECT_EQ(focus(), chat->input_field());
}

TEST_F(ChatScreens, TheEmojiPickerInsertsAtTheCaret) {
  if (!open()) GTEST_SKIP() << why;
  screen->click(*chat->input_field());
  screen->type("oi");
  screen->frames(1);
  screen->click(*chat->_emoji_btn());
  screen->frames(3);
  ASSERT_NE(chat->emoji_picker(), nullptr);
  ASSERT_TRUE(chat->emoji_picker()->is_open());
  const engine::Rect2 picker = chat->emoji_picker()->get_global_rect();
  EXPECT_GE(picker.position.x, chat->get_global_rect().end().x) << "right of the window";
  shot_and_compare("chat_emoji_picker");
  auto* feliz = chat->emoji_picker()->get_node_or_null<engine::Button>("Panel/Margin/Grid/Emoji_feliz");
  ASSERT_NE(feliz, nullptr);
  screen->click(*feliz);
  screen->frames(2);
  EXPECT_FALSE(chat->emoji_picker()->is_open());
  EXPECT_EQ(chat->input_field()->get_text(), "oi:feliz: ");
  EXPECT_EQ(focus(), chat->input_field());
}

TEST_F(ChatScreens, ASwatchRecoloursLaterLines) {
  if (!open()) GTEST_SKIP() << why;
  chat->add_message("bia", "antes", "party", "Bia");
  chat->open_prefs();
  screen->frames(3);
  ASSERT_NE(chat->prefs_panel(), nullptr);
  shot_and_compare("chat_prefs_panel");
  auto* swatch = chat->prefs_panel()->get_node_or_null<engine::Button>("Margin/Rows/Row_party/Swatch_f07a6e");
  ASSERT_NE(swatch, nullptr);
  screen->click(*swatch);
  screen->frames(3);
  EXPECT_EQ(ChatPrefs::custom("party"), "f07a6e");
  chat->add_message("bia", "depois", "party", "Bia");
  const auto& log = chat->model().log();
  EXPECT_EQ(log[log.size() - 2].text.find("f07a6e"), std::string::npos) << "earlier lines keep their colour";
  EXPECT_NE(log.back().text.find("[color=#f07a6e]depois"), std::string::npos);
  // Hiding a channel from "Geral" takes its lines out of the view at once.
  auto* shown = chat->prefs_panel()->get_node_or_null<engine::Button>("Margin/Rows/Row_party/Shown");
  ASSERT_NE(shown, nullptr);
  screen->click(*shown);
  screen->frames(2);
  EXPECT_EQ(chat->history()->get_parsed_text().find("depois"), std::string::npos);
  auto* done = chat->prefs_panel()->get_node_or_null<engine::Button>("Margin/Rows/Head/Done");
  ASSERT_NE(done, nullptr);
  screen->click(*done);
  screen->frames(2);
  EXPECT_FALSE(chat->prefs_panel()->is_visible());
}

// The log's view holds what its model shows past 400 lines, as lines come
// and the oldest leave, on the tab shown and after switching.
TEST_F(ChatScreens, TheViewKeepsTheLogsLinesPastFourHundred) {
  if (!open()) GTEST_SKIP() << why;
  auto joined = [this] {
    std::string all;
    for (const ChatLogModel::Entry* e : chat->model().shown_lines()) all += (all.empty() ? "" : "\n") + e->text;
    return all;
  };
  static const char* const channels[] = {"all", "local", "party"};
  int n = 0;
  auto lines = [&](int count) {
    for (int i = 0; i < count; ++i, ++n)
      hub->log_line.emit(channels[n % 3], n % 7 ? "linha " + std::to_string(n) : "duas\nlinhas " + std::to_string(n),
                         Palette::TEXT);
  };
  struct Step {
    const char* tab;
    int lines;
  } steps[] = {{"local", 390}, {"local", 40}, {"all", 0}, {"all", 450}, {"party", 5}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.tab) + " +" + std::to_string(s.lines));
    if (chat->model().current() != s.tab) chat->switch_tab(s.tab);
    lines(s.lines);
    screen->frames(1);
    EXPECT_EQ(chat->history()->get_text(), joined());
  }
  EXPECT_NE(chat->history()->get_parsed_text().find("linha " + std::to_string(n - 1)), std::string::npos);
}

}  // namespace
}  // namespace client
