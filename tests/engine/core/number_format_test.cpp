/*
 * Checks number formatting against exact strings: whole numbers grouped in thousands, decimals at
 * a fixed width, decimals with trailing zeros trimmed, and the two combined.
 */
#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {

TEST(NumberFormat, ThousandsGrouping) {
  struct Case {
    int64_t v;
    const char* expected;
  };
  // The lowest int64 has no positive counterpart in the type, so code that negates first and then
  // groups the digits would overflow on it.
  const Case cases[] = {{0, "0"},          {999, "999"},          {1000, "1.000"},   {-1234, "-1.234"},
                        {1234567, "1.234.567"}, {-999, "-999"}, {100000, "100.000"},
                        {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"}};
  for (const auto& c : cases) EXPECT_EQ(group_thousands(c.v), c.expected) << c.v;
  EXPECT_EQ(group_thousands(1234567, ' '), "1 234 567");
}

TEST(NumberFormat, DecimalsWithCommaOrPoint) {
  EXPECT_EQ(decimal_comma(1.5, 1), "1,5");
  EXPECT_EQ(decimal_comma(1.5, 2), "1,50");
  EXPECT_EQ(decimal_comma(2.0, 0), "2");
  // -0.04 rounds to zero at one decimal, and the minus sign has to go with it.
  EXPECT_EQ(decimal_comma(-0.04, 1), "0,0");

  struct Case {
    double v;
    int decimals;
    char point;
    const char* expected;
  };
  // Only zeros after the point are trimmed, so 10.0 at 0 decimals stays "10". -1.25 is exact in
  // binary, a true tie, and goes to the even digit 2.
  const Case cases[] = {
      {1.0, 1, ',', "1"},     {1.5, 1, ',', "1,5"},  {1.25, 2, ',', "1,25"}, {1.50, 2, ',', "1,5"},
      {1.5, 2, '.', "1.5"},   {2.0, 2, '.', "2"},    {-0.04, 1, ',', "0"},   {-1.25, 1, ',', "-1,2"},
      {10.0, 0, ',', "10"},   {0.05, 1, ',', "0,1"}, {100.0, 2, ',', "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_decimal(c.v, c.decimals, c.point), c.expected) << c.v;
}

TEST(NumberFormat, GroupedDecimals) {
  EXPECT_EQ(group_decimal(1234.5, 2), "1.234,5");
  EXPECT_EQ(group_decimal(1234.5, 2, false), "1.234,50");
  EXPECT_EQ(group_decimal(-1234567.0, 1), "-1.234.567");
  // Rounding has to come before grouping: 999.999 becomes 1000.00, which then needs a separator.
  EXPECT_EQ(group_decimal(999.999, 2), "1.000");
  EXPECT_EQ(group_decimal(-0.001, 2), "0");
}

}  // namespace engine
