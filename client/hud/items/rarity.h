#pragma once
// The five rarity tiers of local item resources (ItemData), keyed by tier
// number. Server item records use RaritySystem, whose names and colours differ.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/color.h"

namespace client {

class Rarity {
 public:
  enum class Tier : uint8_t { COMUM, INCOMUM, RARA, EPICA, LENDARIA };
  static constexpr int TIER_COUNT = 5;

  Rarity() = delete;

  static constexpr std::array<std::string_view, TIER_COUNT> NAMES{"Comum", "Incomum", "Rara", "Épica", "Lendária"};
  static constexpr std::array<engine::Color, TIER_COUNT> COLORS{{
      {0.6f, 0.6f, 0.6f},
      {0.3f, 0.8f, 0.3f},
      {0.3f, 0.5f, 0.95f},
      {0.7f, 0.3f, 0.9f},
      {1.0f, 0.7f, 0.1f},
  }};

  // A number outside 0..4 gives the COMUM colour / name.
  static engine::Color color(int64_t tier);
  static std::string_view name_of(int64_t tier);
};

}  // namespace client
