#pragma once
// The engine's one random generator. PCG32 (XSH-RR, 64-bit state), written
// out here so a seed gives the same numbers on every compiler and platform;
// no std distributions anywhere. Main thread only.
#include <cstdint>

namespace engine {

class Rng {
 public:
  // The stream every plain seed uses.
  static constexpr uint64_t DEFAULT_STREAM = 1442695040888963407ULL;

  explicit Rng(uint64_t seed) { this->seed(seed); }
  Rng(uint64_t seed, uint64_t stream) { this->seed(seed, stream); }

  void seed(uint64_t seed) { this->seed(seed, DEFAULT_STREAM); }
  void seed(uint64_t seed, uint64_t stream);
  // Seeds from the system's entropy and the clock.
  void randomize();
  uint64_t get_seed() const { return _seed; }

  // Uniform 32-bit unsigned value.
  uint32_t randi();
  // Uniform in [0, bound); 0 when bound is 0. Unbiased (rejection).
  uint32_t randi_bounded(uint32_t bound);
  // Uniform in the closed range between lo and hi, in either order.
  int64_t randi_range(int64_t lo, int64_t hi);
  // Uniform in [0, 1), 53 bits of precision.
  double randf();
  // lo + (hi - lo) * randf(); reversed bounds are fine.
  double randf_range(double lo, double hi);

 private:
  uint64_t next64();
  uint64_t _state = 0;
  uint64_t _inc = 1;
  uint64_t _seed = 0;
};

// The generator game code draws from. Randomly seeded on first use.
Rng& global_rng();

// Replaces global_rng() for its lifetime with a generator seeded by `seed`
// (tests). Overrides nest; the previous one comes back on destruction.
class RngOverride {
 public:
  explicit RngOverride(uint64_t seed);
  ~RngOverride();
  RngOverride(const RngOverride&) = delete;
  RngOverride& operator=(const RngOverride&) = delete;
  Rng& rng() { return _rng; }

 private:
  Rng _rng;
  Rng* _previous;
};

}  // namespace engine
