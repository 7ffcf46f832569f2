/*
 * Maps a rarity tier to its colour and its Portuguese name, and a server word to a tier; the
 * functions are independent and keep no state.
 */
#include "client/ui/mobile/kit/rarity_tier.h"

#include <algorithm>
#include <cctype>

#include "client/tokens/ui_tokens.h"

namespace client {

engine::Color rarity_color(RarityTier tier) {
  using T = UITokens;
  // The switch has no default, so compilers that check enum switches can point out a newly added
  // tier; until handled, it would take the common colour.
  switch (tier) {
    case RarityTier::UNCOMMON: return T::RAR_UNCOMMON;
    case RarityTier::RARE: return T::RAR_RARE;
    case RarityTier::EPIC: return T::RAR_EPIC;
    case RarityTier::LEGENDARY: return T::RAR_LEGENDARY;
    case RarityTier::NONE:
    case RarityTier::COMMON: break;
  }
  return T::RAR_COMMON;
}

const char* rarity_name(RarityTier tier) {
  switch (tier) {
    case RarityTier::NONE: return "";
    case RarityTier::COMMON: return "Comum";
    case RarityTier::UNCOMMON: return "Incomum";
    case RarityTier::RARE: return "Raro";
    case RarityTier::EPIC: return "Épico";
    case RarityTier::LEGENDARY: return "Lendário";
  }
  return "";
}

RarityTier tier_of_word(std::string_view word) {
  std::string w(word);
  // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes of
  // non-ASCII text can be where char is signed. "Mythic" becomes "mythic" and so matches
  // LEGENDARY.
  std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (w == "uncommon") return RarityTier::UNCOMMON;
  if (w == "rare") return RarityTier::RARE;
  if (w == "epic") return RarityTier::EPIC;
  if (w == "legendary" || w == "mythic") return RarityTier::LEGENDARY;
  return RarityTier::COMMON;
}

}  // namespace client
