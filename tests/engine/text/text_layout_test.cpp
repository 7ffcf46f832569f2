/*
 * Runs texts through the line breaker with a font of fixed advance, so expected breaks can be
 * worked out by counting code points. The table passes one set of options per case to layout_text
 * and compares the lines as strings, which shown rebuilds from the offsets in the layout. The
 * later tests read the layout's own fields and call break_lines directly with a measure of their
 * own. Offsets index the decoded UTF-32 text, not UTF-8 bytes, so a text has to be decoded before
 * it is laid out.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "engine/text/test_font.h"

using namespace engine::text;

namespace {

// Each line as shown: its code points, plus the ellipsis when it has one.
std::vector<std::string> shown(const std::u32string& text, const TextLayout& l) {
  std::vector<std::string> out;
  for (const TextLine& line : l.lines) {
    // The end offset is exclusive, and blanks dropped at a break lie outside the range: "ab   cd
    // " comes back as "ab" and "cd".
    std::u32string s = text.substr(line.start, line.end - line.start);
    if (line.ellipsis) s.push_back(ELLIPSIS);
    out.push_back(engine::utf8_encode(s));
  }
  return out;
}

// In these cases a width of 0 means no box and a max_lines of 0 means no limit.
struct BreakCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only ASCII letters,
  // digits and underscores.
  const char* name;
  const char* text;
  float width;  // TestFont(10): 5 px per code point
  Autowrap wrap;
  int max_lines;
  bool ellipsis;
  std::vector<std::string> lines;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, GivesTheseLines) {
  const BreakCase& c = GetParam();
  TestFont font(10);
  const std::u32string text = engine::utf8_decode(c.text);
  LayoutOptions o;
  o.width = c.width;
  o.autowrap = c.wrap;
  o.max_lines = c.max_lines;
  o.ellipsis = c.ellipsis;
  const TextLayout l = layout_text(font, text, o);
  EXPECT_EQ(shown(text, l), c.lines);
  // The mark has to fit in the box too: in "clip_one_line" five letters and the ellipsis take 6 *
  // 5 = 30 px of 30.
  for (const TextLine& line : l.lines) {
    // No visible line is wider than the box unless a single word overflows in Word mode.
    if (c.wrap != Autowrap::Word && c.width > 0 && (c.wrap != Autowrap::Off || c.ellipsis)) {
      EXPECT_LE(line.width, c.width + 0.01f) << c.name;
    }
  }
}

// A line exactly as wide as the box fits: "abcd" is 4 * 5 = 20 px in 20. WordSmart first moves a
// long word to a line of its own and splits it only if it is still too wide, so "ab" stays alone
// and the 80 px word breaks after 10 letters. A final newline leaves an empty last line, and an
// empty text still gives one line.
INSTANTIATE_TEST_SUITE_P(
    TestFont, LineBreaking,
    ::testing::Values(
        BreakCase{"words", "um dois tres", 40, Autowrap::Word, 0, false, {"um dois", "tres"}},
        BreakCase{"exact_fit", "abcd efgh", 20, Autowrap::WordSmart, 0, false, {"abcd", "efgh"}},
        BreakCase{"long_word_smart", "abcdefghijklmnop", 50, Autowrap::WordSmart, 0, false, {"abcdefghij", "klmnop"}},
        BreakCase{"long_word_plain_word_mode", "abcdefghijklmnop", 50, Autowrap::Word, 0, false, {"abcdefghijklmnop"}},
        BreakCase{"long_word_moves_before_splitting", "ab abcdefghijklmnop", 50, Autowrap::WordSmart, 0, false,
                  {"ab", "abcdefghij", "klmnop"}},
        BreakCase{"arbitrary", "abc defgh", 20, Autowrap::Arbitrary, 0, false, {"abc", "defg", "h"}},
        BreakCase{"crlf_and_lf", "a\r\nb\nc", 0, Autowrap::Off, 0, false, {"a", "b", "c"}},
        BreakCase{"lone_cr", "a\rb", 0, Autowrap::Off, 0, false, {"a", "b"}},
        BreakCase{"empty_paragraph_kept", "linha um\n\nfim", 100, Autowrap::Word, 0, false, {"linha um", "", "fim"}},
        BreakCase{"trailing_newline", "a\n", 0, Autowrap::Off, 0, false, {"a", ""}},
        BreakCase{"blanks_trimmed_at_breaks", "ab   cd  ", 20, Autowrap::Word, 0, false, {"ab", "cd"}},
        BreakCase{"indent_kept_at_paragraph_start", "  ab cd", 100, Autowrap::Word, 0, false, {"  ab cd"}},
        BreakCase{"newline_inside_wrap", "um dois\ntres quatro", 40, Autowrap::Word, 0, false,
                  {"um dois", "tres", "quatro"}},
        BreakCase{"max_lines_ellipsis", "um dois tres quatro", 40, Autowrap::Word, 2, true, {"um dois", "tres…"}},
        BreakCase{"max_lines_ellipsis_cuts_full_line", "abcdefgh ijklmnop qr", 40, Autowrap::Word, 1, true,
                  {"abcdefg…"}},
        BreakCase{"max_lines_no_ellipsis", "um dois tres quatro", 40, Autowrap::Word, 2, false, {"um dois", "tres"}},
        BreakCase{"clip_one_line", "abcdefghijkl", 30, Autowrap::Off, 0, true, {"abcde…"}},
        BreakCase{"clip_trims_blank_before_mark", "abcd efghij", 30, Autowrap::Off, 0, true, {"abcd…"}},
        BreakCase{"fits_no_mark", "abc", 30, Autowrap::Off, 0, true, {"abc"}},
        BreakCase{"multibyte_words", "ação ação ação", 20, Autowrap::Word, 0, false, {"ação", "ação", "ação"}},
        BreakCase{"multibyte_split_smart", "çççççç", 15, Autowrap::WordSmart, 0, false, {"ççç", "ççç"}},
        BreakCase{"four_byte_arbitrary", "🔒🔒🔒", 10, Autowrap::Arbitrary, 0, false, {"🔒🔒", "🔒"}},
        BreakCase{"multibyte_ellipsis", "Conexão perdida", 40, Autowrap::Off, 0, true, {"Conexão…"}},
        BreakCase{"empty", "", 40, Autowrap::Word, 0, false, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, LineStartsAreCodePointOffsetsForPaginating) {
  TestFont font(10);
  const std::u32string text = engine::utf8_decode("ação um\r\ndois três quatro");
  LayoutOptions o;
  o.width = 50;
  o.autowrap = Autowrap::WordSmart;
  // The box holds 10 code points. "ação um" is 7 and the line end 2, so the second line starts at
  // 9; "dois três" is 9 more and the blank lost at the wrap 1, which puts "quatro" at 19.
  const TextLayout l = layout_text(font, text, o);
  // "ação um" | "dois três" | "quatro": offsets count code points, \r\n is two.
  EXPECT_EQ(l.line_starts(), (std::vector<int>{0, 9, 19}));
  EXPECT_EQ(l.total_lines, 3);
  EXPECT_FALSE(l.truncated);
  EXPECT_FLOAT_EQ(l.height, 3 * 12.0f);
  EXPECT_FLOAT_EQ(l.lines[2].y, 24.0f);
  // A line is a hard break when a newline ended it, and not when the width did.
  EXPECT_TRUE(l.lines[0].hard_break);
  EXPECT_FALSE(l.lines[1].hard_break);

  // The limit drops lines from the result but not from total_lines, so a caller can tell how much
  // was cut; the height covers the 2 kept lines, 2 * 12 = 24.
  o.max_lines = 2;
  const TextLayout cut = layout_text(font, text, o);
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.total_lines, 3);
  EXPECT_TRUE(cut.truncated);
  EXPECT_FLOAT_EQ(cut.height, 24.0f);
}

TEST(TextLayout, AlignmentOffsetsInTheBox) {
  TestFont font(10);
  const std::u32string text = U"um dois tres";
  struct Case {
    HAlign align;
    float x0, x1;  // "um dois" is 35 px, "tres" 20 px in a 40 px box
  };
  // Centre halves the free space, (40 - 35) / 2 = 2.5 and (40 - 20) / 2 = 10, while right takes
  // all of it. The blank trimmed at the break does not count as width.
  for (const Case& c : {Case{HAlign::Left, 0, 0}, Case{HAlign::Center, 2.5f, 10}, Case{HAlign::Right, 5, 20}}) {
    LayoutOptions o;
    o.width = 40;
    o.autowrap = Autowrap::Word;
    o.align = c.align;
    const TextLayout l = layout_text(font, text, o);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].x, c.x0);
    EXPECT_FLOAT_EQ(l.lines[1].x, c.x1);
  }
  // Unbounded: centred against the widest line.
  LayoutOptions o;
  o.align = HAlign::Center;
  const TextLayout l = layout_text(font, U"abcd\nab", o);
  // "abcd" sets the width at 20 px, so "ab" at 10 px starts at (20 - 10) / 2 = 5.
  EXPECT_FLOAT_EQ(l.width, 20);
  EXPECT_FLOAT_EQ(l.lines[1].x, 5);
}

TEST(TextLayout, RichTextMeasuresEachIndexItsOwnWay) {
  // An inline image stands as one object code point 30 px wide.
  const std::u32string text = U"ab \uFFFC cd";
  // Ignores the first two arguments and measures by the code point alone.
  auto adv = [](int, char32_t, char32_t cp) { return cp == 0xFFFC ? 30.0f : 5.0f; };
  LayoutOptions o;
  o.width = 40;
  o.autowrap = Autowrap::Word;
  TextLayout l;
  break_lines(text, adv, o, 5.0f, l);
  // "ab " + the image is 45 px: the image goes down, and " cd" after it too.
  EXPECT_EQ(l.line_starts(), (std::vector<int>{0, 3, 5}));
  // The blanks at offsets 2 and 4 fall at breaks and are left out: "ab" measures 2 * 5 = 10 and
  // the image 30.
  EXPECT_FLOAT_EQ(l.lines[0].width, 10);
  EXPECT_FLOAT_EQ(l.lines[1].width, 30);
}

// Offsets found in the original text stay valid for its upper-case form only while both have the
// same number of code points.
TEST(TextLayout, UpperCaseDisplayKeepsIndices) {
  const std::string up = engine::utf8_upper("conexão perdida — ação");
  EXPECT_EQ(up, "CONEXÃO PERDIDA — AÇÃO");
  EXPECT_EQ(engine::utf8_length(up), engine::utf8_length("conexão perdida — ação"));
}

}  // namespace
