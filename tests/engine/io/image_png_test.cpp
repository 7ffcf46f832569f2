// PNG of every colour type, depth and layout, written here with libpng and
// read back through Image::decode.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

using engine::Image;

namespace {

using Bytes = std::vector<uint8_t>;

// One PNG as stored: packed rows, the palette as RGB triples, and the
// transparency chunk (palette alphas, or the key colour's 16-bit samples).
struct PngSpec {
  int w, h, color_type, depth, interlace;
  Bytes rows;
  Bytes palette;
  Bytes trns;
};

void append_bytes(png_structp p, png_bytep d, size_t n) {
  static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(d), n);
}
void no_flush(png_structp) {}

// Test input only: any libpng error fails the test through an empty result.
std::string write_png(const PngSpec& k) {
  std::string out;
  std::vector<png_color> pal(k.palette.size() / 3);
  for (size_t n = 0; n < pal.size(); ++n) pal[n] = {k.palette[n * 3], k.palette[n * 3 + 1], k.palette[n * 3 + 2]};
  png_color_16 key{};
  auto sample = [&](size_t n) { return png_uint_16((k.trns[n * 2] << 8) | k.trns[n * 2 + 1]); };
  if (!k.trns.empty() && k.color_type == PNG_COLOR_TYPE_GRAY) key.gray = sample(0);
  if (!k.trns.empty() && k.color_type == PNG_COLOR_TYPE_RGB) {
    key.red = sample(0);
    key.green = sample(1);
    key.blue = sample(2);
  }
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  const size_t rowbytes = k.rows.size() / static_cast<size_t>(k.h);
  std::vector<png_bytep> rows(static_cast<size_t>(k.h));
  for (int y = 0; y < k.h; ++y) rows[static_cast<size_t>(y)] = const_cast<uint8_t*>(k.rows.data()) + rowbytes * y;
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    return {};
  }
  png_set_write_fn(p, &out, append_bytes, no_flush);
  png_set_IHDR(p, info, k.w, k.h, k.depth, k.color_type, k.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!pal.empty()) png_set_PLTE(p, info, pal.data(), static_cast<int>(pal.size()));
  if (!k.trns.empty()) {
    if (k.color_type == PNG_COLOR_TYPE_PALETTE)
      png_set_tRNS(p, info, k.trns.data(), static_cast<int>(k.trns.size()), nullptr);
    else
      png_set_tRNS(p, info, nullptr, 0, &key);
  }
  png_write_info(p, info);
  png_write_image(p, rows.data());
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  return out;
}

std::vector<uint32_t> pixels(const Image& img) {
  std::vector<uint32_t> px;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) px.push_back(img.get_pixel(x, y));
  return px;
}

uint32_t crc32(const char* d, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= static_cast<uint8_t>(d[i]);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void put_be32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// IHDR is the first chunk: its data at 16..28, its CRC at 29..32.
std::string with_size(std::string png, uint32_t w, uint32_t h) {
  put_be32(png, 16, w);
  put_be32(png, 20, h);
  put_be32(png, 29, crc32(png.data() + 12, 17));
  return png;
}

const PngSpec kPal3 = {3, 1, PNG_COLOR_TYPE_PALETTE, 8, 0, {2, 0, 1}, {0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff}, {}};

}  // namespace

// A PNG never opens the general picture library: it and its JPEG, TIFF and
// WebP libraries stay out of the process. (First in the file: a case run
// before it in the same process may have opened it.)
TEST(ImagePng, DecodingAPngLoadsNoOtherPictureLibrary) {
  auto loaded = [] {
    void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
  };
  ASSERT_FALSE(loaded());
  ASSERT_TRUE(Image::decode(write_png(kPal3), "a.png"));
  EXPECT_FALSE(loaded());
}

// The expected pixels are what the general picture library gave for the same
// files, except the two transparency keys it missed (grey, and a 16-bit
// colour: it compared the key's low byte with the pixels' high byte).
TEST(ImagePng, EveryKindDecodesToStraightRgba8) {
  struct Case {
    const char* name;
    PngSpec png;
    std::vector<uint32_t> want;
  };
  const Bytes rgb3 = {0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff};
  const Case cases[] = {
      {"rgba 8", {3, 1, 6, 8, 0, {0x10, 0x20, 0x30, 0x40, 0xff, 0, 0x80, 0xff, 1, 2, 3, 0}, {}, {}},
       {0x10203040, 0xff0080ff, 0x01020300}},
      {"rgb 8, two rows", {2, 2, 2, 8, 0, {0x10, 0x20, 0x30, 0xaa, 0xbb, 0xcc, 0, 0, 0, 0xff, 0xff, 0xff}, {}, {}},
       {0x102030ff, 0xaabbccff, 0x000000ff, 0xffffffff}},
      {"rgb 8, key colour", {2, 1, 2, 8, 0, {0x10, 0x20, 0x30, 0xaa, 0xbb, 0xcc}, {}, {0, 0xaa, 0, 0xbb, 0, 0xcc}},
       {0x102030ff, 0xaabbcc00}},
      {"grey 8", {3, 1, 0, 8, 0, {0x00, 0x7f, 0xff}, {}, {}}, {0x000000ff, 0x7f7f7fff, 0xffffffff}},
      {"grey 2", {3, 1, 0, 2, 0, {0b00011011}, {}, {}}, {0x000000ff, 0x555555ff, 0xaaaaaaff}},
      {"grey 1", {3, 1, 0, 1, 0, {0b10100000}, {}, {}}, {0xffffffff, 0x000000ff, 0xffffffff}},
      {"grey 8, key", {3, 1, 0, 8, 0, {0x00, 0x7f, 0xff}, {}, {0, 0x7f}}, {0x000000ff, 0x7f7f7f00, 0xffffffff}},
      {"grey + alpha 8", {2, 1, 4, 8, 0, {0x40, 0x80, 0xff, 0x00}, {}, {}}, {0x40404080, 0xffffff00}},
      {"palette 8", {3, 1, 3, 8, 0, {2, 0, 1}, rgb3, {}}, {0x0000ffff, 0xff0000ff, 0x00ff00ff}},
      {"palette, one clear entry", {3, 1, 3, 8, 0, {2, 0, 1}, rgb3, {0xff, 0x00}},
       {0x0000ffff, 0xff0000ff, 0x00ff0000}},
      {"palette, translucent entries", {3, 1, 3, 8, 0, {2, 0, 1}, rgb3, {0x80, 0x00, 0xff}},
       {0x0000ffff, 0xff000080, 0x00ff0000}},
      {"palette 4", {3, 1, 3, 4, 0, {0x21, 0x00}, rgb3, {}}, {0x0000ffff, 0x00ff00ff, 0xff0000ff}},
      {"palette 1", {3, 1, 3, 1, 0, {0b10100000}, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {}},
       {0x445566ff, 0x112233ff, 0x445566ff}},
      {"rgba 16: high bytes",
       {2, 1, 6, 16, 0, {0x12, 0xff, 0x34, 0x80, 0x56, 0x7f, 0xff, 0xff, 0, 0x80, 0xfe, 0xff, 1, 0, 0x80, 0x80}, {}, {}},
       {0x123456ff, 0x00fe0180}},
      {"rgb 16", {1, 1, 2, 16, 0, {0x12, 0xff, 0x34, 0x80, 0x56, 0x7f}, {}, {}}, {0x123456ff}},
      {"grey 16", {2, 1, 0, 16, 0, {0x12, 0xff, 0xfe, 0x80}, {}, {}}, {0x121212ff, 0xfefefeff}},
      {"grey + alpha 16", {1, 1, 4, 16, 0, {0x12, 0xff, 0x7f, 0x80}, {}, {}}, {0x1212127f}},
      {"rgb 16, key colour",
       {2, 1, 2, 16, 0, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x12, 0x35, 0x56, 0x78, 0x9a, 0xbc}, {},
        {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}},
       {0x12569a00, 0x12569aff}},
      {"rgba 8, interlaced",
       {3, 3, 6, 8, 1, {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255, 10, 11, 12, 128, 13, 14,
                        15, 128, 16, 17, 18, 128, 19, 20, 21, 0,   22, 23, 24, 0,   25, 26, 27, 1},
        {}, {}},
       {0x010203ff, 0x040506ff, 0x070809ff, 0x0a0b0c80, 0x0d0e0f80, 0x10111280, 0x13141500, 0x16171800,
        0x191a1b01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = write_png(c.png);
    ASSERT_FALSE(bytes.empty());
    auto img = Image::decode(bytes, "k.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), c.png.w);
    EXPECT_EQ(img->height(), c.png.h);
    EXPECT_EQ(pixels(*img), c.want);
  }
}

// Interlacing spreads pixels over seven passes; sizes that are no multiple
// of the pass grid leave some passes short or empty.
TEST(ImagePng, InterlacedEqualsPlain) {
  for (int side : {1, 5, 9, 17}) {
    for (int type : {PNG_COLOR_TYPE_RGBA, PNG_COLOR_TYPE_PALETTE}) {
      SCOPED_TRACE("side " + std::to_string(side) + ", colour type " + std::to_string(type));
      const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 1;
      PngSpec plain{side, side + 2, type, 8, PNG_INTERLACE_NONE, {}, {}, {}};
      for (int i = 0; i < side * (side + 2) * channels; ++i)
        plain.rows.push_back(static_cast<uint8_t>(type == PNG_COLOR_TYPE_RGBA ? i * 37 + 11 : i % 7));
      if (type == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 7 * 3; ++i) plain.palette.push_back(static_cast<uint8_t>(i * 12));
        plain.trns = {0, 128, 255};
      }
      PngSpec adam7 = plain;
      adam7.interlace = PNG_INTERLACE_ADAM7;
      auto a = Image::decode(write_png(plain), "p.png");
      auto b = Image::decode(write_png(adam7), "i.png");
      ASSERT_TRUE(a && b);
      EXPECT_EQ(pixels(*a), pixels(*b));
      EXPECT_EQ(b->width(), side);
    }
  }
}

// Damaged files are one logged miss each, with the cause; nothing is
// allocated for a header that claims an enormous image.
TEST(ImagePng, DamagedFilesAreALoggedMiss) {
  PngSpec big{40, 30, PNG_COLOR_TYPE_RGBA, 8, 0, {}, {}, {}};
  for (int i = 0; i < 40 * 30 * 4; ++i) big.rows.push_back(static_cast<uint8_t>(i * 131 + i / 7));
  const std::string good = write_png(big);
  ASSERT_TRUE(Image::decode(good, "good.png"));
  std::string bad_crc = good;
  bad_crc[18] ^= 0x01;  // a width byte, the CRC unchanged
  std::string bad_pixels = good;
  bad_pixels[good.size() - 40] ^= 0x5a;  // inside the compressed pixels
  struct Case {
    const char* name;
    std::string bytes;
    const char* cause;
  };
  const Case cases[] = {
      {"cut in the header", good.substr(0, 20), "truncated"},
      {"cut in the pixels", good.substr(0, good.size() / 2), "truncated"},
      {"header checksum wrong", bad_crc, "CRC"},
      {"pixels damaged", bad_pixels, ""},
      {"16385 wide", with_size(good, 16385, 1), "invalid size"},
      {"a million square", with_size(good, 1000000, 1000000), "invalid size"},
      {"zero high", with_size(good, 4, 0), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    EXPECT_FALSE(Image::decode(c.bytes, "bad.png"));
    ASSERT_EQ(log.count("[Image] could not decode bad.png: "), 1u);
    EXPECT_EQ(log.count(c.cause), 1u);
  }
  // Only what follows the pixels is missing: the picture still shows.
  const size_t iend = good.rfind("IEND");
  ASSERT_NE(iend, std::string::npos);
  auto cut = Image::decode(good.substr(0, iend - 4), "cut.png");
  ASSERT_TRUE(cut);
  EXPECT_EQ(pixels(*cut), pixels(*Image::decode(good, "good.png")));
}

TEST(ImagePng, SavedFilesReadBackExactlyAndFailuresAreLogged) {
  engine::test::ScopedTempDir tmp;
  Image img(257, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 257; ++x) img.set_pixel(x, y, 0x01000000u * x + 0x10101u * (y * 85) + (x * 7 + y) % 256);
  ASSERT_TRUE(img.save_png(tmp.file("wide.png")));
  auto bytes = engine::files::read_all(tmp.file("wide.png"));
  ASSERT_TRUE(bytes);
  auto back = Image::decode(*bytes, "wide.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(pixels(*back), pixels(img));

  engine::LogCapture log;
  EXPECT_FALSE(img.save_png(tmp.file("no/such/folder/x.png")));
  EXPECT_EQ(log.count("[Image] could not save "), 1u);
}
