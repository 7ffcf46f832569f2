/*
 * Maps rarity words, tiers and random draws onto the header's tables, using the tier's number as
 * the index throughout.
 */
#include "client/game/rarity_system.h"

#include "engine/core/random.h"
#include "engine/core/utf8.h"

namespace client {

namespace {
// A number outside the enum, as from a cast, falls back to COMMON instead of reading past a table.
size_t index_of(RaritySystem::Tier tier) {
  auto i = static_cast<size_t>(tier);
  return i < RaritySystem::TIER_COUNT ? i : 0;
}
}  // namespace

RaritySystem::Tier RaritySystem::from_string(std::string_view word) {
  for (size_t i = 0; i < RARITY_WORDS.size(); ++i)
    if (engine::utf8_equal_ignore_case(word, RARITY_WORDS[i])) return static_cast<Tier>(i);
  return Tier::COMMON;
}

std::string_view RaritySystem::rarity_name(Tier tier) { return RARITY_NAMES[index_of(tier)]; }
engine::Color RaritySystem::get_color(Tier tier) { return RARITY_COLORS[index_of(tier)]; }
double RaritySystem::get_multiplier(Tier tier) { return RARITY_MULTIPLIERS[index_of(tier)]; }

// The bounds are exclusive: 0.49 is COMMON, 0.5 already UNCOMMON, and 0.98 or more passes them
// all.
RaritySystem::Tier RaritySystem::tier_for_draw(double r) {
  for (size_t i = 0; i < ROLL_THRESHOLDS.size(); ++i)
    if (r < ROLL_THRESHOLDS[i]) return static_cast<Tier>(i);
  return Tier::LEGENDARY;
}

RaritySystem::Tier RaritySystem::roll_rarity(int64_t seed) {
  // The 0 is only a placeholder; both branches below reseed before the draw.
  engine::Rng rng(0);
  if (seed >= 0)
    rng.seed(static_cast<uint64_t>(seed));
  else
    rng.randomize();
  return tier_for_draw(rng.randf());
}

}  // namespace client
