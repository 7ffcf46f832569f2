// The natural text order: case ignored, digit runs by value.
#include <gtest/gtest.h>

#include "client/util/natural_compare.h"

namespace client {
namespace {

TEST(NaturalCompare, DigitRunsByValueLettersWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Equal values with more leading zeros sort later, so "7" comes before "007". In "a01b" and
  // "a1c" the digits tie and the letters decide. The last pair exceeds 64 bits, so digit runs
  // cannot be compared through a built-in integer.
  const Case cases[] = {{"Lobo 2", "Lobo 10", -1}, {"lobo", "Lobo", 0},        {"Aranha", "besouro", -1},
                        {"x9", "x10", -1},         {"x10", "x9", 1},           {"abc", "abcd", -1},
                        {"", "", 0},               {"", "a", -1},              {"7", "007", -1},
                        {"a01b", "a1c", -1},       {"Goblin 3", "goblin 3", 0}, {"z", "A1", 1},
                        {"99999999999999999999", "100000000000000000000", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    const int got = natural_compare(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since just its sign is compared.
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
  }
}

}  // namespace
}  // namespace client
