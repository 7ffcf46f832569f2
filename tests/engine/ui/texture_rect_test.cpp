/*
 * Checks how a texture is fitted into a rectangle for each stretch mode, and what a control
 * without a texture does. The placement is a static calculation, so the table needs no texture or
 * scene: it compares the destination rectangle, the source region and the tile flag.
 */
#include "engine/ui/texture_rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct PlaceCase {
  const char* name;
  StretchMode mode;
  bool integer;
  Rect2 want_dst;
  Rect2 want_src;
};

class TexturePlacement : public ::testing::TestWithParam<PlaceCase> {};

// A 20×10 texture in a 100×80 rect (100×35 for the rounding case: 3.5 → 3).
TEST_P(TexturePlacement, DstAndSrc) {
  const PlaceCase& c = GetParam();
  // The smaller rectangle is picked by the case's name, so renaming that row would change its
  // input.
  const bool rounding = std::string(c.name) == "integer_rounds_down";
  auto p = TextureRect::place({20, 10}, rounding ? Vector2(100, 35) : Vector2(100, 80), c.mode, c.integer);
  EXPECT_EQ(p.dst, c.want_dst);
  EXPECT_EQ(p.src, c.want_src);
  EXPECT_EQ(p.tile, c.mode == StretchMode::Tile);
}

// KeepAspect takes the smaller of the scales 5 and 8, giving 100x50. KeepAspectCovered takes 8 and
// crops the source instead: 100 / 8 = 12.5 px stay visible, starting at (20 - 12.5) / 2 = 3.75. In
// the rounding row the scale 3.5 becomes 3, so 60x30 is centred at x = 20, and y = 2.5 comes out
// as 2.
INSTANTIATE_TEST_SUITE_P(
    Table, TexturePlacement,
    ::testing::Values(
        PlaceCase{"scale", StretchMode::Scale, false, {0, 0, 100, 80}, {0, 0, 20, 10}},
        PlaceCase{"tile", StretchMode::Tile, false, {0, 0, 100, 80}, {0, 0, 20, 10}},
        PlaceCase{"keep", StretchMode::Keep, false, {0, 0, 20, 10}, {0, 0, 20, 10}},
        PlaceCase{"keep_centered", StretchMode::KeepCentered, false, {40, 35, 20, 10}, {0, 0, 20, 10}},
        PlaceCase{"keep_aspect", StretchMode::KeepAspect, false, {0, 0, 100, 50}, {0, 0, 20, 10}},
        PlaceCase{"keep_aspect_centered", StretchMode::KeepAspectCentered, false, {0, 15, 100, 50}, {0, 0, 20, 10}},
        PlaceCase{"keep_aspect_covered", StretchMode::KeepAspectCovered, false, {0, 0, 100, 80}, {3.75f, 0, 12.5f, 10}},
        PlaceCase{"integer_keep_aspect_centered", StretchMode::KeepAspectCentered, true, {0, 15, 100, 50},
                  {0, 0, 20, 10}},
        PlaceCase{"integer_rounds_down", StretchMode::KeepAspectCentered, true, {20, 2, 60, 30}, {0, 0, 20, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextureRect, IntegerScaleNeverBelowOneAndMissingTextureDrawsNothing) {
  // The fitting scale is 0.5, which rounded down would be 0 and make the picture vanish. It is
  // held at 1, so the texture sticks out evenly on both axes.
  auto p = TextureRect::place({200, 100}, {100, 80}, StretchMode::KeepAspectCentered, true);
  EXPECT_EQ(p.dst.size, Vector2(200, 100));  // bigger than the rect: own size, centred
  EXPECT_EQ(p.dst.position, Vector2(-50, -10));
  TextureRect r;
  r.set_size({10, 10});
  r.update_draw_list();
  EXPECT_TRUE(r.draw_list().empty());
  EXPECT_EQ(r.get_minimum_size(), Vector2());
}

}  // namespace
}  // namespace engine
