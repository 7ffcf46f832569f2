#pragma once
// How many pixels two pictures differ in: the pixel-identity checks of the
// renderer's paths. Pictures of different sizes differ everywhere.
#include <cstddef>

#include "engine/io/image.h"

namespace engine::test {

inline size_t differing_pixels(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return size_t(-1);
  size_t n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.get_pixel(x, y) != b.get_pixel(x, y);
  return n;
}

}  // namespace engine::test
