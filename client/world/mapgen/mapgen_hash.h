#pragma once
// The generator's two deterministic choices by cell.
#include <cstdint>

#include "engine/core/hash.h"

namespace client::mapgen {

// Index among n equivalent options for a cell: |x·73856093 + y·19349663 +
// seed| mod n, in 64-bit arithmetic; 0 when n is not positive.
inline int cell_choice(int x, int y, int64_t seed, int n) {
  if (n <= 0) return 0;
  int64_t v = int64_t(x) * 73856093LL + int64_t(y) * 19349663LL + seed;
  if (v < 0) v = -v;
  return int(v % n);
}

// A sparse pattern of about one cell in `period`, its own for each salt.
inline bool salted_pick(int x, int y, int salt, int64_t seed, uint32_t period) {
  if (period == 0) return false;
  return engine::hash3(x, y, int32_t(int64_t(salt) + 31 * seed)) % period == 0;
}

}  // namespace client::mapgen
