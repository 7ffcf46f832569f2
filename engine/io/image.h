#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Color;  // engine/core/color.h

// A CPU image, RGBA8, rows top to bottom, not premultiplied.
class Image {
 public:
  Image() = default;
  Image(int width, int height);                  // transparent black
  Image(int width, int height, uint32_t rgba);   // filled, 0xRRGGBBAA

  // An image made at run time, with a fresh identity ("made:N") that no
  // other image shares, so caches keyed by identity never mix them up.
  static Image made(int width, int height, uint32_t rgba = 0);

  int width() const { return _w; }
  int height() const { return _h; }
  bool empty() const { return _w <= 0 || _h <= 0; }
  uint8_t* data() { return _px.data(); }
  const uint8_t* data() const { return _px.data(); }
  size_t byte_size() const { return _px.size(); }
  // Identity for caches: a resource path, or a unique id for made images.
  const std::string& identity() const { return _identity; }
  void set_identity(std::string id) { _identity = std::move(id); }

  uint32_t get_pixel(int x, int y) const;  // 0xRRGGBBAA; 0 outside
  void set_pixel(int x, int y, uint32_t rgba);  // ignored outside
  Color get_color(int x, int y) const;          // transparent outside
  void set_color(int x, int y, const Color& c);  // clamped to 0..1

  // Decoders pick the format from the lower-case extension of `name_hint`
  // (png, jpg/jpeg, webp; the magic bytes win when they disagree, and decide
  // alone without a known extension); nullopt and one log line on failure.
  // Any PNG comes out RGBA8 (16-bit samples keep their high byte, a
  // transparency key becomes alpha 0); sides over 16384 are refused.
  static std::optional<Image> decode(std::string_view bytes, std::string_view name_hint);
  bool save_png(const std::string& disk_path) const;

  void fill_rect(int x, int y, int w, int h, uint32_t rgba);
  // Copies pixels as they are / blends with source-over alpha.
  void blit(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy);
  void blend(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy);
  Image sub_image(int x, int y, int w, int h) const;
  void flip_region_h(int x, int y, int w, int h);
  Image resized_nearest(int w, int h) const;
  Image to_grey() const;  // channel mean, alpha kept
  std::vector<uint8_t> grey8() const;  // one byte per pixel, channel mean
  // A copy with `left/top/right/bottom` transparent pixels around it.
  Image padded(int left, int top, int right, int bottom) const;
  // Smallest rect holding every pixel with alpha > 0; {0,0,0,0} when none.
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
  };
  Rect used_rect() const;
  bool region_transparent(int x, int y, int w, int h) const;

  // Per-pixel colour multiply (alpha included). The result's identity is
  // derived from this one and the colour, so a cache can key on it.
  Image tinted(const Color& c) const;
  // Hue shifted by `hue_shift` turns (0..1 wraps), saturation and value
  // multiplied by their factors and clamped; alpha kept.
  Image hsv_adjusted(float hue_shift, float saturation_factor, float value_factor) const;

 private:
  static std::optional<Image> decode_other(std::string_view bytes, std::string_view name_hint);

  int _w = 0, _h = 0;
  std::vector<uint8_t> _px;
  std::string _identity;
};

}  // namespace engine
