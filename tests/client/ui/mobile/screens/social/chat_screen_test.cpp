// The touch chat in the real window over a recording link, driven by a
// finger and the keyboard: Geral with heads, a staff tag, emoji and a
// whisper tab; a whisper command; the destination pop-up; an emoji pick; a
// name link's menu whispering and the echo landing in the whisper tab; the
// filters' swatch; and the log rendered only when something changed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/social/chat_prefs.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/social/chat/chat_filters_modal.h"
#include "client/ui/mobile/screens/social/chat/chat_screen.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/util/settings_store.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "social_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Runs the touch chat against a link that talks to no server and writes down what it is asked to
// do. ChatState belongs to the fixture and the link holds only a reference, so a test can read
// what was sent and, through the callback kept in `line`, deliver a message as if it had just
// arrived. show() fills the history, builds the screen and then delivers one whisper; the tests go
// on by tapping and typing, and check the link's record against the model and the drawn log.
struct ChatState {
  std::deque<Dict> history;
  std::function<void(const Dict&)> line;
  std::vector<std::string> sent, inspected;
  std::string warning;
};

class RecordingChat : public ChatLink {
 public:
  explicit RecordingChat(ChatState& s) : _s(s) {}
  void start(std::function<void(const Dict&)> l) override { _s.line = std::move(l); }
  // From here on `line` is empty and calling it would throw, so a test may deliver messages only
  // between start() and stop().
  void stop() override { _s.line = nullptr; }
  std::deque<Dict> history() const override { return _s.history; }
  std::string send(const std::string& text, const std::string& tab) override {
    // Tab key first, then the text, joined so that one comparison covers both: "guild alguém?".
    _s.sent.push_back(tab + " " + text);
    // Empty means no warning. A value set by a test is returned for each later send until the test
    // changes it.
    return _s.warning;
  }
  // Makes gil the one staff member, so his line in the history carries a tag.
  int staff_of(const std::string& user) const override { return user == "gil" ? 2 : 0; }
  std::string username() const override { return "hero"; }
  void inspect(const std::string& user) override { _s.inspected.push_back(user); }

 private:
  ChatState& _s;
};

// The account comes before the text here; both are plain strings, so the compiler would not notice
// a swap.
Dict say(const char* ch, const char* who, const char* user, const char* text, const char* to = "") {
  return {{"ch", ch}, {"who", who}, {"user", user}, {"text", text}, {"time", "14:05"}, {"to", to}};
}

class ChatScreens : public SocialScreens {
 protected:
  ChatScreen* show(MScreen::Presentation p = MScreen::Presentation::PANEL_LEFT) {
    // Set before the screen is built, since the screen takes its history from the link.
    state.history = {say("all", "Bia", "bia", "Alguém pro chefe da mina? :)"),
                     say("party", "Caio", "caio", "Vou puxar o próximo grupo"),
                     say("local", "Gil", "gil", "Evento na praça às 20h <3"),
                     say("guild", "Dora", "dora", "Banco da guilda aberto"),
                     say("system", "", "", "Você entrou em Vila Aurora.")};
    auto s = std::make_unique<ChatScreen>(std::make_unique<RecordingChat>(state));
    s->set_presentation(p);
    chat = page->add_child(std::move(s));
    // These frames also give the screen time to call start(), without which state.line below would
    // be empty.
    screen->frames(20);
    // Sent live because whispers in a history make no tab; this one adds the seventh, "Sussurro:
    // Ana".
    state.line(say("pm", "Ana", "ana", "oi! tudo bem?"));
    screen->frames(3);
    return chat;
  }
  template <class T>
  T* modal() const {
    // Looks at the chat's direct children only and gives the last match, or null when there is
    // none.
    T* found = nullptr;
    for (engine::Node* n : chat->get_children())
      if (auto* t = dynamic_cast<T*>(n)) found = t;
    return found;
  }
  // A point on the log over a name link, in window pixels.
  bool link_point(engine::Vector2i* at) const {
    const engine::Rect2i r = screen->rect_of(chat->log());
    const engine::Vector2 origin = chat->log().get_global_rect().position;
    // Rows are scanned from the top in steps of 3 pixels, so the hit is on the topmost link found.
    // Which player that is depends on the layout, and a caller should not assume a name.
    for (int y = 2; y < r.size.y; y += 3)
      for (int x = 2; x < r.size.x; x += 3) {
        // Scales window pixels to the log's own units by the ratio of the widths: with a log 300
        // units wide drawn over 900 pixels, pixel 90 becomes unit 30.
        const engine::Vector2 local = engine::Vector2(float(x), float(y)) *
                                      (chat->log().get_size().x / float(r.size.x));
        if (!chat->log().get_meta_at(local).empty()) {
          *at = {r.position.x + x, r.position.y + y};
          (void)origin;
          return true;
        }
      }
    return false;
  }
  ChatState state;
  ChatScreen* chat = nullptr;
};

TEST_F(ChatScreens, GeralWithHeadsAStaffTagEmojiAndAWhisperTab) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  ASSERT_EQ(chat->tabs().items().size(), 7u);
  EXPECT_EQ(chat->tabs().items()[6].text, "Sussurro: Ana");
  EXPECT_EQ(chat->model().current(), 0u) << "a whisper makes its tab without selecting it";
  EXPECT_EQ(chat->field().line_edit().get_placeholder(), "Escreva em Geral…  (/w Nome msg = sussurro)");
  EXPECT_EQ(chat->context_label().get_text(), "Geral");
  EXPECT_TRUE(chat->log().is_visible());
  EXPECT_FALSE(chat->empty_state().is_visible());
  EXPECT_GE(chat->emoji_button().get_size().x, 44);
  EXPECT_GE(chat->send_button().get_size().x, 44);
  compare("mobile_chat_phone_844x390");
}

TEST_F(ChatScreens, TabletAndAnEmptyTab) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show();
  compare("mobile_chat_tablet_2048x1536");
  // Combate, scrolled out of the narrow strip: chosen as the tab control does.
  chat->tabs().set_active(5, true);
  screen->frames(2);
  // The history holds no battle line, so Combate has nothing to show.
  EXPECT_TRUE(chat->empty_state().is_visible());
  EXPECT_EQ(chat->destination().get_text(), "Geral ▾");
  EXPECT_EQ(chat->field().line_edit().get_placeholder(), "Escreva em Geral…");
}

TEST_F(ChatScreens, AWhisperCommandMakesAndSelectsItsTab) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  tap(chat->field().line_edit());
  screen->type("/w Rui bora?");
  screen->enter();
  screen->frames(2);
  // The link gets the partner's tab and the typed text with its command still in front.
  EXPECT_EQ(state.sent.back(), "pm:Rui /w Rui bora?");
  EXPECT_EQ(chat->model().current_tab().key, "pm:Rui");
  EXPECT_EQ(chat->destination().get_text(), "/w Rui ▾");
  EXPECT_EQ(chat->field().text(), "");
  // A warning lands as a notice in this tab alone.
  state.warning = ChatPresenter::NO_GUILD;
  // Button 3 is Guilda, the tab the notice has to stay in; the visit to Geral at the end shows it
  // did not spread.
  tap(*chat->tabs().buttons()[3], 2);
  tap(chat->field().line_edit());
  screen->type("alguém?");
  tap(chat->send_button(), 2);
  EXPECT_EQ(state.sent.back(), "guild alguém?");
  EXPECT_NE(chat->log().get_text().find("Você não está em uma guilda."), std::string::npos);
  tap(*chat->tabs().buttons()[0], 2);
  EXPECT_EQ(chat->log().get_text().find("Você não está em uma guilda."), std::string::npos);
}

TEST_F(ChatScreens, TheDestinationPopUpPicksGrupo) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  tap(chat->destination(), 2);
  ASSERT_NE(chat->popup(), nullptr);
  ASSERT_EQ(chat->popup_buttons().size(), 4u);
  const engine::Rect2i pop = screen->rect_of(*chat->popup());
  const engine::Rect2i dest = screen->rect_of(chat->destination());
  // y grows downwards, so the pop-up's lower edge may at most touch the button's upper one.
  EXPECT_LE(pop.position.y + pop.size.y, dest.position.y) << "just above the button";
  EXPECT_GE(pop.size.x, dest.size.x);
  // The entries follow the tabs, Geral, Local, Grupo, Guilda, which puts Grupo at 2.
  tap(*chat->popup_buttons()[2], 3);
  EXPECT_EQ(chat->popup(), nullptr);
  EXPECT_EQ(chat->model().current_tab().key, "party");
  // Typed without tapping the field first, so this also relies on the pick leaving the keyboard
  // focus there.
  screen->type("vamos");
  screen->enter();
  screen->frames(2);
  EXPECT_EQ(state.sent.back(), "party vamos");
  // A press anywhere else closes it.
  tap(chat->destination(), 2);
  ASSERT_NE(chat->popup(), nullptr);
  engine::test::tap_at(*screen, centre_px(chat->log()));
  screen->frames(3);
  EXPECT_EQ(chat->popup(), nullptr);
}

TEST_F(ChatScreens, AnEmojiPickAtTheCaret) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  tap(chat->field().line_edit());
  screen->type("oi");
  screen->frames(1);
  tap(chat->emoji_button(), 2);
  ASSERT_TRUE(chat->emoji_card().is_visible());
  EXPECT_GE(chat->emoji_card().get_size().y, 118);
  ASSERT_FALSE(chat->emoji_cells().empty());
  // A cell that took the focus would pull it from the field, and with it the caret the emoji is to
  // land at.
  EXPECT_EQ(chat->emoji_cells()[0]->get_focus_mode(), engine::FocusMode::None);
  tap(*chat->emoji_cells()[0], 2);
  // The cell's tooltip is the very code it inserts, so the test need not know which emoji comes
  // first.
  EXPECT_EQ(chat->field().text(), "oi" + chat->emoji_cells()[0]->get_tooltip_text() + " ");
  EXPECT_TRUE(chat->emoji_card().is_visible()) << "the card stays open";
}

TEST_F(ChatScreens, ANameLinksWhisperGetsTheEcho) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  engine::Vector2i at;
  ASSERT_TRUE(link_point(&at));
  engine::test::tap_at(*screen, at);
  screen->frames(20);
  ChatNameMenu* menu = modal<ChatNameMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->whisper()->is_disabled());
  tap(*menu->whisper(), 3);
  const std::string key = chat->model().current_tab().key;
  ASSERT_TRUE(key.starts_with("pm:")) << key;
  // Drops the "pm:" in front. The partner is read back from the tab because link_point() may have
  // hit any name.
  const std::string partner = key.substr(3);
  // The echo is the player's own line, so its `to` is what brings it into the partner's tab.
  state.line(say("pm", "Você", "hero", "psiu", partner.c_str()));
  screen->frames(2);
  EXPECT_NE(chat->log().get_text().find("psiu"), std::string::npos);
  chat->open_link("semBarra");  // a malformed link does nothing
  screen->frames(2);
  // Also shows that the first menu went away after its whisper was picked.
  EXPECT_EQ(modal<ChatNameMenu>(), nullptr);
}

TEST_F(ChatScreens, AFilterColourAndRendersOnlyOnChange) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  // Counted after show(), so the renders for the history and the first whisper are already in it.
  const int renders = chat->renders();
  screen->frames(30);
  EXPECT_EQ(chat->renders(), renders) << "nothing renders per frame";
  tap(chat->filters_button(), 20);
  // This modal hangs on the page and not under the chat, where modal() would look.
  ChatFiltersModal* filters = nullptr;
  for (engine::Node* n : page->get_children())
    if (auto* f = dynamic_cast<ChatFiltersModal*>(n)) filters = f;
  ASSERT_NE(filters, nullptr);
  ASSERT_EQ(filters->rows().size(), 6u);
  EXPECT_EQ(filters->rows()[1].title->get_text(), "Grupo");
  EXPECT_EQ(filters->rows()[1].swatch->get_tooltip_text(), "Cor de Grupo");
  // Remembered rather than written as a fixed value, since the test only needs the tap to change
  // it.
  const std::string before = ChatPrefs::hex("party");
  tap(*filters->rows()[1].swatch, 2);
  EXPECT_NE(ChatPrefs::hex("party"), before);
  EXPECT_EQ(ChatPrefs::custom("party"), ChatPrefs::hex("party"));
  compare("mobile_chat_filters_phone_844x390");
  tap(*filters->close_button(), 3);
  // One more than before the modal was opened, so neither opening it nor tapping the swatch
  // rendered the log.
  EXPECT_EQ(chat->renders(), renders + 1) << "the filters closing renders once";
  EXPECT_NE(chat->log().get_text().find("[color=#" + ChatPrefs::hex("party") + "]"), std::string::npos);
}

}  // namespace
}  // namespace client::test
