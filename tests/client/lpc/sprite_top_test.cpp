// Measuring drawn pixels: sheets, sprites and the layered character's frame.
#include "client/lpc/sprite_top.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "client/lpc/lpc_character.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {
namespace {

using engine::Image;
using engine::Rect2;
using engine::Vector2;

constexpr uint32_t OPAQUE = 0xff0000ff;

// A transparent image with opaque rectangles.
std::shared_ptr<engine::Texture> sheet(int w, int h, std::initializer_list<engine::Rect2i> solid, const char* id) {
  // Starts wholly transparent, so only the listed rectangles count as drawn. Their far edges are
  // exclusive: {4, 10, 4, 4} fills x 4 to 7 and y 10 to 13.
  Image img(w, h, 0);
  for (const auto& r : solid)
    for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
      for (int x = r.position.x; x < r.position.x + r.size.x; ++x) img.set_pixel(x, y, OPAQUE);
  auto t = engine::Texture::create_from_image(std::move(img));
  t->set_identity(id);
  return t;
}

// The cache outlives a single test, so it is emptied before each one; the exact entry counts
// expected below depend on that.
class SpriteTopTest : public ::testing::Test {
 protected:
  void SetUp() override { sprite_top::clear_cache(); }
};

TEST_F(SpriteTopTest, SheetsAsTables) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::Texture> tex;
    engine::Vector2i cell;
    float top;
    Rect2 used;
  };
  // Tops and boxes are measured within a cell, not within the sheet. In the two-cell row the boxes
  // are x 4 to 8, y 10 to 14 and x 20 to 22, y 6 to 26, so the union is {4, 6, 18, 20}. In the
  // partial row the drawn pixels start at x 40, past the one whole 32-pixel cell, so the sheet
  // measures as transparent. Without a texture the top is 0, yet the box is still the whole cell.
  const Case cases[] = {
      {"transparent: the cell height and the whole cell", sheet(64, 64, {}, "a"), {32, 32}, 32, {0, 0, 32, 32}},
      {"two cells: smallest top, union", sheet(64, 32, {{4, 10, 4, 4}, {32 + 20, 6, 2, 20}}, "b"), {32, 32}, 6,
       {4, 6, 18, 20}},
      {"smaller than a cell: one cell", sheet(20, 20, {{3, 5, 2, 2}}, "c"), {64, 64}, 5, {3, 5, 2, 2}},
      {"partial cells ignored", sheet(48, 32, {{40, 0, 4, 4}}, "d"), {32, 32}, 32, {0, 0, 32, 32}},
      {"no texture", nullptr, {32, 32}, 0, {0, 0, 32, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(sprite_top::sheet_top(c.tex, c.cell), c.top);
    EXPECT_EQ(sprite_top::sheet_used(c.tex, c.cell), c.used);
  }
}

TEST_F(SpriteTopTest, CacheSharedByTextureAndCellAndBounded) {
  auto t = sheet(64, 64, {{10, 20, 4, 4}}, "shared");
  engine::Sprite2D a, b;
  a.set_texture(t);
  b.set_texture(t);
  // Only x differs, so both sprites must report the same top.
  b.set_position({100, 0});
  const float ta = sprite_top::sprite_top(&a);
  const size_t scans = sprite_top::scans();
  EXPECT_FLOAT_EQ(sprite_top::sprite_top(&b) - 0, ta) << "same y";
  EXPECT_EQ(sprite_top::scans(), scans) << "one entry serves both sprites";
  EXPECT_EQ(sprite_top::cache_size(), 1u);
  sprite_top::sheet_top(t, {32, 32});
  EXPECT_EQ(sprite_top::cache_size(), 2u) << "another cell size, its own entry";
  // A texture freed and another made: never the old answer.
  {
    auto gone = sheet(32, 32, {{0, 0, 32, 32}}, "gone");
    EXPECT_FLOAT_EQ(sprite_top::sheet_top(gone, {32, 32}), 0);
  }
  // It has the same size as the freed texture and may land at its address. A cache that went by
  // address and cell alone would answer 0 here instead of 9.
  auto fresh = sheet(32, 32, {{0, 9, 32, 1}}, "fresh");
  EXPECT_FLOAT_EQ(sprite_top::sheet_top(fresh, {32, 32}), 9);
  // Each turn uses a new cell width, so each asks for an entry of its own. The texture stays alive
  // throughout, so only the limit can keep the count down.
  for (int i = 0; i < static_cast<int>(sprite_top::CACHE_LIMIT) + 10; ++i)
    sprite_top::sheet_top(t, {1 + i, 8});
  EXPECT_LE(sprite_top::cache_size(), sprite_top::CACHE_LIMIT);
}

TEST_F(SpriteTopTest, MeasuringAPictureItsFileGivesAgainLeavesItsPixelsFreeToGo) {
  auto make = [] {
    Image img(64, 64, 0);
    img.set_pixel(10, 7, OPAQUE);
    return img;
  };
  // The second argument makes the same picture again on demand, which is what lets the texture
  // give up its pixels and still be measured later.
  auto t = engine::Texture::create_remakeable(make(), [&] { return std::optional<Image>(make()); });
  EXPECT_FLOAT_EQ(sprite_top::sheet_top(t, {32, 32}), 7);
  EXPECT_TRUE(t->release_pixels()) << "the measure did not pin the pixels";
  EXPECT_EQ(sprite_top::sheet_used(t, {32, 32}), Rect2(10, 7, 1, 1)) << "measured again from the file";
  EXPECT_FALSE(t->holds_pixels()) << "and let go again";
}

TEST_F(SpriteTopTest, CacheBelongsToTheTree) {
  // The texture outlives the first tree, so an entry surviving from there would still match it and
  // the scan count below would stay at 0.
  auto t = sheet(32, 32, {{0, 3, 32, 1}}, "kept");
  {
    engine::SceneTree first;
    sprite_top::sheet_top(t, {32, 32});
    EXPECT_EQ(sprite_top::cache_size(), 1u);
  }
  engine::SceneTree second;
  EXPECT_EQ(sprite_top::cache_size(), 0u) << "a fresh tree starts with an empty cache";
  EXPECT_EQ(sprite_top::scans(), 0u);
  EXPECT_FLOAT_EQ(sprite_top::sheet_top(t, {32, 32}), 3);
  EXPECT_EQ(sprite_top::scans(), 1u) << "measured again in the new tree";
}

TEST_F(SpriteTopTest, SpriteRectFollowsCentringOffsetScaleAndMirroring) {
  auto t = sheet(32, 32, {{8, 4, 16, 20}}, "s");
  struct Case {
    const char* name;
    bool centred;
    Vector2 offset, scale;
    Rect2 rect;
    float top;
  };
  // The drawn box is {8, 4, 16, 20} in a 32-pixel image. Centring takes 16 from both axes, giving
  // (-8, -12). The offset is added before scaling: (8 + 2) * 2 = 20 and (4 + 2) * 2 = 12, with the
  // size doubled. The centred box runs from x -8 to 8, so mirroring gives the same box.
  const Case cases[] = {
      {"top-left", false, {}, {1, 1}, {8, 4, 16, 20}, 4},
      {"centred", true, {}, {1, 1}, {-8, -12, 16, 20}, -12},
      {"offset and scale", false, {2, 2}, {2, 2}, {20, 12, 32, 40}, 12},
      {"mirrored", true, {}, {-1, 1}, {-8, -12, 16, 20}, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite2D s;
    s.set_texture(t);
    s.set_centered(c.centred);
    s.set_offset(c.offset);
    s.set_scale(c.scale);
    const Rect2 r = sprite_top::sprite_rect(&s);
    EXPECT_EQ(r, c.rect);
    // A negative scale must not leak into the size: the mirrored box starts at its left edge, -8,
    // rather than at 8 with a width of -16.
    EXPECT_GT(r.size.x, 0);
    EXPECT_FLOAT_EQ(sprite_top::sprite_top(&s), c.top);
  }
  EXPECT_EQ(sprite_top::sprite_rect(nullptr), Rect2());
  EXPECT_FLOAT_EQ(sprite_top::sprite_top(nullptr), 0);
}

TEST_F(SpriteTopTest, LayeredCharacterSkipsNamedLayersAndClipsRegions) {
  LPCCharacter ch;
  ch.set_position({-32, -60});
  auto body_tex = sheet(128, 64, {{64 + 20, 12, 24, 50}}, "body");
  auto* body = ch.add_child<engine::Sprite2D>("body");
  body->set_centered(false);
  body->set_texture(body_tex);
  body->set_region_enabled(true);
  // Picks the right half of the sheet, where the body's rows 12 to 61 are drawn, so the exclusive
  // bottom is 62.
  body->set_region_rect({64, 0, 64, 64});
  auto* weapon = ch.add_child<engine::Sprite2D>("weapon");
  weapon->set_centered(false);
  weapon->set_texture(sheet(64, 64, {{0, 0, 64, 64}}, "weapon"));
  EXPECT_FLOAT_EQ(sprite_top::lpc_top(ch), -60 + 12) << "the weapon reaching higher does not count";
  EXPECT_FLOAT_EQ(sprite_top::lpc_bottom(ch), -60 + 62);
  // A region partly outside its image: only the part inside is measured.
  body->set_region_rect({96, 40, 64, 64});
  EXPECT_FLOAT_EQ(sprite_top::lpc_top(ch), -60 + 0);
  EXPECT_FLOAT_EQ(sprite_top::lpc_bottom(ch), -60 + 22);
  // Only skipped layers: the character's own y and y + 56.
  body->hide();
  auto* shadow = ch.add_child<engine::Sprite2D>("shadow");
  shadow->set_texture(sheet(64, 64, {{0, 50, 64, 10}}, "shadow"));
  EXPECT_FLOAT_EQ(sprite_top::lpc_top(ch), -60);
  EXPECT_FLOAT_EQ(sprite_top::lpc_bottom(ch), -60 + 56);
}

// What is drawn of a character: its counted layers and the fallback figure
// while it stands in for a body; nothing before the character is built.
TEST_F(SpriteTopTest, TheDrawnTopCountsTheFallbackFigureAndNothingBeforeABuild) {
  struct Case {
    const char* name;
    bool fallback;
    int layer_top;  // -1: no layer
    float scale;
    std::optional<float> top;
  };
  // The higher of the fallback's head and the layer's top wins, which is the smaller y. The cape
  // and hat rows need FALLBACK_TOP to lie between 4 and 30. Scale multiplies the distance from the
  // character's origin but not its position, so the last row keeps -60 and doubles only the head's
  // top. An empty result means nothing is drawn, which differs from a top of 0.
  const Case cases[] = {
      {"not built yet", false, -1, 1, std::nullopt},
      {"the fallback figure alone: its head", true, -1, 1, -60 + LPCCharacter::FALLBACK_TOP},
      {"a drawn body", false, 12, 1, -60 + 12},
      {"a cape below the fallback's head", true, 30, 1, -60 + LPCCharacter::FALLBACK_TOP},
      {"a hat above the fallback's head", true, 4, 1, -60 + 4},
      {"scaled with the character", true, -1, 2, -60 + 2 * LPCCharacter::FALLBACK_TOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LPCCharacter ch;
    ch.set_position({-32, -60});
    ch.set_scale({c.scale, c.scale});
    ch.set_fallback_figure(c.fallback);
    if (c.layer_top >= 0) {
      auto* layer = ch.add_child<engine::Sprite2D>("torso");
      layer->set_centered(false);
      layer->set_texture(sheet(64, 64, {{20, c.layer_top, 24, 20}}, c.name));
    }
    EXPECT_EQ(sprite_top::lpc_drawn_top(ch), c.top);
  }
}

// Plates and bubbles ask for the character's top and bottom often: each
// frame of each layer is scanned once, whoever asks and however often.
TEST_F(SpriteTopTest, LayeredFramesMeasuredOncePerTextureAndRegion) {
  auto body_tex = sheet(128, 64, {{20, 10, 24, 40}, {64 + 8, 30, 8, 30}}, "body");
  LPCCharacter a, b;
  for (LPCCharacter* ch : {&a, &b}) {
    auto* body = ch->add_child<engine::Sprite2D>("body");
    body->set_centered(false);
    body->set_texture(body_tex);
    body->set_region_enabled(true);
    body->set_region_rect({0, 0, 64, 64});
  }
  // The cast is unchecked and relies on the body being the character's first child.
  auto* body = static_cast<engine::Sprite2D*>(a.get_child(0));
  struct Case {
    const char* what;
    Rect2 region;
    std::shared_ptr<engine::Texture> texture;
    float top, bottom;
    size_t new_scans;
  };
  auto other = sheet(128, 64, {{0, 5, 64, 2}}, "other");
  // The rows run in order on one cache, so the scan counts depend on their sequence. Going back to
  // the first frame costs nothing because its entry is kept when the next frame is measured.
  const Case cases[] = {
      {"first frame", {0, 0, 64, 64}, body_tex, 10, 50, 1},
      {"asked again", {0, 0, 64, 64}, body_tex, 10, 50, 0},
      {"next frame", {64, 0, 64, 64}, body_tex, 30, 60, 1},
      {"first frame again", {0, 0, 64, 64}, body_tex, 10, 50, 0},
      {"another texture, same region", {0, 0, 64, 64}, other, 5, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body->set_texture(c.texture);
    body->set_region_rect(c.region);
    const size_t before = sprite_top::scans();
    // Ten questions, five for the top and five for the bottom, must share at most one scan.
    for (int i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(sprite_top::lpc_top(a), c.top);
      EXPECT_FLOAT_EQ(sprite_top::lpc_bottom(a), c.bottom);
    }
    EXPECT_EQ(sprite_top::scans() - before, c.new_scans);
  }
  const size_t before = sprite_top::scans();
  EXPECT_FLOAT_EQ(sprite_top::lpc_top(b), 10);
  EXPECT_EQ(sprite_top::scans(), before) << "a second character on the same sheet scans nothing";

  // A texture freed and another made, perhaps at its address: never the old answer.
  {
    auto gone = sheet(64, 64, {{0, 0, 64, 64}}, "gone");
    body->set_texture(gone);
    body->set_region_rect({0, 0, 64, 64});
    EXPECT_FLOAT_EQ(sprite_top::lpc_top(a), 0);
    // The sprite's own hold on the texture has to go too, or it would still be alive after the
    // block and its address could not be used again.
    body->set_texture(body_tex);
  }
  body->set_texture(sheet(64, 64, {{0, 33, 64, 1}}, "fresh"));
  EXPECT_FLOAT_EQ(sprite_top::lpc_top(a), 33);

  // Bounded: many regions never grow the table past its limit.
  body->set_texture(body_tex);
  for (int i = 0; i < static_cast<int>(sprite_top::FRAME_CACHE_LIMIT) + 10; ++i) {
    // Column, row and width act as digits of i, so no region repeats: 63 gives (63, 0), 64 gives
    // (0, 1), and 4096 returns to (0, 0) with width 2.
    body->set_region_rect({float(i % 64), float(i / 64 % 64), 1 + float(i / 4096), 1});
    sprite_top::lpc_top(a);
  }
  EXPECT_LE(sprite_top::frame_cache_size(), sprite_top::FRAME_CACHE_LIMIT);
}

}  // namespace
}  // namespace client
