// Interface art is read once and decoded when it is first drawn or read:
// the size comes from the PNG's header, the pixels are the decoder's own,
// and what is missing or not a PNG keeps its old road (a miss logged once,
// a decode now).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "client/ui_kit/kit_textures.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// Encodes through a file: the picture is saved in the test's folder, then read back in binary mode
// so that no byte is translated. The file is removed because SetUp later mounts that same folder,
// which should hold just the kit pictures.
std::string png_of(const engine::Image& img, const engine::test::ScopedTempDir& dir) {
  const std::string path = dir.file("made.png");
  EXPECT_TRUE(img.save_png(path));
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::remove(path.c_str());
  return bytes.str();
}

// A data folder of its own with a few kit pictures, mounted for the test.
class KitTexturesTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::vfs::deinit();
    engine::Image pic(5, 3, 0x102030ffu);
    // One pixel in the far corner differs from the rest, so a pixel comparison notices swapped
    // axes or a lost last row.
    pic.set_pixel(4, 2, 0xff0000ffu);
    good = png_of(pic, dir);
    ASSERT_TRUE(dir.put("kit/good.png", good));
    ASSERT_TRUE(dir.put("kit/garbage.png", "not a picture at all, but long enough for a header"));
    // The signature takes 8 bytes and the whole IHDR chunk 25, so 40 bytes keep the size readable
    // and end inside the next chunk, before any pixel data.
    ASSERT_TRUE(dir.put("kit/cut.png", good.substr(0, 40)));
    ASSERT_TRUE(engine::vfs::init(dir.path()));
    // The cache is static and would otherwise carry entries from an earlier test into this mount.
    KitTextures::clear();
  }
  void TearDown() override {
    KitTextures::clear();
    engine::vfs::deinit();
  }
  engine::test::ScopedTempDir dir{"kit-textures"};
  std::string good;
};

TEST_F(KitTexturesTest, PicturesDecodeWhenFirstReadWithTheDecodersPixels) {
  auto tex = KitTextures::get("kit/good.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 5);
  EXPECT_EQ(tex->height(), 3);
  EXPECT_EQ(tex->path(), "kit/good.png");
  EXPECT_EQ(tex->identity(), "kit/good.png");
  // Has to come before the first image() call, since that call is what decodes the pixels.
  EXPECT_FALSE(tex->decoded()) << "the header gives the size; the pixels wait";
  EXPECT_EQ(KitTextures::get("kit/good.png"), tex) << "the same path gives the same texture";

  const auto expected = engine::Image::decode(good, "good.png");
  ASSERT_TRUE(expected);
  ASSERT_TRUE(tex->image());
  EXPECT_TRUE(tex->decoded());
  EXPECT_EQ(tex->image()->width(), expected->width());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(tex->image()->get_pixel(x, y), expected->get_pixel(x, y)) << x << "," << y;
}

TEST_F(KitTexturesTest, MissingAndBadArtGivesNullWithOneLine) {
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {
      {"kit/absent.png", "arquivo ausente"},
      {"kit/garbage.png", "garbage.png"},  // not a PNG: decoded at once, and refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Warn-once keys outlive a test; a key already used would silence the line and make the count
    // 0.
    engine::reset_warn_once_keys();
    engine::LogCapture logs;
    EXPECT_EQ(KitTextures::get(c.path), nullptr);
    // The second request must stay null without adding a line, which is why the count below is
    // exactly 1.
    EXPECT_EQ(KitTextures::get(c.path), nullptr);
    EXPECT_EQ(logs.count(c.logged), 1u) << logs.joined();
  }
}

// The intact header is enough for get() to return a texture, so the failure only shows at image().
// That gives a 5x3 blank instead of null: pixel (4, 2), red in the source picture, reads 0, and
// the log names the path.
TEST_F(KitTexturesTest, APictureCutShortAfterItsHeaderDrawsBlankAtItsSize) {
  engine::LogCapture logs;
  auto tex = KitTextures::get("kit/cut.png");
  ASSERT_TRUE(tex);
  ASSERT_TRUE(tex->image());
  EXPECT_EQ(tex->image()->width(), 5);
  EXPECT_EQ(tex->image()->get_pixel(4, 2), 0u);
  EXPECT_TRUE(logs.contains("kit/cut.png")) << logs.joined();
}

TEST(KitTexturesHeader, SizeComesFromTheFirstChunk) {
  // Signature, IHDR length, "IHDR", width, height.
  const std::string sig("\x89PNG\r\n\x1a\n", 8);
  auto header = [&](std::string_view chunk, uint32_t w, uint32_t h) {
    // The explicit length 4 matters: the literal starts with zero bytes, and without a length it
    // would make an empty string.
    std::string s = sig + std::string("\0\0\0\x0d", 4) + std::string(chunk);
    for (uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
    return s;
  };
  // Each refused header breaks one rule. The cut at 22 of 24 bytes loses half of the height, and
  // the GIF case swaps six signature bytes while leaving the rest valid.
  const struct {
    const char* name;
    std::string bytes;
    std::optional<engine::Vector2i> size;
  } cases[] = {
      {"plain", header("IHDR", 48, 16), engine::Vector2i(48, 16)},
      {"big-endian sides", header("IHDR", 0x0102, 0x0304), engine::Vector2i(258, 772)},
      {"largest side", header("IHDR", KitTextures::MAX_SIDE, 1), engine::Vector2i(int(KitTextures::MAX_SIDE), 1)},
      {"over the largest side", header("IHDR", KitTextures::MAX_SIDE + 1, 1), std::nullopt},
      {"zero height", header("IHDR", 4, 0), std::nullopt},
      {"another first chunk", header("gAMA", 4, 4), std::nullopt},
      {"cut in the size", header("IHDR", 4, 4).substr(0, 22), std::nullopt},
      {"not a signature", "GIF89a" + header("IHDR", 4, 4).substr(6), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KitTextures::png_size(c.bytes), c.size);
  }
}

}  // namespace
}  // namespace client
