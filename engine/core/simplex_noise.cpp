#include "engine/core/simplex_noise.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {

namespace {

// The twelve edge midpoints of a cube, projected: well-spread 2D gradients.
constexpr double GRAD[12][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0},
                                {0, 1}, {0, -1}, {1, 1},  {-1, 1}, {1, -1}, {-1, -1}};

const double F2 = 0.5 * (std::sqrt(3.0) - 1.0);
const double G2 = (3.0 - std::sqrt(3.0)) / 6.0;

int fast_floor(double v) {
  const int i = int(v);
  return v < double(i) ? i - 1 : i;
}

}  // namespace

SimplexNoise::SimplexNoise(const Settings& s) : _s(s) {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[size_t(i)] = uint8_t(i);
  // Fisher-Yates with the engine's generator, so the table is the same everywhere.
  Rng rng(uint64_t(s.seed));
  for (int i = 255; i > 0; --i) std::swap(p[size_t(i)], p[rng.randi_bounded(uint32_t(i + 1))]);
  for (int i = 0; i < 512; ++i) _perm[size_t(i)] = p[size_t(i & 255)];
}

double SimplexNoise::noise(double x, double y) const {
  const double s = (x + y) * F2;
  const int i = fast_floor(x + s), j = fast_floor(y + s);
  const double t = double(i + j) * G2;
  const double x0 = x - (double(i) - t), y0 = y - (double(j) - t);
  const int i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
  const double x1 = x0 - i1 + G2, y1 = y0 - j1 + G2;
  const double x2 = x0 - 1.0 + 2.0 * G2, y2 = y0 - 1.0 + 2.0 * G2;
  const int ii = i & 255, jj = j & 255;
  auto corner = [&](double cx, double cy, int gi) {
    double r = 0.5 - cx * cx - cy * cy;
    if (r < 0) return 0.0;
    r *= r;
    return r * r * (GRAD[gi][0] * cx + GRAD[gi][1] * cy);
  };
  const double n0 = corner(x0, y0, _perm[size_t(ii + _perm[size_t(jj)])] % 12);
  const double n1 = corner(x1, y1, _perm[size_t(ii + i1 + _perm[size_t(jj + j1)])] % 12);
  const double n2 = corner(x2, y2, _perm[size_t(ii + 1 + _perm[size_t(jj + 1)])] % 12);
  return std::clamp(70.0 * (n0 + n1 + n2), -1.0, 1.0);
}

double SimplexNoise::fbm(double x, double y) const {
  const int octaves = std::max(1, _s.octaves);
  double freq = _s.frequency, amp = 1.0, sum = 0.0, norm = 0.0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(x * freq, y * freq);
    norm += amp;
    freq *= _s.lacunarity;
    amp *= _s.gain;
  }
  return norm > 0 ? std::clamp(sum / norm, -1.0, 1.0) : 0.0;
}

}  // namespace engine
