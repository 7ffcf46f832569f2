/*
 * Splits a copper total into three parts, finds the range of units worth showing and words that
 * range.
 */
#include "client/ui/mobile/kit/coin_rules.h"

#include <algorithm>

#include "engine/core/number_format.h"

namespace client {

std::array<int64_t, 3> CoinRules::split(int64_t copper) {
  const int64_t t = std::max<int64_t>(copper, 0);
  // 12345 gives 1 gold, 23 silver and 45 copper.
  return {t / COPPER_PER_GOLD, (t / COPPER_PER_SILVER) % 100, t % COPPER_PER_SILVER};
}

std::string CoinRules::group_thousands(int64_t n) { return engine::group_thousands(n, '.'); }

CoinRules::Units CoinRules::shown_units(int64_t copper) {
  const auto parts = split(copper);
  Units u;
  int first = -1, last = -1;
  for (int i = 0; i < 3; ++i)
    if (parts[i] > 0) {
      if (first < 0) first = i;
      last = i;
    }
  // Zeros between shown units stay: 10005 covers units 0 to 2 and reads "1 ouro 0 prata 5 cobre".
  if (first >= 0) u = {first, last};
  return u;
}

std::string CoinRules::describe(int64_t copper) {
  const auto parts = split(copper);
  const Units u = shown_units(copper);
  std::string out;
  for (int i = u.first; i <= u.last; ++i) {
    if (!out.empty()) out += ' ';
    out += group_thousands(parts[i]) + " " + WORDS[i];
  }
  return out;
}

}  // namespace client
