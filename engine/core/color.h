/*
 * A small value type of four floats, with constexpr builders and operations that return a new
 * colour. The inline arithmetic does not clamp, so values outside 0..1 survive until to_rgba32()
 * or to_html() packs them into bytes.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear-free colour as the UI uses it: components in 0..1, not premultiplied.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // 0xRRGGBBAA
  static constexpr Color hex(uint32_t rgba) {
    return Color(((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
                 (rgba & 0xff) / 255.0f);
  }
  static constexpr Color rgb8(int r8, int g8, int b8, int a8 = 255) {
    return Color(r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f);
  }
  // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", with or without '#'.
  static std::optional<Color> from_html(std::string_view text);
  std::string to_html(bool with_alpha = true) const;  // "rrggbbaa", lower case, no '#'
  // Same layout as hex() reads, red in the top byte, so opaque red is 0xff0000ff.
  uint32_t to_rgba32() const;

  constexpr Color with_alpha(float alpha) const { return Color(r, g, b, alpha); }
  // Tints component by component, alpha included; multiplying by white() changes nothing.
  constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
  // Exact float comparison: a colour that went through 8-bit form may no longer equal its source.
  constexpr bool operator==(const Color&) const = default;

  // Alpha is blended too, and t outside 0..1 extrapolates.
  Color lerp(const Color& to, float t) const {
    return Color(r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t);
  }
  // Moves each component towards 1 by a share of what is left and keeps alpha: 0.2 with amount 0.5
  // becomes 0.6.
  Color lightened(float amount) const {
    return Color(r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a);
  }
  Color darkened(float amount) const { return Color(r * (1 - amount), g * (1 - amount), b * (1 - amount), a); }
  float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
  // Hue 0..1, saturation 0..1, value 0..1.
  void to_hsv(float& h, float& s, float& v) const;
  static Color from_hsv(float h, float s, float v, float alpha = 1.0f);

  static constexpr Color white() { return Color(1, 1, 1, 1); }
  static constexpr Color black() { return Color(0, 0, 0, 1); }
  static constexpr Color transparent() { return Color(0, 0, 0, 0); }
};

}  // namespace engine
