// A plain layer draws its frames' boxes from a texture that holds only the
// boxes: their places never overlap and keep a clear texel between them,
// the packed pixels are the sheet's, and the packed texture comes back the
// same, byte for byte, when it was let go (a new context too), taking the
// whole sheet's CPU copy with it. A walk made ahead waits as its boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_fixture.h"
#include "client/lpc/lpc_images.h"
#include "client/lpc/lpc_palette.h"
#include "client/lpc/packed_cells.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace client::test {
namespace {

using engine::Image;
using engine::Rect2i;

bool same_bytes(const Image* a, const Image& b) {
  return a && a->width() == b.width() && a->height() == b.height() &&
         std::memcmp(a->data(), b.data(), b.byte_size()) == 0;
}

// Every texel its own colour, so a box copied from the wrong place shows.
Image numbered(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set_pixel(x, y, (uint32_t(x) << 24) | (uint32_t(y) << 16) | 0x80ffu);
  return img;
}

TEST(PackedCells, BoxesLandApartWithAClearTexelAroundAndCarryTheSheetsPixels) {
  struct Case {
    const char* name;
    std::vector<Rect2i> boxes;
    int width;
    size_t placed;
  };
  const Case cases[] = {
      {"a row of frames", {{20, 10, 24, 40}, {84, 12, 22, 38}, {150, 9, 26, 41}, {212, 10, 24, 40}}, 256, 4},
      {"rows of several heights", {{3, 3, 10, 50}, {70, 5, 5, 5}, {130, 2, 60, 8}, {3, 70, 40, 40}, {70, 70, 1, 1}},
       64, 5},
      {"empty boxes passed by", {{10, 10, 0, 5}, {20, 20, 8, 8}, {30, 30, 5, 0}}, 128, 1},
      {"a box wider than the width asked", {{0, 0, 100, 10}, {0, 20, 30, 10}}, 64, 2},
      {"nothing holds pixels", {{0, 0, 0, 0}}, 64, 0},
  };
  const Image sheet = numbered(256, 128);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PackedCells packed = PackedCells::lay_out(c.boxes, c.width);
    ASSERT_EQ(packed.places.size(), c.placed);
    if (c.placed == 0) {
      EXPECT_EQ(packed.size, engine::Vector2i());
      EXPECT_TRUE(packed.copy_from(sheet).empty());
      continue;
    }
    const Image out = packed.copy_from(sheet);
    ASSERT_EQ(out.width(), packed.size.x);
    ASSERT_EQ(out.height(), packed.size.y);
    for (size_t i = 0; i < packed.places.size(); ++i) {
      const PackedCells::Place& p = packed.places[i];
      // Inside the image with a texel to spare on every side.
      EXPECT_GE(p.at.x, 1);
      EXPECT_GE(p.at.y, 1);
      EXPECT_LE(p.at.x + p.box.size.x + 1, out.width());
      EXPECT_LE(p.at.y + p.box.size.y + 1, out.height());
      for (size_t j = i + 1; j < packed.places.size(); ++j) {
        const PackedCells::Place& q = packed.places[j];
        const bool apart = p.at.x + p.box.size.x + 1 <= q.at.x || q.at.x + q.box.size.x + 1 <= p.at.x ||
                           p.at.y + p.box.size.y + 1 <= q.at.y || q.at.y + q.box.size.y + 1 <= p.at.y;
        EXPECT_TRUE(apart) << "places " << i << " and " << j << " touch";
      }
    }
    // Each box's pixels where it was placed, clear texels everywhere else.
    int held = 0;
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        uint32_t want = 0;
        for (const PackedCells::Place& p : packed.places)
          if (x >= p.at.x && x < p.at.x + p.box.size.x && y >= p.at.y && y < p.at.y + p.box.size.y)
            want = sheet.get_pixel(p.box.position.x + x - p.at.x, p.box.position.y + y - p.at.y);
        held += want != 0;
        ASSERT_EQ(out.get_pixel(x, y), want) << x << "," << y;
      }
    EXPECT_GT(held, 0);
    // The same boxes, the same places: a remade pack is the same.
    const PackedCells again = PackedCells::lay_out(c.boxes, c.width);
    EXPECT_TRUE(same_bytes(&out, again.copy_from(sheet)));
  }
}

class PackedFigure : public LpcFixture {
 protected:
  static constexpr const char* PATH = "assets/lpc/torso/walk.png";
  static constexpr const char* IDLE = "assets/lpc/torso/idle.png";
  // Four rows of `columns` frames, a small body in each frame a little apart.
  static Image walk_art(int columns = 9) {
    Image img(columns * 64, 4 * 64);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < columns; ++c) {
        img.fill_rect(c * 64 + 20 + c, r * 64 + 30, 8 + r, 12, 0xe5e6c7ff);
        img.set_pixel(c * 64 + 28, r * 64 + 20 + r, 0xffffffff);
      }
    return img;
  }
  void SetUp() override {
    LpcFixture::SetUp();
    ASSERT_TRUE(tmp.put("assets/lpc/torso/.d", ""));
    ASSERT_TRUE(walk_art().save_png(tmp.file(PATH)));
    ASSERT_TRUE(walk_art(2).save_png(tmp.file(IDLE)));
  }
  static ImageSet recoloured() {
    ImageSet set = load_sheets(SheetSet{{{"idle", IDLE}, {"walk", PATH}}});
    EXPECT_TRUE(LPCPalette::apply_cloth_recolor(set, "blue"));
    return set;
  }
  // The texture the layer's quad samples.
  static std::shared_ptr<engine::Texture> drawn_from(LPCLayer& layer) {
    layer.update_draw_list();
    const auto& cmds = layer.draw_list().commands();
    return cmds.size() == 1 ? cmds[0].texture : nullptr;
  }
};

TEST_F(PackedFigure, APlainLayerDrawsItsBoxFromTheBoxesAlone) {
  const Image sheet = *recoloured().get("walk");
  LPCCharacter c;
  c.add_layer("body", recoloured());
  LPCLayer* body = c.get_layer("body");
  struct Case {
    const char* dir;
    double at;
  };
  for (const Case k : {Case{"down", 0}, Case{"left", 0.3}, Case{"up", 0.7}, Case{"right", 1.0}}) {
    SCOPED_TRACE(std::string(k.dir) + " " + std::to_string(k.at));
    c.play("walk", k.dir);
    c.step(k.at);
    const auto packed = drawn_from(*body);
    ASSERT_TRUE(packed);
    EXPECT_NE(packed, body->get_texture()) << "not the sheet";
    EXPECT_LT(packed->byte_size() * 4, body->get_texture()->byte_size()) << "a fraction of the sheet";
    // What the quad samples is the sheet's box, texel for texel.
    const engine::DrawCommand& cmd = body->draw_list().commands()[0];
    const engine::Rect2 box = body->drawn_box();
    const engine::Rect2 frame = body->get_source_rect();
    ASSERT_EQ(cmd.bounds.size, box.size);
    const Image* pixels = packed->upload_pixels();
    ASSERT_TRUE(pixels);
    const auto& verts = body->draw_list().vertices();
    ASSERT_GE(verts.size(), cmd.first_vertex + 4u);
    float u0 = 1e9f, v0 = 1e9f;
    for (uint32_t i = 0; i < 4; ++i) {
      u0 = std::min(u0, verts[cmd.first_vertex + i].uv.x);
      v0 = std::min(v0, verts[cmd.first_vertex + i].uv.y);
    }
    const int px = int(std::lround(u0 * float(packed->width()))), py = int(std::lround(v0 * float(packed->height())));
    for (int y = 0; y < int(box.size.y); ++y)
      for (int x = 0; x < int(box.size.x); ++x)
        ASSERT_EQ(pixels->get_pixel(px + x, py + y),
                  sheet.get_pixel(int(frame.position.x + box.position.x) + x, int(frame.position.y + box.position.y) + y))
            << x << "," << y;
  }
}

// Blown up on a screen of its own (a preview, a portrait), a figure draws
// from its sheet, as it always did; at the world's own scale, from the boxes.
TEST_F(PackedFigure, ABlownUpFigureDrawsFromItsSheet) {
  struct Case {
    const char* name;
    engine::Vector2 own, parent;
    bool boxes;
  };
  const Case cases[] = {
      {"the world's scale", {1, 1}, {1, 1}, true},
      {"a preview four times as large", {4, 4}, {1, 1}, false},
      {"under a scaled parent", {1, 1}, {2, 2}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::SceneTree tree;
    auto* parent = tree.get_root()->add_child<engine::Node2D>("Parent");
    parent->set_scale(k.parent);
    auto* c = parent->add_child<LPCCharacter>();
    c->set_scale(k.own);
    c->add_layer("body", recoloured());
    c->play("walk", "left");
    LPCLayer* body = c->get_layer("body");
    const auto drawn = drawn_from(*body);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn == body->get_texture(), !k.boxes);
    EXPECT_EQ(body->draw_list().commands()[0].bounds.size, body->drawn_box().size) << "the box either way";
  }
}

// On a real context: the boxes' texture lets go after its upload and the
// whole sheet's CPU copy goes with it; a new context makes the boxes again
// from the recipe, the same bytes, and the figure looks the same.
TEST_F(PackedFigure, LetGoAfterTheUploadAndMadeAgainTheSameOnANewContext) {
  engine::GlWindow window;
  std::string why;
  if (!window.open({96, 96, true, false, "packed cells"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  LPCCharacter c;
  c.add_layer("body", recoloured());
  c.play("walk", "left");
  c.step(0.3);
  LPCLayer* body = c.get_layer("body");
  const auto packed = drawn_from(*body);
  ASSERT_TRUE(packed);
  const Image boxes = *packed->upload_pixels();
  const std::shared_ptr<engine::Texture> sheet = body->get_texture();
  auto shot = [&](engine::Renderer& renderer, Image& out) {
    engine::CanvasFrame frame;
    engine::CanvasItemRecord item;
    item.list = &body->draw_list();
    item.transform = engine::Transform2D().translated({16, 16});
    item.filter = engine::TextureFilter::Nearest;
    frame.add_layer(0).items.push_back(item);
    renderer.set_clear_color(engine::Color(0.1f, 0.2f, 0.1f, 1));
    renderer.render(frame, {96, 96});
    ASSERT_TRUE(renderer.read_pixels(out));
  };
  Image first, fresh;
  {
    engine::Renderer renderer;
    if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
    shot(renderer, first);
    EXPECT_FALSE(packed->holds_pixels()) << "the boxes let go after the upload";
    EXPECT_FALSE(sheet->holds_pixels()) << "and the whole sheet with them";
    EXPECT_FALSE(body->textures().sheet("walk")->holds());
  }
  engine::Renderer renderer;
  ASSERT_TRUE(renderer.init(&why)) << why;
  shot(renderer, fresh);
  EXPECT_TRUE(same_bytes(&fresh, first));
  EXPECT_FALSE(packed->holds_pixels());
  EXPECT_TRUE(same_bytes(packed->upload_pixels(), boxes)) << "made again byte for byte";
  int figure = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) figure += first.get_pixel(x, y) != fresh.get_pixel(0, 0);
  EXPECT_GT(figure, 50) << "the figure is drawn";
}

// A walk made ahead waits as its boxes: no whole sheet held anywhere, and
// the first step makes nothing.
TEST_F(PackedFigure, AWalkMadeAheadHoldsOnlyItsBoxesAndTheFirstStepMakesNothing) {
  LPCCharacter c;
  c.add_layer("body", recoloured());
  LPCLayer* body = c.get_layer("body");
  const uint64_t textures0 = LPCCharacter::sheet_textures_made();
  LPCBuilder::make_sheets(c, "walk");
  EXPECT_EQ(LPCCharacter::sheet_textures_made() - textures0, 1u) << "its texture made ahead";
  EXPECT_TRUE(body->textures().made("walk"));
  EXPECT_FALSE(body->textures().sheet("walk")->holds());
  const std::shared_ptr<engine::Texture> sheet = body->texture_for("walk");
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->holds_pixels()) << "the whole sheet waits in its recipe";
  EXPECT_EQ(made_sheets().kept(), 0u);

  const size_t bytes = sheet_bytes(SheetBytes::Decoded) + sheet_bytes(SheetBytes::Made);
  LPCBuilder::make_sheets(c, "walk");
  c.play("walk", "down");
  EXPECT_EQ(body->get_texture(), sheet);
  const auto packed = drawn_from(*body);
  ASSERT_TRUE(packed);
  EXPECT_TRUE(packed->holds_pixels()) << "the boxes wait for their upload";
  EXPECT_EQ(sheet_bytes(SheetBytes::Decoded) + sheet_bytes(SheetBytes::Made), bytes) << "nothing read or made";
  EXPECT_EQ(LPCCharacter::sheet_textures_made() - textures0, 1u);
}

// Walking back and forth over the same ground, drawn on a real context:
// the first lap makes and uploads what it shows, later laps make, read and
// upload nothing, whichever way the figure turns.
TEST_F(PackedFigure, ARepeatedWalkMakesNothingNewAfterItsFirstLap) {
  engine::GlWindow window;
  std::string why;
  if (!window.open({96, 96, true, false, "repeated walk"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  engine::Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
  struct Case {
    const char* name;
    std::vector<const char*> lap;  // facings, a few steps each
  };
  const Case cases[] = {
      {"left and right", {"left", "right"}},
      {"all four ways", {"down", "left", "up", "right"}},
      {"stopping between", {"left", "idle", "right", "idle"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LPCCharacter c;
    c.add_layer("body", recoloured());
    LPCBuilder::make_sheets(c, "walk");
    LPCLayer* body = c.get_layer("body");
    auto lap = [&] {
      for (const char* dir : k.lap)
        for (int step = 0; step < 9; ++step) {
          if (std::string(dir) == "idle")
            c.play("idle", "down");
          else
            c.play("walk", dir);
          c.step(0.13);
          body->update_draw_list();
          engine::CanvasFrame frame;
          engine::CanvasItemRecord item;
          item.list = &body->draw_list();
          item.filter = engine::TextureFilter::Nearest;
          frame.add_layer(0).items.push_back(item);
          renderer.render(frame, {96, 96});
        }
    };
    lap();
    const auto packed = drawn_from(*body);
    ASSERT_TRUE(packed);
    EXPECT_NE(packed->gpu().id, 0u) << "the first lap uploads what it shows";
    EXPECT_FALSE(packed->holds_pixels());
    const size_t bytes = sheet_bytes(SheetBytes::Decoded) + sheet_bytes(SheetBytes::Made);
    const uint64_t textures = LPCCharacter::sheet_textures_made();
    const size_t uploaded = renderer.texture_bytes();
    for (int again = 0; again < 3; ++again) lap();
    EXPECT_EQ(sheet_bytes(SheetBytes::Decoded) + sheet_bytes(SheetBytes::Made), bytes) << "nothing read or made";
    EXPECT_EQ(LPCCharacter::sheet_textures_made(), textures);
    EXPECT_EQ(renderer.texture_bytes(), uploaded) << "nothing uploaded anew";
    EXPECT_FALSE(body->textures().sheet("walk")->holds());
    EXPECT_FALSE(body->get_texture()->holds_pixels());
  }
}

}  // namespace
}  // namespace client::test
