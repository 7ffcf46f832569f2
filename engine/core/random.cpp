/*
 * Advances a 64-bit linear congruential state and scrambles it into 32-bit outputs, from which the
 * bounded, 64-bit and floating-point draws are built. Draws move the state, so a seed repeats its
 * results only when the same calls come in the same order. global_rng() hands out one lazily
 * seeded generator unless an override is installed.
 */
#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
Rng* g_override = nullptr;
}  // namespace

void Rng::seed(uint64_t seed, uint64_t stream) {
  _seed = seed;
  _state = 0;
  _inc = (stream << 1u) | 1u;
  randi();
  _state += seed;
  randi();
}

void Rng::randomize() {
  uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  s ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) << 1;
  try {
    std::random_device rd;
    s ^= (static_cast<uint64_t>(rd()) << 32) ^ rd();
  } catch (...) {
    // No entropy source: the clocks alone still differ between runs.
  }
  seed(s);
}

uint32_t Rng::randi() {
  const uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _inc;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint64_t Rng::next64() {
  const uint64_t hi = randi();
  return (hi << 32) | randi();
}

uint32_t Rng::randi_bounded(uint32_t bound) {
  if (bound == 0) return 0;
  // Values below `threshold` would make the low residues more likely.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = randi();
    // For bound 6 the threshold is 2^32 mod 6 = 4: draws 0 to 3 are thrown away and the rest
    // divide evenly among six results.
    if (r >= threshold) return r % bound;
  }
}

int64_t Rng::randi_range(int64_t lo, int64_t hi) {
  if (lo > hi) {
    const int64_t t = lo;
    lo = hi;
    hi = t;
  }
  // Unsigned arithmetic: the span of the full int64 range does not overflow.
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
  uint64_t offset;
  if (span < 0xFFFFFFFFULL) {
    offset = randi_bounded(static_cast<uint32_t>(span + 1));
  } else if (span == UINT64_MAX) {
    offset = next64();
  } else {
    const uint64_t bound = span + 1;
    const uint64_t threshold = (0 - bound) % bound;
    uint64_t r;
    do {
      r = next64();
    } while (r < threshold);
    offset = r % bound;
  }
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
}

double Rng::randf() {
  return static_cast<double>(next64() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }

Rng& global_rng() {
  if (g_override) return *g_override;
  static Rng rng = [] {
    Rng r(0);
    r.randomize();
    return r;
  }();
  return rng;
}

// The old pointer is saved before the new one is installed. Overrides must end in reverse order,
// or a destroyed one is put back.
RngOverride::RngOverride(uint64_t seed) : _rng(seed), _previous(g_override) { g_override = &_rng; }
RngOverride::~RngOverride() { g_override = _previous; }

}  // namespace engine
