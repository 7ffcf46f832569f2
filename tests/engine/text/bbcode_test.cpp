/*
 * Checks the BBCode functions by flattening the parsed runs into one string per input and
 * comparing that with a table of expected strings. Later tests use the functions together: text
 * put through escape_bbcode has to come back from parse_bbcode and strip_bbcode exactly as typed,
 * and very deep or unbalanced markup still has to return.
 */
#include "engine/text/bbcode.h"

#include <gtest/gtest.h>

using namespace engine::text;

namespace {

// Runs in a compact form: {text flags} or {img path WxH flags}.
std::string describe(const std::vector<RichRun>& runs) {
  std::string out;
  for (const RichRun& r : runs) {
    out += "{";
    if (r.is_image) {
      out += "img " + r.image_path + " " + std::to_string(r.image_width) + "x" + std::to_string(r.image_height);
    } else {
      out += r.text;
    }
    // Flags are appended in this fixed order, so an expected string has to list them the same way,
    // as in {x i u size=20}. A flag that is unset, zero or empty leaves no trace.
    if (r.bold) out += " b";
    if (r.italic) out += " i";
    if (r.underline) out += " u";
    if (r.centered) out += " center";
    if (r.color) out += " c=" + r.color->to_html();
    if (r.font_size) out += " size=" + std::to_string(r.font_size);
    if (!r.url.empty()) out += " url=" + r.url;
    out += "}";
  }
  return out;
}

struct ParseCase {
  // Becomes the suffix of the test's name through the lambda at the end of the table, so it has to
  // be unique there and made of letters, digits and underscores.
  const char* name;
  const char* markup;
  const char* runs;
};

class BbcodeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BbcodeParse, GivesTheseRuns) { EXPECT_EQ(describe(parse_bbcode(GetParam().markup)), GetParam().runs); }

// Markup that cannot be applied stays in the text as typed: unknown words, upper-case names, bad
// values, stray closes. In [b][i]x[/b]y[/i] the [/b] also ends the italic inside it, so y comes
// out plain and the late [/i] is literal. An image size left out reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BbcodeParse,
    ::testing::Values(
        ParseCase{"plain", "Olá, mundo", "{Olá, mundo}"},
        ParseCase{"empty", "", ""},
        ParseCase{"color", "[color=#ff0000]vermelho[/color] normal", "{vermelho c=ff0000ff}{ normal}"},
        ParseCase{"nested", "[b]negrito [color=#00ff00]verde[/color][/b]", "{negrito  b}{verde b c=00ff00ff}"},
        ParseCase{"italic_underline_size", "[i][u][font_size=20]x[/font_size][/u][/i]", "{x i u size=20}"},
        ParseCase{"escapes", "[lb]b[rb] literal", "{[b] literal}"},
        ParseCase{"unknown_word_literal", "[Sistema] Servidor reiniciando", "{[Sistema] Servidor reiniciando}"},
        ParseCase{"unknown_inside_style", "[b][Sistema][/b]", "{[Sistema] b}"},
        ParseCase{"stray_close_literal", "[/b]solto", "{[/b]solto}"},
        ParseCase{"never_closed", "[b]sem fim", "{sem fim b}"},
        ParseCase{"misnested_close_closes_inner", "[b][i]x[/b]y[/i]", "{x b i}{y[/i]}"},
        ParseCase{"url_meta", "[url=item:42]espada[/url]", "{espada url=item:42}"},
        ParseCase{"url_text_is_meta", "[url]loja[/url]", "{loja url=loja}"},
        ParseCase{"url_unclosed_no_meta", "[url]loja", "{[url]loja}"},
        ParseCase{"image_sized", "[img=16x16]res://icons/x.png[/img] ok", "{img res://icons/x.png 16x16}{ ok}"},
        ParseCase{"image_width_only", "[img=24]a.png[/img]", "{img a.png 24x0}"},
        ParseCase{"image_plain", "[img]a.png[/img]", "{img a.png 0x0}"},
        ParseCase{"image_in_link", "[url=m][img]a.png[/img][/url]", "{img a.png 0x0 url=m}"},
        ParseCase{"image_unclosed_literal", "[img=16x16]sem fim", "{[img=16x16]sem fim}"},
        ParseCase{"image_bad_size_literal", "[img=0x-1]a[/img]", "{[img=0x-1]a[/img]}"},
        ParseCase{"bad_color_literal", "[color=zzz]x[/color]", "{[color=zzz]x[/color]}"},
        ParseCase{"bad_font_size_literal", "[font_size=abc]x", "{[font_size=abc]x}"},
        ParseCase{"center", "[center]Título[/center]\nresto", "{Título center}{\nresto}"},
        ParseCase{"spaced_brackets_literal", "a [ b ] c", "{a [ b ] c}"},
        ParseCase{"bracket_before_tag", "[[b]x[/b]", "{[}{x b}"},
        ParseCase{"lone_brackets", "]a[", "{]a[}"},
        ParseCase{"upper_case_tag_is_text", "[B]x[/B]", "{[B]x[/B]}"},
        ParseCase{"multibyte_kept", "[b]ação — ★[/b]", "{ação — ★ b}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bbcode, EscapedPlayerTextStaysText) {
  for (const char* said : {"[b]oi[/b]", "[lb]", "[img]../../etc/passwd[/img]", "[url=x]clique[/url]", "a]b[c",
                           "[color=#ff0000]", "nada", ""}) {
    const std::string escaped = escape_bbcode(said);
    // The bold name becomes run 0. The space after it keeps a plain run behind the name even when
    // the said text is empty.
    const auto runs = parse_bbcode("[b]Fulano:[/b] " + escaped);
    ASSERT_FALSE(runs.empty());
    std::string shown;
    // Starts at 1 to skip the bold name. The text may be split over several runs, so the pieces
    // are joined before comparing.
    for (size_t k = 1; k < runs.size(); ++k) {
      EXPECT_FALSE(runs[k].is_image) << said;
      EXPECT_FALSE(runs[k].bold) << said;
      EXPECT_TRUE(runs[k].url.empty()) << said;
      shown += runs[k].text;
    }
    EXPECT_EQ(shown, std::string(" ") + said);
    EXPECT_EQ(strip_bbcode(escaped), said);
  }
}

TEST(Bbcode, StripGivesPlainText) {
  EXPECT_EQ(strip_bbcode("[color=#fff]Olá[/color] [b]mundo[/b][img=16x16]a.png[/img]!"), "Olá mundo!");
  EXPECT_EQ(strip_bbcode("[Sistema] [lb]ok[rb]"), "[Sistema] [ok]");
  EXPECT_EQ(strip_bbcode("[url=a]link[/url]"), "link");
}

TEST(Bbcode, DeepNestingAndJunkDoNotCrash) {
  std::string deep;
  // Opens 10000 tags and closes none, so the x at the end carries the whole stack of styles.
  for (int i = 0; i < 5000; ++i) deep += "[b][color=#123456]";
  deep += "x";
  const auto runs = parse_bbcode(deep);
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(runs.back().bold);
  std::string junk;
  for (int i = 0; i < 3000; ++i) junk += "[/b][[url][img][/url]]";
  // The result is dropped; what counts is that the call returns.
  EXPECT_NO_FATAL_FAILURE(parse_bbcode(junk));
  EXPECT_NO_FATAL_FAILURE(strip_bbcode(junk));
}

}  // namespace
