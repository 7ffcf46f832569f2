/*
 * Checks Image through its public calls, with pixels written as 0xRRGGBBAA. The pixel tests paint
 * a few values into a tiny image, run an operation and read single pixels back with get_pixel, so
 * a failure points at one rule. The PNG test goes through a real file instead: save_png, read_all,
 * then decode from memory. The tests share only fixture(), which builds a fresh image on each
 * call, so none depends on what another did.
 */
#include "engine/io/image.h"

#include <gtest/gtest.h>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

using engine::Image;

namespace {

// 3x2 with distinct pixels, padded-pitch friendly odd width.
Image fixture() {
  Image img(3, 2);
  // Laid out row by row: index 3 lands on (0, 1) and index 4 on (1, 1), positions the grey checks
  // rely on. 0x0000ff00 holds blue under zero alpha, so a save that premultiplied colour would
  // lose it and break the exact round trip.
  const uint32_t px[] = {0xff000080, 0x00ff00ff, 0x0000ff00, 0x10203040, 0xffffffff, 0x00000001};
  for (int i = 0; i < 6; ++i) img.set_pixel(i % 3, i / 3, px[i]);
  return img;
}

}  // namespace

TEST(Image, PngSaveThenDecodeIsExact) {
  engine::test::ScopedTempDir tmp;
  const Image img = fixture();  // odd width: SDL rows are padded
  ASSERT_TRUE(img.save_png(tmp.file("f.png")));
  auto bytes = engine::files::read_all(tmp.file("f.png"));
  ASSERT_TRUE(bytes);
  auto back = Image::decode(*bytes, "dir/F.PNG");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->get_pixel(x, y), img.get_pixel(x, y)) << x << "," << y;
  EXPECT_EQ(back->identity(), "dir/F.PNG");
  // The magic bytes decide even when the name says otherwise.
  EXPECT_TRUE(Image::decode(*bytes, "x.webp"));
  EXPECT_TRUE(Image::decode(*bytes, "no_extension"));
}

TEST(Image, BadBytesAreALoggedMiss) {
  engine::LogCapture log;
  EXPECT_FALSE(Image::decode("", "a.png"));
  EXPECT_FALSE(Image::decode("not an image at all", "a.png"));
  // The explicit length keeps the NUL bytes: 8 of signature, 4 of chunk length and 4 of chunk type
  // make 16. The magic is right, but the data ends before the header's contents.
  EXPECT_FALSE(Image::decode(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "a.png"));
  EXPECT_FALSE(Image::decode("\xff\xd8\xff garbage", "a.jpg"));
  EXPECT_FALSE(Image::decode("RIFF\x10\0\0\0WEBPVP8 ", "a.webp"));
  EXPECT_GE(log.count("[Image]"), 5u);
  EXPECT_FALSE(Image().save_png("/tmp/never.png"));
}

TEST(Image, PixelAccessOutsideIsHarmless) {
  Image img(2, 2, 0x11223344);
  EXPECT_EQ(img.get_pixel(1, 1), 0x11223344u);
  EXPECT_EQ(img.get_pixel(-1, 0), 0u);
  EXPECT_EQ(img.get_pixel(2, 0), 0u);
  img.set_pixel(5, 5, 0xffffffff);
  // Channels are clamped to 0..1 before scaling: 2.0 gives ff, -1.0 gives 00, and 0.5 * 255 =
  // 127.5 rounds up to 80.
  img.set_color(0, 0, engine::Color(2.0f, -1.0f, 0.5f, 1.0f));
  EXPECT_EQ(img.get_pixel(0, 0), 0xff0080ffu);
  EXPECT_TRUE(Image(-3, 4).empty());
}

TEST(Image, BlendIsSourceOverOnStraightAlpha) {
  struct Case {
    uint32_t dst, src, want;
  };
  // For the two halves, 0x80 is about 0.502, so alpha is 0.502 + 0.502 * 0.498 = 0.752, or c0. Red
  // is 0.502 / 0.752 = 0.667, or aa, and blue gets the remaining third, 55. Without the division
  // by the result's alpha the colours would come out too dark.
  const Case cases[] = {
      {0x000000ff, 0xffffff80, 0x808080ff},  // half white over opaque black
      {0x00000000, 0x12345678, 0x12345678},  // onto nothing: the source itself
      {0x11223344, 0xffffff00, 0x11223344},  // invisible source: no change
      {0x0000ff80, 0xff000080, 0xaa0055c0},  // two halves: alpha 0.75, red 2/3
      {0x336699ff, 0xccbbaaff, 0xccbbaaff},  // opaque source replaces
  };
  for (const Case& c : cases) {
    Image dst(1, 1, c.dst), src(1, 1, c.src);
    dst.blend(src, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(dst.get_pixel(0, 0), c.want) << std::hex << c.dst << " <- " << c.src;
  }
}

TEST(Image, BlitAndBlendClipOnBothSides) {
  Image dst(4, 4);
  Image src(3, 3, 0xff0000ff);
  src.set_pixel(0, 0, 0x00ff00ff);
  // Source (1, 1) lands on (0, 0), so the green corner is lost and only the 2x2 square at the
  // origin turns red.
  dst.blit(src, 0, 0, 3, 3, -1, -1);  // top-left corner falls off
  EXPECT_EQ(dst.get_pixel(0, 0), 0xff0000ffu);
  EXPECT_EQ(dst.get_pixel(2, 2), 0u);
  // Source column -2 maps to x = 3 and column 0 to x = 5, past the edge. Clamping the source start
  // to 0 without moving the destination too would wrongly paint (3, 3) green.
  dst.blit(src, -2, 0, 5, 1, 3, 3);  // source rect starts outside
  EXPECT_EQ(dst.get_pixel(3, 3), 0u);
  dst.blend(src, 0, 0, 100, 100, 3, 0);
  EXPECT_EQ(dst.get_pixel(3, 0), 0x00ff00ffu);
  dst.blit(dst, 0, 0, 2, 2, 2, 2);  // onto itself
  EXPECT_EQ(dst.get_pixel(2, 2), 0xff0000ffu);
}

TEST(Image, UsedRectAndTransparency) {
  Image img(5, 4);
  EXPECT_EQ(img.used_rect(), (Image::Rect{0, 0, 0, 0}));
  EXPECT_TRUE(img.region_transparent(0, 0, 5, 4));
  img.set_pixel(1, 2, 0x00000001);
  img.set_pixel(3, 1, 0xffffff10);
  // Columns 1 to 3 and rows 1 to 2 give a 3x2 box. Alpha 1 is enough to count as used.
  EXPECT_EQ(img.used_rect(), (Image::Rect{1, 1, 3, 2}));
  EXPECT_FALSE(img.region_transparent(0, 0, 2, 3));
  // Only the part inside the image is judged, here column 4; a region wholly outside counts as
  // transparent.
  EXPECT_TRUE(img.region_transparent(4, 0, 10, 10));
  EXPECT_TRUE(img.region_transparent(-5, -5, 3, 3));
  img.fill_rect(-1, -1, 10, 10, 0);
  EXPECT_EQ(img.used_rect(), (Image::Rect{}));
}

TEST(Image, FlipSubImageResizeGreyPad) {
  Image img = fixture();
  Image flipped = img;
  flipped.flip_region_h(0, 0, 3, 1);
  EXPECT_EQ(flipped.get_pixel(0, 0), img.get_pixel(2, 0));
  EXPECT_EQ(flipped.get_pixel(1, 0), img.get_pixel(1, 0));
  EXPECT_EQ(flipped.get_pixel(2, 0), img.get_pixel(0, 0));
  EXPECT_EQ(flipped.get_pixel(0, 1), img.get_pixel(0, 1));  // outside the region

  Image sub = img.sub_image(1, 1, 4, 4);  // runs off the edge: transparent there
  EXPECT_EQ(sub.width(), 4);
  EXPECT_EQ(sub.get_pixel(0, 0), img.get_pixel(1, 1));
  EXPECT_EQ(sub.get_pixel(2, 0), 0u);

  Image big = img.resized_nearest(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.get_pixel(x, y), img.get_pixel(x / 2, y / 2));
  // Shrinking to one pixel takes the top-left source pixel, not the centre one.
  EXPECT_EQ(img.resized_nearest(1, 1).get_pixel(0, 0), img.get_pixel(0, 0));
  EXPECT_TRUE(img.resized_nearest(0, 5).empty());

  Image grey = img.to_grey();
  EXPECT_EQ(grey.get_pixel(1, 1), 0xffffffffu);
  EXPECT_EQ(grey.get_pixel(0, 1), 0x20202040u);  // (16+32+48)/3, alpha kept
  // grey8 is indexed as y * width + x with no row padding, so entry 3 is (0, 1).
  EXPECT_EQ(img.grey8()[3], 0x20);

  // The arguments run left, top, right, bottom: 3 + 1 wide, 2 + 2 high, with the old origin moved
  // to (1, 2).
  Image pad = img.padded(1, 2, 0, 0);
  EXPECT_EQ(pad.width(), 4);
  EXPECT_EQ(pad.height(), 4);
  EXPECT_EQ(pad.get_pixel(1, 2), img.get_pixel(0, 0));
  EXPECT_EQ(pad.get_pixel(0, 0), 0u);
}

TEST(Image, TintHsvAndIdentity) {
  Image img(1, 1, 0xff8040ff);
  img.set_identity("assets/a.png");
  Image t = img.tinted(engine::Color::hex(0x80ff0080));
  EXPECT_EQ(t.get_pixel(0, 0), 0x80800080u);  // 0xff*0x80, 0x80*0xff, 0x40*0, 0xff*0x80
  // A tinted copy's identity depends on the tint, alpha included, and repeats for the same tint.
  EXPECT_NE(t.identity(), img.identity());
  EXPECT_EQ(t.identity(), img.tinted(engine::Color::hex(0x80ff0080)).identity());
  EXPECT_NE(t.identity(), img.tinted(engine::Color::hex(0x80ff00ff)).identity());

  Image red(1, 1, 0xff0000ff);
  // Hue shifts are fractions of a full turn and wrap: red plus a third is green, red minus a third
  // is blue.
  EXPECT_EQ(red.hsv_adjusted(1.0f / 3.0f, 1, 1).get_pixel(0, 0), 0x00ff00ffu);
  EXPECT_EQ(red.hsv_adjusted(-1.0f / 3.0f, 1, 1).get_pixel(0, 0), 0x0000ffffu);
  EXPECT_EQ(red.hsv_adjusted(0, 0, 1).get_pixel(0, 0), 0xffffffffu);
  EXPECT_EQ(red.hsv_adjusted(0, 1, 0.5f).get_pixel(0, 0), 0x800000ffu);
  EXPECT_EQ(red.hsv_adjusted(0, 5, 5).get_pixel(0, 0), 0xff0000ffu);  // clamped

  // Images from made() get distinct identities even when their size and pixels are equal.
  Image a = Image::made(1, 1), b = Image::made(1, 1);
  EXPECT_FALSE(a.identity().empty());
  EXPECT_NE(a.identity(), b.identity());
  EXPECT_EQ(a.get_pixel(0, 0), 0u);
}
