#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/utf8.h"

namespace engine::text {

// One glyph as pixels, ready for an atlas page. The offsets go from the pen
// position on the baseline to the bitmap's top-left corner (y grows down).
// The buffer is reused between calls, so warm rasterizing does not allocate.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int offset_x = 0;
  int offset_y = 0;
  bool colored = false;       // colour emoji: draw without tinting by the text colour
  std::vector<uint8_t> rgba;  // width * height * 4, straight alpha; white for plain glyphs
};

// A face at one size and outline: metrics, advances and glyph pixels.
// Measuring needs no window or renderer. Every length is in pixels and every
// index a code point. Not thread-safe: the UI thread owns fonts.
// Blanks: where lines may wrap, trimmed at line ends, drawn as nothing.
inline bool is_blank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0x200B; }

class Font {
 public:
  Font();
  virtual ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Unique for the life of the process (never reused): the atlas cache key.
  uint32_t id() const { return _id; }

  virtual int size() const = 0;
  virtual int outline() const = 0;
  virtual float ascent() const = 0;   // above the baseline, positive
  virtual float descent() const = 0;  // below the baseline, positive
  virtual float line_height() const = 0;
  virtual float advance(char32_t cp) const = 0;
  virtual float kerning(char32_t left, char32_t right) const { return 0.0f; }
  // True when some face of the fallback chain draws `cp`.
  virtual bool has_glyph(char32_t cp) const = 0;
  // Fills `out`; false when there is nothing to draw (a blank).
  virtual bool rasterize(char32_t cp, GlyphBitmap& out) const = 0;
  // Name of the face that draws `cp` ("" when none does); for diagnostics.
  virtual std::string face_for(char32_t cp) const = 0;
  // Name of the primary face (file path, or "test").
  virtual std::string name() const = 0;
  // The same faces at another size and outline (never null).
  virtual std::shared_ptr<Font> variant(int size, int outline) const = 0;

  // True while a Font lives at `address`: lets an opaque handle be checked
  // before it is cast back.
  static bool is_live(const void* address);

  float string_width(std::u32string_view text) const;
  float string_width_utf8(std::string_view utf8) const;

 private:
  uint32_t _id;
};

}  // namespace engine::text
