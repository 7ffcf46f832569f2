#pragma once
// The gear activities' prices as the server reckons them, so the screen can
// show a cost and hold a button back before anything is sent: an item's
// tier from its template id, the enchant gold, the imbue essences, the odds
// and the share a disassembly gives back. Doubles throughout, as the server
// computes them; this file must not be built with fast-math.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"

namespace client {

class EnchantCosts {
 public:
  static constexpr int MAX_LEVEL = 10;
  static constexpr int MAX_TIER = 11;
  static constexpr double RECOVER = 0.4;
  // 2500 × tier² + 500, tier 1 first.
  static constexpr std::array<int64_t, MAX_TIER> TIER_CHEST_VALUE = {
      3000, 10500, 23000, 40500, 63000, 90500, 123000, 160500, 203000, 250500, 303000};
  // By target level 0 … 10.
  static constexpr std::array<double, MAX_LEVEL + 1> UPGRADE_GOLD_FACTOR = {
      0.0, 0.1, 0.15, 0.2, 0.3, 0.4, 0.55, 0.75, 1.0, 1.3, 1.7};

  // The first "_t<digits>" followed by "_" or the end, clamped 1 … 11; 1
  // without one.
  static int tier_of(std::string_view template_id);
  // The item's template id, else its id.
  static std::string template_of(const engine::Dict& item);
  static int tier_of_item(const engine::Dict& item) { return tier_of(template_of(item)); }
  // The item's equipment slot in lower case ("" when it has none).
  static std::string slot_of(const engine::Dict& item);

  static double round_half_even(double x);
  static double slot_weight(std::string_view slot);
  // Essences one imbuing takes, at least 1.
  static int imbue_cost(int tier, std::string_view slot);
  // The next level an item at `upgrade_level` reaches, 1 … 10.
  static int target_of(int upgrade_level);
  // Copper for raising an item at `upgrade_level` by one; the ceiling keeps
  // the server's extra copper where the product lands just above a whole
  // number (tier 1 at +6: 1651).
  static int64_t enchant_gold(int tier, int upgrade_level);
  // Success chance in whole percent and the failure line, both from the
  // enchanting page's one table; any target outside it reads as +10.
  static int chance_percent(int target);
  static const char* fail_line(int target);
  static bool fail_warns(int target) { return target >= 4; }
  static int recover_amount(int need);

  // The three roundings the costs lean on; a wrong one is logged once and
  // false returned.
  static bool self_check();
};

}  // namespace client
