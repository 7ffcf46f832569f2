// Shaping with HarfBuzz over FreeType faces: kerning, runs per fallback
// face, the atlas keyed by glyph, the shaped-line cache and the faces
// shared by every size.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/text/font_cache.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/shaped_font.h"
#include "engine/text/test_font.h"

using namespace engine::text;

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
const std::string NOTO = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

std::string source_path(const std::string& rel) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  return (root ? std::string(root) + "/" : std::string()) + rel;
}
const std::string INTER = source_path("assets/fonts/Inter-Variable.ttf");
const std::string PIXEL = source_path("assets/fonts/PressStart2P-Regular.ttf");

bool exists(const std::string& p) { return std::filesystem::exists(p); }

#define REQUIRE_FILES(...)                                       \
  for (const std::string& p : {__VA_ARGS__})                     \
    if (!exists(p)) GTEST_SKIP() << p << " is not available"

// The pen after drawing `text` through the atlas (what the renderer draws).
float drawn_width(GlyphAtlas& atlas, const Font& f, std::u32string_view text) {
  std::vector<ShapedGlyph> quads;
  return atlas.shape(f, text, quads);
}

TEST(Shaping, KerningPairsAreTighterAndOthersKeepThePlainSum) {
  REQUIRE_FILES(INTER);
  FontCache cache;
  auto f = cache.get(INTER, 16);
  ASSERT_EQ(f->name(), INTER);
  GlyphAtlas atlas(512);
  struct Case {
    std::u32string pair;
    bool kerned;
  };
  for (const Case& c : {Case{U"AV", true}, Case{U"Te", true}, Case{U"Vo", true}, Case{U"LT", true},
                        Case{U"HH", false}, Case{U"nn", false}, Case{U"ll", false}}) {
    SCOPED_TRACE(engine::utf8_encode(c.pair));
    const float plain = f->advance(c.pair[0]) + f->advance(c.pair[1]);
    const float measured = f->string_width(c.pair);
    if (c.kerned) {
      EXPECT_LT(measured, plain - 0.25f);
    } else {
      EXPECT_FLOAT_EQ(measured, plain);
    }
    // Layout measures what the renderer draws.
    EXPECT_NEAR(drawn_width(atlas, *f, c.pair), measured, 0.01f);
  }
  const std::u32string line = engine::utf8_decode("Você Tem AVALIAÇÕES, Vovó? “Terça” — WAVY 7.");
  EXPECT_NEAR(drawn_width(atlas, *f, line), f->string_width(line), 0.05f);
}

TEST(Shaping, LineSplitsIntoRunsByTheFaceThatHasEachCodePoint) {
  REQUIRE_FILES(INTER, DEJAVU, NOTO);
  FontCache cache;
  cache.set_fallback_paths({DEJAVU, NOTO});
  auto font = cache.get(INTER, 20);
  const auto* f = dynamic_cast<const ShapedFont*>(font.get());
  ASSERT_NE(f, nullptr);
  const std::u32string text = engine::utf8_decode("Conexão ★ ok 😀");
  std::vector<GlyphPlacement> glyphs;
  f->shape(text, glyphs);
  ASSERT_EQ(glyphs.size(), text.size());  // Latin and these symbols shape one to one
  struct Case {
    int index;
    std::string face;
  };
  for (const Case& c : {Case{0, INTER}, Case{5, INTER}, Case{6, INTER}, Case{8, DEJAVU}, Case{9, INTER},
                        Case{10, INTER}, Case{13, NOTO}}) {
    SCOPED_TRACE(c.index);
    const GlyphPlacement& g = glyphs[static_cast<size_t>(c.index)];
    EXPECT_EQ(g.cluster, c.index);
    EXPECT_EQ(f->face(g.slot)->name(), c.face);
    EXPECT_NE(g.glyph, 0u) << "a real glyph, not the missing-glyph box";
    EXPECT_EQ(f->face_for(text[static_cast<size_t>(c.index)]), c.face);
  }
  std::set<std::string> faces;
  for (const GlyphPlacement& g : glyphs) faces.insert(f->face(g.slot)->name());
  EXPECT_EQ(faces.size(), 3u);
  // Blanks go to the face that has them first, as they are measured.
  EXPECT_EQ(f->face(glyphs[7].slot)->name(), INTER);
  float pen = 0;
  for (const GlyphPlacement& g : glyphs) pen += g.x_advance;
  EXPECT_NEAR(pen, f->string_width(text), 0.05f);

  // The emoji is drawn in colour at the line's size.
  GlyphAtlas atlas(512);
  const AtlasGlyph* emoji = atlas.glyph(*f, glyphs[13].slot, glyphs[13].glyph);
  ASSERT_NE(emoji, nullptr);
  EXPECT_TRUE(emoji->colored);
  EXPECT_LE(emoji->h, f->line_height() + 1);
  EXPECT_GE(emoji->h, f->ascent() - 2);
  EXPECT_FALSE(atlas.glyph(*f, glyphs[8].slot, glyphs[8].glyph)->colored);
}

TEST(Shaping, ACodePointNoFaceHasDrawsOneBoxAndLogsOnce) {
  REQUIRE_FILES(DEJAVU);
  engine::reset_warn_once_keys();
  engine::LogCapture logs;
  FontCache cache;
  cache.set_fallback_paths({DEJAVU});
  auto f = cache.get(DEJAVU, 18);
  GlyphAtlas atlas(256);
  const std::u32string text = U"a\U0010FFFDb";
  std::vector<ShapedGlyph> quads;
  atlas.shape(*f, text, quads);
  atlas.shape(*f, text, quads, 0, 40);
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_EQ(quads[1].index, 1);
  EXPECT_GT(quads[1].src_w, 2);  // the face's missing-glyph box
  EXPECT_GT(f->advance(U'\U0010FFFD'), 0);
  EXPECT_FALSE(f->has_glyph(U'\U0010FFFD'));
  EXPECT_EQ(logs.count("U+10FFFD"), 1u);
  EXPECT_EQ(logs.count("nenhuma fonte tem"), 1u);
}

TEST(Shaping, InvisibleCharactersDrawNothingAndTabsAdvanceLikeASpace) {
  REQUIRE_FILES(DEJAVU);
  engine::LogCapture logs;
  FontCache cache;
  cache.set_fallback_paths({DEJAVU});
  auto f = cache.get(DEJAVU, 18);
  GlyphAtlas atlas(256);
  struct Case {
    std::u32string text;
    size_t quads;
    float width;
  };
  const float ab = f->advance(U'a') + f->advance(U'b'), space = f->advance(U' ');
  for (const Case& c : {Case{U"a\nb", 2, ab}, Case{U"a\u200Bb", 2, ab}, Case{U"a\tb", 2, ab + space},
                        Case{U"\x01\x02", 0, 0}, Case{U"a\u3000b", 2, -1}}) {
    SCOPED_TRACE(engine::utf8_encode(c.text));
    std::vector<ShapedGlyph> quads;
    const float pen = atlas.shape(*f, c.text, quads);
    EXPECT_EQ(quads.size(), c.quads);
    if (c.width >= 0) EXPECT_NEAR(pen, c.width, 0.05f);
    EXPECT_NEAR(f->string_width(c.text), pen, 0.05f);
  }
  // A control character asked for on its own has no glyph at all.
  const AtlasGlyph* control = atlas.glyph(*f, U'\n');
  ASSERT_NE(control, nullptr);
  EXPECT_LT(control->page, 0);
  EXPECT_FALSE(logs.contains("nenhuma fonte tem"));
}

TEST(GlyphCache, EachFaceSizeAndGlyphIsRasterizedOnceAcrossFramesAndFonts) {
  REQUIRE_FILES(DEJAVU);
  FontCache cache;
  cache.set_fallback_paths({DEJAVU});
  GlyphAtlas atlas(512);
  auto f = cache.get(DEJAVU, 20);
  std::vector<ShapedGlyph> quads;
  for (int frame = 0; frame < 3; ++frame) {
    quads.clear();
    atlas.shape(*f, U"ovo ovo", quads);
  }
  EXPECT_EQ(atlas.rasterized_count(), 2u);  // o and v; the blank only moves the pen
  EXPECT_EQ(atlas.glyph_count(), 2u);
  // A line never shaped before reuses the glyphs already packed.
  atlas.shape(*f, U"voo", quads);
  EXPECT_EQ(atlas.rasterized_count(), 2u);
  // Another font drawing the same face at the same size through its
  // fallback shares those glyphs; another size does not.
  if (exists(PIXEL)) {
    auto pixel = cache.get(PIXEL, 20);
    ASSERT_EQ(pixel->face_for(U'★'), DEJAVU);
    auto* dejavu_20 = atlas.glyph(*f, U'★');
    EXPECT_EQ(atlas.glyph(*pixel, U'★'), dejavu_20);
  }
  const uint64_t before = atlas.rasterized_count();
  atlas.shape(*cache.get(DEJAVU, 21), U"o", quads);
  EXPECT_EQ(atlas.rasterized_count(), before + 1);
}

TEST(GlyphCache, ShapedLinesAreCachedAndTheCacheIsBounded) {
  TestFont f(10);
  GlyphAtlas atlas(256);
  atlas.set_line_cache_limit(3);
  std::vector<ShapedGlyph> first, again;
  atlas.shape(f, U"linha", first, 5, 7, 2);
  atlas.shape(f, U"linha", again, 5, 7, 2);
  EXPECT_EQ(atlas.line_misses(), 1u);
  EXPECT_EQ(atlas.line_hits(), 1u);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(again[i].dst_x, first[i].dst_x);
    EXPECT_FLOAT_EQ(again[i].dst_y, first[i].dst_y);
    EXPECT_EQ(again[i].index, first[i].index);
  }
  // A hit still takes the caller's origin and first index.
  again.clear();
  atlas.shape(f, U"linha", again, 0, 0, 0);
  EXPECT_FLOAT_EQ(again[0].dst_x, first[0].dst_x - 5);
  EXPECT_EQ(again[0].index, 0);
  // The same text in another font is another line.
  TestFont other(12);
  atlas.shape(other, U"linha", again);
  EXPECT_EQ(atlas.line_misses(), 2u);

  for (const char32_t* t : {U"a", U"b", U"c", U"d"}) atlas.shape(f, t, again);
  EXPECT_EQ(atlas.line_cache_size(), 3u);
  const uint64_t misses = atlas.line_misses();
  atlas.shape(f, U"d", again);  // recent: kept
  EXPECT_EQ(atlas.line_misses(), misses);
  atlas.shape(f, U"linha", again);  // oldest: dropped
  EXPECT_EQ(atlas.line_misses(), misses + 1);
}

// Distinct long texts (a server's 4 KiB fields) fill the cache by bytes long
// before its line count: the oldest go, the newest stays and is reused.
TEST(GlyphCache, LongLinesAreBoundedByTheirBytes) {
  TestFont f(10);
  GlyphAtlas atlas(256);
  std::vector<ShapedGlyph> quads;
  constexpr int LONG = 4096;
  for (int i = 0; i < 200; ++i) {
    std::u32string text(LONG, U'i');
    text[0] = char32_t(U'a' + i % 26);
    text[1] = char32_t(U'a' + i / 26);
    quads.clear();
    atlas.shape(f, text, quads);
    ASSERT_LE(atlas.line_cache_bytes(), GlyphAtlas::LINE_CACHE_BYTES + size_t(LONG) * 64) << "after line " << i;
  }
  EXPECT_LT(atlas.line_cache_size(), 200u);
  EXPECT_GT(atlas.line_cache_size(), 1u);
  const uint64_t misses = atlas.line_misses();
  std::u32string last(LONG, U'i');
  last[0] = char32_t(U'a' + 199 % 26);
  last[1] = char32_t(U'a' + 199 / 26);
  atlas.shape(f, last, quads);
  EXPECT_EQ(atlas.line_misses(), misses);
  // A very long line pushes out older ones but is itself kept and reused.
  std::u32string huge(size_t(LONG) * 64, U'i');
  atlas.shape(f, huge, quads);
  EXPECT_LE(atlas.line_cache_bytes(), GlyphAtlas::LINE_CACHE_BYTES + huge.size() * 64);
  atlas.shape(f, huge, quads);
  EXPECT_EQ(atlas.line_misses(), misses + 1);
}

TEST(FaceSharing, OneDecodedFacePerFileForEverySizeAndOutline) {
  REQUIRE_FILES(DEJAVU, SYMBOLA);
  FontCache cache;
  cache.set_fallback_paths({DEJAVU, SYMBOLA});
  const uint64_t before = FontFace::decode_count();
  std::vector<std::shared_ptr<Font>> fonts;
  for (int size = 10; size <= 40; size += 2)
    for (int outline : {0, 2}) {
      fonts.push_back(cache.get(DEJAVU, size, outline));
      fonts.back()->rasterize(U'\U0001F512', *std::make_unique<GlyphBitmap>());  // opens Symbola
      fonts.push_back(fonts.back()->variant(size + 1, outline));
      fonts.back()->string_width(U"Ação 🔒");
    }
  EXPECT_EQ(FontFace::decode_count() - before, 2u);
  // A label asking for a size gets the font already alive at that size.
  auto base = cache.get(DEJAVU, 20);
  EXPECT_EQ(base->variant(24, 0).get(), base->variant(24, 0).get());
  EXPECT_EQ(base->variant(20, 0).get(), base.get());
  EXPECT_NE(base->variant(24, 1).get(), base->variant(24, 0).get());
}

// Ascent, descent and line height of the shipped faces, pinned to the
// values the interface was laid out with.
TEST(FaceMetrics, ShippedFacesKeepTheirLineMetrics) {
  struct Case {
    const char* face;
    int size;
    float ascent, descent, line_height;
  };
  const Case cases[] = {
      {"assets/fonts/Inter-Variable.ttf", 12, 12, 2, 15},          {"assets/fonts/Inter-Variable.ttf", 16, 16, 3, 20},
      {"assets/fonts/Inter-Variable.ttf", 20, 20, 4, 25},          {"assets/fonts/Inter-Variable.ttf", 32, 31, 7, 39},
      {"assets/fonts/PressStart2P-Regular.ttf", 16, 16, 0, 16},    {"assets/fonts/PressStart2P-Regular.ttf", 20, 20, 0, 20},
      {"assets/fonts/Jersey10-Regular.ttf", 16, 13, 4, 18},        {"assets/fonts/Jersey10-Regular.ttf", 28, 23, 7, 30},
      {"assets/fonts/wire/ChakraPetch-Medium.woff2", 20, 20, 6, 26}, {"assets/fonts/wire/IBMPlexMono-Regular.woff2", 20, 21, 5, 26},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16, 15, 3, 19},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 28, 26, 6, 33},
  };
  FontCache cache;
  for (const Case& c : cases) {
    const std::string path = c.face[0] == '/' ? std::string(c.face) : source_path(c.face);
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size));
    if (!exists(path)) continue;
    auto f = cache.get(path, c.size);
    ASSERT_EQ(f->name(), path);
    EXPECT_FLOAT_EQ(f->ascent(), c.ascent);
    EXPECT_FLOAT_EQ(f->descent(), c.descent);
    EXPECT_FLOAT_EQ(f->line_height(), c.line_height);
  }
}

}  // namespace
