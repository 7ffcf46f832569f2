/*
 * Pins the colours that a material key such as "metal_t4" stands for: a six-step ramp, a hue and
 * saturation, and three accent colours. Metal ramps are compared with a stored table, while the
 * tinted families are checked once against fixed reference numbers and once by rebuilding each
 * step through the colour model. Unknown keys are covered as well: they give an empty ramp and no
 * hue, but still an accent. The lookups are plain static calls, so the tests can run in any order.
 */
#include "client/lpc/lpc_materials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client::test {
namespace {

using M = LPCMaterials;

Rgb hex(uint32_t v) { return M::from_hex(v); }

TEST(Materials, MetalRampsAreTheTableColoursExactly) {
  EXPECT_EQ(M::palette("metal_t4"), (std::vector<Rgb>{hex(0x1a1c22), hex(0x454a57), hex(0x7c8494), hex(0xa0a8b8),
                                                       hex(0xd3d9e4), hex(0xffffff)}));
  EXPECT_EQ(M::palette("metal_t4").back(), (Rgb{1, 1, 1}));
  // Tiers count from 1 and the table from 0, hence `tier - 1`: metal_t1 is row 0.
  for (int tier = 1; tier <= M::TIERS; ++tier) {
    SCOPED_TRACE(tier);
    const auto ramp = M::palette("metal_t" + std::to_string(tier));
    ASSERT_EQ(ramp.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ramp[i], hex(M::METAL[tier - 1][i]));
    EXPECT_FALSE(M::hue_sat("metal_t" + std::to_string(tier)).has_value());  // metal is never hue-shifted
  }
  // Channels are the byte divided by 255, with no gamma step: 0x8d becomes 141/255, about 0.553.
  EXPECT_EQ(M::palette("metal_t9")[2], (Rgb{0x8d / 255.0, 0x1f / 255.0, 0x1a / 255.0}));
}

// Reference ramps from an independent solver of the same colour model at
// 50 significant digits, finding the gamut cusp and boundary by bisection
// where the published definition uses fitted approximations; they agree to
// well within one 8-bit step.
TEST(Materials, TintedRampsMatchTheReferenceOkhslColours) {
  struct Case {
    const char* key;
    std::vector<Rgb> expected;
  };
  const Case cases[] = {
      {"wand_t5",
       {{0.030495, 0.062057, 0.070565},
        {0.053070, 0.150370, 0.174156},
        {0.106247, 0.249981, 0.285161},
        {0.150194, 0.330615, 0.374850},
        {0.208800, 0.433993, 0.489406},
        {0.447611, 0.596618, 0.636458}}},
      {"cloth_t10",
       {{0.124022, 0.073616, 0.049115},
        {0.336842, 0.163441, 0.070456},
        {0.551631, 0.285473, 0.143452},
        {0.714681, 0.384856, 0.210988},
        {0.897684, 0.550509, 0.376375},
        {0.926252, 0.848460, 0.812044}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto ramp = M::palette(c.key);
    // An assert, not an expect: the loop below indexes six steps and would read past an empty
    // ramp.
    ASSERT_EQ(ramp.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      // The tolerance of 0.001 is about a quarter of one 8-bit step (1/255 is about 0.0039).
      EXPECT_NEAR(ramp[i].r, c.expected[i].r, 1e-3);
      EXPECT_NEAR(ramp[i].g, c.expected[i].g, 1e-3);
      EXPECT_NEAR(ramp[i].b, c.expected[i].b, 1e-3);
    }
  }
}

// The saturation step: gained by 1.2, capped at 0.85, halved at both ends.
// Pinned through the colour model itself, so a wrong step shows as a
// different ramp colour.
TEST(Materials, SaturationIsGainedCappedAndHalvedAtTheEnds) {
  // `sat` is the value after the gain: cloth_t10 has 0.58 in its table, and 0.58 × 1.2 = 0.696.
  struct Case {
    const char* key;
    double hue, sat;
    bool cloth_lights;
  };
  const Case cases[] = {
      {"wand_t5", 0.6, 0.54, false},     {"cloth_t10", 0.13, 0.696, true}, {"leather_t9", 0.03, 0.744, false},
      {"book_t8", 0.75, 0.42, false},    {"cloth_t1", 0.12, 0.168, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto ramp = M::palette(c.key);
    ASSERT_EQ(ramp.size(), 6u);
    const auto& lights = M::LIGHTS[c.cloth_lights ? 1 : 0].steps;
    for (size_t i = 0; i < 6; ++i) {
      // For wand_t5 the first and last steps use 0.27 and the four between them 0.54.
      const double s = (i == 0 || i == 5) ? c.sat / 2 : c.sat;
      EXPECT_EQ(ramp[i], M::okhsl_to_srgb(c.hue, s, lights[i])) << i;
    }
  }
  // `hue_sat` reports the table's own saturation, before gain, cap and halving.
  EXPECT_EQ(M::hue_sat("cloth_t10")->sat, 0.58);
  EXPECT_EQ(M::hue_sat("wand_t4")->hue, 0.6);
}

TEST(Materials, KeysWithoutTablesHaveNoRampNoHueAndGoldAccents) {
  const auto gold = M::accent("metal_t2");
  EXPECT_EQ(gold[0], hex(0xd1a52c));
  EXPECT_EQ(gold[1], hex(0x6b4a0f));
  EXPECT_EQ(gold[2], hex(0xfff3b8));
  // The number must be a whole tier within range: 0, 12, a missing number and trailing text
  // ("metal_t5x") are all refused. Since metal_t2 has the same accent as these keys, an accent
  // does not show whether a key is known; an empty ramp does.
  for (const char* key : {"metal_t12", "iron", "", "metal_t0", "metal_t", "metal_t5x", "wood_t3", "metal"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(M::palette(key).empty());
    EXPECT_FALSE(M::hue_sat(key).has_value());
    EXPECT_EQ(M::accent(key), gold);
  }
}

TEST(Materials, AccentsByKey) {
  struct Case {
    const char* key;
    M::Accent set;
  };
  // Accents depend on family and tier together: tier 1 is green for wands and books but bronze for
  // metal.
  const Case cases[] = {
      {"wand_t1", M::GEM_GREEN}, {"book_t1", M::GEM_GREEN}, {"book_t11", M::GEM_PINK}, {"wand_t9", M::GEM_FIRE},
      {"metal_t1", M::BRONZE},   {"metal_t3", M::SILVER},   {"metal_t7", M::SILVER},   {"metal_t5", M::CRIMSON},
      {"metal_t10", M::BLUE},    {"metal_t11", M::GOLD},    {"leather_t2", M::BROWN},  {"leather_t3", M::BRONZE},
      {"leather_t4", M::GOLD},   {"cloth_t2", M::BROWN},    {"cloth_t5", M::GOLD},     {"cloth_t8", M::SILVER},
      {"cloth_t9", M::BLUE},     {"cloth_t10", M::PURPLE},  {"cloth_t11", M::GOLD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto got = M::accent(c.key);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(got[i], hex(c.set[i]));
  }
  // The family is the text before the first underscore, or the whole key without one; it is not
  // checked against the known families.
  EXPECT_EQ(M::family("metal_t5"), "metal");
  EXPECT_EQ(M::family("iron"), "iron");
  EXPECT_EQ(M::family("a_b_c"), "a");
}

}  // namespace
}  // namespace client::test
