/*
 * Checks how picture files become images, textures and building nodes, using small PNG and JSON
 * files written by the world fixture. The sort bias is plain arithmetic and needs no files. The
 * texture tests step a scene tree by hand, because unused pixels are let go as tree time passes
 * and come back from the file when asked for again. The building tests go from catalogue text to a
 * spec, then to a node with sprite, collision strip and animation; they share static caches that
 * are emptied around each test.
 */
#include "client/world/places/building_node.h"

#include <gtest/gtest.h>

#include "client/world/ground/place_host.h"
#include "client/world/ground/res_image.h"
#include "client/world/ground/sort_bias.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "tests/client/world/ground/world_fixture.h"

namespace client {
namespace {

// A block is x, y, width and height in tiles, so its bottom is y + height. The bias is the gap
// from the lowest bottom to the sprite's own, in pixels, plus 14 and the extra: 5 - (1 + 2) = 2
// tiles gives 2 * 32 + 14 = 78. A block reaching past the sprite counts as no gap, which leaves
// 14; without blocks the bias is 0.
TEST(SortBias, RaisesTheSortPointToTheBlockingBottom) {
  struct Case {
    const char* name;
    float h_tiles;
    std::vector<std::array<float, 4>> blocks;
    float tile, extra, want;
  } cases[] = {
      {"gap of two tiles", 5, {{0, 1, 4, 2}}, 32, 0, 78},
      {"block reaching below the sprite", 3, {{0, 0, 2, 4}}, 32, 0, 14},
      {"no blocks", 4, {}, 32, 0, 0},
      {"lowest of several", 6, {{0, 0, 1, 1}, {1, 2, 1, 2}}, 32, 0, 2 * 32 + 14},
      {"tile and extra", 5, {{0, 1, 4, 2}}, 16, 3, 2 * 16 + 14 + 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(SortBias::px(c.h_tiles, c.blocks, c.tile, c.extra), c.want);
  }
}

class ResImageTest : public test::WorldDataFixture {};

// The extension picks the decoder whatever its case, and the content must then decode too. A
// failed load is an empty optional, for a folder as much as for a missing file.
TEST_F(ResImageTest, DecodesByExtensionAndGivesNothingOtherwise) {
  engine::Image img(3, 2, 0xff0000ff);
  put_png("data/a.png", img);
  put_png("data/b.PNG", img);
  put_png("data/c.bmp", img);  // PNG bytes behind an extension that is not decoded
  put("data/empty.png", "");
  put("data/junk.png", "not an image");
  struct Case {
    const char* path;
    bool loads;
  } cases[] = {
      {"data/a.png", true},       {"data/b.PNG", true},    {"res://data/a.png", true},
      {"data/c.bmp", false},      {"data/empty.png", false}, {"data/junk.png", false},
      {"data/missing.png", false}, {"data", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto got = ResImage::load_image(c.path);
    ASSERT_EQ(got.has_value(), c.loads);
    if (got) {
      EXPECT_EQ(got->width(), 3);
      EXPECT_EQ(got->get_pixel(1, 1), 0xff0000ffu);
    }
  }
  EXPECT_TRUE(ResImage::load_image(tmp.file("data/a.png")).has_value()) << "an absolute disk path";
  // Extensions map to a decoder name, so JPEG comes back as jpg, and a dot in a folder's name does
  // not count.
  EXPECT_EQ(ResImage::decoder_for("x/y.JPEG"), "jpg");
  EXPECT_EQ(ResImage::decoder_for("x.webp"), "webp");
  EXPECT_EQ(ResImage::decoder_for("dir.png/file"), "");
}

std::vector<uint8_t> bytes_of(const engine::Image& img) {
  return std::vector<uint8_t>(img.data(), img.data() + size_t(img.width()) * size_t(img.height()) * 4);
}

class PlaceTextureTest : public test::WorldDataFixture {};

// A place's picture out of view lets its pixels go a while after loading,
// as a drawn one does at its upload; the file gives the same bytes again
// when it is drawn, and again on a new context.
TEST_F(PlaceTextureTest, UndrawnPicturesLetTheirPixelsGoAndComeBackTheSame) {
  engine::Image img(5, 3);
  // x * 40 + y * 7 runs from 0 to 174 without repeating, so no two pixels are alike and a shifted
  // or swapped row would show in the byte comparison.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) img.set_pixel(x, y, 0x10203000u + uint32_t(x * 40 + y * 7) * 0x010101u + 0xffu);
  put_png("data/sheet.png", img);
  struct Case {
    const char* name;
    bool drawn_at_once;
    bool read_on_cpu;
    bool held_after;
  } cases[] = {
      {"drawn at once: its upload let them go", true, false, false},
      {"out of view: they go after the hold", false, false, false},
      {"read on the CPU (a hit test): they stay", false, true, true},
  };
  const double frame = 1.0 / 60.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneTree tree;
    auto tex = places::load_texture("data/sheet.png");
    ASSERT_NE(tex, nullptr);
    if (c.drawn_at_once) {
      ASSERT_NE(tex->upload_pixels(), nullptr);
      EXPECT_TRUE(tex->release_pixels());  // as the renderer does after a whole upload
    }
    // Once image() has been asked for, release_pixels() returns false and the pixels outlast the
    // hold, since a caller may still be reading them.
    if (c.read_on_cpu) ASSERT_NE(tex->image(), nullptr);
    // Stops a quarter of a second short of the hold; the 30 frames further down add half a second,
    // so the two checks stand about 0.25 s on either side of its end.
    for (double t = 0; t < places::UNDRAWN_HOLD_S - 0.25; t += frame) tree.step(frame);
    EXPECT_EQ(tex->holds_pixels(), !c.drawn_at_once) << "before the hold is up";
    for (int i = 0; i < 30; ++i) tree.step(frame);
    EXPECT_EQ(tex->holds_pixels(), c.held_after) << "after it";
    // The first round releases the pixels, so in the second upload_pixels() has to fetch them from
    // the file again, as a new context would need. In the CPU case they were kept throughout.
    for (const char* when : {"drawn", "on a new context"}) {
      SCOPED_TRACE(when);
      const engine::Image* px = tex->upload_pixels();
      ASSERT_NE(px, nullptr);
      EXPECT_EQ(bytes_of(*px), bytes_of(img));
      EXPECT_EQ(tex->release_pixels(), !c.read_on_cpu);
    }
  }
}

// Drawn on a real context after its pixels went, the picture shows the
// file's pixels, and again on a new context; each upload lets them go again.
TEST_F(PlaceTextureTest, AReleasedPictureDrawsTheFilesPixelsOnEachContext) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  engine::Image img(6, 4);
  // The top byte reaches 5 * 41 + 20 = 225 and so fits its eight bits, and the low byte 0xff makes
  // the pixels opaque, so blending cannot alter the colours compared below.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) img.set_pixel(x, y, (uint32_t(x * 41 + 20) << 24) | (uint32_t(y * 60 + 10) << 16) | 0x5a00ffu);
  put_png("data/sheet.png", img);
  engine::SceneTree tree;
  auto tex = places::load_texture("data/sheet.png");
  ASSERT_NE(tex, nullptr);
  for (double t = 0; t < places::UNDRAWN_HOLD_S + 0.25; t += 1.0 / 60.0) tree.step(1.0 / 60.0);
  ASSERT_FALSE(tex->holds_pixels());
  for (const char* context : {"the first context", "a new context"}) {
    SCOPED_TRACE(context);
    // Declared before the renderer and so destroyed after it, since the renderer's GL objects need
    // the context. Both go at the end of the round while the texture lives on, which makes the
    // second round a new context for it. A machine without GL skips the test instead of failing.
    engine::GlWindow window;
    std::string why;
    if (!window.open({16, 16, true, false, "place picture"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    engine::Renderer renderer;
    if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame == 0 ? "first frame" : "a later frame");
      engine::DrawList list;
      list.draw_texture(tex, {0, 0});
      engine::CanvasItemRecord item;
      // The item keeps a pointer to the list, so the list must live until render() has returned.
      item.list = &list;
      item.filter = engine::TextureFilter::Nearest;
      engine::CanvasFrame canvas;
      canvas.add_layer(0).items.push_back(item);
      renderer.render(canvas, {16, 16});
      engine::Image shot;
      ASSERT_TRUE(renderer.read_pixels(shot));
      int wrong = 0;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) wrong += shot.get_pixel(x, y) != img.get_pixel(x, y);
      EXPECT_EQ(wrong, 0) << "pixels unlike the file's";
      EXPECT_FALSE(tex->holds_pixels()) << "the upload let them go again";
    }
    renderer.shutdown();
  }
}

class BuildingNodeTest : public test::WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    // The caches are static and outlive a test, while several tests write different catalogues to
    // the same path; without this a sheet from an earlier test could be found.
    BuildingNode::reset_caches();
  }
  void TearDown() override {
    BuildingNode::reset_caches();
    WorldDataFixture::TearDown();
  }
  // Wraps the objects in a sheet whose source is s.png. The parse result is dereferenced at once,
  // so the argument must be a valid JSON array.
  static engine::Dict sheet(const char* objects_json) {
    return *engine::parse_json(std::string(R"({"source":"s.png","objects":)") + objects_json + "}");
  }
};

// Three entries share the bbox: the deco one is passed over for its type, and the building written
// with reals comes before the one with px 1, 1, 1, 1.
TEST_F(BuildingNodeTest, FindsTheBuildingByBboxAcrossNumberTypes) {
  const engine::Dict s = sheet(R"([
    {"type":"deco","bbox":[3,2,9,7],"px":[0,0,1,1]},
    {"type":"building","bbox":[3.0,2.0,9.0,7.0],"px":[48,32,224,112]},
    {"type":"building","bbox":[3,2,9,7],"px":[1,1,1,1]}])");
  struct Case {
    const char* name;
    std::array<int, 4> bbox;
    bool found;
  } cases[] = {{"reals match integers", {3, 2, 9, 7}, true}, {"other bbox", {3, 2, 9, 8}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto spec = BuildingNode::find_spec(s, c.bbox);
    ASSERT_EQ(spec.has_value(), c.found);
    if (spec) {
      EXPECT_EQ(spec->px, (PxRect{48, 32, 224, 112})) << "the first building wins";
      EXPECT_EQ(spec->source, "s.png");
    }
  }
}

TEST_F(BuildingNodeTest, BadEntriesAreSkippedWithOneWarningPerFile) {
  // Warn-once keys outlive a test, so a warning already given elsewhere would be held back and the
  // counts below would come out as 0.
  engine::reset_warn_once_keys();
  engine::LogCapture log;
  // Two entries lack a usable px and two mask_out items are malformed, yet each kind is logged
  // once. The third entry is the first usable one and becomes the spec. A frame's place is its
  // bbox cell times 16 and its size comes from frame_size: cell 2, 0 with 8 by 8 gives 32, 0, 8,
  // 8. Frame 3 is dropped for its bbox.
  const engine::Dict s = sheet(R"([
    {"type":"building","bbox":[1,1,2,2]},
    {"type":"building","bbox":[1,1,2,2],"px":"wide"},
    {"type":"building","bbox":[1,1,2,2],"px":[0,0,32,32],"mask_out":[[0,0,4],"x",[1,1,2,2]],
     "baked_anim":{"anim":"smoke","frame_size":[8,8],"frame_origin":[4,2]}},
    {"anim":"smoke","frame":2,"bbox":[2,0,1,1]},
    {"anim":"smoke","frame":"off","bbox":[9,9,1,1]},
    {"anim":"smoke","frame":0,"bbox":[0,0,1,1]},
    {"anim":"fire","frame":1,"bbox":[7,7,1,1]},
    {"anim":"smoke","frame":1,"bbox":[1,0,1,1]},
    {"anim":"smoke","frame":3,"bbox":"bad"}])");
  auto spec = BuildingNode::find_spec(s, {1, 1, 2, 2}, "f.json");
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->mask_out, (std::vector<PxRect>{{1, 1, 2, 2}}));
  EXPECT_EQ(spec->frames, (std::vector<PxRect>{{0, 0, 8, 8}, {16, 0, 8, 8}, {32, 0, 8, 8}}))
      << "frames sorted by number, \"off\" and other animations left out";
  EXPECT_EQ(spec->frame_origin, (engine::Vector2{4, 2}));
  EXPECT_EQ(log.count("sem \"px\""), 1);
  EXPECT_EQ(log.count("mask_out"), 1);
}

TEST_F(BuildingNodeTest, CreateBuildsSpriteStripAndPlaysFramesInOrder) {
  engine::Image art(64, 64, 0x00ff00ff);
  put_png("assets/tilesets/s.png", art);
  put("data/world/approved_tiles.json", R"({"sheets":{"town":{"source":"s.png","objects":[
    {"type":"building","bbox":[0,0,14,4],"px":[0,0,224,64],"mask_out":[[0,0,8,8]],
     "baked_anim":{"anim":"a","frame_size":[16,16],"frame_origin":[10,4]}},
    {"anim":"a","frame":2,"bbox":[2,3,1,1]},{"anim":"a","frame":0,"bbox":[0,3,1,1]},
    {"anim":"a","frame":1,"bbox":[1,3,1,1]}]}}})");
  engine::LogCapture log;
  EXPECT_EQ(BuildingNode::create("town", {9, 9, 9, 9}), nullptr);
  EXPECT_EQ(log.count("BuildingNode: edifício town [9, 9, 9, 9] não encontrado"), 1);
  EXPECT_EQ(BuildingNode::create("nowhere", {0, 0, 14, 4}), nullptr);

  auto made = BuildingNode::create("town", {0, 0, 14, 4});
  ASSERT_NE(made, nullptr);
  engine::SceneTree tree;
  auto* node = tree.get_root()->add_child(std::move(made));
  ASSERT_EQ(node->body()->get_shape_count(), 1);
  const engine::Rect2 strip = node->body()->get_shape_rect(0);
  // The strip takes 0.9 of the building's width: 224 * 0.9 = 201.6.
  EXPECT_FLOAT_EQ(strip.size.x, 201.6f);
  EXPECT_FLOAT_EQ(strip.size.y, 16.0f);
  EXPECT_FLOAT_EQ(strip.position.y + strip.size.y, 0.0f) << "the strip's bottom lies on the origin";
  EXPECT_FLOAT_EQ(strip.position.x + strip.size.x / 2, 0.0f);
  // The node's origin is the middle of the building's bottom edge, so the sprite's corner is at
  // -224 / 2, -64. The animation adds its frame_origin to that corner: -112 + 10 and -64 + 4.
  EXPECT_EQ(node->sprite()->get_position(), (engine::Vector2{-112, -64}));
  ASSERT_NE(node->sprite()->get_texture(), nullptr);
  EXPECT_EQ(node->sprite()->get_texture()->image()->get_pixel(2, 2), 0u) << "mask-out cleared";
  EXPECT_EQ(node->sprite()->get_texture()->image()->get_pixel(9, 9), 0x00ff00ffu);
  ASSERT_NE(node->anim_sprite(), nullptr);
  EXPECT_EQ(node->anim_sprite()->get_position(), (engine::Vector2{-102, -60}));
  EXPECT_EQ(node->anim_sprite()->get_texture()->image()->get_pixel(2, 2), 0x00ff00ffu)
      << "the animation shows the unmasked sheet";
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    xs.push_back(node->anim_sprite()->get_region_rect().position.x);
    // A frame lasts a sixth of a second; the extra 1e-4 s carries each step past the change, so
    // rounding cannot leave the strip a frame behind. The fourth reading has wrapped round to the
    // first frame.
    tree.step(1.0 / 6.0 + 1e-4);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 16, 32, 0}));
}

// The strip is sized from px in the catalogue, not from the image, so a building without its
// picture still blocks the way.
TEST_F(BuildingNodeTest, MissingSheetImageStillMakesTheStrip) {
  put("data/world/approved_tiles.json",
      R"({"sheets":{"t":{"source":"gone.png","objects":[{"type":"building","bbox":[0,0,1,1],"px":[0,0,100,50]}]}}})");
  auto node = BuildingNode::create("t", {0, 0, 1, 1});
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->sprite()->get_texture(), nullptr);
  EXPECT_EQ(node->body()->get_shape_count(), 1);
}

// A failed parse must not be cached: no reset_caches() comes between the two calls, so the second
// one finds the building only by reading the file again.
TEST_F(BuildingNodeTest, AnUnparsableCatalogueIsReadAgainNextTime) {
  put("data/world/approved_tiles.json", "[broken");
  EXPECT_EQ(BuildingNode::create("t", {0, 0, 1, 1}), nullptr);
  put("data/world/approved_tiles.json",
      R"({"sheets":{"t":{"source":"x.png","objects":[{"type":"building","bbox":[0,0,1,1],"px":[0,0,10,10]}]}}})");
  EXPECT_NE(BuildingNode::create("t", {0, 0, 1, 1}), nullptr);
}

}  // namespace
}  // namespace client
