/*
 * Pins the random generator to fixed output and then checks what is built on it: integer ranges,
 * unit floats and the scoped override of the global generator. Fixed seeds make each run draw the
 * same values, so the checks that expect an extreme to turn up cannot fail by chance.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

TEST(Rng, MatchesThePublishedPcg32Sequence) {
  // Reference output of pcg32 seeded with (42, 54).
  Rng rng(42, 54);
  const std::vector<uint32_t> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                          0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t want : expected) EXPECT_EQ(rng.randi(), want);
}

TEST(Rng, SameSeedSameSequenceAfterReseed) {
  Rng rng(12345);
  const std::vector<uint32_t> first = {1321476956u, 17539747u, 3348728241u, 2863338820u};
  for (uint32_t want : first) EXPECT_EQ(rng.randi(), want);
  // An extra draw of another kind moves the state on, so the reseed must restore all of it.
  rng.randf();
  rng.seed(12345);
  EXPECT_EQ(rng.get_seed(), 12345u);
  for (uint32_t want : first) EXPECT_EQ(rng.randi(), want);
  Rng other(12346);
  EXPECT_NE(other.randi(), first[0]);
}

TEST(Rng, RandiRangeIsInclusiveInEitherOrder) {
  struct Case {
    int64_t lo, hi;
  };
  // The rows include reversed bounds, a single value, and a span of 2^32 values, a count that no
  // longer fits in 32 bits.
  const Case cases[] = {{0, 1}, {1, 6}, {6, 1}, {-3, 3}, {5, 5}, {-10, -12}, {0, 0xFFFFFFFFLL}};
  for (const auto& c : cases) {
    Rng rng(7);
    const int64_t lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
    bool hit_lo = false, hit_hi = false;
    for (int i = 0; i < 4000; ++i) {
      const int64_t v = rng.randi_range(c.lo, c.hi);
      ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
      ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
      hit_lo |= v == lo;
      hit_hi |= v == hi;
    }
    // 4000 draws should reach both ends of a small span, but not of one with 2^32 values.
    if (hi - lo < 100) {
      EXPECT_TRUE(hit_lo && hit_hi) << c.lo << ".." << c.hi;
    }
  }
}

TEST(Rng, RandiRangeHandlesTheWholeInt64Range) {
  Rng rng(3);
  const int64_t mn = std::numeric_limits<int64_t>::min(), mx = std::numeric_limits<int64_t>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The bounds are given high first. The range holds 2^64 values, a count that wraps to 0 in 64
    // bits.
    const int64_t v = rng.randi_range(mx, mn);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
  // A span wider than 32 bits stays inside its bounds.
  for (int i = 0; i < 200; ++i) {
    const int64_t v = rng.randi_range(-(1LL << 40), 1LL << 40);
    ASSERT_GE(v, -(1LL << 40));
    ASSERT_LE(v, 1LL << 40);
  }
  // No value lies below a bound of 0, so the result is defined as 0; a bare modulo would divide by
  // zero.
  EXPECT_EQ(rng.randi_bounded(0), 0u);
  EXPECT_EQ(rng.randi_bounded(1), 0u);
}

TEST(Rng, RandfStaysInHalfOpenUnitRangeAndScales) {
  Rng rng(99);
  double lowest = 1, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const double f = rng.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
    const double r = rng.randf_range(-2.0, 3.0);
    ASSERT_GE(r, -2.0);
    ASSERT_LT(r, 3.0);
  }
  // Bounds alone would also pass for a generator stuck near the middle, so the draws must come
  // close to both ends.
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
}

TEST(Rng, OverrideReplacesTheGlobalGeneratorAndNests) {
  Rng& real = global_rng();
  {
    RngOverride outer(5);
    const uint32_t a = global_rng().randi();
    {
      RngOverride inner(5);
      EXPECT_EQ(&global_rng(), &inner.rng());
      // The inner generator has the same seed as the outer one but starts afresh, so it repeats
      // the first value.
      EXPECT_EQ(global_rng().randi(), a);
    }
    // Ending the inner override brings back the outer one, not the real generator.
    EXPECT_EQ(&global_rng(), &outer.rng());
  }
  EXPECT_EQ(&global_rng(), &real);
}

}  // namespace engine
