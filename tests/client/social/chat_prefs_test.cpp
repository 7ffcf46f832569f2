/*
 * Keeps two chat preferences as text in the "ui" settings: a comma-separated list of channels
 * hidden from the combined tab, and semicolon-separated channel=colour pairs. Readers skip
 * malformed parts and fall back to defaults, while setters change the text and save it. Private
 * chats such as "pm:bia" share the single entry "pm" in both settings.
 */
#include "client/social/chat_prefs.h"

#include <gtest/gtest.h>

#include "social_fixture.h"

namespace client::test {
namespace {

class ChatPrefsTest : public SocialFixture {};

TEST_F(ChatPrefsTest, HiddenChannelsStayOutOfTheCombinedTab) {
  EXPECT_FALSE(ChatPrefs::shown_in_all("battle")) << "the default hides combat";
  EXPECT_TRUE(ChatPrefs::shown_in_all("system"));
  // The gap between the two commas is no entry, so the empty channel name still counts as shown.
  set_setting("ui", "chat_hidden", "battle,,pm");
  struct Case {
    const char* channel;
    bool shown;
  } cases[] = {{"battle", false}, {"pm", false}, {"pm:bia", false}, {"party", true}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    EXPECT_EQ(ChatPrefs::shown_in_all(c.channel), c.shown);
  }
  ChatPrefs::set_shown("system", true);
  // The entries are unchanged, but the text is rewritten without the empty one.
  EXPECT_EQ(setting_str("ui", "chat_hidden"), "battle,pm") << "showing a shown channel changes nothing";
  ChatPrefs::set_shown("system", false);
  ChatPrefs::set_shown("system", false);
  EXPECT_EQ(setting_str("ui", "chat_hidden"), "battle,pm,system") << "hidden twice, stored once";
  // Showing one private chat removes the shared "pm" entry, so it shows the others as well.
  ChatPrefs::set_shown("pm:caio", true);
  EXPECT_EQ(setting_str("ui", "chat_hidden"), "battle,system");
  EXPECT_NE(saved_settings().find("battle,system"), std::string::npos) << "saved at once";
}

TEST_F(ChatPrefsTest, ColoursOnlyFromValidPairs) {
  // The second party pair is malformed and must not displace the valid first one. "guild=" has no
  // colour and falls back to the default, as does a channel with no pair.
  set_setting("ui", "chat_colors", "party=8fb8e8;party=zz][b;semigual;system=f07a6e1;guild=;battle=ABCDEF");
  struct Case {
    const char* channel;
    std::string hex, custom;
  } cases[] = {
      {"party", "8fb8e8", "8fb8e8"},
      {"system", "e0b13a", ""},  // seven digits: ignored
      {"guild", "8fd19e", ""},
      {"battle", "ABCDEF", "ABCDEF"},
      {"pm:anyone", "f0a0c8", ""},
      {"local", "f2e2b0", ""},
      {"all", "eceae3", ""},
      {"desconhecido", "eceae3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    EXPECT_EQ(ChatPrefs::hex(c.channel), c.hex);
    EXPECT_EQ(ChatPrefs::custom(c.channel), c.custom);
  }
  EXPECT_EQ(ChatPrefs::color("pm:bia"), ChatPrefs::color("pm"));
  EXPECT_EQ(ChatPrefs::color("x"), *engine::Color::from_html("eceae3"));
}

// Each text is tried both directly and through the stored setting, so reading must apply the same
// rule as valid_hex. "#8fb8e" and "8fb8e" with a line break are six characters long and still
// fail, so length alone is not enough.
TEST_F(ChatPrefsTest, AColourIsExactlySixHexadecimalDigits) {
  struct Case {
    const char* hex;
    bool valid;
  } cases[] = {
      {"8fb8e8", true}, {"ABCDEF", true}, {"a1B2c3", true}, {"8fb8e", false},  {"8fb8e81", false},
      {"", false},      {"#8fb8e", false}, {"8fb8g8", false}, {"8fb e8", false}, {"8fb8e\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(ChatPrefs::valid_hex(c.hex), c.valid);
    set_setting("ui", "chat_colors", std::string("party=") + c.hex);
    EXPECT_EQ(ChatPrefs::custom("party"), c.valid ? c.hex : "");
  }
}

TEST_F(ChatPrefsTest, SetColourInPlaceOrAppendedAndSaved) {
  set_setting("ui", "chat_colors", "party=8fb8e8;system=f07a6e");
  ChatPrefs::set_color("party", "a8d4ff");
  ChatPrefs::set_color("pm:bia", "8fd19e");
  ChatPrefs::set_color("guild", "[b]oops");
  // party keeps its place, pm:bia is appended under "pm", and the malformed guild colour leaves no
  // trace but the logged message.
  EXPECT_EQ(setting_str("ui", "chat_colors"), "party=a8d4ff;system=f07a6e;pm=8fd19e");
  EXPECT_NE(saved_settings().find("pm=8fd19e"), std::string::npos);
  EXPECT_TRUE(logs.contains("Cor inválida"));
}

}  // namespace
}  // namespace client::test
