// Textures whose pixels decode when first asked for: their size is known
// from the start, the decoder runs once (whoever asks first, from any
// thread), and a decoder that lets the texture down leaves a blank of the
// promised size rather than a texture of another size.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {
constexpr uint32_t PAINT = 0x11223344u;

// A 3 x 2 deferred texture counting its decodes.
std::shared_ptr<Texture> counted(std::atomic<int>& calls, std::optional<Image> result = Image(3, 2, PAINT)) {
  // The decoder keeps a reference to the counter and its own copy of the result. The counter must
  // therefore outlive any read that may still decode, which is why the tests declare it before the
  // texture.
  return Texture::create_deferred(
      3, 2,
      [&calls, result]() {
        ++calls;
        return result;
      },
      "kit:counted");
}
}  // namespace

TEST(DeferredTexture, SizeAndRegionsNeedNoDecodeAndTheFirstReadDecodesOnce) {
  std::atomic<int> calls{0};
  auto sheet = counted(calls);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->width(), 3);
  EXPECT_EQ(sheet->height(), 2);
  EXPECT_EQ(sheet->identity(), "kit:counted");
  EXPECT_EQ(sheet->uv_rect(Rect2(0, 0, 3, 2)), Rect2(0, 0, 1, 1));
  // Taking a region needs the sheet's size and no pixels, so it must not set off the decode.
  auto part = Texture::create_region(sheet, Rect2(1, 0, 2, 2));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width(), 2);
  EXPECT_EQ(calls, 0) << "size, uvs and regions come from the promised size";
  EXPECT_FALSE(part->decoded());

  const Image* px = part->image();  // a region reads its sheet's pixels
  ASSERT_TRUE(px);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sheet->decoded());
  // The region hands out the whole sheet's image, 3 wide, and not a cut of its own 2 x 2.
  EXPECT_EQ(px->width(), 3);
  EXPECT_EQ(px->get_pixel(2, 1), PAINT);
  // The same pointer comes back on later reads, so the decoded picture is stored and not made
  // afresh.
  EXPECT_EQ(sheet->image(), px);
  EXPECT_EQ(calls, 1) << "decoded once";
}

TEST(DeferredTexture, ConcurrentFirstReadsDecodeOnce) {
  std::atomic<int> calls{0};
  auto sheet = counted(calls);
  std::vector<std::thread> readers;
  // Threads add to this at once, so it is atomic. A reader that got through before the decode had
  // finished would miss the colour and leave the sum below 8.
  std::atomic<int> painted{0};
  for (int i = 0; i < 8; ++i)
    readers.emplace_back([&] { painted += sheet->image()->get_pixel(0, 0) == PAINT; });
  for (auto& t : readers) t.join();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(painted, 8);
}

TEST(DeferredTexture, AFailedOrMisSizedDecodeLeavesATransparentBlankOfThePromisedSize) {
  // The three ways a decoder can let the texture down: no image at all, an image of the wrong
  // size, and an image with no size, which is logged as a wrong size too.
  const struct {
    const char* name;
    std::optional<Image> result;
    const char* logged;
  } cases[] = {
      {"fails", std::nullopt, "did not decode"},
      {"other size", Image(4, 4, PAINT), "another size"},
      {"empty", Image(), "another size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In place before the first read, because the decode and its log line happen there.
    LogCapture logs;
    std::atomic<int> calls{0};
    auto sheet = counted(calls, c.result);
    const Image* px = sheet->image();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width(), 3);
    EXPECT_EQ(px->height(), 2);
    // Zero is transparent black. For the 4 x 4 result this also shows that none of its painted
    // pixels were copied in.
    EXPECT_EQ(px->get_pixel(2, 1), 0u);
    EXPECT_EQ(logs.count("kit:counted"), 1u) << logs.joined();
    EXPECT_TRUE(logs.contains(c.logged)) << logs.joined();
    sheet->image();
    EXPECT_EQ(logs.count("kit:counted"), 1u) << "one line, however often it is read";
  }
}

TEST(DeferredTexture, UpdatesAndReplacementsLandOverTheDecodedPixels) {
  std::atomic<int> calls{0};
  auto sheet = counted(calls);
  // No read came before this, so the update itself has to run the decoder. Otherwise a later
  // decode would paint over the new pixel at (0, 0).
  sheet->update(Image(1, 1, 0xffffffffu), 0, 0);
  EXPECT_EQ(calls, 1) << "an update writes into the decoded picture";
  EXPECT_EQ(sheet->image()->get_pixel(0, 0), 0xffffffffu);
  EXPECT_EQ(sheet->image()->get_pixel(2, 1), PAINT) << "the rest keeps the decoded pixels";

  std::atomic<int> other_calls{0};
  auto replaced = counted(other_calls);
  // Here the picture is replaced while the decode is still outstanding. The size follows the new
  // image, from 3 x 2 to 5 x 5, and the promised size no longer holds.
  replaced->replace(Image(5, 5, 0x0000ffffu));
  EXPECT_EQ(replaced->width(), 5);
  EXPECT_EQ(replaced->image()->get_pixel(4, 4), 0x0000ffffu) << "the new picture wins over the late decode";
}

TEST(DeferredTexture, NoSizeOrNoDecoderGivesNull) {
  const std::function<std::optional<Image>()> decode = [] { return std::optional<Image>(Image(1, 1)); };
  const struct {
    const char* name;
    int w, h;
    bool with_decoder;
  } cases[] = {{"no width", 0, 2, true}, {"negative height", 2, -1, true}, {"no decoder", 2, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty std::function stands for a missing decoder. Both arms of the choice must have the
    // same type, so it is spelled out.
    EXPECT_EQ(Texture::create_deferred(c.w, c.h, c.with_decoder ? decode : std::function<std::optional<Image>()>(), "x"), nullptr);
  }
}
