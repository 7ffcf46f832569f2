#include "client/lpc/lpc_dual_wield.h"

#include <gtest/gtest.h>

#include <memory>

namespace client::test {
namespace {

using D = LPCDualWield;

// Each cell of a sheet gets one marker pixel at (1 + col, 2 + row) inside
// it, coloured by its column and row, so flips and moves can be read back.
uint32_t marker(int col, int row) { return 0x10000000u * (col + 1) + 0x00100000u * (row + 1) + 0xff; }

engine::Image marked(int cols, int rows, int frame) {
  engine::Image img = engine::Image::made(cols * frame, rows * frame);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) img.set_pixel(c * frame + 1 + c, r * frame + 2 + r, marker(c, r));
  return img;
}

SheetImage shared(engine::Image img) { return std::make_shared<const engine::Image>(std::move(img)); }

TEST(DualWield, MirroringFlipsEveryCellAndSwapsTheSideRows) {
  const SheetImage slash = shared(marked(6, 4, 64));
  const ImageSet out = D::mirror_textures(ImageSet{{{"slash", slash}}});
  ASSERT_EQ(out.size(), 1u);
  const engine::Image& m = *out.get("slash");
  struct Case {
    int src_row, dst_row;
  };
  for (const Case c : {Case{0, 0}, Case{1, 3}, Case{2, 2}, Case{3, 1}}) {
    SCOPED_TRACE(c.src_row);
    for (int col = 0; col < 6; ++col) {
      // Flipped within its cell: x → 63 - x, same column.
      EXPECT_EQ(m.get_pixel(col * 64 + 63 - (1 + col), c.dst_row * 64 + 2 + c.src_row), marker(col, c.src_row));
    }
  }
  // One-row sheets keep their row; a sheet too short for its rows is left out.
  const ImageSet hurt = D::mirror_textures(
      ImageSet{{{"hurt", shared(marked(6, 1, 64))}, {"walk", shared(marked(9, 4, 64).sub_image(0, 0, 576, 3))}}});
  ASSERT_EQ(hurt.size(), 1u);
  EXPECT_EQ(hurt.get("hurt")->get_pixel(62, 2), marker(0, 0));
}

TEST(DualWield, TheSameSourceGivesTheSameResultObject) {
  const SheetImage src = shared(marked(6, 4, 64));
  const ImageSet set{{{"slash", src}, {"idle", nullptr}}};
  const ImageSet a = D::mirror_textures(set), b = D::mirror_textures(set);
  EXPECT_EQ(a.get("slash"), b.get("slash"));
  EXPECT_EQ(a.get("idle"), nullptr);
  const ImageSet arms1 = D::mirror_arms(set, ANIM_DEFS, 0.5), arms2 = D::mirror_arms(set, ANIM_DEFS, 0.5);
  EXPECT_EQ(arms1.get("slash"), arms2.get("slash"));
  EXPECT_NE(D::mirror_arms(set, ANIM_DEFS, 0.25).get("slash"), arms1.get("slash"));
}

TEST(DualWield, ArmsTakeTheFlippedStripOfTheCellHalfAnAttackAheadInTheUpAndDownRows) {
  struct Case {
    const char* anim;
    int cols;
    int k;  // columns ahead: round(cols × 0.5), halves away from zero
  };
  for (const Case c : {Case{"slash", 6, 3}, Case{"thrust", 8, 4}, Case{"slash", 7, 4}}) {
    SCOPED_TRACE(c.cols);
    // Besides the markers near the left edge, one at x = 40 + col: flipped,
    // it lands at 23 - col, inside the copied strip.
    engine::Image img = marked(c.cols, 4, 64);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < c.cols; ++col) img.set_pixel(col * 64 + 40 + col, r * 64 + 10 + r, marker(col, r) - 1);
    const SheetImage src = shared(std::move(img));
    const ImageSet out = D::mirror_arms(ImageSet{{{c.anim, src}}}, ANIM_DEFS, 0.5);
    const engine::Image& m = *out.get(c.anim);
    for (int col = 0; col < c.cols; ++col) {
      const int from = (col + c.k) % c.cols;
      for (int row : {0, 2}) {
        EXPECT_EQ(m.get_pixel(col * 64 + 23 - from, row * 64 + 10 + row), marker(from, row) - 1) << col;
        EXPECT_EQ(m.get_pixel(col * 64 + 1 + col, row * 64 + 2 + row), 0u) << col;  // strip copied over it
        EXPECT_EQ(m.get_pixel(col * 64 + 40 + col, row * 64 + 10 + row), marker(col, row) - 1) << col;
      }
      for (int row : {1, 3}) {
        EXPECT_EQ(m.get_pixel(col * 64 + 1 + col, row * 64 + 2 + row), marker(col, row));
        EXPECT_EQ(m.get_pixel(col * 64 + 23 - from, row * 64 + 10 + row), 0u);
      }
    }
    EXPECT_EQ(src->get_pixel(1, 2), marker(0, 0));  // the source stays whole
  }
}

TEST(DualWield, ArmsLeaveOversizeSheetsAndOtherAnimationsAlone) {
  const SheetImage big = shared(marked(8, 4, 128));
  const SheetImage walk = shared(marked(9, 4, 64));
  const ImageSet set{{{"thrust", big}, {"walk", walk}}};
  const ImageSet out = D::mirror_arms(set, ANIM_DEFS, 0.5);
  EXPECT_EQ(out, set);
  const ImageSet no_attack{{{"walk", walk}, {"idle", walk}}};
  EXPECT_EQ(D::mirror_arms(no_attack, ANIM_DEFS, 0.5), no_attack);
}

TEST(DualWield, IdleGuardImageFromTheWalkSheetsStandingCells) {
  engine::Image walk = marked(9, 4, 64);
  const auto idle = D::idle_from_walk(walk);
  ASSERT_TRUE(idle.has_value());
  EXPECT_EQ(idle->width(), 128);
  EXPECT_EQ(idle->height(), 256);
  for (int col : {0, 1}) {
    EXPECT_EQ(idle->get_pixel(col * 64 + 1, 64 + 3), marker(0, 1));
    EXPECT_EQ(idle->get_pixel(col * 64 + 1, 192 + 5), marker(0, 3));
  }
  EXPECT_TRUE(idle->region_transparent(0, 0, 128, 64));     // up row empty
  EXPECT_TRUE(idle->region_transparent(0, 128, 128, 64));   // down row empty

  // Only one side drawn: that side alone.
  engine::Image one_side = engine::Image::made(576, 256);
  one_side.set_pixel(10, 200, 0xffffffff);
  const auto right = D::idle_from_walk(one_side);
  ASSERT_TRUE(right.has_value());
  EXPECT_TRUE(right->region_transparent(0, 64, 128, 64));

  EXPECT_FALSE(D::idle_from_walk(engine::Image::made(576, 256)).has_value());       // empty side cells
  EXPECT_FALSE(D::idle_from_walk(marked(9, 4, 128)).has_value());                    // 128-pixel frames
  EXPECT_FALSE(D::idle_from_walk(engine::Image()).has_value());                      // no pixels
}

}  // namespace
}  // namespace client::test
