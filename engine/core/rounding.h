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

// Grid cells of the engine's spaces stay within ±CELL_INDEX_LIMIT, so a
// neighbour, a span or a difference of two cells never overflows an int.
inline constexpr int CELL_INDEX_LIMIT = 1 << 28;

// floor(x / cell) as a grid cell, clamped to ±CELL_INDEX_LIMIT (a coordinate
// no world holds lands on the edge cell instead of past the int range); NaN
// gives cell 0. `cell` is a positive size.
inline int floor_cell(double x, double cell) {
  const double c = std::floor(x / cell);
  if (std::isnan(c)) return 0;
  if (c >= CELL_INDEX_LIMIT) return CELL_INDEX_LIMIT;
  if (c <= -CELL_INDEX_LIMIT) return -CELL_INDEX_LIMIT;
  return static_cast<int>(c);
}

}  // namespace engine
