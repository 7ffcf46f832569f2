/*
 * Holds the base behaviour of fonts: process-wide ids, a locked registry of living fonts, and
 * simple measuring and shaping one code point at a time. The defaults of map_char, shape and
 * rasterize_glyph belong together, since all three take the code point itself as the glyph id.
 */
#include "engine/text/font.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/core/utf8.h"

namespace engine::text {

namespace {
std::atomic<uint32_t> g_next_font_id{1};
std::mutex g_live_mutex;
// Built on first use, so a Font made during static initialisation of another source file still
// finds the set ready.
std::unordered_set<const void*>& live_fonts() {
  static std::unordered_set<const void*> fonts;
  return fonts;
}
}  // namespace

uint32_t Font::fresh_id() { return g_next_font_id.fetch_add(1); }

Font::Font() : _id(g_next_font_id.fetch_add(1)) {
  std::lock_guard lock(g_live_mutex);
  live_fonts().insert(this);
}

Font::~Font() {
  std::lock_guard lock(g_live_mutex);
  live_fonts().erase(this);
}

bool Font::is_live(const void* address) {
  std::lock_guard lock(g_live_mutex);
  return live_fonts().count(address) != 0;
}

float Font::string_width(std::u32string_view text) const {
  float w = 0.0f;
  char32_t prev = 0;
  for (char32_t cp : text) {
    if (prev) w += kerning(prev, cp);
    w += advance(cp);
    prev = cp;
  }
  return w;
}

void Font::shape(std::u32string_view text, std::vector<GlyphPlacement>& out) const {
  char32_t prev = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    GlyphPlacement g = map_char(cp);
    g.x_advance = advance(cp);
    // Kerning widens or narrows the glyph before the pair's gap: with advances 10 and 8 and
    // kerning -1, the placements get 9 and 8, the same total of 17 as string_width.
    if (prev && !out.empty()) out.back().x_advance += kerning(prev, cp);
    g.cluster = static_cast<int>(i);
    out.push_back(g);
    prev = cp;
  }
}

bool Font::rasterize_glyph(int, uint32_t glyph, GlyphBitmap& out) const {
  return rasterize(static_cast<char32_t>(glyph), out);
}

GlyphPlacement Font::map_char(char32_t cp) const {
  GlyphPlacement g;
  g.glyph = cp;
  g.draws = cp >= 0x20;
  return g;
}

float Font::string_width_utf8(std::string_view utf8) const { return string_width(utf8_decode(utf8)); }

}  // namespace engine::text
