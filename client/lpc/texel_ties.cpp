#include "client/lpc/texel_ties.h"

#include <cmath>
#include <numeric>

namespace client::texel_ties {

using engine::Vector2;

namespace {
// Off a multiple of 1/64 by more than TIE_PX (in pixels).
bool off_grid(float v) {
  const float g = v * 64.0f;
  return std::abs(g - std::round(g)) > TIE_PX * 64.0f;
}
bool on_grid(float v) {
  const float g = v * 64.0f;
  return std::abs(g - std::round(g)) < 1e-4f;
}

// Clear on one axis: texel lines at the corner plus whole texels of
// `texel` pixels (a whole number of 64ths), pixel centres at halves.
bool axis_clear(float texel, float corner) {
  if (off_grid(corner)) return true;
  // On the grid, in 64ths: lines at g + n k, centres at 32 + 64 m; some line
  // meets some centre exactly when gcd(n, 64) divides 32 - g.
  const long n = std::lround(texel * 64.0f), g = std::lround(corner * 64.0f);
  const long d = std::gcd(n, 64L);
  return ((32 - g) % d + d) % d != 0;
}
}  // namespace

bool tie_free(const engine::Transform2D& to_screen, Vector2 rect_origin) {
  if (to_screen.x.y != 0 || to_screen.y.x != 0) return false;
  const float sx = std::abs(to_screen.x.x), sy = std::abs(to_screen.y.y);
  if (sx <= 0 || sy <= 0 || !on_grid(sx) || !on_grid(sy)) return false;
  const Vector2 corner = to_screen.xform(rect_origin);
  return axis_clear(sx, corner.x) && axis_clear(sy, corner.y);
}

}  // namespace client::texel_ties
