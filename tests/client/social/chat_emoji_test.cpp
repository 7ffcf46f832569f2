/*
 * Turns :code: forms and typed shortcuts into image tags, using the table in data/emoji.json. The
 * table is looked at again on use, so a file that appears or changes later takes effect without a
 * restart. Without a usable table text passes through unchanged, and a message with more than
 * twelve emoji gets no images at all. Escaping brackets is separate and needs no table.
 */
#include "client/social/chat_emoji.h"

#include <gtest/gtest.h>

#include "social_fixture.h"

namespace client::test {
namespace {

using Codes = std::vector<std::string>;

class ChatEmojiTest : public SocialFixture {
 protected:
  // The table mixes good and bad rows: ":)" is claimed by both feliz and piscar, one code is empty
  // and one row is a bare string. The last two are skipped, which leaves six codes.
  void write_table() {
    ASSERT_TRUE(tmp.put("data/emoji.json", R"J({"emojis":[
      {"code":"feliz","shortcuts":[":)",":-)"]},
      {"code":"triste","shortcuts":[":("]},
      {"code":"bravo","shortcuts":[">:("]},
      {"code":"coracao","shortcuts":["<3"]},
      {"code":"piscar","shortcuts":[":)"]},
      {"code":""},
      "lixo",
      {"code":"fogo"}]})J"));
  }
  std::string img(const std::string& code, int px = 20) {
    const std::string s = std::to_string(px);
    return "[img=" + s + "x" + s + "]assets/ui/emoji/" + code + ".png[/img]";
  }
};

TEST_F(ChatEmojiTest, CodesAndShortcutsBecomeImages) {
  write_table();
  EXPECT_EQ(chat_emoji::codes(), (Codes{"feliz", "triste", "bravo", "coracao", "piscar", "fogo"}));
  // ">:(" contains ":(", so trying the shorter one first would leave a stray ">". In ":a:fogo:"
  // the unknown form ":a:" uses up the middle colon, and "fogo:" is left without an opening one.
  struct Case {
    const char* name;
    std::string text, want;
  } cases[] = {
      {"a known code", ":feliz:", img("feliz")},
      {"an unknown code stays text", ":sumido: oi", ":sumido: oi"},
      {"a repeated shortcut belongs to the later entry", "oi :)", "oi " + img("piscar")},
      {"the longest shortcut first", ">:( agora", img("bravo") + " agora"},
      {"a shortcut right after a letter kept", "a:(", "a:("},
      {"a shortcut right before a letter kept", ":(a", ":(a"},
      {"a shortcut before ! replaced", "<3!", img("coracao") + "!"},
      {"a shortcut at the end replaced", "te amo <3", "te amo " + img("coracao")},
      {"code forms touching share no colon", ":fogo::fogo:", img("fogo") + img("fogo")},
      {"an overlapping colon pair", ":a:fogo:", ":a:fogo:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chat_emoji::to_bbcode(c.text), c.want);
  }
  EXPECT_EQ(chat_emoji::to_bbcode(":feliz:", 16), img("feliz", 16)) << "the bubbles' size";
  // Codes come in the order of the text, with shortcuts resolved to their code and unknown codes
  // left out.
  EXPECT_EQ(chat_emoji::found("oi :) :fogo: :nada: :("), (Codes{"piscar", "fogo", "triste"}));
  // Only ":)" was taken over by piscar; ":-)" still belongs to feliz.
  EXPECT_EQ(chat_emoji::normalize("x :-) y"), "x :feliz: y");
}

TEST_F(ChatEmojiTest, PastTwelveNoImageAndShortcutsInCodeForm) {
  write_table();
  std::string twelve, thirteen;
  for (int i = 0; i < 12; ++i) twelve += ":) ";
  // The thirteenth emoji changes the whole message: the first twelve lose their images too, and
  // their shortcuts are written out as codes.
  thirteen = twelve + ":fogo:";
  std::string want_twelve;
  for (int i = 0; i < 12; ++i) want_twelve += img("piscar") + " ";
  EXPECT_EQ(chat_emoji::to_bbcode(twelve), want_twelve);
  std::string want_thirteen;
  for (int i = 0; i < 12; ++i) want_thirteen += ":piscar: ";
  EXPECT_EQ(chat_emoji::to_bbcode(thirteen), want_thirteen + ":fogo:");
  // Unknown codes do not count toward the limit.
  EXPECT_EQ(chat_emoji::to_bbcode(twelve + ":nada:"), want_twelve + ":nada:");
}

TEST_F(ChatEmojiTest, WithoutAFileTextPassesUntilOneAppears) {
  EXPECT_TRUE(chat_emoji::codes().empty());
  EXPECT_EQ(chat_emoji::to_bbcode("oi :) :feliz:"), "oi :) :feliz:");
  EXPECT_TRUE(chat_emoji::found(":feliz:").empty());
  // A file that does not parse counts as no table, and the failure is not remembered once a good
  // file replaces it.
  ASSERT_TRUE(tmp.put("data/emoji.json", "{ not json"));
  EXPECT_TRUE(chat_emoji::codes().empty());
  write_table();
  EXPECT_EQ(chat_emoji::codes().size(), 6u) << "a changed file is read on the next use";
  EXPECT_EQ(chat_emoji::texture("feliz"), nullptr) << "no picture on disk";
}

// Both brackets have to be replaced in a single pass. Two passes would turn "[" into "[lb]" and
// then escape the bracket just added, giving "[lb[rb]".
TEST(ChatEmojiEscape, BracketsEscapedOnce) {
  struct Case {
    std::string text, want;
  } cases[] = {
      {"[rb]", "[lb]rb[rb]"},
      {"[Sistema] oi", "[lb]Sistema[rb] oi"},
      {"][", "[rb][lb]"},
      {"sem nada", "sem nada"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(chat_emoji::escape(c.text), c.want);
  }
}

}  // namespace
}  // namespace client::test
