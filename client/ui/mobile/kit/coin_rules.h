#pragma once
// Money as the touch kit prints it: a copper total split into gold, silver
// and copper, grouped by ".", worded, and which units a display shows.
#include <array>
#include <cstdint>
#include <string>

namespace client {

class CoinRules {
 public:
  static constexpr int64_t COPPER_PER_SILVER = 100;
  static constexpr int64_t COPPER_PER_GOLD = 10000;
  static constexpr std::array<const char*, 3> ICONS = {"assets/ui/mobile/icons/coin_gold.png",
                                                       "assets/ui/mobile/icons/coin_silver.png",
                                                       "assets/ui/mobile/icons/coin_copper.png"};
  static constexpr std::array<const char*, 3> WORDS = {"ouro", "prata", "cobre"};

  // [gold, silver, copper]; a negative total is 0.
  static std::array<int64_t, 3> split(int64_t copper);
  static std::string group_thousands(int64_t n);
  // The shown units' "amount word" pairs, joined by a blank.
  static std::string describe(int64_t copper);
  // The first and last shown unit (0 gold, 1 silver, 2 copper): from the
  // first to the last non-zero part, copper alone for 0.
  struct Units {
    int first = 2, last = 2;
  };
  static Units shown_units(int64_t copper);
};

}  // namespace client
