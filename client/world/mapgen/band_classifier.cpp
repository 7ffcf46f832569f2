/*
 * Classes ground by colour: cell_bands averages the pixels of each of nine bands and passes the
 * means, scaled to 0..1, to classify_color, whose first matching rule decides. The name functions
 * convert between a class and its text through one table in enum order.
 */
#include "client/world/mapgen/band_classifier.h"

#include <algorithm>

namespace client::mapgen {

namespace {
constexpr std::array<std::string_view, BAND_COUNT> NAMES = {"empty", "water", "grass", "dark_grass",
                                                            "dirt",  "sand",  "cliff"};
}

std::string_view band_name(Band b) { return NAMES[size_t(b)]; }

Band band_from_name(std::string_view name) {
  for (size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return Band(i);
  return Band::Empty;
}

Band classify_color(double r, double g, double b, double a) {
  if (a < ALPHA_THRESHOLD) return Band::Empty;
  const double brightness = (r + g + b) / 3.0;
  if (b > WATER_BLUE_MIN && b > r && b > g) return Band::Water;
  // Green (0.1, 0.5, 0.2) has brightness 0.27 and is DarkGrass; (0.3, 0.6, 0.2) has 0.37 and is
  // Grass.
  if (g > GRASS_GREEN_MIN && g > r && g > b) return brightness < DARK_GRASS_MAX ? Band::DarkGrass : Band::Grass;
  // (0.6, 0.5, 0.15) averages 0.42 and is Sand; (0.5, 0.3, 0.1) averages 0.3 and is Dirt.
  if (r > DIRT_BROWN_R && g > 0.15 && b < 0.2)
    return brightness > SAND_YELLOW_MIN && r > 0.4 && g > 0.3 ? Band::Sand : Band::Dirt;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi - lo < 0.1 && brightness > CLIFF_GRAY_MIN && brightness < CLIFF_GRAY_MAX) return Band::Cliff;
  // Catches what no earlier rule took: a grey of 0.8 is too bright for Cliff and ends as Grass.
  if (g > 0.2) return Band::Grass;
  return Band::Empty;
}

std::array<Band, 9> cell_bands(const engine::Image& image, int px, int py) {
  std::array<Band, 9> out{};
  const int w = image.width(), h = image.height();
  const uint8_t* data = image.data();
  for (int by = 0; by < 3; ++by)
    for (int bx = 0; bx < 3; ++bx) {
      // Integer sums keep the means exact and the same on every build.
      uint64_t sr = 0, sg = 0, sb = 0, sa = 0, n = 0;
      for (int y = py + BAND_RANGES[size_t(by)][0]; y <= py + BAND_RANGES[size_t(by)][1]; ++y) {
        if (y < 0 || y >= h) continue;
        for (int x = px + BAND_RANGES[size_t(bx)][0]; x <= px + BAND_RANGES[size_t(bx)][1]; ++x) {
          if (x < 0 || x >= w) continue;
          const uint8_t* p = data + (size_t(y) * size_t(w) + size_t(x)) * 4;
          sr += p[0];
          sg += p[1];
          sb += p[2];
          sa += p[3];
          ++n;
        }
      }
      // Pixels outside the image are not counted, so a cut band averages what is left. With none
      // left the sums are 0, the divisor 1 avoids 0 / 0, and alpha 0 makes the band Empty.
      const double d = n ? double(n) * 255.0 : 1.0;
      out[size_t(by * 3 + bx)] = classify_color(double(sr) / d, double(sg) / d, double(sb) / d, double(sa) / d);
    }
  return out;
}

}  // namespace client::mapgen
