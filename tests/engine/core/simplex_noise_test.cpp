#include "engine/core/simplex_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/hash.h"

namespace engine {
namespace {

SimplexNoise five_octaves(int64_t seed, double frequency) {
  return SimplexNoise({.seed = seed, .frequency = frequency, .octaves = 5, .lacunarity = 2.0, .gain = 0.5});
}

// The field over a grid as one number: its values quantised to 1e-9, so a
// change in any sample moves it.
uint64_t field_hash(const SimplexNoise& n, int w, int h) {
  uint64_t acc = 1469598103934665603ULL;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int64_t q = std::llround(n.fbm(x, y) * 1e9);
      acc = (acc ^ uint64_t(q)) * 1099511628211ULL;
    }
  return acc;
}

TEST(SimplexNoise, ValuesStayInRangeAndUseIt) {
  for (double freq : {0.03, 0.25, 1.7}) {
    SCOPED_TRACE(freq);
    const auto n = five_octaves(7, freq);
    double lo = 1, hi = -1;
    for (int y = -50; y < 50; ++y)
      for (int x = -50; x < 50; ++x) {
        const double v = n.fbm(x, y), single = n.noise(x * freq + 0.37, y * freq + 0.11);
        ASSERT_GE(v, -1.0);
        ASSERT_LE(v, 1.0);
        ASSERT_GE(single, -1.0);
        ASSERT_LE(single, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    // A field that is flat or one-signed would make every threshold all or nothing.
    EXPECT_LT(lo, -0.2);
    EXPECT_GT(hi, 0.2);
  }
}

TEST(SimplexNoise, IsSmoothBetweenNearbySamples) {
  const auto n = five_octaves(3, 1.0);
  double worst = 0;
  for (int i = 0; i < 2000; ++i) {
    const double x = i * 0.173, y = i * 0.091;
    worst = std::max(worst, std::fabs(n.noise(x, y) - n.noise(x + 1e-4, y + 1e-4)));
  }
  EXPECT_LT(worst, 0.01);
}

TEST(SimplexNoise, ASeedGivesOneFieldEverywhere) {
  const auto a = five_octaves(42 + 7070, 0.25), b = five_octaves(42 + 7070, 0.25);
  EXPECT_EQ(field_hash(a, 64, 64), field_hash(b, 64, 64));
  EXPECT_NE(field_hash(a, 64, 64), field_hash(five_octaves(42 + 8080, 0.25), 64, 64));
  // Pinned over builds and compilers (sanitizer and release alike): a
  // change here changes every generated map.
  EXPECT_EQ(field_hash(a, 64, 64), 5005433778289478693ULL);
}

TEST(SimplexNoise, OctavesBelowOneCountAsOne) {
  SimplexNoise zero({.seed = 1, .frequency = 0.5, .octaves = 0}), one({.seed = 1, .frequency = 0.5, .octaves = 1});
  for (int x = 0; x < 20; ++x) EXPECT_EQ(zero.fbm(x, 3), one.fbm(x, 3));
  EXPECT_EQ(one.fbm(3, 4), one.noise(1.5, 2.0));
}

}  // namespace
}  // namespace engine
