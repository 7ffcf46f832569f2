/*
 * Computes small opaque pictures pixel by pixel and hands out four of them as shared textures. The
 * recipes return plain images and keep no state; a helper then names an image, makes a texture of
 * it and names that as well. Each accessor holds its texture in a function-local static, so the
 * first call does the drawing and later calls return the same pointer.
 */
#include "engine/render/generated_textures.h"

#include <algorithm>
#include <cmath>

namespace engine::generated_textures {

namespace {

uint32_t grey(int v) {
  // Clamped first, so that no value spills into a neighbouring channel; the low byte is alpha: 128
  // packs to 0x808080ff.
  uint32_t g = uint32_t(std::clamp(v, 0, 255));
  return (g << 24) | (g << 16) | (g << 8) | 0xffu;
}

// Distance of the pixel centre from the image centre, over half the size.
float radial(int x, int y, int size) {
  float h = float(size) * 0.5f;
  // Measured at pixel centres, so an even size has no pixel at exactly 0: at 128, columns 63 and
  // 64 both lie 0.5 / 64 off. Corners pass 1.
  float dx = (float(x) + 0.5f - h) / h, dy = (float(y) + 0.5f - h) / h;
  return std::sqrt(dx * dx + dy * dy);
}

std::shared_ptr<Texture> make(Image img, const char* id, TextureFilter filter) {
  img.set_identity(id);
  auto t = Texture::create_from_image(std::move(img), filter);
  t->set_identity(id);
  return t;
}

}  // namespace

int bayer4(int x, int y) {
  static constexpr int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The second modulo brings negative coordinates into range: -1 gives 3.
  return M[((y % 4) + 4) % 4][((x % 4) + 4) % 4];
}

Image make_radial_falloff(int size, float exponent) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = radial(x, y, size);
      // Past the circle the base would be negative, and a fractional power of that is NaN.
      float v = d >= 1 ? 0.0f : std::pow(1.0f - d, exponent);
      img.set_pixel(x, y, grey(int(std::lround(v * 255.0f))));
    }
  return img;
}

Image make_dithered_light(int size, int levels, float exponent) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = radial(x, y, size);
      float v = 0;
      if (d < 1) {
        // The threshold decides which pixels round up: a scaled value of 6.25 becomes 7 where the
        // entry is 12 or more (4 pixels in 16) and 6 elsewhere.
        float t = (float(bayer4(x, y)) + 0.5f) / 16.0f;
        v = std::floor(float(levels) * std::pow(1.0f - d, exponent) + t) / float(levels);
      }
      img.set_pixel(x, y, grey(int(std::lround(std::min(v, 1.0f) * 255.0f))));
    }
  return img;
}

Image make_bayer(int size) {
  Image img(size, size);
  int bits = 0;
  while ((1 << bits) < size) ++bits;
  int n = 1 << bits;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Interleave the bits of x ^ y and y (most significant pair first):
      // the standard recursive construction of the matrix.
      int xv = x ^ y, rank = 0;
      // The lowest coordinate bits end up highest in the rank, so neighbours differ most: size 2
      // gives rows 0 2 and 3 1.
      for (int b = 0; b < bits; ++b) rank = (rank << 2) | (((xv >> b) & 1) << 1) | ((y >> b) & 1);
      img.set_pixel(x, y, grey(rank * 256 / (n * n)));
    }
  return img;
}

Image make_checker(int size, int cell, Color even, Color odd) {
  Image img(size, size);
  // A cell of 0 would divide by zero below.
  cell = std::max(1, cell);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.set_color(x, y, ((x / cell + y / cell) % 2 == 0) ? even : odd);
  return img;
}

const std::shared_ptr<Texture>& radial_falloff() {
  static const std::shared_ptr<Texture> t = make(make_radial_falloff(128, 2.0f), "generated:radial_falloff",
                                                 TextureFilter::Linear);
  return t;
}

const std::shared_ptr<Texture>& dithered_light() {
  static const std::shared_ptr<Texture> t = make(make_dithered_light(128, 12, 1.6f), "generated:dithered_light",
                                                 TextureFilter::Nearest);
  return t;
}

const std::shared_ptr<Texture>& bayer() {
  static const std::shared_ptr<Texture> t = make(make_bayer(128), "generated:bayer", TextureFilter::Nearest);
  return t;
}

const std::shared_ptr<Texture>& checker() {
  static const std::shared_ptr<Texture> t =
      make(make_checker(64, 8, Color(1, 0, 1, 1), Color(0, 0, 0, 1)), "generated:checker", TextureFilter::Nearest);
  return t;
}

}  // namespace engine::generated_textures
