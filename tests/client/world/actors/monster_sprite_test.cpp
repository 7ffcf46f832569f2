// The monster's sheet sprite cut to the box of each frame that holds pixels:
// which box each kind of cell gives, when the whole frame is drawn instead,
// and that a sheet is measured once while its texture lives.
#include <gtest/gtest.h>

#include "client/world/actors/monster_sprite.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace client {
namespace {

using engine::Image;
using engine::Rect2;
using engine::Texture;

constexpr int CELL = 32;
constexpr uint32_t INK = 0x80402cff, HALF = 0x80402c80;

// Four cells a row, two rows: what each one holds is set by the test.
Image sheet_image() {
  Image img(4 * CELL, 2 * CELL);
  img.fill_rect(10, 6, 8, 20, INK);               // (0,0): inside the cell
  img.fill_rect(CELL + 20, 18, 12, 14, INK);      // (1,0): against the right and bottom edges
  img.set_pixel(3 * CELL + 5, 9, HALF);           // (3,0): one half-clear texel
  img.fill_rect(0, CELL, CELL, CELL, INK);        // (0,1): full
  img.set_pixel(CELL, CELL, HALF);                // (1,1): the top-left texel only
  return img;                                     // (2,0), (2,1), (3,1): clear
}

struct MonsterSpriteTest : ::testing::Test {
  engine::SceneTree tree;  // the measured sheets are its state
};

TEST_F(MonsterSpriteTest, EachCellGivesTheBoxOfItsPixelsGrownByATexelWithinTheCell) {
  auto tex = Texture::create_from_image(sheet_image(), engine::TextureFilter::Nearest);
  struct Case {
    const char* what;
    int col, row;
    Rect2 box;
  } cases[] = {
      {"a figure inside its cell", 0, 0, Rect2(9, 5, 10, 22)},
      {"a figure against the cell's right and bottom edges", 1, 0, Rect2(19, 17, 13, 15)},
      {"a clear cell draws nothing", 2, 0, Rect2()},
      {"one half-clear texel counts", 3, 0, Rect2(4, 8, 3, 3)},
      {"a full cell stays whole", 0, 1, Rect2(0, 0, CELL, CELL)},
      {"a texel in the corner grows only into the cell", 1, 1, Rect2(0, 0, 2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(monster_sprite::drawn_box(tex, Rect2(float(c.col * CELL), float(c.row * CELL), CELL, CELL)), c.box);
  }
  EXPECT_EQ(monster_sprite::sheets_measured(), 1u) << "all the cells from one reading";
}

TEST_F(MonsterSpriteTest, AFrameThatCannotBeMeasuredIsDrawnWhole) {
  auto tex = Texture::create_from_image(sheet_image(), engine::TextureFilter::Nearest);
  auto gpu = Texture::create_gpu_only(4 * CELL, 2 * CELL, "texture:monster_sprite_test");
  auto region = Texture::create_region(tex, Rect2(CELL, 0, 3 * CELL, 2 * CELL));
  const Rect2 whole(0, 0, CELL, CELL);
  struct Case {
    const char* what;
    std::shared_ptr<Texture> texture;
    Rect2 frame;
  } cases[] = {
      {"no texture", nullptr, Rect2(0, 0, CELL, CELL)},
      {"a texture without pixels on this side", gpu, Rect2(0, 0, CELL, CELL)},
      {"a region of another sheet", region, Rect2(0, 0, CELL, CELL)},
      {"a frame off the cells", tex, Rect2(4, 0, CELL, CELL)},
      {"a frame past the sheet", tex, Rect2(4 * CELL, 0, CELL, CELL)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(monster_sprite::drawn_box(c.texture, c.frame), whole);
  }
}

TEST_F(MonsterSpriteTest, ASheetIsMeasuredOnceWhileItsTextureLivesAndAfreshAfter) {
  auto tex = Texture::create_from_image(sheet_image(), engine::TextureFilter::Nearest);
  for (int i = 0; i < 8; ++i) monster_sprite::drawn_box(tex, Rect2(float(i % 4 * CELL), float(i / 4 * CELL), CELL, CELL));
  EXPECT_EQ(monster_sprite::sheets_measured(), 1u);
  // Another cell size reads the sheet as other cells.
  EXPECT_EQ(monster_sprite::drawn_box(tex, Rect2(0, 0, 2 * CELL, 2 * CELL)), Rect2(0, 5, 2 * CELL, 2 * CELL - 5));
  EXPECT_EQ(monster_sprite::sheets_measured(), 2u);
  // A texture that took the place of a freed one is measured for itself.
  tex.reset();
  Image other(4 * CELL, 2 * CELL);
  other.fill_rect(2, 2, 4, 4, INK);
  auto next = Texture::create_from_image(std::move(other), engine::TextureFilter::Nearest);
  EXPECT_EQ(monster_sprite::drawn_box(next, Rect2(0, 0, CELL, CELL)), Rect2(1, 1, 6, 6));
}

// What the sprite records: its frame's box at the same place and texels as
// the whole frame, or the whole frame where a cut might show.
TEST_F(MonsterSpriteTest, TheSpriteRecordsItsBoxUnlessAFlipOrAPaintingMaterialForbidsIt) {
  auto tex = Texture::create_from_image(sheet_image(), engine::TextureFilter::Nearest);
  auto tint = engine::Material::make("shaders/monster_sprite_test_tint.gdshader");
  auto glow = engine::Material::make("shaders/monster_sprite_test_glow.gdshader");
  struct Case {
    const char* what;
    bool allowed, flip;
    std::shared_ptr<engine::Material> material;
    engine::TextureFilter filter;
    bool cut;
  } cases[] = {
      {"a plain frame", true, false, nullptr, engine::TextureFilter::Nearest, true},
      {"a frame its place does not let be cut", false, false, nullptr, engine::TextureFilter::Nearest, false},
      {"a material known to keep clear texels clear", true, false, tint, engine::TextureFilter::Nearest, true},
      {"another material", true, false, glow, engine::TextureFilter::Nearest, false},
      {"a flipped frame", true, true, nullptr, engine::TextureFilter::Nearest, false},
      {"a filtered frame", true, false, nullptr, engine::TextureFilter::Linear, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonsterSprite s;
    s.set_texture(tex);
    s.set_centered(true);
    s.set_region_enabled(true);
    s.set_region_rect(Rect2(0, 0, CELL, CELL));
    s.set_clear_keeping(tint);
    s.set_material(c.material);
    s.set_flip_h(c.flip);
    s.set_texture_filter(c.filter);
    s.set_cut(c.allowed);
    engine::DrawList list;
    s._draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    // Centred: the frame spans -16..16 on both axes.
    const Rect2 at = list.commands()[0].bounds;
    EXPECT_EQ(at, c.cut ? Rect2(-16 + 9, -16 + 5, 10, 22) : Rect2(-16, -16, CELL, CELL));
    EXPECT_EQ(s.drawn_box(), c.cut ? Rect2(9, 5, 10, 22) : Rect2(0, 0, CELL, CELL));
  }
  // A clear frame records nothing.
  MonsterSprite s;
  s.set_texture(tex);
  s.set_texture_filter(engine::TextureFilter::Nearest);
  s.set_cut(true);
  s.set_region_enabled(true);
  s.set_region_rect(Rect2(2 * CELL, 0, CELL, CELL));
  engine::DrawList list;
  s._draw(list);
  EXPECT_TRUE(list.commands().empty());
}

// Where a line between texels may fall on a pixel centre, a smaller quad may
// round it to the other texel: only places clear of that are cut.
TEST(MonsterSpriteTies, AFrameIsCutOnlyWhereNoTexelLineMeetsAPixelCentre) {
  using engine::Transform2D;
  using engine::Vector2;
  const float near = monster_sprite::TIE_PX / 4, clear = monster_sprite::TIE_PX * 4;
  struct Case {
    const char* what;
    Transform2D to_screen;
    Vector2 corner;
    bool free;
  } cases[] = {
      {"unzoomed on whole pixels: texel lines on pixel corners only", Transform2D(), {-20, -20}, true},
      {"unzoomed on half pixels: every line on a centre", Transform2D(), {-20.5f, -20}, false},
      {"the world's zoom on a grid point no line reaches a centre from", Transform2D::scaling({1.25f, 1.25f}),
       {-20.025f, -20.025f}, true},
      {"the world's zoom on a quarter pixel", Transform2D::scaling({1.25f, 1.25f}), {-20.2f, -20}, false},
      {"the world's zoom on whole pixels: every fourth line on a centre", Transform2D::scaling({1.25f, 1.25f}), {-20, -20}, false},
      {"the world's zoom between pixels", Transform2D(1.25f, 0, 0, 1.25f, 300.137f, 200.291f), {-20, -20}, true},
      {"a hair off the grid in x alone", Transform2D(1.25f, 0, 0, 1.25f, 300 + near, 200.291f), {-20, -20}, false},
      {"a hair off the grid in y alone", Transform2D(1.25f, 0, 0, 1.25f, 300.137f, 200 + near), {-20, -20}, false},
      {"clear of the grid on both axes", Transform2D(1.25f, 0, 0, 1.25f, 300 + clear, 200 + clear), {-20, -20}, true},
      {"a boss's scale between pixels", Transform2D(2.0f, 0, 0, 2.0f, 10.3f, 7.7f), {-24, -24}, true},
      {"a texel of no whole sixty-fourth", Transform2D(1.37f, 0, 0, 1.37f, 10.3f, 7.7f), {-24, -24}, false},
      {"a turned drawing", Transform2D(0, 1.25f, -1.25f, 0, 10.3f, 7.7f), {-24, -24}, false},
      {"mirrored between pixels", Transform2D(-1.25f, 0, 0, 1.25f, 300.137f, 200.291f), {-20, -20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(monster_sprite::tie_free(c.to_screen, c.corner), c.free);
  }
}

}  // namespace
}  // namespace client
