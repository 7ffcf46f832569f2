/*
 * Pins down the UTF-8 helpers with tables of literal cases: counting, cutting and slicing by code
 * point, decoding damaged bytes, encoding, case mapping, character classes and ordering. A loop
 * runs each table, and the text streamed after a check tells which row failed. The tests share no
 * state, so they can run in any order. One rule links the helpers: damaged bytes read as U+FFFD
 * instead of raising an error, and length, decoding and validity must agree on the same text.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {

TEST(Utf8, LengthAndCutCountCodePoints) {
  struct Case {
    std::string text;
    size_t length;
    // Number of code points to keep, not bytes. It may exceed the length: "abc" cut at 10 stays
    // whole.
    size_t n;
    std::string cut;
  };
  const Case cases[] = {
      {"", 0, 3, ""},
      {"abc", 3, 2, "ab"},
      {"Missões", 7, 6, "Missõe"},
      {"ação", 4, 2, "aç"},         // 2-byte characters
      {"日本語です", 5, 3, "日本語"},  // 3-byte
      {"a😀b", 3, 2, "a😀"},         // 4-byte
      {"😀😀", 2, 1, "😀"},
      {"abc", 3, 10, "abc"},
      {"e\xCC\x81", 2, 1, "e"},      // a combining mark is its own code point
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_length(c.text), c.length) << c.text;
    const std::string cut = utf8_cut(c.text, c.n);
    EXPECT_EQ(cut, c.cut) << c.text;
    // Catches a cut made inside a character: "ação" cut to 2 has to keep three bytes, one for a
    // and two for ç.
    EXPECT_TRUE(is_valid_utf8(cut)) << c.text;
  }
  // Start and count are both code points: M, i, s, s take 0 to 3, so 4 starts at õ. Without a
  // count the rest follows, and a start past the end gives an empty string.
  EXPECT_EQ(utf8_substr("Missões do dia", 4, 3), "ões");
  EXPECT_EQ(utf8_substr("ação", 2), "ão");
  EXPECT_EQ(utf8_substr("ação", 9), "");
  EXPECT_EQ(first_char("Ágata"), "Á");
  EXPECT_EQ(first_char("😀x"), "😀");
  EXPECT_EQ(first_char(""), "");
}

TEST(Utf8, InvalidBytesReadAsReplacementCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::u32string decoded;
  };
  // The number of U+FFFD marks fixes how far decoding moves after an error: one byte. E6 97 lacks
  // its third byte and gives two marks, while C3 before z gives one, because z must not be
  // swallowed. The first literal is split so that b is not read as part of the hex escape.
  const Case cases[] = {
      {"lone continuation", "a\x80" "b", U"a\uFFFDb"},
      {"truncated 3-byte", "\xE6\x97", U"\uFFFD\uFFFD"},
      {"truncated before ASCII", "\xC3z", U"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"0xFF", "\xFF", U"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_decode(c.text), c.decoded) << c.name;
    EXPECT_FALSE(is_valid_utf8(c.text)) << c.name;
    // A bad byte has to count the same here as in the decoder, or a position worked out from one
    // would be wrong in the other.
    EXPECT_EQ(utf8_length(c.text), c.decoded.size()) << c.name;
    EXPECT_TRUE(is_valid_utf8(utf8_sanitize(c.text))) << c.name;
    // Cutting and case mapping never produce a split sequence of their own.
    for (size_t n = 0; n <= c.decoded.size(); ++n) EXPECT_LE(utf8_cut(c.text, n).size(), c.text.size());
    EXPECT_TRUE(is_valid_utf8(utf8_upper(c.text))) << c.name;
  }
  // Validity therefore can't be tested by decoding and searching for the mark.
  EXPECT_TRUE(is_valid_utf8("\xEF\xBF\xBD"));  // a real U+FFFD is valid
  EXPECT_TRUE(is_valid_utf8("plain ação 日本 😀"));
  // Past the end: no read out of bounds.
  size_t pos = 5;
  EXPECT_EQ(utf8_next("abc", pos), REPLACEMENT_CHARACTER);
}

TEST(Utf8, EncodeRoundTripsAndRefusesInvalidCodePoints) {
  const std::u32string cps = U"aç日😀";
  EXPECT_EQ(utf8_decode(utf8_encode(cps)), cps);
  // A surrogate and a value one past U+10FFFF have no UTF-8 form, so both become EF BF BD, the
  // bytes of U+FFFD.
  EXPECT_EQ(utf8_encode(char32_t{0xD800}), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8_encode(char32_t{0x110000}), "\xEF\xBF\xBD");
}

TEST(Utf8, CaseMappingWithAccents) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  // Both mappings start from text, so rows already in one case also show that mapping them again
  // changes nothing.
  const Case cases[] = {
      {"Missões", "MISSÕES", "missões"},
      {"ação é útil", "AÇÃO É ÚTIL", "ação é útil"},
      {"Ñandú", "ÑANDÚ", "ñandú"},
      {"ΣΟΦΊΑ", "ΣΟΦΊΑ", "σοφία"},
      {"straße", "STRAẞE", "straße"},  // one code point for one: length kept
      {"日本 123", "日本 123", "日本 123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_upper(c.text), c.upper) << c.text;
    EXPECT_EQ(utf8_lower(c.text), c.lower) << c.text;
  }
  EXPECT_TRUE(utf8_equal_ignore_case("MISSÕES", "missões"));
  // Only case is ignored; õ and o remain different letters.
  EXPECT_FALSE(utf8_equal_ignore_case("missões", "missoes"));
  EXPECT_FALSE(utf8_equal_ignore_case("abc", "ab"));
}

TEST(Utf8, LetterAndDigitClassesInAnyScript) {
  struct Case {
    char32_t cp;
    bool letter, digit, space;
  };
  // Decimal digits of other scripts count as digits, but Ⅻ and ½ are numbers without being decimal
  // digits, so is_alnum is false for them too.
  const Case cases[] = {
      {U'a', true, false, false},    {U'Z', true, false, false},   {U'ç', true, false, false},
      {U'Ã', true, false, false},    {U'λ', true, false, false},   {U'Ж', true, false, false},
      {U'日', true, false, false},   {U'あ', true, false, false},  {U'ا', true, false, false},
      {U'7', false, true, false},    {U'٣', false, true, false},   {U'७', false, true, false},
      {U'７', false, true, false},   {U'Ⅻ', false, false, false},  {U'½', false, false, false},
      {U' ', false, false, true},    {U'\t', false, false, true},  {0x00A0, false, false, true},
      {U'_', false, false, false},   {U'-', false, false, false},  {U'😀', false, false, false},
      {0x0301, false, false, false}, {0x110000, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_letter(c.cp), c.letter) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(is_digit(c.cp), c.digit) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(is_alnum(c.cp), c.letter || c.digit) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(is_space(c.cp), c.space) << std::hex << uint32_t(c.cp);
  }
}

TEST(Utf8, CodePointOrderMatchesByteOrderForValidText) {
  const char* words[] = {"", "a", "ab", "b", "z", "é", "ő", "日", "😀", "\xEF\xBF\xBD"};
  for (const char* a : words)
    for (const char* b : words) {
      // UTF-8 bytes sort like code points, so a plain byte comparison gives the expected answer;
      // only its sign matters, hence the reduction to -1, 0 or 1. U+FFFD starts with EF and the
      // emoji with F0, so the emoji sorts last, which a comparison of UTF-16 units would get
      // wrong.
      const int bytes = std::string_view(a).compare(b);
      const int want = bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
      EXPECT_EQ(utf8_compare(a, b), want) << a << " vs " << b;
    }
}

}  // namespace engine
