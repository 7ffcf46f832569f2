// Every face the theme draws with shows Portuguese (and the symbols the
// interface uses) as real glyphs: a code point the face lacks comes from a
// fallback face, never as a missing-glyph box.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/ui_kit/hud_theme.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/text/font_cache.h"
#include "engine/text/shaped_font.h"
#include "engine/text/test_font.h"

namespace client {
namespace {

using engine::text::Font;
using engine::text::GlyphBitmap;
using engine::text::GlyphPlacement;
using engine::text::ShapedFont;

std::string source_path(const std::string& rel) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  return (root ? std::string(root) + "/" : std::string()) + rel;
}

// A solid block the size of a letter: what the engine's bare test font
// draws for every character.
bool is_block(const GlyphBitmap& b, int size) {
  if (b.width < std::max(3, size / 4) || b.height < size * 45 / 100) return false;
  size_t inked = 0;
  for (size_t i = 3; i < b.rgba.size(); i += 4) inked += b.rgba[i] >= 128;
  return inked * 100 >= static_cast<size_t>(b.width) * b.height * 92;
}

// The same pixels as `box` (a face's missing-glyph box), give or take a little.
bool same_pixels(const GlyphBitmap& a, const GlyphBitmap& box) {
  if (a.width != box.width || a.height != box.height) return false;
  long diff = 0, total = 0;
  for (size_t i = 3; i < a.rgba.size(); i += 4) diff += std::abs(a.rgba[i] - box.rgba[i]), total += box.rgba[i];
  return diff * 20 <= total;
}

TEST(ThemeFonts, EveryThemeFaceDrawsPortugueseWithoutBoxes) {
  const std::u32string sample = engine::utf8_decode(
      "Gire o aparelho — O jogo é na horizontal. Conexão, ação, pão, órgão, vovô, à, ü, Ç, É, Õ; "
      "“Missão” 1º 2ª … ★ ✝ · × ▼ ▲ ← →");
  engine::LogCapture logs;
  engine::text::FontCache cache;
  std::vector<std::pair<std::string, std::shared_ptr<Font>>> faces;
  for (const char* rel : {HudTheme::BODY_FONT, HudTheme::PIXEL_FONT}) {
    const std::string path = source_path(rel);
    if (std::filesystem::exists(path)) faces.emplace_back(rel, cache.get(path, 20));
  }
  // What the theme falls back to when the shipped faces are not there.
  faces.emplace_back("theme default", HudTheme::build()->default_font());
  for (const auto& [label, base] : faces) {
    ASSERT_TRUE(base) << label;
    if (base->name() == "test") GTEST_SKIP() << "no font file at all on this machine";
    for (int size : {12, 16, 20, 28}) {
      SCOPED_TRACE(label + " at " + std::to_string(size));
      auto font = base->variant(size, 0);
      for (char32_t cp : sample) EXPECT_TRUE(font->has_glyph(cp)) << "U+" << std::hex << uint32_t(cp);
      GlyphBitmap bitmap;
      // Every face's missing-glyph box, to compare the drawn glyphs against.
      std::vector<GlyphBitmap> boxes;
      if (const auto* shaped = dynamic_cast<const ShapedFont*>(font.get()))
        for (int slot = 0; slot < shaped->face_count(); ++slot)
          if (shaped->rasterize_glyph(slot, 0, bitmap)) boxes.push_back(bitmap);
      ASSERT_FALSE(boxes.empty());
      ASSERT_TRUE(engine::text::TestFont(size).rasterize(U'a', bitmap));
      ASSERT_TRUE(is_block(bitmap, size));
      std::vector<GlyphPlacement> glyphs;
      font->shape(sample, glyphs);
      int drawn = 0;
      for (const GlyphPlacement& g : glyphs) {
        const char32_t cp = sample[static_cast<size_t>(g.cluster)];
        if (cp == U' ') continue;
        SCOPED_TRACE(engine::utf8_encode(std::u32string(1, cp)));
        EXPECT_NE(g.glyph, 0u) << "the missing-glyph box";
        ASSERT_TRUE(font->rasterize_glyph(g.slot, g.glyph, bitmap));
        EXPECT_FALSE(is_block(bitmap, size));
        for (const GlyphBitmap& box : boxes) EXPECT_FALSE(same_pixels(bitmap, box));
        ++drawn;
      }
      EXPECT_GE(drawn, 90);
    }
  }
  EXPECT_FALSE(logs.contains("nenhuma fonte tem"));
}

}  // namespace
}  // namespace client
