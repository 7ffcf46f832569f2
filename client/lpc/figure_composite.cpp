/*
 * Copies the visible texels of each part, in the order given, into one picture, and gives up the
 * whole result at the first texel that would need blending.
 */
#include "client/lpc/figure_composite.h"

#include <algorithm>
#include <cstring>

namespace client {

std::optional<engine::Image> compose_parts(std::span<const CompositePart> parts, engine::Vector2i size) {
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  engine::Image out(size.x, size.y);
  for (const CompositePart& p : parts) {
    if (!p.image) continue;
    const engine::Image& img = *p.image;
    // Cut to the image, then to the picture.
    int sx = std::max(p.from.position.x, 0), sy = std::max(p.from.position.y, 0);
    int ex = std::min(p.from.end().x, img.width()), ey = std::min(p.from.end().y, img.height());
    int dx = p.at.x + (sx - p.from.position.x), dy = p.at.y + (sy - p.from.position.y);
    // Texels left of the picture are skipped in the source: dx = -3 moves sx on by 3, then dx
    // becomes 0. sx must change first, as it reads dx.
    if (dx < 0) sx -= dx, dx = 0;
    if (dy < 0) sy -= dy, dy = 0;
    ex = std::min(ex, sx + (size.x - dx));
    ey = std::min(ey, sy + (size.y - dy));
    for (int y = sy; y < ey; ++y) {
      const uint8_t* src = img.data() + (size_t(y) * size_t(img.width()) + size_t(sx)) * 4;
      uint8_t* dst = out.data() + (size_t(dy + y - sy) * size_t(size.x) + size_t(dx)) * 4;
      for (int x = sx; x < ex; ++x, src += 4, dst += 4) {
        const uint8_t a = src[3];
        if (a == 0) continue;
        // A faint texel over a clear place passes and is copied with its alpha.
        if (a != 255 && dst[3] != 0) return std::nullopt;
        std::memcpy(dst, src, 4);
      }
    }
  }
  return out;
}

}  // namespace client
