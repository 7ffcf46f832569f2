// A tile layer draws its opaque cells without blending, before its other
// cells: the screen shows exactly what drawing every cell mixed, in the
// cells' own order, shows.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"

using namespace engine;

namespace {

constexpr int CELL = 16, COLS = 5, ROWS = 3;

// Four 16-pixel cells side by side: opaque, opaque, see-through in its
// middle, and wholly half-transparent; each pixel its own shade.
std::shared_ptr<Texture> sheet() {
  Image img(4 * CELL, CELL);
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < 4 * CELL; ++x) {
      const int cell = x / CELL;
      uint32_t a = 255;
      if (cell == 2 && x % CELL > 4 && x % CELL < 11 && y > 4 && y < 11) a = 0;
      if (cell == 3) a = 128;
      // Red tells the cells apart, green the column and blue the row. Green wraps past 255, but
      // within one cell it spans only 7 x 15 = 105, so no column repeats.
      img.set_pixel(x, y, (uint32_t(30 + 50 * cell) << 24) | (uint32_t(7 * x % 256) << 16) | (uint32_t(11 * y) << 8) | a);
    }
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

// Every cell's quad as the layer lays it out, mixed, in the order a layer
// draws them: by sheet (the first cell's first), each sheet's cells in row
// order. The second source's art is `art` pixels a side.
DrawList cells_in_order(const TileLayer& layer, const TileSet& set, float art) {
  DrawList list;
  // Sources are numbered 0 and 1, so 1 - first is the other one. In the test below cell (0, 0)
  // comes from source 1, and its sheet is therefore drawn first.
  const int first = layer.get_cell_source_id({0, 0});
  for (int sheet : {first, 1 - first})
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < COLS; ++x) {
      const int source = layer.get_cell_source_id({x, y});
      if (source != sheet) continue;
      const TileAtlasSource* src = set.get_source(source);
      const Vector2i at = layer.get_cell_atlas_coords({x, y});
      const std::shared_ptr<Texture>& tex = src->draw_texture();
      const Rect2 uv = tex->uv_rect(src->draw_region(at));
      const float side = source == 1 ? art : float(CELL);
      // Centres larger art on its cell: for 24 on 16 the offset is -4, so the cell at x = 16 draws
      // from 12 to 36.
      const float off = (float(CELL) - side) * 0.5f;
      const Vector2 pos(float(x * CELL) + off, float(y * CELL) + off);
      std::vector<Vertex> v;
      static constexpr float CX[4] = {0, 1, 1, 0}, CY[4] = {0, 0, 1, 1};
      for (int k = 0; k < 4; ++k)
        v.push_back({{pos.x + CX[k] * side, pos.y + CY[k] * side},
                     {uv.position.x + CX[k] * uv.size.x, uv.position.y + CY[k] * uv.size.y},
                     Color::white()});
      list.draw_triangles(v, {0, 1, 2, 0, 2, 3}, tex);
    }
  return list;
}

// Counts the batches of the renderer's last frame, so it must be called after render and before
// the next one.
size_t opaque_batches(const Renderer& r) {
  size_t n = 0;
  for (const Batch& b : const_cast<Renderer&>(r).builder().batches()) n += b.blend == BlendMode::Opaque;
  return n;
}

// Renders each layer twice, k = 0 from its own draw list and k = 1 from the quads of
// cells_in_order, and compares the screens byte for byte. The batch count shows separately whether
// the unblended path ran, since equal pictures alone would not tell.
TEST(OpaqueTiles, OpaqueCellsDrawWithoutBlendingAndTheScreenShowsWhatMixingEveryCellShows) {
  GlWindow window;
  std::string why;
  // The layer sits at (4, 4) and covers 80 x 48, so 8 extra pixels leave a 4-pixel margin, where
  // art wider than its cell can still be seen.
  const Vector2i size(COLS * CELL + 8, ROWS * CELL + 8);
  if (!window.open({size.x, size.y, true, false, "opaque tiles"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  Renderer renderer;
  if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;

  struct Case {
    const char* what;
    int art;  // the second source's art side (16: one cell)
    TextureFilter filter;
    BlendMode blend;
    float alpha;  // the layer's modulate
    bool opaque;  // some cells go without blending
  };
  // Art of 24 pixels spills 4 over its neighbours, so drawing opaque cells first could change
  // which one lies on top. With a modulate of 0.6 no pixel is opaque any more.
  const Case cases[] = {
      {"opaque, see-through and faded cells of one cell's size", CELL, TextureFilter::Nearest, BlendMode::Inherit, 1, true},
      {"mixed by name", CELL, TextureFilter::Nearest, BlendMode::Mix, 1, true},
      {"art reaching past its cell keeps the cells' order", 24, TextureFilter::Nearest, BlendMode::Inherit, 1, false},
      {"the layer faded by its modulate", CELL, TextureFilter::Nearest, BlendMode::Inherit, 0.6f, false},
      {"smooth sampling reads past a cell's edge", CELL, TextureFilter::Linear, BlendMode::Inherit, 1, false},
      {"an added layer", CELL, TextureFilter::Nearest, BlendMode::Add, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto set = std::make_shared<TileSet>(Vector2i(CELL, CELL));
    auto cells = std::make_shared<TileAtlasSource>(sheet(), Vector2i(CELL, CELL));
    for (int i = 0; i < 4; ++i) cells->create_tile({i, 0});
    set->add_source(cells, 0);
    Image big(c.art, c.art);
    // x * 9 + y is at most 23 * 9 + 23 = 230, so the XOR touches only the green byte and the alpha
    // stays 0xff.
    for (int y = 0; y < c.art; ++y)
      for (int x = 0; x < c.art; ++x) big.set_pixel(x, y, 0x30c0a0ffu ^ (uint32_t(x * 9 + y) << 16));
    auto art = std::make_shared<TileAtlasSource>(Texture::create_from_image(std::move(big), TextureFilter::Nearest),
                                                 Vector2i(c.art, c.art));
    art->create_tile({0, 0});
    set->add_source(art, 1);

    SceneTree tree;
    auto* layer = tree.get_root()->add_child<TileLayer>("Ground");
    layer->set_tile_set(set);
    layer->set_position({4, 4});
    layer->set_texture_filter(c.filter);
    layer->set_blend_mode(c.blend);
    layer->set_modulate(Color(1, 1, 1, c.alpha));
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < COLS; ++x) {
        // Cells 0 and 7, at (0, 0) and (2, 1), take the second source. The rest cycle through the
        // sheet by i % 4, so each of its four kinds occurs; cell 6, for one, has the hole.
        const int i = x + y * COLS;
        if (i == 0 || i == 7)
          layer->set_cell({x, y}, 1, {0, 0});
        else
          layer->set_cell({x, y}, 0, {i % 4, 0});
      }

    Image shots[2];
    for (int k = 0; k < 2; ++k) {
      CanvasFrame frame;
      CanvasGatherer gatherer;
      gatherer.gather(tree.get_root(), frame);
      ASSERT_EQ(frame.layer_count(), 1u);
      CanvasLayerRecord& rec = frame.layer(0);
      ASSERT_EQ(rec.items.size(), 1u);
      rec.owner = nullptr;  // built afresh each time, never kept from the last
      rec.revision = 0;
      DrawList beneath, by_hand;
      beneath.draw_rect(Rect2(0, 0, float(size.x), float(size.y)), Color(0.1f, 0.2f, 0.9f, 0.7f));
      CanvasItemRecord under = rec.items[0];
      under.list = &beneath;
      under.blend = BlendMode::Mix;
      under.modulate = Color::white();
      // Identity instead of the layer's (4, 4), so the backdrop fills the whole screen, and a z of
      // -1 keeps it below the cells.
      under.transform = Transform2D();
      under.z = -1;
      if (k == 1) {
        by_hand = cells_in_order(*layer, *set, float(c.art));
        // The list is swapped before the insert below, which moves the layer's item from index 0
        // to 1.
        rec.items[0].list = &by_hand;
      }
      rec.items.insert(rec.items.begin(), under);
      renderer.set_clear_color(Color(0.3f, 0.1f, 0.1f, 1));
      renderer.render(frame, size);
      if (k == 0) EXPECT_EQ(opaque_batches(renderer) > 0, c.opaque);
      ASSERT_TRUE(renderer.read_pixels(shots[k]));
    }
    ASSERT_EQ(shots[0].byte_size(), shots[1].byte_size());
    EXPECT_EQ(0, std::memcmp(shots[0].data(), shots[1].data(), shots[0].byte_size()));
  }
}

// Only a frame whose every pixel is opaque counts, and its answer follows the
// sheet's content.
TEST(OpaqueTiles, ATileIsOpaqueOnlyWhenEveryPixelOfItsFrameIs) {
  auto tex = sheet();
  TileAtlasSource src(tex, Vector2i(CELL, CELL));
  for (int i = 0; i < 4; ++i) src.create_tile({i, 0});
  struct Case {
    int cell;
    bool opaque;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(src.opaque({c.cell, 0}), c.opaque);
  }
  Image hole(1, 1);
  hole.set_pixel(0, 0, 0xffffff00u);
  // Pixel (3, 15) is in the bottom row of the first cell. That cell was reported opaque in the
  // loop above, so a remembered answer must not survive the update, while cell 1 stays opaque.
  tex->update(hole, 3, 15);
  EXPECT_FALSE(src.opaque({0, 0})) << "a pixel of the first cell went see-through";
  EXPECT_TRUE(src.opaque({1, 0}));
}

}  // namespace
