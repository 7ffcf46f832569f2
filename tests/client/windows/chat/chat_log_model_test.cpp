/*
 * Drives the chat log's model through its public calls and checks its answers: which lines a tab
 * shows, the unread markers, the conversation tabs, the minimised title and edits to typed text.
 * Pushed lines go into one log, and what a tab shows depends on that log, the current tab and the
 * settings written with set_ui(). Loops that need a clean count or log build a ChatLogModel of
 * their own, while the fixture's model carries its state from step to step within a test. Key
 * routing and the emoji picker's placement are checked from plain values, with no model involved.
 */
#include "client/windows/chat/chat_log_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chat_fixture.h"

namespace client::test {
namespace {

// The model member is constructed with the test object, before SetUp() puts the scratch folders,
// the emoji table and the tree in place. Models declared inside a test body are constructed after
// it.
class ChatLogModelTest : public ChatFixture {
 protected:
  ChatLogModel model;
  // Copies the texts out of the entry pointers, so a result stays valid when a later push drops a
  // line from the log.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto* e : model.shown_lines()) out.push_back(e->text);
    return out;
  }
};

TEST_F(ChatLogModelTest, WhichTabShowsWhichChannel) {
  // The entry "pm" covers whole conversations: it keeps "pm:caio" out of "all". The setting
  // touches "all" alone, so the battle and pm:caio tabs still show their own channels. Outside
  // "all" a tab takes an exact match, which is why pm:caio does not show pm:bia.
  set_ui("chat_hidden", "battle,pm");
  struct Case {
    const char *tab, *channel;
    bool shows;
  } cases[] = {{"all", "all", true},          {"all", "local", true},        {"all", "system", true},
               {"all", "battle", false},      {"all", "pm:caio", false},     {"local", "local", true},
               {"local", "all", false},       {"system", "system", true},    {"battle", "battle", true},
               {"pm:caio", "pm:caio", true},  {"pm:caio", "pm:bia", false},  {"guild", "party", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " / " + c.channel);
    EXPECT_EQ(model.tab_shows(c.tab, c.channel), c.shows);
  }
}

TEST_F(ChatLogModelTest, UnreadCountsAndMarkers) {
  // The model starts on "all", where the first push would go straight to the view and raise no
  // marker.
  model.switch_tab("local");
  // A line on a channel the tab does not show raises the tab of its channel.
  auto p = model.push("all", "a");
  EXPECT_FALSE(p.to_view);
  EXPECT_EQ(p.marked_tab, "all");
  EXPECT_EQ(model.marker("all"), "1");
  p = model.push("local", "b");
  EXPECT_TRUE(p.to_view);
  EXPECT_EQ(model.unread("local"), 0);
  // The marker is the plain number up to 9 and "9+" from 10 on, so 10 and 25 lines read the same.
  struct Case {
    int lines;
    const char* marker;
  } cases[] = {{1, "1"}, {9, "9"}, {10, "9+"}, {25, "9+"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ChatLogModel m;
    // The current tab must be one that does not show "party". On "all" the lines would count as
    // seen and the marker would stay empty.
    m.switch_tab("system");
    for (int i = 0; i < c.lines; ++i) m.push("party", "x");
    EXPECT_EQ(m.marker("party"), c.marker);
    EXPECT_EQ(m.marker("all"), "") << "only the tab of the line's own channel counts";
    m.switch_tab("party");
    EXPECT_EQ(m.marker("party"), "") << "switching clears the marker";
  }
  // A line for a tab that does not exist (a closed conversation) marks none.
  ChatLogModel m;
  m.switch_tab("local");
  EXPECT_EQ(m.push("pm:zed", "x").marked_tab, "");
}

// An incoming whisper opens its tab without taking the player there. Whether it then counts as
// unread depends on the current tab: while "all" shows whispers the line is seen at once and its
// tab gets no marker, and once "pm" is hidden from "all" the same line raises "1".
TEST_F(ChatLogModelTest, IncomingWhisperWhileGeralIsCurrent) {
  struct Case {
    const char* hidden;
    bool in_geral;
    const char* marker;
  } cases[] = {{"battle", true, ""}, {"battle,pm", false, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    set_ui("chat_hidden", c.hidden);
    ChatLogModel m;
    const auto opened = m.open_pm("Caio", false);
    EXPECT_TRUE(opened.added);
    EXPECT_FALSE(opened.switched);
    EXPECT_EQ(m.current(), "all");
    const auto p = m.push(opened.tab, "oi");
    EXPECT_EQ(p.to_view, c.in_geral);
    EXPECT_EQ(m.marker("pm:Caio"), c.marker);
  }
}

// Hiding filters what is shown and leaves the log whole. With s1, a1, s2 in the log, hiding
// "system" leaves a1 on "all", while the system tab still gives s1 and s2.
TEST_F(ChatLogModelTest, HidingAChannelFromGeralReshowsAtOnceAndKeepsItsTab) {
  model.push("system", "s1");
  model.push("all", "a1");
  model.push("system", "s2");
  EXPECT_EQ(shown(), (std::vector<std::string>{"s1", "a1", "s2"}));
  // Nothing is called on the model between this write and the next question, so the new setting
  // has to take effect without a push or a tab switch.
  set_ui("chat_hidden", "battle,system");
  EXPECT_EQ(shown(), (std::vector<std::string>{"a1"}));
  model.switch_tab("system");
  EXPECT_EQ(shown(), (std::vector<std::string>{"s1", "s2"}));
}

TEST_F(ChatLogModelTest, ConversationTabsOpenCloseAndReopen) {
  EXPECT_EQ(model.open_pm("   ", true).tab, "") << "a blank name does nothing";
  EXPECT_EQ(model.tab_ids().size(), ChatLogModel::TABS.size());
  // The name is trimmed before it becomes the tab's id, so the later open_pm() without the spaces
  // finds this same tab. The id keeps the full name; shortening happens in the label.
  const auto a = model.open_pm("  Maximiliano Silva ", true);
  EXPECT_EQ(a.tab, "pm:Maximiliano Silva");
  EXPECT_TRUE(a.switched);
  EXPECT_EQ(model.label(a.tab, false), "Maximilian   ") << "first 10 characters and three spaces";
  EXPECT_EQ(ChatLogModel::pm_label("Ângela"), "Ângela   ");
  // Twelve accented letters of two bytes each in UTF-8: the first ten take 20 bytes. A cut at ten
  // bytes would leave five letters.
  EXPECT_EQ(ChatLogModel::pm_label("ÁÉÍÓÚáéíóúçã"), "ÁÉÍÓÚáéíóú   ") << "characters, not bytes";
  EXPECT_EQ(model.hint(), "Mensagem privada para Maximiliano Silva");
  model.push(a.tab, "um");
  model.push("all", "outro");
  // Opening a conversation that already has a tab adds none. With false as the second argument the
  // current tab also stays as it was, here the conversation itself.
  EXPECT_FALSE(model.open_pm("Maximiliano Silva", false).added);
  EXPECT_EQ(model.current(), a.tab);
  // Closing the current tab falls back to "all". The lines keep their channel in the log, so
  // reopening the conversation brings "um" back without "outro".
  EXPECT_TRUE(model.close_pm(a.tab));
  EXPECT_EQ(model.current(), "all");
  EXPECT_FALSE(model.has_tab(a.tab));
  EXPECT_EQ(shown(), (std::vector<std::string>{"um", "outro"})) << "its lines stay in Geral";
  model.open_pm("Maximiliano Silva", true);
  EXPECT_EQ(shown(), (std::vector<std::string>{"um"}));
  EXPECT_FALSE(model.close_pm("pm:ninguem"));
}

// The rows run in order on one model. "pm:nobody" comes while "battle" is current, so a tab that
// does not exist sends the player to "all" and does not leave the old tab in place.
TEST_F(ChatLogModelTest, SwitchingTabsSetsTheHint) {
  struct Case {
    const char *tab, *current, *hint;
  } cases[] = {{"all", "all", "Digite..."},
               {"local", "local", "Digite..."},
               {"party", "party", "Digite..."},
               {"guild", "guild", "Mensagem para a guilda (ou $ texto)"},
               {"system", "system", "Digite (vai para o Geral)..."},
               {"battle", "battle", "Digite (vai para o Geral)..."},
               {"pm:nobody", "all", "Digite..."},
               {"xyz", "all", "Digite..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    model.switch_tab(c.tab);
    EXPECT_EQ(model.current(), c.current);
    EXPECT_EQ(model.hint(), c.hint);
  }
}

TEST_F(ChatLogModelTest, TheLogKeepsFourHundred) {
  for (int i = 0; i < 400; ++i) EXPECT_FALSE(model.push("all", std::to_string(i)).dropped_oldest);
  // The 401st line pushes out the first: "0" leaves, "1" becomes the front and "400" the back, and
  // the size stays at 400.
  EXPECT_TRUE(model.push("all", "400").dropped_oldest);
  ASSERT_EQ(model.log().size(), 400u);
  EXPECT_EQ(model.log().front().text, "1");
  EXPECT_EQ(model.log().back().text, "400");
}

// dropped_paragraphs tells the view how much to take off its top when the oldest line leaves the
// log. It counts paragraphs, not log lines: "um\ndois\ntrês" is one entry but three paragraphs. It
// is 0 when the current tab was not showing that line, since removing anything then would take
// away a line that still belongs there.
TEST_F(ChatLogModelTest, TheDroppedLineLeavesTheViewOnlyWhenItWasShown) {
  struct Case {
    const char* what;
    const char* tab;
    const char* oldest_channel;
    const char* oldest_text;
    int paragraphs;
  } cases[] = {
      {"shown in the current tab", "all", "local", "um", 1},
      {"a line with two breaks", "local", "local", "um\ndois\ntrês", 3},
      {"another tab's line", "party", "local", "um", 0},
      {"hidden from Geral", "all", "pm:Dora", "oi", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatLogModel m;
    // This predicate decides what "all" shows in place of the chat_hidden setting, so the "hidden
    // from Geral" row needs no set_ui().
    m.shown_in_all = [](std::string_view ch) { return !ch.starts_with("pm:"); };
    m.switch_tab(c.tab);
    m.push(c.oldest_channel, c.oldest_text);
    // Starts at 1 because the oldest line is already in. With MAX_LOG at 400 it adds 399 lines and
    // fills the log exactly, so the next push is the first to drop one.
    for (size_t i = 1; i < ChatLogModel::MAX_LOG; ++i)
      EXPECT_EQ(m.push("guild", "x").dropped_paragraphs, 0) << "nothing leaves below 400";
    const auto p = m.push("guild", "novo");
    EXPECT_TRUE(p.dropped_oldest);
    EXPECT_EQ(p.dropped_paragraphs, c.paragraphs);
  }
}

// Fields a row leaves out of its Chrome are still compared, at that struct's defaults. Minimising
// on a desktop brings the title back even when the HUD hides it, and on a touch screen it gives
// the chip instead.
TEST_F(ChatLogModelTest, TheTouchChipAndTheTitle) {
  struct Case {
    const char* what;
    bool touch, minimised, title_hidden, has_line;
    ChatLogModel::Chrome want;
  } cases[] = {
      {"open on a desktop", false, false, false, true, {.chip = false, .title_visible = true, .title_small = false}},
      {"open, the HUD hides the title", false, false, true, true, {.title_visible = false}},
      {"minimised on a desktop: the last line small", false, true, true, true,
       {.title_visible = true, .title_small = true}},
      {"minimised with an empty log reads CHAT", false, true, false, false, {.title_visible = true}},
      {"minimised on a touch screen: the chip, no title", true, true, false, true,
       {.chip = true, .title_visible = false}},
      {"open on a touch screen", true, false, false, true, {.title_visible = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatLogModel m;
    // Pushed before minimising, so the small title comes from the log having a line and not from
    // one arriving while minimised.
    if (c.has_line) m.push("all", "Bia: oi");
    m.set_minimised(c.minimised);
    const ChatLogModel::Chrome got = m.chrome(c.touch, c.title_hidden);
    EXPECT_EQ(got.chip, c.want.chip);
    EXPECT_EQ(got.title_visible, c.want.title_visible);
    EXPECT_EQ(got.title_small, c.want.title_small);
  }
}

TEST_F(ChatLogModelTest, WhichPressesPutTheTouchChatAway) {
  // The one combination that puts the chat away. The other rows each change a single field of it,
  // so a failing row names the condition that was lost.
  const ChatLogModel::Press open{.touch_compact = true, .shown = true};
  struct Case {
    const char* what;
    ChatLogModel::Press press;
    bool minimises;
  } cases[] = {
      {"outside, on the world", open, true},
      {"inside the window", {.touch_compact = true, .shown = true, .inside_window = true}, false},
      {"on a control outside", {.touch_compact = true, .shown = true, .control_takes = true}, false},
      {"the emoji picker open", {.touch_compact = true, .shown = true, .picker_open = true}, false},
      {"already minimised", {.touch_compact = true, .shown = true, .minimised = true}, false},
      {"hidden", {.touch_compact = true, .shown = false}, false},
      {"not a touch-compact screen", {.touch_compact = false, .shown = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChatLogModel::press_minimises(c.press), c.minimises);
  }
}

TEST_F(ChatLogModelTest, MinimisedCountDotAndTitle) {
  EXPECT_EQ(model.title(false), "CHAT");
  model.set_minimised(true);
  EXPECT_EQ(model.title(false), "CHAT") << "an empty log";
  EXPECT_FALSE(model.dot_shown());
  // The title is the line's plain text: tags go, [lb] and [rb] turn back into brackets, and the
  // picture vanishes while the spaces on both sides of it stay. That is why "oi" is followed by
  // two spaces.
  const auto p = model.push("all", "[color=#c8a24a][url=u:bia|Bia]Bia[/url]:[/color] oi [img=20x20]a.png[/img] [lb]x[rb]");
  EXPECT_TRUE(p.title_changed);
  EXPECT_EQ(model.minimised_count(), 1);
  EXPECT_TRUE(model.dot_shown());
  EXPECT_EQ(model.title(false), "Bia: oi  [x]");
  EXPECT_EQ(model.title(true), "CHAT") << "the touch chip shows no title";
  // Restoring the window clears the count and the dot together and puts "CHAT" back, though the
  // line is still in the log.
  model.set_minimised(false);
  EXPECT_EQ(model.minimised_count(), 0);
  EXPECT_FALSE(model.dot_shown());
  EXPECT_EQ(model.title(false), "CHAT");
}

TEST_F(ChatLogModelTest, CompactLabels) {
  model.open_pm("Caio", false);
  struct Case {
    const char* id;
    const char *full, *compact;
  } cases[] = {{"all", "Geral", "Ger"},     {"local", "Local", "Loc"},     {"party", "Grupo", "Grp"},
               {"guild", "Guilda", "Gld"},  {"system", "Sistema", "Sis"},  {"battle", "Combate", "Cmb"},
               {"pm:Caio", "Caio   ", "Caio   "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(model.label(c.id, false), c.full);
    EXPECT_EQ(model.label(c.id, true), c.compact);
  }
  // Short labels are used in compact mode whatever the widths, otherwise when the long row is
  // wider than the room: 344 in 344 fits, 345 does not. A room of 0 means there is no layout yet
  // and keeps the long labels.
  struct Fit {
    const char* what;
    bool compact;
    float long_row, room;
    bool short_labels;
  } fits[] = {{"compact mode", true, 300, 344, true},
              {"the long labels fit", false, 330, 344, false},
              {"exactly fit", false, 344, 344, false},
              {"they would be cut", false, 345, 344, true},
              {"not laid out yet", false, 330, 0, false}};
  for (const Fit& f : fits) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ(ChatLogModel::short_tab_labels(f.compact, f.long_row, f.room), f.short_labels);
  }
}

TEST_F(ChatLogModelTest, TypedTextEdits) {
  // A space goes before the link when the text is not empty and does not already end in one. A
  // space follows it in every row.
  struct Link {
    const char *text, *want;
  } links[] = {{"", "[[item:7]] "}, {"olha", "olha [[item:7]] "}, {"olha ", "olha [[item:7]] "}};
  for (const Link& c : links) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChatLogModel::insert_item_link(c.text, "7"), c.want);
  }
  // The emoji goes in as ":feliz: ", 8 characters with its trailing space. 198 + 8 = 206 is
  // refused, while 192 + 8 = 200 is accepted.
  const std::string t198(198, 'a');
  EXPECT_FALSE(ChatLogModel::insert_emoji(t198, 198, "feliz")) << "198 characters and an emoji";
  const std::string t192(192, 'a');
  auto fits = ChatLogModel::insert_emoji(t192, 192, "feliz");
  ASSERT_TRUE(fits);
  EXPECT_EQ(ChatLogModel::code_points(fits->text), 200u);
  // Accented letters count once each.
  const std::string accents = [] {
    std::string s;
    for (int i = 0; i < 192; ++i) s += "é";
    return s;
  }();
  // The caret is a byte offset, so the end of 192 two-byte letters is 384. The length limit counts
  // code points, and the result has 200 of them.
  EXPECT_TRUE(ChatLogModel::insert_emoji(accents, accents.size(), "feliz"));
  auto mid = ChatLogModel::insert_emoji("ab", 1, "oi");
  ASSERT_TRUE(mid);
  EXPECT_EQ(mid->text, "a:oi: b");
  // Caret 1 plus the 5 bytes of ":oi: " puts it at 6, just before the "b".
  EXPECT_EQ(mid->caret, 6u);
}

TEST_F(ChatLogModelTest, WhoTakesEnterAndEscape) {
  struct Case {
    const char* what;
    // The enter field tells the two keys apart: true is Enter, false is Escape. The checks have an
    // order: an open dialogue box wins even over a focused chat input.
    ChatKeyContext ctx;
    ChatKey want;
  } cases[] = {
      {"Enter in the chat input sends", {.enter = true, .chat_input_focused = true}, ChatKey::Send},
      {"a field that acts on Enter keeps it",
       {.enter = true, .other_field_focused = true, .other_field_acts_on_enter = true}, ChatKey::Pass},
      {"a field without an Enter action gives it to the chat",
       {.enter = true, .other_field_focused = true}, ChatKey::OpenAndFocus},
      {"no focus: a hidden chat opens", {.enter = true, .chat_visible = false}, ChatKey::OpenAndFocus},
      {"no focus: a minimised chat opens", {.enter = true, .chat_minimised = true}, ChatKey::OpenAndFocus},
      {"an open dialogue box takes it first", {.enter = true, .dialogue_open = true, .chat_input_focused = true},
       ChatKey::Pass},
      {"a key repeat does nothing", {.enter = true, .repeat = true}, ChatKey::Pass},
      {"Escape in the input lets go", {.enter = false, .chat_input_focused = true}, ChatKey::Unfocus},
      {"Escape elsewhere is the interface's", {.enter = false}, ChatKey::Pass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chat_key(c.ctx), c.want);
  }
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// The picker tries the right of the window, then the left, then above the button. With 36-pixel
// cells it is 252 by 172. In the first row the window ends at 416, so the picker starts 6 further,
// at 422, and its bottom meets the button's at 596. In the third, 806 + 252 passes the 960-wide
// screen and 94 - 252 is negative, so it goes above the button with their right edges in line.
TEST(EmojiPickerPlace, BesideTheWindowElseAboveTheButton) {
  const engine::Vector2 s = EmojiPickerPlace::size(36);
  EXPECT_FLOAT_EQ(s.x, 6 * 36 + 5 * 4 + 16);
  EXPECT_FLOAT_EQ(s.y, 4 * 36 + 3 * 4 + 16);
  EXPECT_FLOAT_EQ(EmojiPickerPlace::size(44).x, 6 * 44 + 5 * 4 + 16);
  struct Case {
    const char* what;
    EmojiPickerPlace in;
    engine::Vector2 at;
  } cases[] = {
      {"right of the window, bottom with the button's",
       {.window = {16, 300, 400, 300}, .button = {330, 560, 36, 36}, .screen = {1280, 720}}, {422, 596 - s.y}},
      {"left of it when the right has no room",
       {.window = {860, 300, 400, 300}, .button = {1170, 560, 36, 36}, .screen = {1280, 720}}, {854 - s.x, 596 - s.y}},
      {"above the button when neither side fits",
       {.window = {100, 300, 700, 300}, .button = {700, 560, 36, 36}, .screen = {960, 720}}, {736 - s.x, 560 - s.y}},
      {"raised over a visible bar",
       {.window = {16, 400, 400, 300}, .button = {330, 660, 36, 36}, .screen = {1280, 720}, .bar_visible = true,
        .bar = {400, 600, 500, 80}},
       {422, 600 - 4 - s.y}},
      {"a hidden bar changes nothing",
       {.window = {16, 400, 400, 300}, .button = {330, 660, 36, 36}, .screen = {1280, 720}, .bar_visible = false,
        .bar = {400, 600, 500, 80}},
       {422, 696 - s.y}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A visible bar in the picker's way lifts its bottom to 4 above the bar's top: from 696 to 596
    // with the bar at 600.
    const engine::Rect2 r = c.in.rect();
    EXPECT_FLOAT_EQ(r.position.x, c.at.x);
    EXPECT_FLOAT_EQ(r.position.y, c.at.y);
  }
}

}  // namespace
}  // namespace client::test
