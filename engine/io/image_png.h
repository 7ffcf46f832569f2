#pragma once
// PNG straight through libpng, which FreeType brings into the process anyway:
// every game picture is a PNG, and the general picture library (with its
// JPEG, TIFF and WebP libraries) would otherwise be loaded before the first
// frame for nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::png {

// The eight signature bytes every PNG starts with.
bool has_signature(std::string_view bytes);

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // RGBA8, rows top to bottom
};

// Any PNG (palette, grey, 16-bit, transparency chunk, interlaced) as RGBA8:
// 16-bit samples keep their high byte, a transparency key becomes alpha 0.
// A side over `max_side` is refused before the pixels are allocated. False
// with the cause in `why` on failure.
bool decode(std::string_view bytes, int max_side, PngPixels& out, std::string& why);

// Encodes RGBA8 rows (`width` * 4 bytes each, no padding).
bool encode(const uint8_t* rgba, int width, int height, std::string& out, std::string& why);

}  // namespace engine::png
