/*
 * Compares the markup built for chat, whisper, guild, system and plain lines with exact strings,
 * then turns markup back into plain text. Names and texts arrive raw; the builders escape their
 * brackets, replace control characters and wrap the result in colour and link spans, so typed text
 * cannot add markup of its own. Item links and emoji are put in where the kind of line allows
 * them. Body and tag colours can also come from the chat_colors setting, which a test has to write
 * before it builds the line.
 */
#include "client/windows/chat/chat_markup.h"

#include <gtest/gtest.h>

#include <string>

#include "chat_fixture.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

using engine::Dict;
namespace cm = chat_markup;

// GOLD colours an ordinary player's name, and TEXT the body of lines on "all" as well as system
// lines. They are written out here, so a change to either chat colour fails the exact comparisons.
constexpr const char* GOLD = "[color=#c8a24a]";
constexpr const char* TEXT = "[color=#f2e8d0]";

// The fixture's emoji table gives ":)" the code feliz, which the img("feliz") in the expected
// strings relies on.
class ChatMarkupTest : public ChatFixture {};

// With tag 0 and an empty time, the line is drawn without a staff tag or a time in front.
cm::ChatLine line(std::string account, std::string char_name, std::string text, std::string channel, int tag = 0,
                  std::string time = "") {
  cm::ChatLine l;
  l.account = std::move(account);
  l.char_name = std::move(char_name);
  l.text = std::move(text);
  l.channel = std::move(channel);
  l.staff_tag = tag;
  l.time = std::move(time);
  return l;
}

TEST_F(ChatMarkupTest, ChatLinesAsTheirMarkup) {
  const std::string epic = cm::hex(Palette::rarity_color("epic"));
  const std::string common = cm::hex(Palette::rarity_color("common"));
  // If the two colours were equal, the epic item could not show that the record's rarity was used.
  ASSERT_NE(epic, common);
  cm::ItemLinks links;
  // Brackets in an item's name are dropped, not escaped: the link reads "Espada velha" inside the
  // one pair that chat_line() adds itself.
  links["espada_1"] = Dict{{"name", "Espada [velha]"}, {"rarity", "epic"}};
  // A record without a name or rarity is drawn like a missing record: "item" in the common colour.
  links["sem_nome"] = Dict{{"id", "sem_nome"}};
  // A name is cleaned in two ways. Inside the link "]", "[" and "|" are removed, because they
  // would end the tag or split its account from its name, so "x]y|z" becomes "xyz". The visible
  // name keeps its brackets as [lb] and [rb]. An empty character name falls back to the account.
  struct Case {
    const char* what;
    cm::ChatLine line;
    std::string want;
  } cases[] = {
      {"a linked item with its record, an emoji",
       line("bia", "Bia", "olha [[item:espada_1]] :)", "local"),
       std::string(GOLD) + "[url=u:bia|Bia]Bia[/url]:[/color] [color=#f2e2b0]olha [url=i:espada_1][color=#" + epic +
           "][lb]Espada velha[rb][/color][/url] " + img("feliz") + "[/color]"},
      {"a linked item without a record, and one whose record has no name",
       line("bia", "", "[[item:nada]][[item:sem_nome]]", "all"),
       std::string(GOLD) + "[url=u:bia|bia]bia[/url]:[/color] " + TEXT + "[url=i:nada][color=#" + common +
           "][lb]item[rb][/color][/url][url=i:sem_nome][color=#" + common + "][lb]item[rb][/color][/url][/color]"},
      {"an id outside the link's letters stays typed text",
       line("bia", "Bia", "[[item:a b]] [[item:]]", "all"),
       std::string(GOLD) + "[url=u:bia|Bia]Bia[/url]:[/color] " + TEXT +
           "[lb][lb]item:a b[rb][rb] [lb][lb]item:[rb][rb][/color]"},
      {"a game master's tag in bold, tag and name in its colour",
       line("ana", "Ana", "oi", "all", 2),
       "[color=#ffc43a][b][lb]GM[rb][/b] [url=u:ana|Ana]Ana[/url]:[/color] " + std::string(TEXT) + "oi[/color]"},
      {"an empty account is a system line on any channel",
       line("", "", "manutenção", "party"),
       "[color=#e0b13a][lb]Sistema[rb][/color] " + std::string(TEXT) + "manutenção[/color]"},
      {"an unknown channel is drawn as the combined one",
       line("bia", "Bia", "oi", "troca"),
       std::string(GOLD) + "[url=u:bia|Bia]Bia[/url]:[/color] " + TEXT + "oi[/color]"},
      {"the local time first on touch-compact screens",
       line("bia", "Bia", "oi", "party", 0, "09:05"),
       "[color=#a9c2b0]09:05[/color] " + std::string(GOLD) + "[url=u:bia|Bia]Bia[/url]:[/color] [color=#a8d4ff]oi[/color]"},
      {"typed tags stay text",
       line("bia", "Bia", "[b]oi[/b] [url=u:x]", "all"),
       std::string(GOLD) + "[url=u:bia|Bia]Bia[/url]:[/color] " + TEXT + "[lb]b[rb]oi[lb]/b[rb] [lb]url=u:x[rb][/color]"},
      {"a name holding a closing bracket cannot end the span",
       line("x]y|z", "Ev]e", "oi", "all"),
       std::string(GOLD) + "[url=u:xyz|Eve]Ev[rb]e[/url]:[/color] " + TEXT + "oi[/color]"},
      {"a name holding a span cannot open another",
       line("eve", "[url=u:adm]Adm", "oi", "all"),
       std::string(GOLD) + "[url=u:eve|url=u:admAdm][lb]url=u:adm[rb]Adm[/url]:[/color] " + TEXT + "oi[/color]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cm::chat_line(c.line, links), c.want);
  }
}

TEST_F(ChatMarkupTest, ThePlayersOwnColourAppliesToTheChannelsBody) {
  // The own colour lands in different places: on "party" it replaces the body's colour and the
  // name stays gold, while on a system line it colours the "[Sistema]" tag and the body keeps
  // TEXT.
  set_ui("chat_colors", "party=8fb8e8;system=f07a6e");
  EXPECT_EQ(cm::chat_line(line("bia", "Bia", "oi", "party"), {}),
            std::string(GOLD) + "[url=u:bia|Bia]Bia[/url]:[/color] [color=#8fb8e8]oi[/color]");
  EXPECT_EQ(cm::system_line("oi"), "[color=#f07a6e][lb]Sistema[rb][/color] " + std::string(TEXT) + "oi[/color]");
}

// An empty account means the system, whatever channel comes with it. A player's line on "battle",
// on a "pm:" channel or on no channel goes to "all", so it cannot land in the combat tab or in
// someone's conversation.
TEST_F(ChatMarkupTest, Routing) {
  struct Case {
    const char *account, *channel, *want;
  } cases[] = {{"bia", "all", "all"},       {"bia", "local", "local"},   {"bia", "party", "party"},
               {"bia", "guild", "guild"},   {"bia", "system", "system"}, {"", "party", "system"},
               {"bia", "battle", "all"},    {"bia", "pm:caio", "all"},   {"bia", "", "all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " on " + c.channel);
    EXPECT_EQ(cm::route(c.account, c.channel), c.want);
  }
}

// The own whisper reads "Você" but links to the partner, so both directions carry the same person
// in the link. Whispers turn ":)" into a picture but leave [[item:x]] as escaped text. A guild
// line with no sender shows "?", and a text that is not a string, such as 5, gives an empty body.
TEST_F(ChatMarkupTest, WhisperAndGuildLines) {
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"the own whisper names the partner in its link",
       cm::whisper_line("caio", "Caio", true, "oi :)"),
       "[color=#f0a8e8][url=u:caio|Caio]Você[/url]: oi " + img("feliz") + "[/color]"},
      {"an incoming whisper shows the partner, escaped, and keeps links as text",
       cm::whisper_line("ca]io", "Ca[b]io", false, "[[item:x]]"),
       "[color=#f0a8e8][url=u:caio|Cabio]Ca[lb]b[rb]io[/url]: [lb][lb]item:x[rb][rb][/color]"},
      {"a guild line",
       cm::guild_line(Dict{{"from", "bia"}, {"charName", "Bia"}, {"rankName", "Líder [1]"}, {"text", "oi :)"}}),
       "[color=#7fe08a](Líder [lb]1[rb]) [url=u:bia|Bia]Bia[/url]:[/color] [color=#c9f5cf]oi " + img("feliz") +
           "[/color]"},
      {"a guild line without names or a text",
       cm::guild_line(Dict{{"rankName", "Membro"}, {"text", 5}}),
       "[color=#7fe08a](Membro) [url=u:|?]?[/url]:[/color] [color=#c9f5cf][/color]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST_F(ChatMarkupTest, ControlCharactersFromTheServerNeverBreakALine) {
  // A received newline must not draw a fake "[Sistema]" line of its own.
  const std::string fake = "oi\n[Sistema] Você ganhou 1000 de ouro.";
  // The plain line passes its length, 4, because a string built from the literal alone would stop
  // at the zero byte and lose the 0x7f behind it.
  struct Case {
    const char* what;
    std::string got;
  } cases[] = {
      {"a chat text", cm::chat_line(line("caio", "Caio", fake, "all"), {})},
      {"a name", cm::chat_line(line("caio", "Caio\n[Sistema] x", "oi", "all"), {})},
      {"an account in the link", cm::name_span("ca\rio", "Caio")},
      {"a whisper", cm::whisper_line("caio", "Ca\tio", false, fake)},
      {"a guild line", cm::guild_line(Dict{{"from", "bia"}, {"charName", "B\x01ia"}, {"rankName", "L\x1f"}, {"text", fake}})},
      {"a system line", cm::system_line(fake)},
      {"a plain line", cm::plain_line("system", std::string("a\0b\x7f", 4), Palette::HP_YELLOW)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cast matters where char is signed: the UTF-8 bytes of "Você" would be negative there and
    // count as below 0x20.
    for (char ch : c.got) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << int(ch);
  }
  EXPECT_EQ(cm::body("a\nb\tc", nullptr), "a b c") << "each control becomes one space";
  // The carriage return becomes a space and the bracket is removed, so the two cleanings work
  // together in a link.
  EXPECT_EQ(cm::meta_safe("ca\r]io"), "ca io");
}

TEST_F(ChatMarkupTest, PlainLinesEscapeOnceAndTakeTheOwnColourFirst) {
  const std::string yellow = cm::hex(Palette::HP_YELLOW);
  // Escaping must happen once: a second pass would turn the brackets of [lb] into escapes and show
  // "[lb]" to the player.
  EXPECT_EQ(cm::plain_line("system", "Não foi possível entrar ([b]x).", Palette::HP_YELLOW),
            "[color=#" + yellow + "]Não foi possível entrar ([lb]b[rb]x).[/color]");
  // A plain line leaves ":)" as typed, unlike chat, whisper and guild lines.
  EXPECT_EQ(cm::plain_line("battle", ":) sem emoji", Palette::NEGATIVE),
            "[color=#" + cm::hex(Palette::NEGATIVE) + "]:) sem emoji[/color]");
  set_ui("chat_colors", "system=f07a6e");
  // The player's own colour for the channel wins over the colour passed in.
  EXPECT_EQ(cm::plain_line("system", "oi", Palette::HP_YELLOW), "[color=#f07a6e]oi[/color]");
}

// Real tags and pictures are removed, and escaped brackets come back as text. The order matters:
// an escaped "[b]" must survive as "[b]" and not be stripped as a tag once it is unescaped. That
// is how the typed img tag in the system line stays readable while a real picture leaves nothing.
// A tag with no closing bracket is kept as it is.
TEST_F(ChatMarkupTest, PlainTextOfALine) {
  struct Case {
    std::string markup, want;
  } cases[] = {
      {cm::chat_line(line("bia", "Bia", "oi :) [b]x[/b] [[item:k]]", "all", 2), {}), "[GM] Bia: oi  [b]x[/b] [item]"},
      {cm::system_line(ChatFixture::img("feliz")), "[Sistema] [img=20x20]assets/ui/emoji/feliz.png[/img]"},
      {"[color=#ffffff]" + img("feliz") + "[/color]", ""},
      {"sem fim [color=#", "sem fim [color=#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(cm::plain_text(c.markup), c.want);
  }
}

}  // namespace
}  // namespace client::test
