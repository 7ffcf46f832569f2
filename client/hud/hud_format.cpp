/*
 * Turns copper amounts into coin words and integers into dot-grouped digits.
 */
#include "client/hud/hud_format.h"

namespace client {

std::string HudFormat::coins(int64_t c) {
  if (c < 0) c = 0;
  const int64_t gold = c / COPPER_PER_GOLD;
  const int64_t silver = (c / COPPER_PER_SILVER) % 100;
  const int64_t copper = c % 100;
  std::string out;
  auto add = [&out](int64_t n, const char* word) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n) + ' ' + word;
  };
  if (gold > 0) add(gold, "ouro");
  if (silver > 0) add(silver, "prata");
  if (copper > 0 || out.empty()) add(copper, "cobre");
  return out;
}

std::string HudFormat::grouped(int64_t n) {
  const bool negative = n < 0;
  // Adding 1 before negating avoids overflow for the lowest int64_t, whose magnitude does not fit
  // the signed type.
  const uint64_t magnitude = negative ? uint64_t(-(n + 1)) + 1 : uint64_t(n);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  const int len = int(digits.size());
  for (int i = 0; i < len; ++i) {
    // Counts the digits still to come: 1048576 has seven, so dots go before indexes 1 and 4.
    if (i > 0 && (len - i) % 3 == 0) out += '.';
    out += digits[size_t(i)];
  }
  return negative ? "-" + out : out;
}

}  // namespace client
