#pragma once
// Named rounding rules, so each caller says which one it means. Both return
// the rounded value as a double; non-finite values come back unchanged.
#include <cmath>
#include <cstdint>

namespace engine {

// Halves away from zero: 0.5 → 1, 2.5 → 3, -0.5 → -1, -2.5 → -3.
inline double round_half_away(double x) { return std::round(x); }

// Halves to the even neighbour (banker's rounding): 0.5 → 0, 1.5 → 2,
// 2.5 → 2, -0.5 → 0, -2.5 → -2. Independent of the FPU rounding mode.
inline double round_half_even(double x) {
  if (!std::isfinite(x)) return x;
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1.0;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// Truncates toward zero and clamps to the int64 range instead of
// overflowing; NaN gives `nan_value`.
inline int64_t to_int64_clamped(double x, int64_t nan_value = 0) {
  if (std::isnan(x)) return nan_value;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

}  // namespace engine
