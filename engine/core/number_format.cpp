/*
 * Turns numbers into display text with chosen separators. Floating-point values first go through
 * fixed(), which rounds and always uses '.' as the point; zero trimming relies on that point, so
 * separators are swapped in last. Integers skip that step and share only the digit grouping.
 */
#include "engine/core/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// printf-style fixed text with '.' as the point; "-0.00" loses its sign.
std::string fixed(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 17);
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  std::string s = fmt::format("{:.{}f}", value, decimals);
  // Tests the rounded text, not the value: -0.004 at 2 decimals gives "-0.00" and becomes "0.00",
  // while "-0.01" keeps its sign.
  if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

void drop_trailing_zeros(std::string& s) {
  // Without a point nothing is cut, so "100" keeps its zeros; "2.50" becomes "2.5" and "2.00"
  // becomes "2".
  const size_t dot = s.find('.');
  if (dot == std::string::npos) return;
  size_t end = s.size();
  while (end > dot + 1 && s[end - 1] == '0') --end;
  if (end == dot + 1) end = dot;
  s.erase(end);
}

std::string group_digits(std::string_view digits, char separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  // The first group takes the remainder, or a full 3 so that no separator leads: 7 digits split
  // 1-3-3, 6 split 3-3.
  const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits.substr(0, first));
  for (size_t i = first; i < digits.size(); i += 3) {
    out.push_back(separator);
    out.append(digits.substr(i, 3));
  }
  return out;
}
}  // namespace

std::string group_thousands(int64_t value, char separator) {
  // Through the unsigned magnitude: -INT64_MIN does not fit an int64.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string out = value < 0 ? "-" : "";
  out += group_digits(std::to_string(magnitude), separator);
  return out;
}

std::string decimal_comma(double value, int decimals) {
  std::string s = fixed(value, decimals);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::string trim_decimal(double value, int max_decimals, char point) {
  std::string s = fixed(value, max_decimals);
  drop_trailing_zeros(s);
  if (s == "-0") s = "0";
  if (point != '.') std::replace(s.begin(), s.end(), '.', point);
  return s;
}

std::string group_decimal(double value, int decimals, bool trim_zeros) {
  std::string s = fixed(value, decimals);
  if (!std::isfinite(value)) return s;
  // Must precede the grouping, which reuses '.' between thousands: 1234567.5 at 2 decimals ends as
  // "1.234.567,5" trimmed, "1.234.567,50" otherwise.
  if (trim_zeros) drop_trailing_zeros(s);
  if (s == "-0") s = "0";
  const bool negative = s[0] == '-';
  const size_t start = negative ? 1 : 0;
  const size_t dot = s.find('.');
  const std::string_view int_part = std::string_view(s).substr(start, (dot == std::string::npos ? s.size() : dot) - start);
  std::string out = negative ? "-" : "";
  out += group_digits(int_part, '.');
  if (dot != std::string::npos) {
    out.push_back(',');
    out.append(s.substr(dot + 1));
  }
  return out;
}

}  // namespace engine
