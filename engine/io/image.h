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

  // Decoders pick the format from the lower-case extension of `name_hint`
  // (png, jpg/jpeg, webp); nullopt and one log line on failure.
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
  // Smallest rect holding every pixel with alpha > 0; {0,0,0,0} when none.
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Rect used_rect() const;
  bool region_transparent(int x, int y, int w, int h) const;

 private:
  int _w = 0, _h = 0;
  std::vector<uint8_t> _px;
  std::string _identity;
};

}  // namespace engine
