#pragma once
// The touch kit's own rarity tiers: colours of its rings, borders and names,
// kept apart from the item records' tiers (which read other colours and
// know no "mythic"); only the Portuguese names are the same.
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace client {

enum class RarityTier { NONE, COMMON, UNCOMMON, RARE, EPIC, LEGENDARY };

// NONE has COMMON's colour but is never drawn.
engine::Color rarity_color(RarityTier tier);
// "" for NONE.
const char* rarity_name(RarityTier tier);
// A server's rarity word in any case; "mythic" is LEGENDARY, any other or
// missing word COMMON.
RarityTier tier_of_word(std::string_view word);

}  // namespace client
