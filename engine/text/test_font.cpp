/*
 * Derives metrics and solid boxes from the font size alone, with no glyph data.
 */
#include "engine/text/test_font.h"

#include <algorithm>
#include <cmath>


namespace engine::text {

TestFont::TestFont(int size, int outline) : _size(std::max(1, size)), _outline(std::clamp(outline, 0, 16)) {}

float TestFont::advance(char32_t cp) const {
  if (cp < 0x20 || cp == 0x200B) return 0.0f;
  return 0.5f * _size;
}

bool TestFont::rasterize(char32_t cp, GlyphBitmap& out) const {
  if (cp < 0x20 || is_blank(cp)) return false;
  // At size 16 the box is 7 wide against an advance of 8, which leaves a gap between neighbours;
  // an outline of 2 makes it 11.
  const int w = std::max(1, static_cast<int>(std::lround(0.5f * _size)) - 1) + 2 * _outline;
  const int h = std::max(1, static_cast<int>(std::lround(0.8f * _size))) + 2 * _outline;
  out.width = w;
  out.height = h;
  out.offset_x = -_outline;
  out.offset_y = -static_cast<int>(std::lround(0.8f * _size)) - _outline;
  out.colored = false;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return true;
}

}  // namespace engine::text
