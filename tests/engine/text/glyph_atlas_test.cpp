#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/text/font_cache.h"
#include "engine/text/test_font.h"
#include "engine/text/text_rasterizer.h"

using namespace engine::text;

namespace {

const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.page == b.page && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlyphAtlas, CachesPerFontAndCodePoint) {
  TestFont f(10);
  GlyphAtlas atlas(256);
  std::vector<ShapedGlyph> quads;
  const float pen = atlas.shape(f, U"abc abc", quads, 100, 50);
  EXPECT_FLOAT_EQ(pen, 35);
  ASSERT_EQ(quads.size(), 6u);  // the blank advances but draws nothing
  EXPECT_EQ(atlas.glyph_count(), 4u);
  EXPECT_EQ(atlas.rasterized_count(), 4u);
  // Same glyph, same rect; positions follow the pen from the origin.
  EXPECT_EQ(quads[0].src_x, quads[3].src_x);
  EXPECT_EQ(quads[0].src_y, quads[3].src_y);
  EXPECT_FLOAT_EQ(quads[0].dst_x, 100);
  EXPECT_FLOAT_EQ(quads[3].dst_x, 120);
  EXPECT_FLOAT_EQ(quads[0].dst_y, 50 - 8);  // top of the box at the ascent
  EXPECT_EQ(quads[3].index, 4);

  quads.clear();
  atlas.shape(f, U"cab", quads);
  EXPECT_EQ(atlas.rasterized_count(), 4u) << "warm glyphs are not rendered again";
  // Another size is another font: its own glyphs.
  TestFont big(20);
  atlas.shape(big, U"a", quads);
  EXPECT_EQ(atlas.rasterized_count(), 5u);
}

TEST(GlyphAtlas, DirtyRectsCoverNewGlyphsOnly) {
  TestFont f(10);
  GlyphAtlas atlas(128);
  std::vector<ShapedGlyph> quads;
  atlas.shape(f, U"xy", quads);
  ASSERT_EQ(atlas.page_count(), 1);
  ASSERT_TRUE(atlas.has_dirty());
  ASSERT_EQ(atlas.dirty_rects(0).size(), 2u);
  for (const ShapedGlyph& q : quads) {
    bool covered = false;
    for (const AtlasRect& r : atlas.dirty_rects(0))
      covered |= r.x <= q.src_x && r.y <= q.src_y && r.x + r.w >= q.src_x + q.src_w && r.y + r.h >= q.src_y + q.src_h;
    EXPECT_TRUE(covered);
    // The page holds the glyph's pixels (TestFont boxes are opaque white).
    EXPECT_EQ(atlas.page(0).get_pixel(q.src_x, q.src_y), 0xffffffffu);
  }
  const uint64_t version = atlas.page_version(0);
  atlas.clear_dirty();
  EXPECT_FALSE(atlas.has_dirty());
  atlas.shape(f, U"yx", quads);
  EXPECT_FALSE(atlas.has_dirty());
  EXPECT_EQ(atlas.page_version(0), version);
}

TEST(GlyphAtlas, PacksManyRealGlyphsWithoutOverlapAcrossPages) {
  if (!std::filesystem::exists(DEJAVU)) GTEST_SKIP() << DEJAVU << " is not installed";
  FontCache cache;
  GlyphAtlas atlas(256);
  std::vector<const AtlasGlyph*> placed;
  for (int size : {9, 14, 20, 32, 48}) {
    auto f = cache.get(DEJAVU, size, size == 20 ? 2 : 0);
    for (char32_t cp = 0x21; cp < 0x17F; ++cp) {
      if (cp >= 0x7F && cp < 0xA1) continue;
      const AtlasGlyph* g = atlas.glyph(*f, cp);
      ASSERT_NE(g, nullptr);
      if (g->page >= 0) placed.push_back(g);
    }
  }
  EXPECT_GT(atlas.page_count(), 1);
  for (const AtlasGlyph* g : placed) {
    ASSERT_GE(g->x, 0);
    ASSERT_GE(g->y, 0);
    ASSERT_LE(g->x + g->w, atlas.page_size());
    ASSERT_LE(g->y + g->h, atlas.page_size());
  }
  size_t overlaps = 0;
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) overlaps += overlap(*placed[i], *placed[j]);
  EXPECT_EQ(overlaps, 0u);
  // Pointers stay valid and point at the cached entries.
  auto f = cache.get(DEJAVU, 14);
  EXPECT_EQ(atlas.glyph(*f, U'A'), atlas.glyph(*f, U'A'));
}

TEST(GlyphAtlas, GlyphLargerThanAPageIsRefusedNotCrashed) {
  engine::LogCapture logs;
  TestFont huge(200);
  GlyphAtlas atlas(64);
  EXPECT_EQ(atlas.glyph(huge, U'W'), nullptr);
  std::vector<ShapedGlyph> quads;
  atlas.shape(huge, U"WW", quads);
  EXPECT_TRUE(quads.empty());
  EXPECT_GE(logs.count("does not fit"), 1u);
}

TEST(TextRasterizer, BuildsOutlineThenFillQuadsOnUploadedPages) {
  TextRasterizer rasterizer(256);
  std::shared_ptr<Font> font = std::make_shared<TestFont>(16);
  std::vector<engine::GlyphQuad> quads;
  ASSERT_TRUE(rasterizer.build_quads(font, 10, 2, "ab ç", quads));
  ASSERT_EQ(quads.size(), 6u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(quads[i].outline);
  for (size_t i = 3; i < 6; ++i) EXPECT_FALSE(quads[i].outline);
  // Outline boxes are larger and start left of the fill at the same pen.
  EXPECT_GT(quads[0].dst.size.x, quads[3].dst.size.x);
  EXPECT_LT(quads[0].dst.position.x, quads[3].dst.position.x);
  EXPECT_FLOAT_EQ(quads[5].dst.position.x, 15);  // three advances of 5 at size 10
  ASSERT_NE(quads[3].texture, nullptr);
  const engine::Image* page = quads[3].texture->image();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->get_pixel(int(quads[3].src.position.x), int(quads[3].src.position.y)), 0xffffffffu);
  EXPECT_FALSE(rasterizer.atlas().has_dirty());

  // Warm: no new glyphs.
  const uint64_t rendered = rasterizer.atlas().rasterized_count();
  quads.clear();
  rasterizer.build_quads(font, 10, 2, "ba", quads);
  EXPECT_EQ(rasterizer.atlas().rasterized_count(), rendered);
}

// A store that keeps the pages as plain images and counts what it was asked.
class RecordingPageStore : public GlyphPageStore {
 public:
  void add_page(int width, int height) override { pages.emplace_back(width, height); }
  void grow_page(int page, int height) override {
    engine::Image& old = pages[static_cast<size_t>(page)];
    engine::Image grown(old.width(), height);
    grown.blit(old, 0, 0, old.width(), old.height(), 0, 0);
    old = std::move(grown);
    ++grows;
  }
  void write(int page, const engine::Image& px, int x, int y) override {
    pages[static_cast<size_t>(page)].blit(px, 0, 0, px.width(), px.height(), x, y);
    ++writes;
  }
  const engine::Image& pixels(int page) const override { return pages[static_cast<size_t>(page)]; }
  void clear_pages() override { pages.clear(); }
  std::vector<engine::Image> pages;
  int writes = 0, grows = 0;
};

const std::u32string MANY_GLYPHS = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

TEST(GlyphAtlas, PagesInAStoreGetEveryGlyphAndNoDirtyRects) {
  TestFont f(10);
  RecordingPageStore store;
  GlyphAtlas atlas(32);
  atlas.set_page_store(&store);
  std::vector<ShapedGlyph> quads;
  // Enough boxes to spill onto a second page.
  atlas.shape(f, MANY_GLYPHS, quads);
  ASSERT_GT(atlas.page_count(), 1);
  ASSERT_EQ(store.pages.size(), static_cast<size_t>(atlas.page_count()));
  EXPECT_EQ(store.writes, static_cast<int>(atlas.rasterized_count()));
  EXPECT_FALSE(atlas.has_dirty());
  for (const ShapedGlyph& q : quads) {
    SCOPED_TRACE(testing::Message() << "glyph " << q.index << " on page " << q.page);
    // Read back through the atlas: the store's pixels, a solid box.
    EXPECT_EQ(atlas.page(q.page).get_pixel(q.src_x, q.src_y), 0xffffffffu);
    EXPECT_EQ(atlas.page(q.page).get_pixel(q.src_x + q.src_w - 1, q.src_y + q.src_h - 1), 0xffffffffu);
  }
  atlas.clear();
  EXPECT_TRUE(store.pages.empty());
  EXPECT_EQ(atlas.page_count(), 0);
}

// A page in a store starts short and grows once, to the full height, when a
// glyph no longer fits; every glyph lands where a full page puts it.
TEST(GlyphAtlas, PagesInAStoreGrowOnceAndPlaceAsFullPagesDo) {
  TestFont f(10);
  RecordingPageStore store;
  GlyphAtlas grown(32), full(32);
  grown.set_page_store(&store);
  std::vector<ShapedGlyph> a, b;
  grown.shape(f, MANY_GLYPHS, a);
  full.shape(f, MANY_GLYPHS, b);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(grown.page_count(), full.page_count());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "glyph " << i);
    EXPECT_EQ(a[i].page, b[i].page);
    EXPECT_EQ(a[i].src_x, b[i].src_x);
    EXPECT_EQ(a[i].src_y, b[i].src_y);
    // The glyph's pixels survived the growth.
    EXPECT_EQ(grown.page(a[i].page).get_pixel(a[i].src_x, a[i].src_y), 0xffffffffu);
  }
  // Every page but the last filled up: each grew exactly once, to full height.
  EXPECT_GE(store.grows, grown.page_count() - 1);
  EXPECT_LE(store.grows, grown.page_count());
  for (const engine::Image& page : store.pages) {
    EXPECT_EQ(page.width(), 32);
    EXPECT_TRUE(page.height() == 8 || page.height() == 32) << page.height();
  }
  EXPECT_EQ(store.pages.front().height(), 32);

  // One short glyph line: the first page stays a quarter high.
  RecordingPageStore small;
  GlyphAtlas once(32);
  once.set_page_store(&small);
  std::vector<ShapedGlyph> q;
  once.shape(TestFont(4), U"ab", q);
  ASSERT_EQ(small.pages.size(), 1u);
  EXPECT_EQ(small.pages[0].height(), 8);
  EXPECT_EQ(small.grows, 0);
}

// Quads built before a page moves to a new texture (it grew, or the atlas
// was cleared) keep drawing what they drew: their texture stays as it was,
// and a new serial tells the holders of quads to build them again.
TEST(TextRasterizer, QuadsBuiltBeforeAPageMovesStillDrawTheirGlyphs) {
  TextRasterizer rasterizer(64);
  std::shared_ptr<Font> font = std::make_shared<TestFont>(10);
  std::vector<engine::GlyphQuad> first;
  ASSERT_TRUE(rasterizer.build_quads(font, 10, 0, "ab", first));
  ASSERT_EQ(first.size(), 2u);
  const engine::Texture* page = first[0].texture;
  const engine::Rect2 b = first[1].src;
  EXPECT_EQ(page->height(), 16);
  uint64_t serial = rasterizer.serial();

  struct Step {
    const char* why;
    std::function<void()> act;
    int page_height;  // of the page "b" is drawn from afterwards
  } steps[] = {
      {"the page grew", [&] {
         std::vector<engine::GlyphQuad> more;
         rasterizer.build_quads(font, 10, 0, "cdefghijklmnopqrstuvwxyz", more);
       }, 64},
      {"the atlas was cleared", [&] { rasterizer.atlas().clear(); }, 16},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    const engine::Texture* before = rasterizer.page_texture(0).get();
    step.act();
    EXPECT_NE(rasterizer.serial(), serial);
    serial = rasterizer.serial();
    std::vector<engine::GlyphQuad> again;
    ASSERT_TRUE(rasterizer.build_quads(font, 10, 0, "b", again));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].texture, before);
    EXPECT_EQ(again[0].texture->height(), step.page_height);
    EXPECT_EQ(again[0].texture->image()->get_pixel(int(again[0].src.position.x), int(again[0].src.position.y)),
              0xffffffffu);
    // The first quads' texture is alive and unchanged.
    EXPECT_EQ(page->height(), 16);
    EXPECT_EQ(page->image()->get_pixel(int(b.position.x), int(b.position.y)), 0xffffffffu);
  }
}

// Pages hold glyphs in one colour in two bytes a texel; a colour glyph (an
// emoji) turns its page into a colour one, keeping the glyphs on it, and
// quads built before still draw from the old page.
TEST(TextRasterizer, PagesAreGreyUntilAColourGlyphComes) {
  const std::string noto = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  if (!std::filesystem::exists(DEJAVU) || !std::filesystem::exists(noto)) GTEST_SKIP() << "no system fonts";
  TextRasterizer rasterizer(256);
  FontCache cache;
  cache.set_fallback_paths({DEJAVU, noto});
  std::shared_ptr<Font> font = cache.get(DEJAVU, 20);
  std::vector<engine::GlyphQuad> first;
  ASSERT_TRUE(rasterizer.build_quads(font, 20, 0, "Aj", first));
  ASSERT_EQ(first.size(), 2u);
  const engine::Texture* grey = first[0].texture;
  EXPECT_EQ(grey->format(), engine::TexelFormat::LuminanceAlpha);
  EXPECT_EQ(grey->byte_size(), size_t(grey->width()) * size_t(grey->height()) * 2);
  std::vector<uint32_t> drawn;  // the first glyph as the grey page holds it
  grey->read_once([&](const engine::Image& img) {
    const engine::Rect2 r = first[0].src;
    for (int y = int(r.position.y); y < int(r.end().y); ++y)
      for (int x = int(r.position.x); x < int(r.end().x); ++x) drawn.push_back(img.get_pixel(x, y));
  });
  ASSERT_FALSE(drawn.empty());

  std::vector<engine::GlyphQuad> with_emoji;
  ASSERT_TRUE(rasterizer.build_quads(font, 20, 0, "A\U0001F512", with_emoji));
  ASSERT_EQ(with_emoji.size(), 2u);
  EXPECT_TRUE(with_emoji[1].colored);
  const engine::Texture* colour = with_emoji[1].texture;
  EXPECT_EQ(colour->format(), engine::TexelFormat::Rgba);
  EXPECT_EQ(with_emoji[0].texture, colour) << "the same page, now in colour";
  EXPECT_EQ(with_emoji[0].src, first[0].src);
  const engine::Image* page = colour->image();
  ASSERT_TRUE(page);
  size_t i = 0;
  const engine::Rect2 r = first[0].src;
  for (int y = int(r.position.y); y < int(r.end().y); ++y)
    for (int x = int(r.position.x); x < int(r.end().x); ++x, ++i) ASSERT_EQ(page->get_pixel(x, y), drawn[i]);
  EXPECT_EQ(grey->format(), engine::TexelFormat::LuminanceAlpha) << "kept for the quads built before";
}

TEST(TextRasterizer, RefusesHandlesThatAreNoFont) {
  engine::LogCapture logs;
  TextRasterizer rasterizer;
  std::vector<engine::GlyphQuad> quads;
  EXPECT_FALSE(rasterizer.build_quads(std::make_shared<int>(3), 16, 0, "x", quads));
  EXPECT_FALSE(rasterizer.build_quads(nullptr, 16, 0, "x", quads));
  EXPECT_TRUE(quads.empty());
}

TEST(TextRasterizer, InstallsItselfAsTheDefault) {
  {
    TextRasterizer rasterizer;
    rasterizer.install();
    EXPECT_EQ(engine::default_glyph_rasterizer(), &rasterizer);
  }
  EXPECT_EQ(engine::default_glyph_rasterizer(), nullptr);
}

}  // namespace
