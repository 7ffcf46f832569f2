#include "engine/core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

TEST(Rounding, HalvesAwayFromZeroAndToEven) {
  struct Case {
    double x, away, even;
  };
  const Case cases[] = {
      {0.5, 1, 0},   {1.5, 2, 2},   {2.5, 3, 2},     {-0.5, -1, 0},  {-1.5, -2, -2}, {-2.5, -3, -2},
      {0.49, 0, 0},  {0.51, 1, 1},  {3.0, 3, 3},     {-3.7, -4, -4}, {1e15 + 0.5, 1e15 + 1, 1e15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(round_half_away(c.x), c.away) << c.x;
    EXPECT_EQ(round_half_even(c.x), c.even) << c.x;
  }
  EXPECT_TRUE(std::isnan(round_half_even(std::nan(""))));
  EXPECT_EQ(round_half_even(INFINITY), INFINITY);
}

TEST(Rounding, ClampedConversionNeverOverflows) {
  EXPECT_EQ(to_int64_clamped(12.9), 12);
  EXPECT_EQ(to_int64_clamped(-12.9), -12);
  EXPECT_EQ(to_int64_clamped(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(to_int64_clamped(-1e300), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(to_int64_clamped(9223372036854775808.0), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(to_int64_clamped(std::nan(""), -1), -1);
}

}  // namespace engine
