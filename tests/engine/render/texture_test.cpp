/*
 * Checks how textures are loaded, cached, shared, cut into regions and packed into pages, and how
 * a material keeps its uniforms. The cache tests serve in-memory files through a reader callback;
 * where they count its calls, a hit or a remembered miss shows as no new read. PNG bytes for those
 * files come from png_bytes, and LogCapture counts the warnings. The threaded tests add a
 * WorkerPool and a gate that holds a read back: it is shut before a request and must be opened
 * before a collect that waits, or the test would hang.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <map>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texture_cache.h"

using namespace engine;

namespace {
// Gets encoded bytes by saving an Image to a temporary file, reading it back and deleting it. The
// name holds the size but not the colour, so two calls of one size in the same process must not
// overlap. A file that cannot be opened gives an empty string.
std::string png_bytes(int w, int h, uint32_t rgba) {
  Image img(w, h, rgba);
  // Per process: ctest runs this program's cases side by side, and a file
  // another case is rewriting reads back empty.
  std::string path = testing::TempDir() + "tex_" + std::to_string(::getpid()) + "_" + std::to_string(w) + "x" +
                     std::to_string(h) + ".png";
  EXPECT_TRUE(img.save_png(path));
  FILE* f = fopen(path.c_str(), "rb");
  std::string out;
  char buf[4096];
  size_t n;
  while (f && (n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  if (f) fclose(f);
  std::remove(path.c_str());
  return out;
}
}  // namespace

TEST(TextureCache, SamePathSameTextureMissLoggedOnce) {
  // Warnings given once per key would stay silent if an earlier test in this process had used up
  // the key, and the counts below would then be 0.
  reset_warn_once_keys();
  LogCapture logs;
  std::map<std::string, std::string> files = {{"assets/a.png", png_bytes(4, 2, 0xff0000ffu)},
                                              {"assets/bad.png", "not a png"}};
  // Counts reader calls, found or not, so the total shows which gets were answered by the cache
  // alone.
  int reads = 0;
  TextureCache cache;
  cache.set_file_reader([&](std::string_view p) -> std::optional<std::string> {
    ++reads;
    auto it = files.find(std::string(p));
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  auto a = cache.get("assets/a.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, cache.get("assets/a.png"));
  EXPECT_EQ(a->width(), 4);
  EXPECT_EQ(a->height(), 2);
  EXPECT_EQ(a->path(), "assets/a.png");
  EXPECT_EQ(a->identity(), "assets/a.png");
  EXPECT_EQ(a->image()->get_pixel(1, 1), 0xff0000ffu);

  EXPECT_EQ(cache.get("assets/missing.png"), nullptr);
  EXPECT_EQ(cache.get("assets/missing.png"), nullptr);
  EXPECT_EQ(cache.get("assets/bad.png"), nullptr);
  EXPECT_EQ(cache.get("assets/bad.png"), nullptr);
  EXPECT_EQ(reads, 3) << "hits and known misses are not read again";
  EXPECT_EQ(logs.count("missing.png"), 1u);
  EXPECT_EQ(logs.count("bad.png"), 1u);
  // Just the one decoded texture counts, 4 x 2 pixels of 4 bytes or 32 bytes; the two remembered
  // misses add nothing.
  EXPECT_EQ(cache.byte_size(), 4u * 2 * 4);

  // A patch pack may bring the file later.
  files["assets/missing.png"] = png_bytes(1, 1, 0xffffffffu);
  // Without this the remembered miss would still answer nullptr, although the file can now be
  // read.
  cache.forget("assets/missing.png");
  EXPECT_TRUE(cache.get("assets/missing.png"));
}

// A miss remembered before the program's reader was set (a cache used
// before the app opened its files) is not a miss for the new reader; what the
// old reader gave stays the same texture.
TEST(TextureCache, ANewReaderForgetsMissesAndKeepsHits) {
  LogCapture logs;
  TextureCache cache;
  // This miss is remembered like one from a reader, so setting the first reader has to clear it
  // too.
  EXPECT_EQ(cache.get("assets/late.png"), nullptr) << "no reader yet";
  std::map<std::string, std::string> files = {{"assets/early.png", png_bytes(1, 1, 0xff0000ffu)}};
  // The reader built here refers to the map and does not copy it, so each map must live as long as
  // the cache may call its reader.
  auto from = [&](std::map<std::string, std::string>& f) {
    return [&f](std::string_view p) -> std::optional<std::string> {
      auto it = f.find(std::string(p));
      if (it == f.end()) return std::nullopt;
      return it->second;
    };
  };
  cache.set_file_reader(from(files));
  auto early = cache.get("assets/early.png");
  ASSERT_TRUE(early);
  EXPECT_EQ(cache.get("assets/late.png"), nullptr) << "the miss stays a miss under the same reader";
  std::map<std::string, std::string> more = {{"assets/late.png", png_bytes(2, 1, 0x00ff00ffu)}};
  // The new map has no early.png, so the check at the end can pass only if the texture loaded by
  // the old reader is still cached.
  cache.set_file_reader(from(more));
  auto late = cache.get("assets/late.png");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->image()->get_pixel(1, 0), 0x00ff00ffu);
  EXPECT_EQ(cache.get("assets/early.png"), early) << "a hit is kept";
}

TEST(TextureCache, LettingGoOfUnheldTexturesKeepsHeldOnesAndMisses) {
  LogCapture logs;
  int reads = 0;
  TextureCache cache;
  cache.set_file_reader([&](std::string_view p) -> std::optional<std::string> {
    // Only big.png is 8 pixels wide, so the byte count returned later tells which texture went: 64
    // bytes for it, 16 for held.png.
    ++reads;
    if (p == "gone.png") return std::nullopt;
    return png_bytes(p == "big.png" ? 8 : 2, 2, 0x00ff00ffu);
  });
  const auto held = cache.get("held.png");
  // The shared pointer that get returns dies at the end of this statement. From here the cache is
  // the texture's sole owner, and the weak pointer can watch it go without keeping it alive.
  std::weak_ptr<Texture> left = cache.get("big.png");
  EXPECT_EQ(cache.get("gone.png"), nullptr);
  ASSERT_EQ(reads, 3);

  EXPECT_EQ(cache.release_unheld(), 8u * 2 * 4) << "only the texture nothing holds";
  EXPECT_TRUE(left.expired());
  EXPECT_EQ(cache.get("held.png"), held);
  EXPECT_EQ(cache.get("gone.png"), nullptr);
  EXPECT_EQ(reads, 3) << "the held one and the known miss are not read again";

  const auto back = cache.get("big.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(reads, 4) << "a let-go texture is read again when asked";
  EXPECT_EQ(back->image()->get_pixel(7, 1), 0x00ff00ffu);
  EXPECT_EQ(logs.count("gone.png"), 1u);
}

TEST(TextureCache, OnePathGoesOnlyWhenNothingElseHoldsIt) {
  LogCapture logs;
  int reads = 0;
  TextureCache cache;
  cache.set_file_reader([&](std::string_view p) -> std::optional<std::string> {
    ++reads;
    if (p == "gone.png") return std::nullopt;
    return png_bytes(2, 2, 0x00ff00ffu);
  });
  auto held = cache.get("held.png");
  std::weak_ptr<Texture> left = cache.get("left.png");
  EXPECT_EQ(cache.get("gone.png"), nullptr);
  ASSERT_EQ(reads, 3);
  struct Case {
    const char* path;
    // Tells whether the path is free of the cache after the call, not whether something was
    // dropped: a known miss and a path never asked for both give true.
    bool goes;
  } cases[] = {{"held.png", false}, {"left.png", true}, {"gone.png", true}, {"never.png", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(cache.forget_unheld(c.path), c.goes);
    EXPECT_EQ(cache.has_cached(c.path), c.path == std::string("held.png"));
  }
  EXPECT_TRUE(left.expired()) << "its last holder was the cache";
  EXPECT_EQ(cache.get("held.png"), held) << "a held texture stays the one the path gives";
  EXPECT_EQ(reads, 3);
  // Drops the test's own hold. The cache is then the last owner, and the call that gave false in
  // the loop gives true.
  held.reset();
  EXPECT_TRUE(cache.forget_unheld("held.png"));
  ASSERT_TRUE(cache.get("left.png"));
  // Three first reads plus one for left.png. Although held.png was let go as well, nothing asked
  // for it since, so it adds no read.
  EXPECT_EQ(reads, 4) << "a path let go is read again when asked";
}

TEST(TextureCache, WithoutReaderEverythingMisses) {
  LogCapture logs;
  TextureCache cache;
  EXPECT_EQ(cache.get("x.png"), nullptr);
}

TEST(Texture, RegionsShareTheSheetAndUpdatesMarkDirtyRects) {
  auto sheet = Texture::create_from_image(Image(16, 16));
  ASSERT_TRUE(sheet);
  auto r = Texture::create_region(sheet, Rect2(4, 4, 8, 8));
  // The rectangle is in the parent region's own coordinates. From (2, 2) an 8 x 8 region has 6 x 6
  // left, and adding the parent's (4, 4) gives (6, 6, 6, 6) on the sheet.
  auto rr = Texture::create_region(r, Rect2(2, 2, 100, 100));  // clamped to the region
  ASSERT_TRUE(rr);
  // A region of a region points straight at the sheet, not at the region it was cut from.
  EXPECT_EQ(rr->root(), sheet.get());
  EXPECT_EQ(rr->region(), Rect2(6, 6, 6, 6));
  // A region wholly outside the sheet gives nullptr and not an empty texture, as does an image
  // without pixels.
  EXPECT_EQ(Texture::create_region(sheet, Rect2(20, 20, 4, 4)), nullptr);
  EXPECT_EQ(Texture::create_from_image(Image()), nullptr);

  // With the flag cleared, the next update sets the rectangle to its own pixels alone; later ones,
  // with the flag still set, grow it.
  sheet->gpu().dirty = false;  // as after an upload
  // Written at (1, 1) of a region that starts at (4, 4), so the pixels and the dirty rectangle
  // land at (5, 5) of the sheet.
  r->update(Image(2, 2, 0x00ff00ffu), 1, 1);
  EXPECT_EQ(sheet->image()->get_pixel(5, 5), 0x00ff00ffu);
  EXPECT_TRUE(sheet->gpu().dirty);
  EXPECT_EQ(sheet->gpu().dirty_rect, Rect2i(5, 5, 2, 2));
  // The union of (5, 5, 2, 2) and (15, 0, 1, 1) runs from x 5 to 16 and from y 0 to 7, hence a
  // width of 11 and a height of 7.
  sheet->update(Image(1, 1, 0xffffffffu), 15, 0);
  EXPECT_EQ(sheet->gpu().dirty_rect, Rect2i(5, 0, 11, 7)) << "dirty rects merge";
  // Only 2 x 2 of the 4 x 4 pixels lie on the sheet. They end at y 16, so the merged rectangle
  // grows in height and not past the edge.
  sheet->update(Image(4, 4, 0xffffffffu), 14, 14);  // clipped at the edge
  EXPECT_EQ(sheet->gpu().dirty_rect, Rect2i(5, 0, 11, 16));
}

TEST(Texture, ASharedImageIsDrawnWithoutACopyUntilTheTextureChangesItsOwn) {
  auto pixels = std::make_shared<const Image>(8, 4, 0x336699ffu);
  auto t = Texture::create_shared(pixels, TextureFilter::Nearest);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->image(), pixels.get()) << "the holder's pixels, not a copy";
  EXPECT_EQ(t->width(), 8);
  EXPECT_EQ(t->height(), 4);
  EXPECT_EQ(t->filter(), TextureFilter::Nearest);
  EXPECT_EQ(Texture::create_shared(nullptr), nullptr);
  EXPECT_EQ(Texture::create_shared(std::make_shared<const Image>()), nullptr);

  // Through a region too, an update writes into a copy of its own: the
  // holder's image stays as it was.
  auto region = Texture::create_region(t, Rect2(4, 0, 4, 4));
  t->gpu().dirty = false;
  // The first write parts the texture from the shared image. The region starts at x 4, so its (1,
  // 1) is (5, 1) of the whole.
  region->update(Image(1, 1, 0xff0000ffu), 1, 1);
  EXPECT_NE(t->image(), pixels.get());
  EXPECT_EQ(t->image()->get_pixel(5, 1), 0xff0000ffu);
  EXPECT_EQ(t->image()->get_pixel(0, 0), 0x336699ffu) << "the rest copied";
  EXPECT_EQ(pixels->get_pixel(5, 1), 0x336699ffu);
  EXPECT_EQ(t->gpu().dirty_rect, Rect2i(5, 1, 1, 1));

  // The holder's image is still as first made, so a second texture can share it. Replacing that
  // texture's image swaps its own pixels and size and leaves the holder's 8 x 4 alone.
  auto other = Texture::create_shared(pixels);
  other->replace(Image(2, 2, 0xffffffffu));
  EXPECT_EQ(other->width(), 2);
  EXPECT_EQ(other->image()->get_pixel(1, 1), 0xffffffffu);
  EXPECT_EQ(pixels->width(), 8);
}

// Text in one colour is held in two bytes a texel: written from grey RGBA
// pixels (edges clipped), read back as RGBA, the read copy kept in step with
// later writes, and a whole new image makes it RGBA again.
TEST(Texture, TwoByteTexelsReadAsGreyAndStayInStepOnceRead) {
  auto t = Texture::create_luminance_alpha(4, 3, TextureFilter::Inherit);
  ASSERT_TRUE(t);
  EXPECT_FALSE(Texture::create_luminance_alpha(0, 3));
  EXPECT_EQ(t->format(), TexelFormat::LuminanceAlpha);
  EXPECT_EQ(t->byte_size(), 4u * 3 * 2);
  t->gpu().dirty = false;
  // Red, green and blue are equal in these pixels, so one grey byte and one alpha byte lose
  // nothing and the values can be compared exactly after the round trip.
  Image glyph(2, 2, 0xffffff80u);
  // Grey 0x40 under zero alpha: the grey must survive although the texel is invisible.
  glyph.set_pixel(1, 1, 0x40404000u);
  t->update(glyph, 1, 1);
  EXPECT_TRUE(t->gpu().dirty);
  EXPECT_EQ(t->gpu().dirty_rect, Rect2i(1, 1, 2, 2));
  t->update(Image(2, 2, 0xffffffffu), 3, 2);  // three of its texels fall outside
  struct Texel {
    int x, y;
    uint32_t rgba;
  };
  // The 2 x 2 glyph at (1, 1) covers x 1 to 2 and y 1 to 2, its changed corner landing on (2, 2).
  // The clipped write reaches only (3, 2), so (0, 0) and (3, 1) keep the zero they started with.
  const Texel texels[] = {{0, 0, 0u}, {1, 1, 0xffffff80u}, {2, 1, 0xffffff80u}, {2, 2, 0x40404000u},
                          {3, 2, 0xffffffffu}, {3, 1, 0u}};
  std::vector<uint32_t> once;
  // Runs before the first call of image(), so the pixels handed to the callback are checked
  // without a read copy having been asked for.
  t->read_once([&](const Image& img) {
    for (const Texel& e : texels) once.push_back(img.get_pixel(e.x, e.y));
  });
  for (size_t i = 0; i < std::size(texels); ++i) {
    SCOPED_TRACE(std::to_string(texels[i].x) + "," + std::to_string(texels[i].y));
    // Rows are 4 texels of 2 bytes with no gap between them, so texel (2, 2) starts at byte (2 x 4
    // + 2) x 2 = 20, grey first and then alpha.
    const uint8_t* la = t->luminance_alpha() + (size_t(texels[i].y) * 4 + size_t(texels[i].x)) * 2;
    EXPECT_EQ(la[0], texels[i].rgba >> 24);
    EXPECT_EQ(la[1], texels[i].rgba & 0xff);
    EXPECT_EQ(once[i], texels[i].rgba);
    ASSERT_TRUE(t->image());
    EXPECT_EQ(t->image()->get_pixel(texels[i].x, texels[i].y), texels[i].rgba);
  }
  // By now image() has been called, so this write has to reach both the two-byte texels and the
  // RGBA copy.
  t->update(Image(1, 1, 0x20202020u), 0, 0);
  EXPECT_EQ(t->image()->get_pixel(0, 0), 0x20202020u) << "the read copy follows";
  EXPECT_EQ(t->luminance_alpha()[0], 0x20);

  t->replace(Image(2, 2, 0x11223344u));
  EXPECT_EQ(t->format(), TexelFormat::Rgba);
  EXPECT_EQ(t->luminance_alpha(), nullptr);
  EXPECT_EQ(t->byte_size(), 2u * 2 * 4);
  EXPECT_EQ(t->image()->get_pixel(1, 1), 0x11223344u);
}

TEST(ShelfPacker, PacksWithoutOverlapAndReportsFull) {
  ShelfPacker p(64, 64, 1);
  std::vector<Rect2i> placed;
  // The 62-pixel one is the widest that fits: 64 less one pixel of padding at either side.
  int sizes[][2] = {{10, 12}, {20, 12}, {5, 5}, {30, 20}, {62, 8}, {12, 12}, {8, 10}};
  for (auto& s : sizes) {
    auto r = p.insert(s[0], s[1]);
    ASSERT_TRUE(r) << s[0] << "x" << s[1];
    EXPECT_GE(r->position.x, 1);
    EXPECT_LE(r->end().x, 63);
    EXPECT_LE(r->end().y, 63);
    // Growing the new rectangle by one pixel and testing it against those placed before catches
    // neighbours that leave no gap, not just overlaps.
    for (auto& o : placed) EXPECT_FALSE(r->to_float().grow(1).intersects(o.to_float())) << "padding kept";
    placed.push_back(*r);
  }
  EXPECT_FALSE(p.insert(65, 1));
  EXPECT_FALSE(p.insert(0, 4));
  // Ends only because a full packer refuses; the same size must then be refused again, as nothing
  // frees space.
  while (p.insert(30, 30)) {
  }
  EXPECT_FALSE(p.insert(30, 30));
}

TEST(TextureAtlas, ImagesBecomeRegionsOfSharedPages) {
  TextureAtlas atlas("glyphs", 32, 1, TextureFilter::Nearest);
  auto a = atlas.add(Image(10, 10, 0xff0000ffu));
  auto b = atlas.add(Image(10, 10, 0x0000ffffu));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->root(), b->root());
  EXPECT_EQ(atlas.page_count(), 1u);
  // Where the image lands is the packer's choice, so the test looks up the region's corner on the
  // page before it reads the pixel.
  Rect2 ra = a->region();
  EXPECT_EQ(a->root()->image()->get_pixel(int(ra.position.x), int(ra.position.y)), 0xff0000ffu);
  // Beside or below a 10-pixel image this needs 10 + 20 and three paddings of 1, which is 33 on a
  // page of 32.
  auto c = atlas.add(Image(20, 20, 0x00ff00ffu));  // no room left on page 0
  ASSERT_TRUE(c);
  EXPECT_EQ(atlas.page_count(), 2u);
  LogCapture logs;
  // Larger than a whole page, so another page would not help: it is refused with a warning.
  EXPECT_EQ(atlas.add(Image(40, 40)), nullptr);
  EXPECT_TRUE(logs.contains("too large"));
}

TEST(Material, UniformsReplaceAndVersion) {
  auto m = Material::make("shaders/hud/vignette");
  uint64_t v0 = m->version();
  m->set_uniform("strength", 0.5f);
  m->set_uniform("tint", Vector3(1, 0, 0));
  // Setting a name again overwrites its value, so two uniforms remain after three calls.
  m->set_uniform("strength", 0.8f);
  EXPECT_GT(m->version(), v0);
  ASSERT_EQ(m->uniforms().size(), 2u);
  EXPECT_EQ(std::get<float>(*m->uniform("strength")), 0.8f);
  auto copy = m->duplicate();
  copy->set_uniform("strength", 0.1f);
  EXPECT_EQ(std::get<float>(*m->uniform("strength")), 0.8f) << "duplicates do not share values";
  m->clear_uniform("tint");
  EXPECT_FALSE(m->has_uniform("tint"));
}

namespace {
// Files served to the cache from any thread; a read of `held` waits until
// the test opens the gate, so a request can be seen in progress.
struct HeldFiles {
  // Read on worker threads without a lock, so this and `held` must be filled in before the first
  // request and left alone while reads run.
  std::map<std::string, std::string> files;
  std::string held;
  // The test opens the gate with a release store that pairs with the acquire load in the reader's
  // wait.
  std::atomic<bool> open{true};
  std::atomic<int> reads{0};
  // The reader keeps a pointer to this object, which must therefore outlive any read still
  // running.
  TextureCache::FileReader reader() {
    return [this](std::string_view p) -> std::optional<std::string> {
      // Counted before the wait, so a read stopped at the gate is already in the total.
      ++reads;
      if (p == held)
        while (!open.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::microseconds(50));
      auto it = files.find(std::string(p));
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};
}  // namespace

TEST(TextureCacheThreaded, RequestsReadAndDecodeOffTheMainThreadAndCollectIntoTheCache) {
  using S = TextureCache::LoadStatus;
  struct Case {
    const char* name;
    std::string path;
    S done;
    const char* logged;  // nullptr: nothing logged
  };
  const std::vector<Case> cases = {
      {"a readable image", "assets/a.png", S::Loaded, nullptr},
      {"a missing file", "assets/missing.png", S::Failed, "missing.png"},
      {"bytes that are no image", "assets/bad.png", S::Failed, "bad.png"},
  };
  WorkerPool pool(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_warn_once_keys();
    LogCapture logs;
    HeldFiles files;
    files.files = {{"assets/a.png", png_bytes(4, 2, 0x00ff00ffu)}, {"assets/bad.png", "not a png"}};
    files.held = c.path;
    // Shut before the request is made; otherwise the worker could finish first and the InProgress
    // check would depend on timing.
    files.open = false;
    TextureCache cache;
    cache.set_worker_pool(&pool);
    cache.set_file_reader(files.reader());
    auto req = cache.request(c.path);
    EXPECT_EQ(cache.status(req), S::InProgress);
    EXPECT_FALSE(cache.has_cached(c.path)) << "nothing lands in the cache before it is collected";
    files.open.store(true, std::memory_order_release);
    while (cache.status(req) == S::InProgress) std::this_thread::sleep_for(std::chrono::microseconds(100));
    EXPECT_EQ(cache.status(req), c.done);
    auto tex = cache.collect(req);
    EXPECT_EQ(tex != nullptr, c.done == S::Loaded);
    EXPECT_EQ(cache.status(req), S::Invalid) << "a collected request is spent";
    EXPECT_EQ(cache.collect(req), nullptr);
    if (tex) {
      EXPECT_EQ(tex->path(), c.path);
      EXPECT_EQ(tex->image()->get_pixel(3, 1), 0x00ff00ffu);
    }
    // The synchronous road now answers from the cache without reading again.
    const int reads = files.reads;
    // For the two failing cases tex is null, so this checks that collecting a failure leaves a
    // remembered miss behind.
    EXPECT_EQ(cache.get(c.path), tex);
    EXPECT_EQ(files.reads, reads);
    if (c.logged) {
      // One warning in all, though the failed path has by now gone through request, collect and
      // get.
      EXPECT_EQ(logs.count(c.logged), 1u) << logs.joined();
    } else {
      EXPECT_EQ(logs.entries().size(), 0u) << logs.joined();
    }
  }
}

TEST(TextureCacheThreaded, CachedPathsAreReadyAtOnceAndTwinRequestsShareOneRead) {
  WorkerPool pool(2);
  HeldFiles files;
  files.files = {{"assets/a.png", png_bytes(4, 2, 0xff0000ffu)}, {"assets/b.png", png_bytes(2, 2, 0x0000ffffu)}};
  TextureCache cache;
  cache.set_worker_pool(&pool);
  cache.set_file_reader(files.reader());
  auto a = cache.get("assets/a.png");
  // The path is already cached, so the request is Loaded with no wait, and collecting it gives the
  // very same texture.
  auto ready = cache.request("assets/a.png");
  EXPECT_EQ(cache.status(ready), TextureCache::LoadStatus::Loaded);
  EXPECT_EQ(cache.collect(ready), a);

  files.reads = 0;
  files.held = "assets/b.png";
  // Keeps the first read from finishing until the second request is made, so the two really meet
  // while the file is being loaded.
  files.open = false;
  auto first = cache.request("assets/b.png");
  auto second = cache.request("assets/b.png");
  files.open.store(true, std::memory_order_release);
  auto b = cache.collect(second);  // waits for the shared read
  ASSERT_TRUE(b);
  // Collecting one of the twins spends that request alone; the other stays Loaded until it is
  // collected itself.
  EXPECT_EQ(cache.status(first), TextureCache::LoadStatus::Loaded);
  EXPECT_EQ(cache.collect(first), b);
  EXPECT_EQ(files.reads, 1);
}
