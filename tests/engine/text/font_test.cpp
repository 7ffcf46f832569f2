/*
 * Exercises FontCache and the fonts it hands out, from telling a format by its first bytes to
 * measuring, rasterizing and picking a face for a code point. Tests that need real metrics open
 * installed fonts and are skipped where those are missing. Others feed bytes in through add_face
 * or a file reader, which lets them present broken, absent or late files. Each test has its own
 * cache, but warn-once keys outlive a test, so the one that counts a warning resets them first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/text/font_cache.h"
#include "engine/text/test_font.h"
#include "engine/text/shaped_font.h"

using namespace engine::text;

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

bool exists(const std::string& p) { return std::filesystem::exists(p); }

std::string source_path(const std::string& rel) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  return (root ? std::string(root) + "/" : std::string()) + rel;
}

std::string read_all(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body;
// inside a helper it would leave only the helper and the test would go on.
#define REQUIRE_FILE(p) \
  if (!exists(p)) GTEST_SKIP() << (p) << " is not installed"

// Ink rows of a glyph, relative to the baseline.
struct Ink {
  // Pixels with y growing downwards: the top of a letter standing on the baseline is negative, and
  // a bottom above zero reaches below the line.
  int top, bottom;
};
Ink ink_of(const Font& f, char32_t cp) {
  GlyphBitmap b;
  // A non-fatal check, because the fatal kind returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(f.rasterize(cp, b));
  return Ink{b.offset_y, b.offset_y + b.height};
}

TEST(FontFormat, SniffedByContentNotName) {
  struct Case {
    std::string head;
    FontFormat format;
  };
  // Brings each four-byte signature to 16 bytes. The last case goes without it: a bare wOF2 is too
  // short to be accepted and counts as Unknown.
  const std::string pad(12, '\0');
  // The length is given because the signature begins with a zero byte, at which a plain literal
  // would end.
  for (const Case& c : {Case{std::string("\x00\x01\x00\x00", 4) + pad, FontFormat::TrueType},
                        Case{"OTTO" + pad, FontFormat::OpenType}, Case{"wOF2" + pad, FontFormat::Woff2},
                        Case{"wOFF" + pad, FontFormat::Woff}, Case{"ttcf" + pad, FontFormat::Collection},
                        Case{"<html>" + pad, FontFormat::Unknown}, Case{"wOF2", FontFormat::Unknown}}) {
    EXPECT_EQ(sniff_font_format(c.head), c.format) << font_format_name(c.format);
  }
}

TEST(TestFontMetrics, FixedAndExact) {
  TestFont f(20);
  // At size 20 the ascent is 16, the descent 4 and the line height 24, or 0.8, 0.2 and 1.2 times
  // the size.
  EXPECT_FLOAT_EQ(f.ascent(), 16);
  EXPECT_FLOAT_EQ(f.descent(), 4);
  EXPECT_FLOAT_EQ(f.line_height(), 24);
  // Six code points of half the size each, 6 * 10 = 60. The accented letters and the emoji count
  // once, however many UTF-8 bytes they take.
  EXPECT_FLOAT_EQ(f.string_width_utf8("ação 🔒"), 6 * 10);
  EXPECT_FLOAT_EQ(f.advance(U'\n'), 0);
}

TEST(RealFont, MeasurementGrowsWithSizeAndMetricsAreSane) {
  REQUIRE_FILE(DEJAVU);
  FontCache cache;
  // Starting from zero also makes the first size prove that its width and line height are
  // positive.
  float last_width = 0, last_height = 0;
  for (int size = 8; size <= 40; size += 4) {
    auto f = cache.get(DEJAVU, size);
    ASSERT_EQ(f->name(), DEJAVU);
    const float w = f->string_width_utf8("Conexão perdida — ação");
    EXPECT_GT(w, last_width) << size;
    EXPECT_GT(f->line_height(), last_height) << size;
    EXPECT_GT(f->ascent(), 0.6f * size) << size;
    EXPECT_LT(f->ascent(), 1.2f * size) << size;
    EXPECT_GT(f->descent(), 0) << size;
    // Lets the line height fall up to one pixel short of ascent plus descent.
    EXPECT_GE(f->line_height(), f->ascent() + f->descent() - 1) << size;
    last_width = w;
    last_height = f->line_height();
  }
  // A string is as wide as its advances (and kerning).
  auto f = cache.get(DEJAVU, 20);
  EXPECT_FLOAT_EQ(f->string_width(U"ab"), f->advance(U'a') + f->advance(U'b') + f->kerning(U'a', U'b'));
  // Compares pointers: the same three values have to give the same object, while another outline
  // gives a different one.
  EXPECT_EQ(cache.get(DEJAVU, 20).get(), f.get()) << "one font per (file, size, outline)";
  EXPECT_NE(cache.get(DEJAVU, 20, 2).get(), f.get());
}

TEST(RealFont, SizedVariantsAreMadeOncePerSizeAndOutline) {
  REQUIRE_FILE(DEJAVU);
  FontCache cache;
  auto base = cache.get(DEJAVU, 16);
  struct Case {
    // The last pair is the base font's own size and outline, which variant has to serve as
    // steadily as a new one.
    int size, outline;
  } cases[] = {{20, 0}, {20, 2}, {13, 0}, {16, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " px, outline " << c.outline);
    auto a = base->variant(c.size, c.outline);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), c.size);
    EXPECT_EQ(a->outline(), c.outline);
    EXPECT_EQ(base->variant(c.size, c.outline).get(), a.get());
    // A variant's variants come from the same place.
    EXPECT_EQ(base->variant(31, 0)->variant(c.size, c.outline).get(), a.get());
  }
  EXPECT_NE(base->variant(20, 0).get(), base->variant(20, 2).get());
  // A variant outliving its origin still serves.
  auto kept = base->variant(22, 0);
  base.reset();
  // With the base released and the cache emptied, kept has to make and remember further variants
  // without them.
  cache.clear();
  EXPECT_EQ(kept->variant(18, 0).get(), kept->variant(18, 0).get());
  EXPECT_GT(kept->variant(18, 0)->string_width_utf8("ação"), 0.0f);
}

TEST(RealFont, GlyphsSitOnTheBaseline) {
  REQUIRE_FILE(DEJAVU);
  FontCache cache;
  auto f = cache.get(DEJAVU, 24);
  const Ink h = ink_of(*f, U'H'), g = ink_of(*f, U'g');
  // H stands on the baseline, give or take a pixel, while g has to hang more than two pixels below
  // it.
  EXPECT_NEAR(h.bottom, 0, 1);
  EXPECT_LT(h.top, -12);
  EXPECT_GT(g.bottom, 2);
  // The outline ring grows the glyph by the outline on every side.
  auto outlined = cache.get(DEJAVU, 24, 3);
  GlyphBitmap plain, ring;
  ASSERT_TRUE(f->rasterize(U'H', plain));
  ASSERT_TRUE(outlined->rasterize(U'H', ring));
  // An outline of 3 adds 3 pixels on the left and 3 on the right, so the bitmap is 6 wider and
  // starts 3 further left and up.
  EXPECT_NEAR(ring.width, plain.width + 6, 1);
  EXPECT_NEAR(ring.offset_x, plain.offset_x - 3, 1);
  EXPECT_NEAR(ring.offset_y, plain.offset_y - 3, 1);
  // Advance and ascent ignore the outline, so outlined and plain text laid out from the same
  // origin keep their letters on top of each other.
  EXPECT_FLOAT_EQ(outlined->advance(U'H'), f->advance(U'H'));
  EXPECT_FLOAT_EQ(outlined->ascent(), f->ascent());
  // Blanks draw nothing but advance.
  EXPECT_FALSE(f->rasterize(U' ', plain));
  EXPECT_GT(f->advance(U' '), 0);
}

TEST(RealFont, PortugueseTextHasEveryGlyph) {
  REQUIRE_FILE(DEJAVU);
  FontCache cache;
  // Set up before the font is requested, so that messages from opening it are captured too.
  engine::LogCapture logs;
  auto f = cache.get(DEJAVU, 20);
  GlyphBitmap b;
  for (char32_t cp : engine::utf8_decode("Conexão perdida — ação")) {
    EXPECT_TRUE(f->has_glyph(cp)) << std::hex << uint32_t(cp);
    if (cp != U' ') {
      ASSERT_TRUE(f->rasterize(cp, b)) << std::hex << uint32_t(cp);
      int ink = 0;
      // Looks at every fourth byte from index 3, the alpha of each pixel, and counts the pixels
      // that are not fully transparent. A bitmap of the right size but with no ink would fail.
      for (size_t i = 3; i < b.rgba.size(); i += 4) ink += b.rgba[i] > 0;
      EXPECT_GT(ink, 0) << std::hex << uint32_t(cp);
    }
  }
  EXPECT_FALSE(logs.contains("no font has"));
}

TEST(RealFont, FallbackChainPicksAFaceThatHasTheSymbol) {
  REQUIRE_FILE(DEJAVU);
  REQUIRE_FILE(SYMBOLA);
  FontCache cache;
  // Order matters: the first face in the chain that has the glyph wins, so the star and the cross
  // come from DejaVu, and Symbola is used only for what DejaVu lacks.
  cache.set_fallback_paths({DEJAVU, SYMBOLA});
  // A shipped face without symbols: Press Start 2P when fetched, else DejaVu alone.
  const std::string pixel = source_path("assets/fonts/PressStart2P-Regular.ttf");
  // This part runs only when the pixel font has been fetched; the checks after it need the system
  // fonts alone.
  if (exists(pixel)) {
    auto f = cache.get(pixel, 16);
    EXPECT_EQ(f->face_for(U'A'), pixel);
    EXPECT_EQ(f->face_for(U'\u2605'), DEJAVU);  // ★
    EXPECT_EQ(f->face_for(U'\u271D'), DEJAVU);  // ✝
  }
  auto f = cache.get(DEJAVU, 16);
  EXPECT_EQ(f->face_for(U'\u2605'), DEJAVU);
  EXPECT_EQ(f->face_for(U'\u271D'), DEJAVU);
  // DejaVu has no emoji: they come from the symbol face, drawn in one colour.
  for (char32_t emoji : {U'\U0001F512', U'\U0001F6D2'}) {
    EXPECT_EQ(f->face_for(emoji), SYMBOLA);
    GlyphBitmap b;
    ASSERT_TRUE(f->rasterize(emoji, b));
    EXPECT_FALSE(b.colored);
    EXPECT_LE(b.height, 2 * 16);
  }
}

TEST(RealFont, EverySymbolTheUiUsesIsCovered) {
  // A missing Noto face is tolerated, since the other faces have to cover these symbols without
  // it. If any other default fallback is absent, the whole test is skipped.
  for (const std::string& p : FontCache::default_fallback_paths())
    if (p.find("Noto") == std::string::npos) REQUIRE_FILE(p);
  // The fallback list is left alone here because the default chain is the thing under test.
  FontCache cache;
  auto f = cache.get(DEJAVU, 18);
  for (char32_t cp : engine::utf8_decode("★✝·…—–×▼▲←→⋯✓✕•½−⚙♛➤🔒🛒")) {
    EXPECT_TRUE(f->has_glyph(cp)) << std::hex << uint32_t(cp);
    GlyphBitmap b;
    EXPECT_TRUE(f->rasterize(cp, b)) << std::hex << uint32_t(cp);
  }
}

TEST(RealFont, ColourEmojiStrikeIsScaledToTheLine) {
  const std::string noto = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  REQUIRE_FILE(DEJAVU);
  REQUIRE_FILE(noto);
  FontCache cache;
  cache.set_fallback_paths({DEJAVU, noto});
  auto f = cache.get(DEJAVU, 20);
  EXPECT_EQ(f->face_for(U'\U0001F512'), noto);
  GlyphBitmap b;
  ASSERT_TRUE(f->rasterize(U'\U0001F512', b));
  EXPECT_TRUE(b.colored);
  // The bitmap has to be scaled down from its stored size to the line, with one pixel to spare.
  // The advance is held to twice the font size, 40 pixels.
  EXPECT_LE(b.height, f->line_height() + 1);
  EXPECT_LE(f->advance(U'\U0001F512'), 2 * 20);
}

TEST(FontCacheFallback, MissingFileFallsBackAndLogsOnce) {
  REQUIRE_FILE(DEJAVU);
  // An earlier test in the same process may have used up the warning for this file, and the count
  // below would then be 0 instead of 1.
  engine::reset_warn_once_keys();
  engine::LogCapture logs;
  FontCache cache;
  auto a = cache.get("assets/fonts/nao-existe.ttf", 16);
  // Another size means another font but the same missing file, so the failure must not be logged
  // again.
  auto b = cache.get("assets/fonts/nao-existe.ttf", 20);
  EXPECT_EQ(a->name(), DEJAVU);
  EXPECT_EQ(b->size(), 20);
  // One line for two requests: the warning goes with the file, not with the size.
  EXPECT_EQ(logs.count("nao-existe.ttf"), 1u);
  EXPECT_FALSE(cache.has_face("assets/fonts/nao-existe.ttf"));
}

// The system faces are large (colour emoji alone is 11 MB): each is mapped
// only when the chain first needs a glyph it may hold, once for every font
// and size that shares it.
TEST(FontCacheFallback, SystemFacesLoadWhenTheChainFirstNeedsThem) {
  const std::string noto = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  REQUIRE_FILE(DEJAVU);
  REQUIRE_FILE(SYMBOLA);
  REQUIRE_FILE(noto);
  FontCache cache;
  // The first path does not exist and is dropped, which leaves the face's own file plus three
  // fallbacks, four faces in all.
  cache.set_fallback_paths({"/nao/existe/Nada.ttf", DEJAVU, SYMBOLA, noto});
  cache.add_face("corpo.ttf", read_all(DEJAVU));
  // The cast gives access to face_count and face, which show what has been loaded.
  auto f = std::dynamic_pointer_cast<ShapedFont>(cache.get("corpo.ttf", 16));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->face_count(), 4) << "a missing fallback is left out";
  struct Case {
    const char* what;
    std::u32string text;
    std::string face;
    std::vector<bool> loaded;  // DejaVu, Symbola, emoji
  };
  // The cases share one font and loaded faces stay loaded, so they run from the least needed to
  // the most. The third loads DejaVu as well, because the chain has to look there before it
  // reaches Symbola. With the emoji first, the other rows would find everything loaded already.
  const Case cases[] = {
      {"latin text: the own face alone", U"Olá, ação", "corpo.ttf", {false, false, false}},
      {"a symbol the own face has", U"\u2605", "corpo.ttf", {false, false, false}},
      {"a symbol only the symbol face has", U"\U0001F700", SYMBOLA, {true, true, false}},
      {"a colour emoji", U"\U0001F512", noto, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(f->string_width(c.text), 0);
    EXPECT_EQ(f->face_for(c.text[0]), c.face);
    std::vector<bool> loaded;
    // Starts at 1 because face 0 is the font's own; the rest line up with the three flags of the
    // case.
    for (int i = 1; i < f->face_count(); ++i) loaded.push_back(f->face(i)->is_loaded());
    EXPECT_EQ(loaded, c.loaded);
  }
  auto big = std::dynamic_pointer_cast<ShapedFont>(cache.get("corpo.ttf", 30));
  ASSERT_TRUE(big);
  // Pointer equality shows that the 30 pixel font shares its faces with the 16 pixel one instead
  // of opening the files again.
  for (int i = 0; i < f->face_count(); ++i) EXPECT_EQ(big->face(i).get(), f->face(i).get()) << "one face per file";
  EXPECT_EQ(big->face_for(U'\U0001F512'), noto);
}

TEST(FontCacheFallback, NoFontAtAllGivesTheTestFont) {
  engine::LogCapture logs;
  FontCache cache;
  cache.set_fallback_paths({});
  auto f = cache.get("nada.ttf", 10);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->name(), "test");
  // Three letters at half of size 10 each: 3 * 5 = 15.
  EXPECT_FLOAT_EQ(f->string_width(U"abc"), 15);
}

TEST(FontCacheFallback, GarbageBytesAreRefused) {
  REQUIRE_FILE(DEJAVU);
  engine::LogCapture logs;
  FontCache cache;
  // Long enough to hold a header but without a known signature, so the bytes are turned down by
  // their content.
  cache.add_face("ruim.ttf", std::string(2000, 'x'));
  auto f = cache.get("ruim.ttf", 16);
  EXPECT_EQ(f->name(), DEJAVU);
  // A valid header with a broken body opens nothing and also falls back.
  std::string broken = read_all(DEJAVU).substr(0, 64);
  cache.add_face("quebrada.ttf", broken);
  auto g = cache.get("quebrada.ttf", 16);
  EXPECT_NE(g->name(), "quebrada.ttf");
  EXPECT_GT(g->string_width(U"ok"), 0);
}

TEST(FontCacheFallback, ReadsThroughTheReaderHook) {
  REQUIRE_FILE(DEJAVU);
  FontCache cache;
  std::vector<std::string> asked;
  const std::string bytes = read_all(DEJAVU);
  // Every path but one is reported missing, so a font by that name can only have come through this
  // hook.
  cache.set_file_reader([&](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    if (path == "fonts/corpo.ttf") return bytes;
    return std::nullopt;
  });
  auto f = cache.get("fonts/corpo.ttf", 16);
  EXPECT_EQ(f->name(), "fonts/corpo.ttf");
  // Only the first request is pinned down, which leaves the cache free to ask for other paths
  // after the face itself.
  EXPECT_EQ(asked.front(), "fonts/corpo.ttf");
  // The extension is replaced as a whole, so the companion ends in .woff2 whatever the face's own
  // file was called.
  EXPECT_EQ(FontCache::companion_path("fonts/corpo.ttf"), "fonts/corpo.latin-ext.woff2");
}

TEST(FetchedFonts, Woff2FacesOpenWhereTheClientExpectsThem) {
  const std::vector<std::string> faces = {
      "assets/fonts/Inter-Variable.ttf",          "assets/fonts/PressStart2P-Regular.ttf",
      "assets/fonts/Jersey10-Regular.ttf",        "assets/fonts/wire/ChakraPetch-Medium.woff2",
      "assets/fonts/wire/ChakraPetch-SemiBold.woff2", "assets/fonts/wire/ChakraPetch-Bold.woff2",
      "assets/fonts/wire/IBMPlexMono-Regular.woff2",  "assets/fonts/wire/IBMPlexMono-Medium.woff2"};
  // Only the first face decides on the skip. Once it is there, any other missing face fails the
  // test.
  if (!exists(source_path(faces.front()))) GTEST_SKIP() << "fonts not fetched (tools/fetch-fonts)";
  FontCache cache;
  for (const std::string& rel : faces) {
    const std::string p = source_path(rel);
    ASSERT_TRUE(exists(p)) << rel;
    // Three of these files are named .ttf and still have to hold WOFF2 data, so nothing may rely
    // on the extension.
    EXPECT_EQ(sniff_font_format(read_all(p)), FontFormat::Woff2) << rel;
    auto f = cache.get(p, 20);
    EXPECT_EQ(f->name(), p);
    // The accented letter has to come from the face itself and not from a fallback that happens to
    // have it.
    EXPECT_EQ(f->face_for(U'ã'), p) << rel;
    EXPECT_GT(f->string_width_utf8("Conexão perdida — ação"), 100) << rel;
  }
}

}  // namespace

namespace engine::text {
namespace {

// A face missing at the first ask is tried again after clear(): the file
// may have arrived since (a pack mounted).
TEST(FontCacheClear, TriesAFailedFaceAgain) {
  REQUIRE_FILE(DEJAVU);
  FontCache cache;
  const std::string bytes = read_all(DEJAVU);
  // Captured by reference, so setting it later makes the file appear without installing a new
  // reader.
  bool present = false;
  cache.set_file_reader([&](const std::string& path) -> std::optional<std::string> {
    if (present && path == "fonts/tarde.ttf") return bytes;
    return std::nullopt;
  });
  EXPECT_FALSE(cache.has_face("fonts/tarde.ttf"));
  present = true;
  EXPECT_FALSE(cache.has_face("fonts/tarde.ttf")) << "a miss is remembered";
  // Forgets the remembered miss but keeps the reader, so the next request asks it again and now
  // gets the bytes.
  cache.clear();
  EXPECT_TRUE(cache.has_face("fonts/tarde.ttf"));
}

}  // namespace
}  // namespace engine::text
