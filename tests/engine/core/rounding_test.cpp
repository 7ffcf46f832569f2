/*
 * Checks conversions from double to whole numbers at their edges: ties, NaN, infinities and values
 * too large for the target. Clamping has to come before the cast, because in C++ converting a
 * double that does not fit the integer type is undefined.
 */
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
  // 1e15 + 0.5 is exact in a double, so it is a real tie: 1e15 + 1 away from zero, 1e15 to even.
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
  // This is 2^63, one above the int64 maximum. The maximum itself rounds up to it as a double, so
  // a range test with "greater than" would let it through.
  EXPECT_EQ(to_int64_clamped(9223372036854775808.0), std::numeric_limits<int64_t>::max());
  // The second argument is the result for NaN.
  EXPECT_EQ(to_int64_clamped(std::nan(""), -1), -1);
}

// Grid cells of coordinates no world holds: each lands on the edge of the
// cell range (or cell 0 for NaN), never past the int range.
TEST(Rounding, GridCellsOfFarCoordinatesStayInTheCellRange) {
  constexpr int L = CELL_INDEX_LIMIT;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Cells are floored, not truncated: -0.5 / 128 gives -1, and -128.5 / 128 gives -2. The limits
  // are symmetric, and the last coordinate before cell L still gives L - 1 unclamped.
  struct Case {
    double x;
    double cell;
    int expected;
  } cases[] = {
      {0.0, 128, 0},      {127.9, 128, 0},     {128.0, 128, 1},     {-0.5, 128, -1},  {-128.0, 128, -1},
      {-128.5, 128, -2},  {1e30, 128, L},      {-1e30, 128, -L},    {9.2e18, 128, L}, {-9.2e18, 128, -L},
      {-9223372036854775809.0, 32, -L},       {2147483648.0 * 128, 128, L},           {-2147483648.0 * 128, 128, -L},
      {-2147483648.0, 1, -L},                 {double(L) * 128 - 1, 128, L - 1},      {nan, 128, 0},
      {INFINITY, 128, L}, {-INFINITY, 128, -L}, {1e-300, 1e-300, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " / " << c.cell);
    EXPECT_EQ(floor_cell(c.x, c.cell), c.expected);
  }
}

}  // namespace engine
