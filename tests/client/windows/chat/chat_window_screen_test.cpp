// The chat window and the chat feed in the real app window (software GL),
// driven through SDL's queue as a player drives them: Enter, typing, Tab,
// clicks on tabs, names, links, the emoji picker and the swatches. Pictures
// are held against reviewed references in tests/client/windows/chat/references/.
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

namespace client {
namespace {

using engine::Dict;
using engine::Rect2i;
using engine::Vector2i;

class ChatScreens : public test::WindowScreenTest {
 protected:
  ChatScreens() : WindowScreenTest("tests/client/windows/chat/references/", "quintarra-chat-screens") {}
  void add_services(engine::SceneTree& tree) override {
    admin = engine::services::add(tree, std::make_unique<AdminClient>(nullptr));
    admin_guard = std::make_unique<engine::services::Scoped<AdminClient>>(admin);
  }
  bool open(Vector2i size = {1280, 720}, bool with_feed = false) {
    if (!open_screen(size)) return false;
    auto c = std::make_unique<ChatWindow>();
    c->sender = [this](const std::string& text, const std::string& tab) {
      sent.emplace_back(text, tab);
      return warning;
    };
    c->time_of_day = [] { return std::string("09:05"); };
    c->touch_compact = [this] { return touch; };
    c->set_position({16, float(size.y) - 356});
    c->set_size({520, 340});
    chat = ui->add_child(std::move(c));
    chat_guard = std::make_unique<engine::services::Scoped<ChatFace>>(chat);  // as the world scene serves it
    if (with_feed) {
      feed = ui->add_child(std::make_unique<ChatFeed>(false));
    }
    chat->name_clicked.connect(chat, [this](const std::string& u, const std::string& n) {
      clicked.emplace_back(u, n);
    });
    screen->frames(3);
    return true;
  }
  engine::Control* focus() { return engine::Gui::of(screen->tree()).focus_owner(); }
  // A point of the log whose span reports `prefix`.
  std::optional<Vector2i> span_at(const std::string& prefix) {
    engine::RichTextLabel* h = chat->history();
    const engine::Vector2 size = h->get_size();
    for (float y = 2; y < size.y; y += 3)
      for (float x = 2; x < size.x; x += 3)
        if (h->get_meta_at({x, y}).starts_with(prefix)) {
          const engine::Vector2 g = h->get_global_position();
          return Vector2i{int(g.x + x), int(g.y + y)};
        }
    return std::nullopt;
  }
  // The lines a player sees in a rich demo: every kind of line once.
  void demo_lines() {
    net.staff_tags["ana"] = 2;
    net.item_links["espada_7"] = Dict{{"id", "espada_7"}, {"name", "Espada Rúnica"}, {"rarity", "epic"},
                                      {"type", "weapon"}};
    chat->add_message("bia", "Alguém para a masmorra? :)", "all", "Bia");
    chat->add_message("ana", "Servidor reinicia em 10 minutos.", "all", "Ana");
    chat->add_message("caio", "Olha o que caiu: [[item:espada_7]] e [[item:sumiu]]", "party", "Caio");
    chat->add_whisper(Dict{{"fromUser", "dora"}, {"fromChar", "Dora"}, {"toUser", "eu"}, {"toChar", "Eu"},
                           {"text", "Vamos trocar?"}});
    chat->add_guild_message(Dict{{"from", "edu"}, {"charName", "Edu"}, {"rankName", "Líder"}, {"text", "Reunião hoje"}});
    hub->log_line.emit("system", "Você recebeu 5 moedas [b]de ouro[/b].", Palette::GOLD_BRIGHT);
  }

  std::unique_ptr<engine::services::Scoped<AdminClient>> admin_guard;
  AdminClient* admin = nullptr;
  std::unique_ptr<engine::services::Scoped<ChatFace>> chat_guard;
  ChatWindow* chat = nullptr;
  ChatFeed* feed = nullptr;
  bool touch = false;
  std::string warning;
  std::vector<std::pair<std::string, std::string>> sent, clicked;
};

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
  EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"olá [b]mundo[/b]", "all"}));
  EXPECT_EQ(chat->input_field()->get_text(), "") << "cleared";
  EXPECT_EQ(focus(), chat->input_field()) << "and keeps the focus";
  // The server's echo shows the typed tags as text.
  net.chat_message.emit("eu", "Eu", "olá [b]mundo[/b]", "all");
  screen->frames(2);
  EXPECT_NE(chat->history()->get_parsed_text().find("Eu: olá [b]mundo[/b]"), std::string::npos);
  // A warning of the router shows dimmed in the log.
  warning = "Você não está em uma guilda.";
  screen->type("$ oi");
  screen->enter();
  screen->frames(2);
  EXPECT_NE(chat->model().log().back().text.find("Você não está em uma guilda."), std::string::npos);
  // Escape lets go of the input; the chat stays open.
  screen->escape();
  screen->frames(2);
  EXPECT_NE(focus(), chat->input_field());
  EXPECT_TRUE(chat->is_visible());
  // A key repeat of Enter does nothing.
  engine::InputEvent repeat = engine::InputEvent::key(chat_keys::ENTER, true);
  repeat.echo = true;
  chat->_input(repeat);
  EXPECT_FALSE(repeat.handled);
}

TEST_F(ChatScreens, AfterASendTheInputKeepsTheFocusExceptForTheStaffPanel) {
  if (!open()) GTEST_SKIP() << why;
  struct Case {
    const char* line;
    bool keeps;
  };
  for (const Case c : {Case{"oi", true}, Case{"/gm", false}, Case{"  /gm ", false}}) {
    SCOPED_TRACE(c.line);
    screen->enter();
    screen->frames(2);
    ASSERT_EQ(focus(), chat->input_field());
    screen->type(c.line);
    screen->enter();
    screen->frames(2);
    EXPECT_EQ(chat->input_field()->get_text(), "");
    EXPECT_EQ(focus() == chat->input_field(), c.keeps);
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
    other->set_meta(chat_keys::ACTS_ON_ENTER, c.acts);
    screen->click(*other);
    screen->frames(2);
    ASSERT_EQ(focus(), other);
    screen->enter();
    screen->frames(2);
    EXPECT_EQ(focus() == chat->input_field(), c.chat_takes);
    EXPECT_TRUE(sent.empty()) << "nothing is sent";
  }
}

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

TEST_F(ChatScreens, MinimisedTitleAndTheFeed) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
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
  screen->frames(20);
  EXPECT_FALSE(feed->is_visible()) << "hidden within a quarter of a second";
  EXPECT_EQ(chat->title_label()->get_text(), "CHAT");
  EXPECT_FALSE(dot->is_visible());
}

TEST_F(ChatScreens, FeedRowsBadgeAndOpeningTheChat) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  chat->set_visible(false);
  net.chat_message.emit("bia", "Bia", "Alguém para a masmorra?", "local");
  net.chat_message.emit("caio", "Caio", "Vou junto\ncom vocês", "party");
  hub->log_line.emit("system", "Evento começa em 5 minutos.", Palette::GOLD);
  screen->frames(20);
  shot_and_compare("chat_feed_1280x720");
  feed->set_collapsed(true);
  net.chat_message.emit("caio", "Caio", "cadê?", "party");
  net.chat_message.emit("edu", "Edu", "oi", "all");
  screen->frames(20);
  EXPECT_EQ(feed->badge()->get_text(), "2");
  EXPECT_TRUE(feed->badge()->is_visible());
  shot_and_compare("chat_feed_collapsed_badge");
  screen->click(*feed->_chat_btn());
  screen->frames(3);
  EXPECT_FALSE(feed->badge()->is_visible());
  EXPECT_TRUE(chat->is_visible());
  EXPECT_EQ(focus(), chat->input_field());
}

TEST_F(ChatScreens, SlashShowsSuggestionsAndUpWalksTheHistory) {
  if (!open()) GTEST_SKIP() << why;
  admin->remember_line("/who");
  admin->remember_line("/kick bia");
  screen->click(*chat->input_field());
  screen->frames(1);
  screen->type("/");
  screen->frames(3);
  auto* list = chat->get_node_or_null<CommandSuggest>(CommandSuggest::NODE_NAME);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->is_visible());
  EXPECT_EQ(list->model().rows().size(), 2u) << "a player's two";
  const engine::Rect2 in = chat->input_field()->get_global_rect();
  const engine::Rect2 at = list->get_global_rect();
  EXPECT_FLOAT_EQ(at.end().y, in.position.y - 4) << "its bottom 4 px above the input";
  EXPECT_FLOAT_EQ(at.position.x, in.position.x);
  EXPECT_GE(at.size.x, 260.0f);
  shot_and_compare("command_suggest");
  screen->key(chat_keys::DOWN);
  screen->tab();
  screen->frames(2);
  EXPECT_EQ(chat->input_field()->get_text(), "/g ");
  EXPECT_FALSE(list->is_visible());
  EXPECT_EQ(focus(), chat->input_field());
  chat->input_field()->clear();
  screen->key(chat_keys::UP);
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "/kick bia");
  screen->key(chat_keys::UP);
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "/who");
  screen->key(chat_keys::DOWN);
  screen->key(chat_keys::DOWN);
  screen->frames(1);
  EXPECT_EQ(chat->input_field()->get_text(), "");
}

TEST_F(ChatScreens, CompactLabels) {
  if (!open({960, 540})) GTEST_SKIP() << why;
  demo_lines();
  chat->open_pm("Dora", false);
  chat->set_compact(true);
  screen->frames(3);
  EXPECT_EQ(chat->send_button()->get_text(), "➤");
  EXPECT_EQ(chat->_tab_buttons().at("party")->get_text(), "Grp");
  EXPECT_EQ(chat->_tab_buttons().at("pm:Dora")->get_text(), "Dora   ");
  shot_and_compare("chat_window_compact_960x540");
  chat->set_compact(false);
  EXPECT_EQ(chat->send_button()->get_text(), "Enviar");
  EXPECT_EQ(chat->_tab_buttons().at("party")->get_text(), "Grupo");
}

TEST_F(ChatScreens, ConversationTabsCloseAndReopen) {
  if (!open()) GTEST_SKIP() << why;
  chat->add_whisper(Dict{{"fromUser", "dora"}, {"fromChar", "Dora"}, {"toUser", "eu"}, {"text", "um"}});
  screen->frames(2);
  ASSERT_EQ(chat->_tab_buttons().count("pm:Dora"), 1u);
  EXPECT_EQ(chat->model().current(), "all") << "an incoming whisper does not switch";
  chat->open_pm("Dora");
  screen->frames(2);
  EXPECT_EQ(chat->input_field()->get_placeholder(), "Mensagem privada para Dora");
  auto* close = chat->_tab_buttons().at("pm:Dora")->get_node_or_null<engine::Button>("Close");
  ASSERT_NE(close, nullptr);
  screen->click(*close);
  screen->frames(3);
  EXPECT_EQ(chat->_tab_buttons().count("pm:Dora"), 0u);
  EXPECT_EQ(chat->model().current(), "all");
  chat->open_pm("Dora");
  screen->frames(2);
  EXPECT_NE(chat->history()->get_parsed_text().find("Dora: um"), std::string::npos);
}

// On a touch-compact screen the chat starts as the "Chat" chip; a tap on it
// opens the window, and a press outside that no control takes puts it away
// again, by finger and by mouse alike.
TEST_F(ChatScreens, TheTouchChipAndAPressOutside) {
  touch = true;
  if (!open({960, 540})) GTEST_SKIP() << why;
  // The field stands for the world: no control takes a press on it.
  ui->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* field = ui->get_node_or_null<engine::Control>("Field");
  ASSERT_NE(field, nullptr);
  field->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* other = ui->add_child<engine::Button>("Other", "Mapa");
  other->set_position({800, 40});
  other->set_size({120, 44});
  screen->frames(2);
  const uint32_t field_colour = 0x1d2b22ffu;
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
    const Rect2i right_of_chip{chip_px.end().x + 12, window_area.position.y, 200, 40};
    EXPECT_EQ(engine::test::count_unlike(img, right_of_chip, field_colour), 0) << "only the chip is left";
  }
  struct Case {
    const char* what;
    bool by_finger;
  } cases[] = {{"a finger", true}, {"the mouse", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto press = [&](Vector2i at) {
      if (c.by_finger) engine::test::tap_at(*screen, at);
      else screen->click_at(at);
      screen->frames(3);
    };
    press(centre(*chat->_minimize_button()));
    ASSERT_FALSE(chat->is_minimized()) << "the chip opens the window";
    EXPECT_GT(chat->get_size().x, 300.0f) << "at its own size again";
    EXPECT_EQ(chat->_minimize_button()->get_text(), "—");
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
    press({600, 500});
    EXPECT_FALSE(chat->is_minimized()) << "the picker was open";
    if (chat->emoji_picker()->is_open()) chat->emoji_picker()->hide_popup();
    screen->frames(2);
    const engine::Image open_img = screen->shot();
    EXPECT_GT(engine::test::count_unlike(open_img, open_area, field_colour), 2000) << "the open window shows";
    press(centre(*chat->input_field()));
    ASSERT_EQ(focus(), chat->input_field());
    // On the world: unfocused and back to the chip.
    press({600, 300});
    EXPECT_TRUE(chat->is_minimized());
    EXPECT_NE(focus(), chat->input_field());
    const engine::Image img = screen->shot();
    const Rect2i chip_px = screen->rect_of(*chat->_minimize_button());
    EXPECT_TRUE(engine::test::shows_text(img, chip_px));
    const Rect2i where_the_log_was{chip_px.end().x + 12, open_area.position.y, 200, open_area.size.y};
    EXPECT_EQ(engine::test::count_unlike(img, where_the_log_was, field_colour), 0) << "the window is put away";
  }
}

// Every fixed tab shows whole, its label unclipped, at the sizes the world
// gives the window: the default corner, a touch-compact screen, the
// smallest window.
TEST_F(ChatScreens, EveryTabShowsAtTheDefaultAndCompactSizes) {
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
    if (c.restyled_font > 0)
      for (auto* b : chat->find_children_of<engine::Button>()) b->add_theme_font_size_override("font_size", c.restyled_font);
    chat->set_compact(c.compact);
    chat->set_size(c.window);
    chat->set_position({16, float(c.screen_size.y) - c.window.y - 16});
    screen->frames(3);
    const engine::Image img = *c.shot ? shot_and_compare(c.shot) : screen->shot();
    const Rect2i row = screen->rect_of(*chat->_tab_scroll());
    for (const auto& t : ChatLogModel::TABS) {
      SCOPED_TRACE(std::string(t.id));
      engine::Button* b = chat->_tab_buttons().at(std::string(t.id));
      const Rect2i r = screen->rect_of(*b);
      EXPECT_TRUE(engine::test::contains(engine::test::grow(row, 1), r)) << "inside the row, not scrolled away";
      EXPECT_LE(b->get_combined_minimum_size().x, b->get_size().x + 0.5f) << "its label is not cut";
      EXPECT_EQ(b->get_text(), chat->model().label(t.id, !c.long_labels));
      EXPECT_TRUE(engine::test::shows_text(img, r, 8)) << "its label is drawn";
    }
    const Rect2i dora = screen->rect_of(*chat->_tab_buttons().at("pm:Dora"));
    EXPECT_TRUE(engine::test::contains(engine::test::grow(screen->rect_of(*pm_row), 1), dora));
    EXPECT_TRUE(engine::test::shows_text(img, dora, 8));
  }
  chat->close_pm("pm:Dora");
  screen->frames(2);
  EXPECT_FALSE(pm_row->is_visible()) << "no conversations, no second row";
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
