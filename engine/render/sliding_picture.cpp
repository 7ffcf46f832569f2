/*
 * Works out which parts of a wrapping picture need drawing as a view moves. A caller rounds its
 * view with cover(), sizes the picture with size_for() and reset(), then gives the cover to
 * take(), which lists the rectangles to draw and records the cover as held. split() cuts a
 * rectangle where the picture wraps.
 */
#include "engine/render/sliding_picture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Sizes go up in steps of this many texels: a window resized a pixel at a
// time makes no new picture each time.
constexpr int SIZE_STEP = 64;

// Rounds toward minus infinity, where plain division rounds toward zero, so points left of or
// above the origin land in the right period: -10 over 64 gives -1, not 0.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Rect2i SlidingPicture::cover(Rect2 view) {
  const Rect2 v = view.abs();
  // NaN and infinity must go before the casts below, since converting them to int is undefined;
  // the empty result then fails fits().
  if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.size.x) ||
      !std::isfinite(v.size.y))
    return Rect2i();
  // Far beyond any layer a picture stands for: nothing is held there.
  constexpr float LIMIT = 1 << 28;
  if (std::fabs(v.position.x) > LIMIT || std::fabs(v.position.y) > LIMIT || v.size.x > LIMIT || v.size.y > LIMIT)
    return Rect2i();
  const int x0 = int(std::floor(v.position.x)), y0 = int(std::floor(v.position.y));
  const int x1 = int(std::ceil(v.end().x)), y1 = int(std::ceil(v.end().y));
  return Rect2i(x0, y0, x1 - x0, y1 - y0);
}

Vector2i SlidingPicture::size_for(Rect2 view) {
  const Rect2i c = cover(view);
  auto up = [](int n) { return (n / SIZE_STEP + 1) * SIZE_STEP; };
  return Vector2i(up(c.size.x), up(c.size.y));
}

void SlidingPicture::reset(Vector2i size) {
  _size = size;
  _held = Rect2i();
  _valid = false;
}

void SlidingPicture::take(const Rect2i& c, std::vector<Rect2i>& out) {
  out.clear();
  if (!fits(c)) {
    _valid = false;
    return;
  }
  const Rect2i h = _held;
  const int ix0 = std::max(c.position.x, h.position.x), iy0 = std::max(c.position.y, h.position.y);
  const int ix1 = std::min(c.end().x, h.end().x), iy1 = std::min(c.end().y, h.end().y);
  // Held (0, 0, 10, 10) and cover (3, 2, 10, 10) leave a band (3, 10, 10, 2) below and a side (10,
  // 2, 3, 8) on the right.
  if (!_valid || ix1 <= ix0 || iy1 <= iy0) {
    out.push_back(c);
  } else {
    // Bands above and below what is held, then the sides between them.
    if (iy0 > c.position.y) out.emplace_back(c.position.x, c.position.y, c.size.x, iy0 - c.position.y);
    if (iy1 < c.end().y) out.emplace_back(c.position.x, iy1, c.size.x, c.end().y - iy1);
    if (ix0 > c.position.x) out.emplace_back(c.position.x, iy0, ix0 - c.position.x, iy1 - iy0);
    if (ix1 < c.end().x) out.emplace_back(ix1, iy0, c.end().x - ix1, iy1 - iy0);
  }
  _held = c;
  _valid = true;
}

void SlidingPicture::split(const Rect2i& r, std::vector<Piece>& out) const {
  out.clear();
  if (r.size.x <= 0 || r.size.y <= 0 || _size.x <= 0 || _size.y <= 0) return;
  // In a 64-wide picture, x from -10 to 10 gives two pieces: -10 to 0 with origin -64, so texels
  // 54 to 64, and 0 to 10 with origin 0.
  for (int y = r.position.y; y < r.end().y;) {
    const int py = floor_div(y, _size.y) * _size.y;
    const int y1 = std::min(r.end().y, py + _size.y);
    for (int x = r.position.x; x < r.end().x;) {
      const int px = floor_div(x, _size.x) * _size.x;
      const int x1 = std::min(r.end().x, px + _size.x);
      out.push_back({Rect2i(x, y, x1 - x, y1 - y), Vector2i(px, py)});
      x = x1;
    }
    y = y1;
  }
}

}  // namespace engine
