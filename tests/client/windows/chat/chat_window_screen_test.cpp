// The chat window's input in the real app window (software GL), driven
// through SDL's queue as a player drives it: Enter opens, types and sends,
// the focus after a send, Enter in a field with its own action, the slash's
// suggestions and the history. Pictures are held against reviewed
// references in tests/client/windows/chat/references/.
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

// One long session in which each step relies on the focus and text left by the one before, so the
// steps cannot be reordered freely.
TEST_F(ChatScreens, EnterOpensTypesAndSends) {
  if (!open()) GTEST_SKIP() << why;
  chat->set_chat_minimized(true);
  screen->frames(2);
  ASSERT_TRUE(chat->is_minimized());
  screen->enter();
  screen->frames(2);
  EXPECT_FALSE(chat->is_minimized()) << "Enter restores the chat";
  EXPECT_EQ(focus(), chat->input_field()) << "and focuses its input";
  screen->type("olá [b]mundo[/b]");
  screen->frames(1);
  screen->enter();
  screen->frames(2);
  ASSERT_EQ(sent.size(), 1u);
  // The tags must reach the sender exactly as typed, paired with the tab that was current, "all".
  EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"olá [b]mundo[/b]", "all"}));
  EXPECT_EQ(chat->input_field()->get_text(), "") << "cleared";
  EXPECT_EQ(focus(), chat->input_field()) << "and keeps the focus";
  // The server's echo shows the typed tags as text.
  net.chat_message.emit("eu", "Eu", "olá [b]mundo[/b]", "all");
  screen->frames(2);
  // Had the tags been taken as markup, they would be absent from the parsed text and this search
  // would find nothing.
  EXPECT_NE(chat->history()->get_parsed_text().find("Eu: olá [b]mundo[/b]"), std::string::npos);
  // A warning of the router shows dimmed in the log.
  warning = "Você não está em uma guilda.";
  // Typing starts without another Enter because the previous send left the focus in the input. An
  // Enter here would act on an empty line instead.
  screen->type("$ oi");
  screen->enter();
  screen->frames(2);
  // The warning has to be the newest line of the log, as only the last entry is looked at.
  EXPECT_NE(chat->model().log().back().text.find("Você não está em uma guilda."), std::string::npos);
  // Escape lets go of the input; the chat stays open.
  screen->escape();
  screen->frames(2);
  EXPECT_NE(focus(), chat->input_field());
  EXPECT_TRUE(chat->is_visible());
  // A key repeat of Enter does nothing.
  engine::InputEvent repeat = engine::InputEvent::key(chat_keys::ENTER, true);
  repeat.echo = true;
  // Handed straight to the window instead of through SDL's queue, so that the event can be
  // inspected afterwards: an unhandled one is still free for others.
  chat->_input(repeat);
  EXPECT_FALSE(repeat.handled);
}

TEST_F(ChatScreens, AfterASendTheInputKeepsTheFocusExceptForTheStaffPanel) {
  if (!open()) GTEST_SKIP() << why;
  struct Case {
    const char* line;
    bool keeps;
  };
  // The padded "  /gm " shows that spaces around the command do not stop it from being recognised.
  for (const Case c : {Case{"oi", true}, Case{"/gm", false}, Case{"  /gm ", false}}) {
    SCOPED_TRACE(c.line);
    // Each pass begins unfocused, so this Enter moves the focus to the input and sends nothing.
    screen->enter();
    screen->frames(2);
    ASSERT_EQ(focus(), chat->input_field());
    screen->type(c.line);
    screen->enter();
    screen->frames(2);
    EXPECT_EQ(chat->input_field()->get_text(), "");
    EXPECT_EQ(focus() == chat->input_field(), c.keeps);
    // After "oi" the input still has the focus. Escape drops it, so that the next pass can begin
    // with an Enter that focuses.
    screen->escape();
    screen->frames(2);
  }
}

TEST_F(ChatScreens, EnterLeavesAFieldWithItsOwnActionAndTakesOneWithout) {
  if (!open()) GTEST_SKIP() << why;
  auto* other = ui->add_child<engine::LineEdit>("Other");
  other->set_position({700, 100});
  other->set_size({200, 32});
  struct Case {
    const char* what;
    bool acts;
    bool chat_takes;
  } cases[] = {{"a field marked as acting on Enter keeps it", true, false},
               {"another field without an Enter action gives it to the chat", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag's value counts, not its presence: in the second case the meta is set, but to false,
    // and the chat takes Enter.
    other->set_meta(chat_keys::ACTS_ON_ENTER, c.acts);
    // The click puts the focus back on the field, and both cases need it there before Enter is
    // pressed.
    screen->click(*other);
    screen->frames(2);
    ASSERT_EQ(focus(), other);
    screen->enter();
    screen->frames(2);
    EXPECT_EQ(focus() == chat->input_field(), c.chat_takes);
    EXPECT_TRUE(sent.empty()) << "nothing is sent";
  }
}

TEST_F(ChatScreens, SlashShowsSuggestionsAndUpWalksTheHistory) {
  if (!open()) GTEST_SKIP() << why;
  // Lines are remembered oldest first, so Up reaches "/kick bia" before "/who".
  admin->remember_line("/who");
  admin->remember_line("/kick bia");
  screen->click(*chat->input_field());
  screen->frames(1);
  screen->type("/");
  screen->frames(3);
  auto* list = chat->get_node_or_null<CommandSuggest>(CommandSuggest::NODE_NAME);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->is_visible());
  // The remembered "/who" and "/kick bia" do not appear as suggestions: history and list are
  // separate sources.
  EXPECT_EQ(list->model().rows().size(), 2u) << "a player's two";
  const engine::Rect2 in = chat->input_field()->get_global_rect();
  const engine::Rect2 at = list->get_global_rect();
  EXPECT_FLOAT_EQ(at.end().y, in.position.y - 4) << "its bottom 4 px above the input";
  EXPECT_FLOAT_EQ(at.position.x, in.position.x);
  EXPECT_GE(at.size.x, 260.0f);
  shot_and_compare("command_suggest");
  // Down moves from the first row, "/w", to "/g". Tab then writes it with a trailing space, ready
  // for an argument, and the list closes.
  screen->key(chat_keys::DOWN);
  screen->tab();
  screen->frames(2);
  EXPECT_EQ(chat->input_field()->get_text(), "/g ");
  EXPECT_FALSE(list->is_visible());
  EXPECT_EQ(focus(), chat->input_field());
  // Up walks the history from an empty input, so the completed "/g " has to go first.
  chat->input_field()->clear();
  screen->key(chat_keys::UP);
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "/kick bia");
  screen->key(chat_keys::UP);
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "/who");
  // Two steps forward from "/who": the first returns to "/kick bia", the second passes the newest
  // line and leaves the input empty.
  screen->key(chat_keys::DOWN);
  screen->key(chat_keys::DOWN);
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "");
}

}  // namespace
}  // namespace client
