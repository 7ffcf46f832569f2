#pragma once
// Smooth 2D simplex gradient noise with fractal Brownian motion. Written out
// (permutation from the engine's PCG32, plain double arithmetic) so that a
// seed gives the same field on every compiler and platform.
#include <array>
#include <cstdint>

namespace engine {

class SimplexNoise {
 public:
  struct Settings {
    int64_t seed = 0;
    double frequency = 0.01;
    int octaves = 3;
    double lacunarity = 2.0;
    double gain = 0.5;
  };

  SimplexNoise() : SimplexNoise(Settings{}) {}
  explicit SimplexNoise(const Settings& s);

  const Settings& settings() const { return _s; }

  // One octave at (x, y) in noise space; -1..1.
  double noise(double x, double y) const;
  // The fBm sum at (x, y) scaled by the frequency, normalised by the sum of
  // the octave amplitudes; -1..1. Octaves below 1 count as 1.
  double fbm(double x, double y) const;

 private:
  Settings _s;
  std::array<uint8_t, 512> _perm{};
};

}  // namespace engine
