// Pixels that their source can give again are let go once the driver holds
// them, and come back from the source, unchanged, whenever someone needs
// them: a reader on the CPU, a writer, or a new GL context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

using namespace engine;

namespace {

Image painted(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set_pixel(x, y, (uint32_t(30 + 50 * x) << 24) | (uint32_t(220 - 60 * y) << 16) | 0x40ffu);
  return img;
}

// A 4 x 3 picture whose source counts how often it is asked again.
struct Source {
  int calls = 0;
  bool gone = false;
  std::shared_ptr<Texture> make(const char* identity = "remade:test") {
    Image img = painted(4, 3);
    img.set_identity(identity);
    return Texture::create_remakeable(std::move(img), [this]() -> std::optional<Image> {
      ++calls;
      if (gone) return std::nullopt;
      return painted(4, 3);
    }, TextureFilter::Nearest);
  }
};

bool same_pixels(const Image* a, const Image& b) {
  return a && a->width() == b.width() && a->height() == b.height() && std::memcmp(a->data(), b.data(), b.byte_size()) == 0;
}

CanvasItemRecord item(const DrawList& list) {
  CanvasItemRecord r;
  r.list = &list;
  r.filter = TextureFilter::Nearest;
  return r;
}

}  // namespace

TEST(RemadePixels, WhoeverReadsOrWritesThePixelsKeepsThem) {
  const Image want = painted(4, 3);
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<Texture>&)> before;  // what happens before the upload lets go
    bool released;
    int remakes;  // asked of the source by the end
  };
  const Case cases[] = {
      {"only drawn: let go", [](const std::shared_ptr<Texture>&) {}, true, 0},
      {"measured once first: let go", [](const std::shared_ptr<Texture>& t) { t->read_once([](const Image&) {}); },
       true, 0},
      {"read on the CPU first: kept", [](const std::shared_ptr<Texture>& t) { t->image(); }, false, 0},
      {"a region read: its sheet kept", [](const std::shared_ptr<Texture>& t) { Texture::create_region(t, Rect2(1, 1, 2, 2))->image(); }, false, 0},
      {"written to: kept", [](const std::shared_ptr<Texture>& t) { t->update(Image(1, 1, 0xff0000ffu), 0, 0); }, false, 0},
      {"written after being let go: remade under the write",
       [](const std::shared_ptr<Texture>& t) {
         ASSERT_TRUE(t->release_pixels());
         t->update(Image(1, 1, 0xff0000ffu), 0, 0);
       },
       false, 1},
      {"replaced: kept", [](const std::shared_ptr<Texture>& t) { t->replace(painted(2, 2)); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source src;
    auto tex = src.make();
    c.before(tex);
    EXPECT_EQ(tex->release_pixels(), c.released);
    EXPECT_EQ(tex->holds_pixels(), !c.released);
    EXPECT_EQ(src.calls, c.remakes);
    if (c.remakes) {
      EXPECT_EQ(tex->image()->get_pixel(0, 0), 0xff0000ffu) << "the write";
      EXPECT_EQ(tex->image()->get_pixel(2, 1), want.get_pixel(2, 1)) << "around it, the source's pixels";
    }
    if (c.released) {
      // Asked for again: the same pixels, and held from then on.
      EXPECT_TRUE(same_pixels(tex->image(), want));
      EXPECT_EQ(src.calls, 1);
      EXPECT_FALSE(tex->release_pixels());
      EXPECT_TRUE(tex->holds_pixels());
    }
  }
  // A texture with no source never lets its pixels go.
  auto plain = Texture::create_from_image(painted(4, 3));
  EXPECT_FALSE(plain->release_pixels());
  EXPECT_TRUE(same_pixels(plain->image(), want));
}

// Pixels shared with their holder: the texture's hold goes after the
// upload, the holder's stays as long as it keeps them, and once nobody
// does the recipe gives them again, the same.
TEST(RemadePixels, SharedPixelsGoWithTheirLastHolderAndComeBackTheSame) {
  const Image want = painted(4, 3);
  struct Case {
    const char* name;
    bool holder_keeps;  // the holder still has them when the texture lets go
  };
  const Case cases[] = {
      {"the holder keeps its copy: the texture reads it", true},
      {"the holder gone too: made again", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    auto holder = std::make_shared<const Image>(painted(4, 3));
    std::weak_ptr<const Image> held = holder;
    std::weak_ptr<const Image> source = holder;
    auto tex = Texture::create_shared(holder, TextureFilter::Nearest, [&]() -> std::shared_ptr<const Image> {
      ++calls;
      if (auto still = source.lock()) return still;
      return std::make_shared<const Image>(painted(4, 3));
    });
    ASSERT_TRUE(tex);
    if (!c.holder_keeps) holder.reset();
    EXPECT_FALSE(held.expired()) << "the texture holds them until the upload";
    ASSERT_TRUE(tex->release_pixels());
    EXPECT_EQ(held.expired(), !c.holder_keeps);
    EXPECT_TRUE(same_pixels(tex->upload_pixels(), want));
    EXPECT_EQ(calls, 1) << "asked once, whoever gives them";
    EXPECT_EQ(c.holder_keeps, tex->upload_pixels() == holder.get()) << "the holder's copy is shared, not copied";
    EXPECT_TRUE(tex->release_pixels());
    // Written to: a copy of its own, the recipe spent.
    tex->update(Image(1, 1, 0xff0000ffu), 0, 0);
    EXPECT_FALSE(tex->release_pixels());
    EXPECT_EQ(calls, 2) << "let go before the write: made again under it";
    EXPECT_EQ(tex->image()->get_pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(tex->image()->get_pixel(2, 1), want.get_pixel(2, 1)) << "around it, the recipe's pixels";
    if (c.holder_keeps) EXPECT_EQ(holder->get_pixel(0, 0), want.get_pixel(0, 0)) << "the holder's pixels untouched";
  }
  // Shared without a recipe: never let go.
  auto plain = Texture::create_shared(std::make_shared<const Image>(painted(4, 3)));
  EXPECT_FALSE(plain->release_pixels());
  EXPECT_TRUE(same_pixels(plain->image(), want));
}

TEST(RemadePixels, UploadPixelsComeBackWithoutKeepingThem) {
  Source src;
  auto tex = src.make();
  ASSERT_TRUE(tex->release_pixels());
  EXPECT_TRUE(same_pixels(tex->upload_pixels(), painted(4, 3)));
  EXPECT_EQ(src.calls, 1);
  // The renderer's read does not pin them: they may go again.
  EXPECT_TRUE(tex->release_pixels());
  EXPECT_FALSE(tex->holds_pixels());
}

// A texture holding the drawn part of another's pixels takes the other's
// hold along when it lets go of its own; what keeps the other's pixels on
// its own terms (a reader, no source) still keeps them.
TEST(RemadePixels, PixelsReleasedAlongGoWhenTheDrawnTextureLetsGoOfItsOwn) {
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<Texture>&)> before;  // done to the other texture first
    bool other_remakes;  // the other can give its pixels again
    bool other_released;
  };
  const Case cases[] = {
      {"a remakeable other: let go with it", [](const std::shared_ptr<Texture>&) {}, true, true},
      {"the other read on the CPU: kept", [](const std::shared_ptr<Texture>& t) { t->image(); }, true, false},
      {"the other without a source: kept", [](const std::shared_ptr<Texture>&) {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source drawn_src, other_src;
    auto drawn = drawn_src.make("remade:drawn");
    auto other = c.other_remakes ? other_src.make("remade:other") : Texture::create_from_image(painted(4, 3));
    c.before(other);
    drawn->release_along(other);
    EXPECT_TRUE(other->holds_pixels()) << "nothing goes before the drawn texture lets go";
    ASSERT_TRUE(drawn->release_pixels());
    EXPECT_EQ(other->holds_pixels(), !c.other_released);
    // Asked again, the same pixels from the other's source.
    EXPECT_TRUE(same_pixels(other->upload_pixels(), painted(4, 3)));
    EXPECT_EQ(other_src.calls, c.other_released ? 1 : 0);
  }
  // The other gone first: letting go asks nothing of it.
  Source src;
  auto drawn = src.make("remade:drawn");
  {
    Source gone;
    drawn->release_along(gone.make("remade:gone"));
  }
  EXPECT_TRUE(drawn->release_pixels());
  EXPECT_FALSE(drawn->holds_pixels());
}

TEST(RemadePixels, AMeasureAfterLettingGoRemakesForTheReadAndLetsGoAgain) {
  Source src;
  auto tex = src.make();
  ASSERT_TRUE(tex->release_pixels());
  bool same = false;
  tex->read_once([&](const Image& img) { same = same_pixels(&img, painted(4, 3)); });
  EXPECT_TRUE(same);
  EXPECT_EQ(src.calls, 1);
  EXPECT_FALSE(tex->holds_pixels()) << "let go again after the read";
  // Held pixels are left held: the upload lets them go.
  auto fresh = src.make();
  fresh->read_once([](const Image&) {});
  EXPECT_TRUE(fresh->holds_pixels());
  EXPECT_TRUE(fresh->release_pixels());
  // Nothing to read on a GPU-only texture.
  bool called = false;
  Texture::create_gpu_only(2, 2, "target")->read_once([&](const Image&) { called = true; });
  EXPECT_FALSE(called);
}

TEST(RemadePixels, ASourceGoneLeavesABlankOfTheSizeAndOneLogLine) {
  LogCapture logs;
  Source src;
  auto tex = src.make("remade:vanishing");
  ASSERT_TRUE(tex->release_pixels());
  src.gone = true;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Image* px = tex->upload_pixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width(), 4);
    EXPECT_EQ(px->height(), 3);
    EXPECT_EQ(px->get_pixel(3, 2), 0u);
    tex->release_pixels();
  }
  EXPECT_EQ(logs.count("remade:vanishing"), 1u) << logs.joined();
}

// A picture read from a file comes back from the file, the reader asked
// again only when the pixels are wanted after being let go.
TEST(RemadePixels, ACachedFileComesBackFromItsFile) {
  const std::string path = testing::TempDir() + "remade_" + std::to_string(::getpid()) + ".png";
  ASSERT_TRUE(painted(4, 3).save_png(path));
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::remove(path.c_str());
  int reads = 0;
  TextureCache cache;
  cache.set_file_reader([&](std::string_view) -> std::optional<std::string> {
    ++reads;
    return bytes.str();
  });
  auto tex = cache.get("art/picture.png");
  ASSERT_TRUE(tex);
  ASSERT_TRUE(tex->release_pixels());
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(same_pixels(tex->image(), painted(4, 3)));
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(tex->image()->identity(), "art/picture.png");
  EXPECT_EQ(cache.get("art/picture.png"), tex) << "the cache hands out the same texture";
}

// On a real context: drawing lets the pixels go, later frames draw the same
// without asking the source, and a new context asks it once and draws the
// same again.
TEST(RemadePixels, DrawnTheSameAfterLettingGoAndOnANewContext) {
  GlWindow window;
  std::string why;
  if (!window.open({32, 24, true, false, "remade pixels"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Source src;
  auto tex = src.make();
  DrawList picture;
  picture.draw_texture_rect(tex, Rect2(2, 3, 24, 18));
  auto shot = [&](Renderer& renderer, Image& out) {
    CanvasFrame frame;
    frame.add_layer(0).items.push_back(item(picture));
    renderer.set_clear_color(Color(0.1f, 0.2f, 0.1f, 1));
    renderer.render(frame, {32, 24});
    ASSERT_TRUE(renderer.read_pixels(out));
  };
  Image first, again, fresh;
  {
    Renderer renderer;
    if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
    shot(renderer, first);
    EXPECT_FALSE(tex->holds_pixels());
    shot(renderer, again);
    EXPECT_EQ(src.calls, 0) << "a drawn texture is not re-made while the driver holds it";
  }
  Renderer renderer;
  ASSERT_TRUE(renderer.init(&why)) << why;
  shot(renderer, fresh);
  EXPECT_EQ(src.calls, 1);
  EXPECT_FALSE(tex->holds_pixels());
  for (const Image* img : {&again, &fresh}) {
    ASSERT_EQ(img->byte_size(), first.byte_size());
    EXPECT_EQ(0, std::memcmp(img->data(), first.data(), first.byte_size()));
  }
  EXPECT_NE(first.get_pixel(10, 10), first.get_pixel(0, 0)) << "the picture was drawn";
}
