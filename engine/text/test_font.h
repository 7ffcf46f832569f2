#pragma once
#include "engine/text/font.h"

namespace engine::text {

// A font with no file behind it, so layout and UI tests are exact: every
// code point advances 0.5 × size (blanks included, control characters 0),
// ascent 0.8 × size, descent 0.2 × size, line height 1.2 × size. Glyphs draw
// as solid boxes (blanks draw nothing). Also the last resort when no font
// file can be read at all.
class TestFont : public Font {
 public:
  explicit TestFont(int size = 16, int outline = 0);

  int size() const override { return _size; }
  int outline() const override { return _outline; }
  float ascent() const override { return 0.8f * _size; }
  float descent() const override { return 0.2f * _size; }
  float line_height() const override { return 1.2f * _size; }
  float advance(char32_t cp) const override;
  bool has_glyph(char32_t cp) const override { return cp >= 0x20; }
  bool rasterize(char32_t cp, GlyphBitmap& out) const override;
  std::string face_for(char32_t cp) const override { return has_glyph(cp) ? "test" : ""; }
  std::string name() const override { return "test"; }
  std::shared_ptr<Font> variant(int size, int outline) const override {
    return std::make_shared<TestFont>(size, outline);
  }

 private:
  int _size;
  int _outline;
};

}  // namespace engine::text
