/*
 * Turns a tier number into its colour or name through one bounds check, so both fall back alike.
 */
#include "client/hud/items/rarity.h"

namespace client {

namespace {
size_t index_of(int64_t tier) { return tier >= 0 && tier < Rarity::TIER_COUNT ? static_cast<size_t>(tier) : 0; }
}  // namespace

engine::Color Rarity::color(int64_t tier) { return COLORS[index_of(tier)]; }
std::string_view Rarity::name_of(int64_t tier) { return NAMES[index_of(tier)]; }

}  // namespace client
