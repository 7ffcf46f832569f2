/*
 * Pins the edge behaviour of the string helpers: what happens to empty input, malformed input and
 * letters outside ASCII. The helpers are called directly on literals, with no shared state, so the
 * tests can run in any order. Where many inputs share one rule, a table of cases is looped over
 * and the input is printed on failure.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {

TEST(Text, TrimSplitReplace) {
  EXPECT_EQ(trim("  \t olá \r\n"), "olá");
  EXPECT_EQ(trim(" \n "), "");
  EXPECT_EQ(trim_left("  a "), "a ");
  EXPECT_EQ(trim_right("  a "), "  a");
  // Empty pieces are kept by default; passing false, as on the next line, drops both the inner and
  // the trailing one.
  EXPECT_EQ(split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(split("a,b,,c,", ",", false), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(split("a::b", "::"), (std::vector<std::string>{"a", "b"}));
  // Empty text gives one empty piece, not an empty list, and an empty separator leaves the text
  // whole.
  EXPECT_EQ(split("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(split("abc", ""), (std::vector<std::string>{"abc"}));
  EXPECT_EQ(join({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");  // no rescanning of the replacement
  EXPECT_EQ(replace_all("a.b.c", ".", ""), "abc");
  EXPECT_EQ(replace_all("abc", "", "x"), "abc");
  EXPECT_TRUE(starts_with("Missões", "Miss"));
  EXPECT_FALSE(starts_with("Mi", "Miss"));
  EXPECT_TRUE(ends_with("arquivo.png", ".png"));
  EXPECT_EQ(to_lower_ascii("ÁbC"), "Ábc");  // only ASCII letters change
  EXPECT_EQ(to_upper_ascii("ábc"), "áBC");
}

TEST(Text, NaturalCaseInsensitiveOrder) {
  // Runs of digits compare by value, so item2 comes before item10. Item2 and ITEM02 both hold 2,
  // and the one without the leading zero goes first. Árvore lands last because its accent is not
  // folded to a plain A.
  std::vector<std::string> items = {"item10", "Item2", "item1", "ITEM02", "bolsa", "Árvore", "item", "a"};
  std::sort(items.begin(), items.end(),
            [](const auto& a, const auto& b) { return natural_compare_ignore_case(a, b) < 0; });
  const std::vector<std::string> want = {"a", "bolsa", "item", "item1", "Item2", "ITEM02", "item10", "Árvore"};
  EXPECT_EQ(items, want);
  EXPECT_EQ(natural_compare_ignore_case("ABC", "abc"), 0);
  // Case is folded for accented letters too, unlike in to_lower_ascii.
  EXPECT_EQ(natural_compare_ignore_case("ação", "AÇÃO"), 0);
  // Digit runs longer than any integer type still compare.
  EXPECT_LT(natural_compare_ignore_case("x99999999999999999999999", "x100000000000000000000000"), 0);
}

TEST(Text, TitleCaseAndBlanks) {
  struct Case {
    const char* in;
    const char* title;
  };
  // A word starts after a blank, an underscore or a hyphen. The underscore turns into a blank
  // while the hyphen stays, and the remaining letters are lowered, so FOGO becomes Fogo.
  const Case cases[] = {{"espada_de_FOGO", "Espada De Fogo"},
                        {"poção de cura", "Poção De Cura"},
                        {"ímã", "Ímã"},
                        {"guarda-costas", "Guarda-Costas"},
                        {"", ""},
                        {"  dois  espaços", "  Dois  Espaços"}};
  for (const auto& c : cases) EXPECT_EQ(title_case(c.in), c.title) << c.in;
  EXPECT_EQ(underscores_to_blanks("a_b__c"), "a b  c");
}

TEST(Text, PercentEncodingRoundTrips) {
  // Each byte of a UTF-8 letter is escaped on its own: ç is two bytes and gives %C3%A7.
  EXPECT_EQ(percent_encode("a b&c=d/ção~-._"), "a%20b%26c%3Dd%2F%C3%A7%C3%A3o~-._");
  EXPECT_EQ(percent_decode("a%20b%26c%3dd%2F%C3%A7%C3%A3o"), "a b&c=d/ção");
  // An escape that is cut short or has a non-hex digit is left as it stands.
  EXPECT_EQ(percent_decode("100%"), "100%");
  EXPECT_EQ(percent_decode("%G1%4"), "%G1%4");
  // A plus sign stays a plus; it is not read as a blank.
  EXPECT_EQ(percent_decode("a+b"), "a+b");
  // The length is given because the first byte is zero and would otherwise end the string.
  const std::string bytes("\x00\xff\x7f", 3);
  EXPECT_EQ(percent_decode(percent_encode(bytes)), bytes);
}

TEST(Text, WholeTextNumberParses) {
  struct Case {
    const char* text;
    std::optional<int64_t> i;
    std::optional<double> d;
  };
  // The whole text must be a number, apart from blanks around it and one leading sign. Twenty
  // nines overflow int64_t but still fit a double, while 1e999 is too large for either.
  const Case cases[] = {
      {"12", 12, 12.0},          {" -3 ", -3, -3.0},        {"+7", 7, 7.0},
      {"1.5", std::nullopt, 1.5}, {"1e3", std::nullopt, 1000.0},
      {"", std::nullopt, std::nullopt},      {"abc", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt}, {"+", std::nullopt, std::nullopt},
      {"+-1", std::nullopt, std::nullopt},   {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},   {"1e999", std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, 1e20}, {"0x10", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_int64(c.text), c.i) << c.text;
    EXPECT_EQ(parse_double(c.text), c.d) << c.text;
  }
}

}  // namespace engine
