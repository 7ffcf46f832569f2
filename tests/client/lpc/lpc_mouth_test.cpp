#include "client/lpc/lpc_mouth.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace client::test {
namespace {

using M = LPCMouth;
using Pixels = std::set<std::pair<int, int>>;

// An eye sheet of `cols` × `rows` frames; every frame has eyes spanning
// columns 28 to 35 with the lowest eye pixel on row 30, except the frames
// of `blank_row`.
SheetImage eyes(int cols, int rows, int blank_row = -1) {
  engine::Image img = engine::Image::made(cols * 64, rows * 64);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (r == blank_row) continue;
      img.set_pixel(c * 64 + 28, r * 64 + 29, 0xffffffff);
      img.set_pixel(c * 64 + 35, r * 64 + 30, 0x00000080);
    }
  return std::make_shared<const engine::Image>(std::move(img));
}

// The drawn pixels of one frame, frame-relative.
Pixels drawn(const engine::Image& img, int col, int row) {
  Pixels out;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (img.get_pixel(col * 64 + x, row * 64 + y) & 0xff) out.insert({x, y});
  return out;
}

TEST(Mouth, ShapesByStyleAndFacing) {
  struct Case {
    const char* style;
    int row;
    Pixels pixels;
  };
  const Case cases[] = {
      {"neutral", 2, {{30, 32}, {31, 32}}},
      {"neutral", 0, {{30, 32}, {31, 32}}},  // eyes in the up row: drawn as a front view
      {"small", 2, {{31, 32}}},
      {"small", 1, {{30, 32}}},
      {"small", 3, {{32, 32}}},
      {"wide", 2, {{29, 32}, {30, 32}, {31, 32}, {32, 32}}},
      {"wide", 1, {{30, 32}, {31, 32}}},
      {"smile", 2, {{29, 31}, {30, 32}, {31, 32}, {32, 31}}},
      {"frown", 2, {{29, 32}, {30, 31}, {31, 31}, {32, 32}}},
      {"frown", 3, {{31, 32}, {32, 32}}},
      {"open", 2, {{30, 32}, {31, 32}, {30, 33}, {31, 33}}},
      {"open", 1, {{30, 32}, {31, 32}}},
      {"grin", 2, {{30, 32}, {31, 32}}},  // unknown style: neutral in front,
      {"grin", 1, {{30, 32}}},            // one pixel from the side
  };
  const SheetImage sheet = eyes(9, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.style) + " row " + std::to_string(c.row));
    const ImageSet out = M::build_textures(ImageSet{{{"walk", sheet}}}, ANIM_DEFS, c.style, "natural");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(drawn(*out.get("walk"), 4, c.row), c.pixels);
  }
}

TEST(Mouth, ColoursInnerRowBackViewsAndOneRowAnimations) {
  const SheetImage sheet = eyes(6, 4, /*blank_row=*/0);
  const ImageSet out = M::build_textures(ImageSet{{{"slash", sheet}}}, ANIM_DEFS, "open", "purple");
  const engine::Image& m = *out.get("slash");
  EXPECT_EQ(m.get_pixel(64 * 2 + 30, 2 * 64 + 32), M::COLORS[4].color.to_rgba32());
  EXPECT_EQ(m.get_pixel(64 * 2 + 30, 2 * 64 + 33), M::INNER_COLOR.to_rgba32());
  EXPECT_TRUE(drawn(m, 3, 0).empty());  // no eyes, no mouth
  EXPECT_EQ(m.width(), sheet->width());
  EXPECT_EQ(m.height(), sheet->height());

  const ImageSet rose = M::build_textures(ImageSet{{{"walk", eyes(9, 4)}}}, ANIM_DEFS, "small", "teal");
  EXPECT_EQ(rose.get("walk")->get_pixel(31, 2 * 64 + 32), M::COLORS[0].color.to_rgba32());  // unknown: natural

  // Hurt has one row: the full front shape whatever the row would mean.
  const ImageSet hurt = M::build_textures(ImageSet{{{"hurt", eyes(6, 1)}}}, ANIM_DEFS, "wide");
  EXPECT_EQ(drawn(*hurt.get("hurt"), 5, 0), (Pixels{{29, 32}, {30, 32}, {31, 32}, {32, 32}}));
  // An animation outside the table is cut by the sheet's own size.
  const ImageSet odd = M::build_textures(ImageSet{{{"dance", eyes(3, 2)}}}, ANIM_DEFS, "small");
  EXPECT_EQ(drawn(*odd.get("dance"), 2, 1), (Pixels{{30, 32}}));
}

TEST(Mouth, CachedBySheetStyleAndColourAndEntriesWithoutImagesSkipped) {
  const SheetImage sheet = eyes(9, 4);
  const ImageSet in{{{"idle", nullptr}, {"walk", sheet}}};
  const ImageSet a = M::build_textures(in, ANIM_DEFS, "smile", "red");
  const ImageSet b = M::build_textures(in, ANIM_DEFS, "smile", "red");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a.get("walk"), b.get("walk"));
  EXPECT_NE(M::build_textures(in, ANIM_DEFS, "smile", "rose").get("walk"), a.get("walk"));
  EXPECT_TRUE(M::build_textures(ImageSet{}, ANIM_DEFS).empty());
}

}  // namespace
}  // namespace client::test
