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

// One glyph of a shaped run: the face of the font's chain that draws it
// (`slot`), its glyph id in that face, and how it moves the pen. Lengths in
// pixels; `cluster` is the index of the code point it came from.
struct GlyphPlacement {
  uint32_t glyph = 0;
  uint16_t slot = 0;
  bool draws = true;  // false: no glyph at all, the pen only moves (controls, tabs)
  float x_advance = 0.0f;
  float x_offset = 0.0f;
  float y_offset = 0.0f;  // y grows down
  int cluster = 0;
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
  // Glyphs of `text` with their positions, appended to `out`. The default
  // places each code point on its own (advance plus pair kerning), with the
  // code point as its glyph id; real faces shape runs with HarfBuzz.
  virtual void shape(std::u32string_view text, std::vector<GlyphPlacement>& out) const;
  // Pixels of one glyph of a shaped run; false when it draws nothing.
  virtual bool rasterize_glyph(int slot, uint32_t glyph, GlyphBitmap& out) const;
  // The slot and glyph id that draw `cp` on its own.
  virtual GlyphPlacement map_char(char32_t cp) const;
  // Names one face at this font's size and outline: equal for every font
  // that draws that face the same way, so they share atlas glyphs.
  virtual uint32_t strike_id(int slot) const { return id(); }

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

 protected:
  // A fresh number from the sequence font ids come from (never equal to one).
  static uint32_t fresh_id();

 private:
  uint32_t _id;
};

}  // namespace engine::text
