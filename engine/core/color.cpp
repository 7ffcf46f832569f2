/*
 * Converts colours between float components and hex text, packed 32-bit values and HSV. Text
 * output goes through to_rgba32(), so it has the same clamping and rounding as the packed form.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Clamping comes first, since 1.2 * 255 = 306 would not fit a byte.
uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::optional<Color> Color::from_html(std::string_view t) {
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  if (t.size() != 3 && t.size() != 4 && t.size() != 6 && t.size() != 8) return std::nullopt;
  int d[8];
  for (size_t i = 0; i < t.size(); ++i) {
    d[i] = hex_digit(t[i]);
    if (d[i] < 0) return std::nullopt;
  }
  auto ch = [&](size_t i) -> float {
    // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, so "#8" style digits mean
    // the same as "88".
    if (t.size() <= 4) return (d[i] * 17) / 255.0f;
    return (d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
  };
  bool alpha = t.size() == 4 || t.size() == 8;
  return Color(ch(0), ch(1), ch(2), alpha ? ch(3) : 1.0f);
}

uint32_t Color::to_rgba32() const {
  return (uint32_t(to8(r)) << 24) | (uint32_t(to8(g)) << 16) | (uint32_t(to8(b)) << 8) | uint32_t(to8(a));
}

std::string Color::to_html(bool with_alpha) const {
  static const char* digits = "0123456789abcdef";
  uint32_t v = to_rgba32();
  std::string out;
  int bytes = with_alpha ? 4 : 3;
  for (int i = 0; i < bytes; ++i) {
    uint8_t b8 = (v >> (24 - 8 * i)) & 0xff;
    out += digits[b8 >> 4];
    out += digits[b8 & 15];
  }
  return out;
}

void Color::to_hsv(float& h, float& s, float& v) const {
  float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  float delta = mx - mn;
  v = mx;
  s = mx > 0 ? delta / mx : 0;
  // A grey has no hue; leaving here also avoids dividing by zero below.
  if (delta <= 0) {
    h = 0;
    return;
  }
  // The 6 keeps hues between magenta and red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then 5.5
  // / 6 = 0.917.
  if (mx == r)
    h = (g - b) / delta + (g < b ? 6 : 0);
  else if (mx == g)
    h = (b - r) / delta + 2;
  else
    h = (r - g) / delta + 4;
  h /= 6;
}

Color Color::from_hsv(float h, float s, float v, float alpha) {
  // Keeps only the fraction, so hue wraps round: -0.25 becomes 0.75 and 1 becomes 0.
  h = h - std::floor(h);
  float hh = h * 6;
  // Float rounding can bring hh up to exactly 6; the remainder sends that back to sector 0.
  int i = static_cast<int>(hh) % 6;
  float f = hh - std::floor(hh);
  float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (i) {
    case 0: return Color(v, t, p, alpha);
    case 1: return Color(q, v, p, alpha);
    case 2: return Color(p, v, t, alpha);
    case 3: return Color(p, q, v, alpha);
    case 4: return Color(t, p, v, alpha);
    default: return Color(v, p, q, alpha);
  }
}

}  // namespace engine
