/*
 * Checks rarity tiers: reading them from words, their names, multipliers and colours, and the
 * random roll. A roll takes one random number and passes it to tier_for_draw, so the thresholds
 * are tested with fixed draws and the seeded roll only has to agree with them.
 */
#include "client/game/rarity_system.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace client {
namespace {

using Tier = RaritySystem::Tier;

// Unknown words give COMMON without an error. The display name "Lendário" is not accepted as
// input, and blanks are not trimmed, so "rare " is common too.
TEST(RaritySystem, WordsInAnyCaseOtherwiseCommon) {
  struct Case {
    const char* word;
    Tier tier;
  };
  const Case cases[] = {{"common", Tier::COMMON},     {"RARE", Tier::RARE},     {"uNcOmMoN", Tier::UNCOMMON},
                        {"Epic", Tier::EPIC},         {"legendary", Tier::LEGENDARY}, {"Lendário", Tier::COMMON},
                        {"mythic", Tier::COMMON},     {"", Tier::COMMON},       {"rare ", Tier::COMMON}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(RaritySystem::from_string(c.word), c.tier);
  }
}

TEST(RaritySystem, TierTables) {
  struct Case {
    Tier tier;
    const char* name;
    double multiplier;
  };
  const Case cases[] = {{Tier::COMMON, "Comum", 1.0},
                        {Tier::UNCOMMON, "Incomum", 1.3},
                        {Tier::RARE, "Raro", 1.7},
                        {Tier::EPIC, "Épico", 2.2},
                        {Tier::LEGENDARY, "Lendário", 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RaritySystem::rarity_name(c.tier), c.name);
    EXPECT_DOUBLE_EQ(RaritySystem::get_multiplier(c.tier), c.multiplier);
    EXPECT_EQ(RaritySystem::get_color(c.tier).a, 1.0f);
  }
  EXPECT_EQ(RaritySystem::get_color(Tier::RARE), engine::Color(0.0f, 0.44f, 0.87f));
}

TEST(RaritySystem, RollThresholdsAreTheRunningSumsOfTheDropChances) {
  struct Case {
    double draw;
    Tier tier;
  };
  // A draw equal to a threshold belongs to the tier above it: 0.4999999 is common, 0.5 already
  // uncommon.
  const Case cases[] = {{0.0, Tier::COMMON},  {0.4999999, Tier::COMMON}, {0.5, Tier::UNCOMMON},
                        {0.75, Tier::RARE},   {0.8999999, Tier::RARE},   {0.9, Tier::EPIC},
                        {0.9799999, Tier::EPIC}, {0.98, Tier::LEGENDARY}, {0.9999999, Tier::LEGENDARY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(RaritySystem::tier_for_draw(c.draw), c.tier);
  }
  double sum = 0;
  for (size_t i = 0; i < RaritySystem::ROLL_THRESHOLDS.size(); ++i) {
    sum += RaritySystem::RARITY_DROP_CHANCES[i];
    // The tolerance allows for rounding in the floating-point sums.
    EXPECT_NEAR(RaritySystem::ROLL_THRESHOLDS[i], sum, 1e-12);
  }
}

TEST(RaritySystem, SeededRollsRepeatAndUseOneDraw) {
  for (int64_t seed : {0, 7, 12345, 2'000'000'000}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(RaritySystem::roll_rarity(seed), RaritySystem::roll_rarity(seed));
    engine::Rng probe(static_cast<uint64_t>(seed));
    // The probe starts from the same seed and draws once, so a second draw inside roll_rarity
    // before the choice would break the match.
    EXPECT_EQ(RaritySystem::roll_rarity(seed), RaritySystem::tier_for_draw(probe.randf()));
  }
  // Unseeded rolls cover more than one tier over many calls.
  bool seen[RaritySystem::TIER_COUNT] = {};
  // Missing uncommon in 400 rolls has a chance of about 0.75^400, near 1e-50. Legendary, at 0.02,
  // would be missed in about 3 of 10,000 runs, so a check on it would fail now and then.
  for (int i = 0; i < 400; ++i) seen[static_cast<int>(RaritySystem::roll_rarity())] = true;
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
}

}  // namespace
}  // namespace client
