/*
 * Checks the chat feed's model: which lines it shows, how it counts unread ones, its colours, its
 * fading and its place on the screen. Lines enter through push, which takes the channel, the
 * speaker, the text, the speaker's account and the player's own account. The filter, the collapsed
 * state and the stored chat settings then decide what visible() and the badge return. Time passes
 * only through advance, so the fading tests need no clock.
 */
#include "client/windows/chat/chat_feed_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "client/tokens/palette.h"

namespace client::test {
namespace {

class ChatFeedModelTest : public ChatFixture {
 protected:
  ChatFeedModel feed;
  // Gives the visible lines as "channel:text", in the order the feed returns them.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto* l : feed.visible()) out.push_back(l->ch + ":" + l->text);
    return out;
  }
};

// The steps share one feed, so the badge builds up. Party, guild and private lines raise it, while
// system and battle lines and the player's own local line, sent from account "eu", leave it alone.
TEST_F(ChatFeedModelTest, TheBadgeWhileCollapsed) {
  feed.set_collapsed(true);
  struct Step {
    const char *ch, *account, *badge;
    bool party_colour;
  } steps[] = {
      {"party", "bia", "1", true},  {"guild", "caio", "2", true}, {"system", "", "2", true},
      {"battle", "x", "2", true},   {"local", "eu", "2", true},   {"pm", "", "3", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.ch) + " " + s.account);
    feed.push(s.ch, "Alguém", "oi", s.account, "eu");
    EXPECT_EQ(feed.badge_text(), s.badge);
    // The first step is a party line, and the badge keeps the party colour while that line is
    // unread, whatever comes after it.
    EXPECT_EQ(feed.badge_colour() == Palette::MP_BLUE, s.party_colour);
  }
  ChatFeedModel other;
  other.set_collapsed(true);
  other.push("guild", "Caio", "oi", "caio", "eu");
  EXPECT_EQ(other.badge_colour(), Palette::NEGATIVE) << "no party line unread";
  // One line is already counted, so nine more make 10, which the badge shortens to "9+".
  for (int i = 0; i < 9; ++i) other.push("all", "Caio", "oi", "caio", "eu");
  EXPECT_EQ(other.badge_text(), "9+");
  other.set_collapsed(false);
  EXPECT_FALSE(other.badge_shown());
  EXPECT_EQ(other.unread(), 0) << "expanding clears it";
}

// The feed stores lines whatever the filter is, so a change of filter brings back those that
// arrived while hidden.
TEST_F(ChatFeedModelTest, WhichLinesShow) {
  feed.set_filter("guild");
  for (int i = 0; i < 4; ++i) feed.push("local", "Bia", "l" + std::to_string(i), "bia", "eu");
  feed.push("guild", "Caio", "g", "caio", "eu");
  EXPECT_EQ(rows(), (std::vector<std::string>{"guild:g"})) << "one row, the bottom one";
  feed.set_filter("all");
  // Five lines are stored and the last three are shown, so l0 and l1 fall out of view.
  EXPECT_EQ(rows(), (std::vector<std::string>{"local:l2", "local:l3", "guild:g"}));
  // The setting lists the channels left out of the general view. It affects what is shown, not the
  // unread count.
  set_ui("chat_hidden", "battle,pm");
  feed.set_collapsed(true);
  feed.push("pm", "Caio", "segredo", "", "eu");
  EXPECT_EQ(rows(), (std::vector<std::string>{"local:l2", "local:l3", "guild:g"})) << "hidden from Geral";
  EXPECT_EQ(feed.unread(), 1) << "still counted";
  feed.push("system", "", "linha\num\r\ndois", "", "eu");
  // Each line-break character becomes one space, so "\n" gives one and "\r\n" gives two.
  EXPECT_EQ(rows().back(), "system:linha um  dois");
  feed.push("battle", "", "golpe", "", "eu");
  EXPECT_EQ(rows().back(), "system:linha um  dois") << "combat is no line of the feed's Geral";
  // These 70 lines alone exceed the limit, so the store is held at 60.
  for (int i = 0; i < 70; ++i) feed.push("all", "A", "x", "a", "eu");
  EXPECT_EQ(feed.kept().size(), 60u);
}

TEST_F(ChatFeedModelTest, ChipsTagsAndColours) {
  feed.set_filter("guild");
  feed.push("party", "Bia", "oi", "bia", "eu");
  // The party line came while the guild filter was on, so its chip carries a dot. Choosing that
  // chip's filter clears it.
  EXPECT_EQ(feed.chip_label("party"), "Grp•");
  feed.set_filter("party");
  EXPECT_EQ(feed.chip_label("party"), "Grp");
  // The constructor's flag selects the touch form, which puts tags in brackets. The "all" channel
  // has no tag in either form, not an empty pair of brackets.
  ChatFeedModel touch(true);
  struct Case {
    const char *ch, *tag, *touch_tag;
  } cases[] = {{"local", "Loc", "[Loc]"}, {"party", "Grp", "[Grp]"}, {"guild", "Gld", "[Gld]"},
               {"pm", "PM", "[PM]"},      {"system", "Sis", "[Sis]"}, {"all", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(feed.tag(c.ch), c.tag);
    EXPECT_EQ(touch.tag(c.ch), c.touch_tag);
  }
  EXPECT_EQ(ChatFeedModel::channel_colour("guild"), Palette::SUCCESS_GREEN);
  // An unknown channel falls back to the plain text colour.
  EXPECT_EQ(ChatFeedModel::channel_colour("x"), Palette::TEXT);
  set_ui("chat_colors", "guild=f07a6e");
  // The setting has six hex digits, and the colour read from it is fully opaque.
  EXPECT_EQ(ChatFeedModel::channel_colour("guild"), engine::Color::hex(0xf07a6eff)) << "the player's colour first";
  EXPECT_EQ(ChatFeedModel::who_colour("party"), Palette::MP_BLUE_BRT);
  // The guild override above is still in force, so this also shows that a speaker's colour does
  // not follow the channel's setting.
  EXPECT_EQ(ChatFeedModel::who_colour("guild"), Palette::GOLD);
}

TEST_F(ChatFeedModelTest, FadingAfterTwelveSeconds) {
  struct Case {
    bool touch;
    float faded;
  } cases[] = {{false, 0.65f}, {true, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touch);
    ChatFeedModel m(c.touch);
    // 119 steps of 0.1 s make 11.9 s, just short of the limit.
    for (int i = 0; i < 119; ++i) m.advance(0.1);
    EXPECT_FLOAT_EQ(m.opacity(), 1.0f) << "before 12 s";
    // Two steps reach about 12.1 s. One would end on 12 itself, where the rounding of repeated 0.1
    // sums could leave the total slightly below.
    m.advance(0.1);
    m.advance(0.1);
    EXPECT_LT(m.opacity(), 1.0f);
    EXPECT_GT(m.opacity(), c.faded) << "an approach, not a jump";
    // One more second is enough for the opacity to arrive exactly at its faded value.
    for (int i = 0; i < 10; ++i) m.advance(0.1);
    EXPECT_FLOAT_EQ(m.opacity(), c.faded);
    m.push("all", "Bia", "oi", "bia", "eu");
    EXPECT_EQ(m.idle(), 0.0) << "a matching line wakes it";
    m.advance(0.1);
    EXPECT_GT(m.opacity(), c.faded);
  }
}

// Beside the bar, the width is the bar's left edge less 28 px, at most 460: 420 gives 392. With
// 300 only 272 would be left, so the feed moves above the bar and is 300 wide, or the screen less
// 32 if that is smaller: 320 gives 288.
TEST_F(ChatFeedModelTest, PlacementBesideTheBar) {
  struct Case {
    const char* what;
    ChatFeedModel::PlaceIn in;
    // The height here is 80. Beside the bar the feed ends 30 px above the screen's bottom: 720 -
    // 80 - 30 = 610. Above the bar it leaves 8 px: 460 - 80 - 8 = 372. With the bar at 50 that
    // would be -38, so y is held at 8.
    float x, y, width;
  } cases[] = {
      {"a wide screen, the bar far right", {{1280, 720}, true, 420, 640, 80}, 16, 610, 392},
      {"the width capped", {{1920, 1080}, true, 700, 1000, 80}, 16, 970, 460},
      {"no bar: half the screen less 280", {{1280, 720}, false, 0, 0, 80}, 16, 610, 332},
      {"too little room: above the bar", {{960, 540}, true, 300, 460, 80}, 16, 372, 300},
      {"a narrow screen above the bar", {{320, 540}, true, 40, 460, 80}, 16, 372, 288},
      {"never above 8 px from the top", {{960, 200}, true, 300, 50, 80}, 16, 8, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a bar, half the screen less 280 takes the place of the bar's left edge: 640 - 280 =
    // 360, and 360 - 28 gives the width of 332.
    const auto p = ChatFeedModel::place_pc(c.in);
    EXPECT_FLOAT_EQ(p.position.x, c.x);
    EXPECT_FLOAT_EQ(p.position.y, c.y);
    EXPECT_FLOAT_EQ(p.width, c.width);
  }
}

}  // namespace
}  // namespace client::test
