#pragma once
// Numbers as Brazilian Portuguese writes them: "." groups thousands, ","
// separates decimals ("1.234.567", "-1.234", "1,5"). Rounding to the given
// decimals is printf's (the nearest binary value, ties to even).
#include <cstdint>
#include <string>

namespace engine {

// "1.234.567", "-1.234", "999"; INT64_MIN included.
std::string group_thousands(int64_t value, char separator = '.');

// Fixed decimals with a comma: (1.5, 2) → "1,50"; 0 decimals → "2".
std::string decimal_comma(double value, int decimals);

// At most `max_decimals`, trailing zeros and a bare separator dropped:
// (1.0, 1) → "1", (1.25, 2) → "1,25", (1.5, 2, '.') → "1.5". A result that
// rounds to zero never shows a minus sign.
std::string trim_decimal(double value, int max_decimals, char point = ',');

// Grouped integer part and comma decimals: (1234.5, 2) → "1.234,5" when
// `trim_zeros`, "1.234,50" otherwise.
std::string group_decimal(double value, int decimals, bool trim_zeros = true);

}  // namespace engine
