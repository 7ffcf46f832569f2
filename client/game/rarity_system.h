#pragma once
// The five rarity tiers of the server's item records, keyed by the rarity
// words the server sends. Local item resources use their own set (Rarity).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/color.h"

namespace engine {
class Rng;
}

namespace client {

class RaritySystem {
 public:
  enum class Tier : uint8_t { COMMON, UNCOMMON, RARE, EPIC, LEGENDARY };
  static constexpr int TIER_COUNT = 5;

  RaritySystem() = delete;

  static constexpr std::array<std::string_view, TIER_COUNT> RARITY_WORDS{"common", "uncommon", "rare", "epic",
                                                                           "legendary"};
  static constexpr std::array<std::string_view, TIER_COUNT> RARITY_NAMES{"Comum", "Incomum", "Raro", "Épico",
                                                                           "Lendário"};
  static constexpr std::array<engine::Color, TIER_COUNT> RARITY_COLORS{{
      {0.9f, 0.9f, 0.9f},
      {0.12f, 1.0f, 0.0f},
      {0.0f, 0.44f, 0.87f},
      {0.64f, 0.21f, 0.93f},
      {1.0f, 0.5f, 0.0f},
  }};
  static constexpr std::array<double, TIER_COUNT> RARITY_MULTIPLIERS{1.0, 1.3, 1.7, 2.2, 3.0};
  static constexpr std::array<double, TIER_COUNT> RARITY_DROP_CHANCES{0.5, 0.25, 0.15, 0.08, 0.02};
  // Running sums of the drop chances, written out so that a draw of exactly
  // 0.98 lands on the last tier whatever the sum's rounding would give.
  static constexpr std::array<double, TIER_COUNT - 1> ROLL_THRESHOLDS{0.5, 0.75, 0.9, 0.98};

  // Any case; any other word (the empty one included) is COMMON.
  static Tier from_string(std::string_view word);
  static std::string_view rarity_name(Tier tier);
  static engine::Color get_color(Tier tier);
  static double get_multiplier(Tier tier);
  // A fresh generator per call: a seed of 0 or more repeats its tier, a
  // negative seed draws from a random source.
  static Tier roll_rarity(int64_t seed = -1);
  // The tier one uniform draw in [0, 1) lands on.
  static Tier tier_for_draw(double r);
};

}  // namespace client
