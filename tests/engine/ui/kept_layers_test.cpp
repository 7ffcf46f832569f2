// A layer whose items did not change is drawn from the batches it was last
// built with. A kept piece that should have been built again shows a stale
// picture: each change to one item of a big layer is drawn on a warm tree,
// compared pixel for pixel with the same tree built afresh, and must change
// the pixels where the item is and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/light_2d.h"
#include "engine/render/texture.h"
#include "engine/render/node_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/viewport.h"
#include "engine/text/font_cache.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "support/offscreen_shot.h"
#include "kept_board.h"

namespace engine {
namespace {

// An item that moves changes pixels at its old and its new place, so the allowed area is the
// smallest rectangle over both. For the caption, (12, 272, 170, 40) and (190, 276, 170, 40) give
// (12, 272, 348, 44), and the gap between them counts as allowed too. An empty rectangle is not
// skipped: its corner would still stretch the result.
Rect2i merge(Rect2i a, Rect2i b) {
  const int x0 = std::min(a.position.x, b.position.x), y0 = std::min(a.position.y, b.position.y);
  const int x1 = std::max(a.end().x, b.end().x), y1 = std::max(a.end().y, b.end().y);
  return Rect2i(x0, y0, x1 - x0, y1 - y0);
}
bool has_area(Rect2i r) { return r.size.x > 0 && r.size.y > 0; }

// One change to a board. The test runs apply twice, on a board already drawn and on a new one, so
// it must depend on nothing but the board it is given.
struct Change {
  const char* name;
  std::function<void(Board&)> apply;
  Rect2i where;  // every pixel that may change; empty: none may
};

// Built once and used for both passes of the test. The rectangles are in canvas units, which the
// test makes equal to pixels. The moved cell, for example, goes to 12 + 180 + 3 = 195 and 12 + 144
// + 2 = 158, and its area covers the old place as well.
const std::vector<Change>& changes() {
  static const std::vector<Change> list = {
      {"one cell's modulate", [](Board& b) { b.cell(3, 2)->set_modulate(Color(1, 0.2f, 0.2f, 1)); }, cell_rect(3, 2)},
      {"one cell's self-modulate", [](Board& b) { b.cell(7, 5)->set_self_modulate(Color(0.2f, 1, 0.2f, 0.5f)); },
       cell_rect(7, 5)},
      {"one cell moved", [](Board& b) { b.cell(5, 4)->set_position({12 + 36 * 5 + 3, 12 + 36 * 4 + 2}); },
       merge(cell_rect(5, 4), Rect2i(12 + 36 * 5 + 3, 12 + 36 * 4 + 2, 30, 30))},
      {"one cell hidden", [](Board& b) { b.cell(0, 6)->hide(); }, cell_rect(0, 6)},
      {"the last cell's colour", [](Board& b) { b.cell(COLS - 1, ROWS - 1)->set_color(Color(1, 1, 1, 1)); },
       cell_rect(COLS - 1, ROWS - 1)},
      {"the caption's text", [](Board& b) { b.caption->set_text("Baú"); }, Rect2i(12, 272, 170, 40)},
      {"a subtree hidden", [](Board& b) { b.group->hide(); }, Rect2i(200, 280, 80, 20)},
      {"a subtree hidden, drawn, and shown again",
       [](Board& b) {
         // Only half of this case is here. The empty area tells the test to show the group again:
         // after a draw in between on the warm board, at once on the fresh one.
         b.group->hide();
         flush_deferred();
       },
       Rect2i()},
      {"a mark moved to another parent", [](Board& b) { b.marks[2]->reparent(b.spot); },
       merge(Rect2i(260, 280, 20, 20), Rect2i(300, 280, 20, 20))},
      {"z of the square below", [](Board& b) { b.under->set_z_index(1); }, Rect2i(380, 276, 20, 30)},
      {"order of the squares", [](Board& b) { b.panel->move_child(b.over, b.under->get_index()); },
       Rect2i(380, 276, 20, 30)},
      {"a cell freed", [](Board& b) { b.cell(9, 1)->free(); }, cell_rect(9, 1)},
      {"a cell put among the others",
       [](Board& b) {
         // The new cell is added last and then moved to child 40, so it enters the middle of the
         // drawing order while its pixels lie away from its neighbours there.
         auto* c = b.panel->add_child<ColorRect>("New", Color(0.9f, 0.9f, 0.2f, 1));
         c->set_position({300, 280});
         c->set_size({20, 20});
         b.panel->move_child(c, 40);
       },
       Rect2i(300, 280, 20, 20)},
      {"a textured square over four cells, among them",
       [](Board& b) {
         // The 4x4 image scaled by 10 covers 40x40 units centred on (153, 117), hence the area
         // from (133, 97) to (173, 137). Its texture stands in the middle of the run of plain
         // cells.
         auto* s = b.panel->add_child<Sprite2D>("Patch");
         s->set_texture(Texture::create_from_image(Image(4, 4, 0x20C040FFu)));
         s->set_scale({10, 10});
         s->set_position({153, 117});
         b.panel->move_child(s, 30);
       },
       Rect2i(133, 97, 40, 40)},
      {"the caption moved under the marks drawn after it",
       [](Board& b) { b.caption->set_position({190, 276}); },
       merge(Rect2i(12, 272, 170, 40), Rect2i(190, 276, 170, 40))},
      {"a cell moved under the caption",
       [](Board& b) { b.cell(1, 6)->set_position({40, 282}); }, merge(cell_rect(1, 6), Rect2i(40, 282, 30, 30))},
      {"a cell resized, the cells after it kept",
       [](Board& b) { b.cell(4, 3)->set_size({20, 12}); }, cell_rect(4, 3)},
      {"a cell recoloured and moved later in the drawing order",
       [](Board& b) {
         // Two changes to one item, its colour and its place in the order. The cells do not
         // overlap, so the new order shows no pixels of its own and only the cell's own rectangle
         // may differ.
         b.cell(2, 1)->set_color(Color(1, 1, 1, 1));
         b.panel->move_child(b.cell(2, 1), b.cell(8, 4)->get_index());
       },
       cell_rect(2, 1)},
      {"the sun on the canvas below moved", [](Board& b) { b.sun->set_position({400, 10}); },
       Rect2i(400, 10, 70, 30)},
      {"the sun hidden", [](Board& b) { b.sun->hide(); }, Rect2i(440, 10, 30, 30)},
      {"the sun re-tinted", [](Board& b) { b.sun->set_modulate(Color(0.3f, 0.3f, 1, 1)); }, Rect2i(440, 10, 30, 30)},
      {"the sun put under the backdrop", [](Board& b) { b.sun->set_z_index(-1); }, Rect2i(440, 10, 30, 30)},
      {"the sun freed", [](Board& b) { b.sun->free(); }, Rect2i(440, 10, 30, 30)},
  };
  return list;
}

// How many pixels differ inside and outside `where`.
void count_differences(const Image& a, const Image& b, Rect2i where, size_t& inside, size_t& outside) {
  // Reset here, so the caller can pass the same two counters again for its second comparison.
  inside = outside = 0;
  // The bounds come from the first image alone, so both images must have the same size, as two
  // captures of one shot do.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.get_pixel(x, y) == b.get_pixel(x, y)) continue;
      // The right and bottom edges are exclusive: x 12 with width 170 covers 12 to 181. An empty
      // rectangle holds no pixel, so every difference then counts as outside.
      const bool in = x >= where.position.x && y >= where.position.y && x < where.position.x + where.size.x &&
                      y < where.position.y + where.size.y;
      ++(in ? inside : outside);
    }
}

// Each change yields three pictures: the board before it, the same board after it, and a new board
// that had the change before its first draw. The first two show where pixels changed, the last two
// whether anything kept was out of date.
TEST(KeptLayers, OneItemChangedInABigLayerChangesItsPixelsAndNothingElse) {
  test::OffscreenShot shot;
  std::string why;
  if (!shot.open({480, 320}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({480, 320});  // one canvas unit per pixel
  // Read before the loop overwrites it. If the renderer starts without base vertices, the first
  // pass is skipped and only absolute indices are tested.
  const bool has_base_vertex = shot.renderer().base_vertex_enabled();
  for (bool base_vertex : {true, false}) {
    if (base_vertex && !has_base_vertex) continue;
    SCOPED_TRACE(base_vertex ? "with a base vertex" : "indices made absolute");
    shot.renderer().set_base_vertex_enabled(base_vertex);
    for (const Change& c : changes()) {
      SCOPED_TRACE(c.name);
      Image before, warm, fresh;
      {
        Board b;
        ASSERT_TRUE(shot.capture(b.tree.get_root(), before));
        // Drawing the unchanged board a second time warms it, so the change meets kept layers.
        // This picture itself is not compared, as the capture after the change overwrites it.
        ASSERT_TRUE(shot.capture(b.tree.get_root(), warm));
        c.apply(b);
        flush_deferred();
        if (!has_area(c.where)) {
          // Drawn hidden once, then shown: the kept layer must come back whole.
          ASSERT_TRUE(shot.capture(b.tree.get_root(), warm));
          b.group->show();
          flush_deferred();
        }
        ASSERT_TRUE(shot.capture(b.tree.get_root(), warm));
        // Each change touches just one of the board's two layers, so a count of 2 means the
        // untouched one was built for nothing, and 0 means the change was missed.
        EXPECT_EQ(shot.renderer().builder().last_layers_built(), 1u) << "the other layer is kept";
      }
      {
        // The change comes before this board's first draw, so its picture cannot hold anything
        // from before the change.
        Board b;
        c.apply(b);
        flush_deferred();
        // Shown again with no draw in between: the tree ends in the same state as the warm one,
        // without the hidden frame.
        if (!has_area(c.where)) {
          b.group->show();
          flush_deferred();
        }
        ASSERT_TRUE(shot.capture(b.tree.get_root(), fresh));
      }
      size_t inside = 0, outside = 0;
      count_differences(before, warm, c.where, inside, outside);
      // Without this check, a change that draws nothing new would pass the other comparisons. The
      // hide-and-show case is left out because it must end as it began.
      if (has_area(c.where)) {
        EXPECT_GT(inside, 0u) << "the change shows";
      }
      // For the hide-and-show case the area is empty, so this asks that the warm picture equal the
      // first one everywhere.
      EXPECT_EQ(outside, 0u) << "pixels changed away from the item";
      // The empty rectangle sends every difference to the outside count, so one check covers the
      // whole picture.
      count_differences(warm, fresh, Rect2i(), inside, outside);
      EXPECT_EQ(outside, 0u) << "the warm tree shows a stale picture";
    }
  }
  shot.renderer().set_base_vertex_enabled(true);
}

// Without GL: a layer is built again exactly when something below it
// changed, whichever way the change came.
TEST(KeptLayers, ALayerIsBuiltAgainOnlyWhenSomethingInItChanged) {
  // Declared outside the loop because each case's builder is given a pointer to it, so it must
  // outlive them all.
  text::TextRasterizer glyphs;
  struct Case {
    const char* name;
    std::function<void(Board&, Node2D&)> apply;
    uint32_t layers_built;
  };
  // A setter given the value already held must leave the layer alone, hence the zeros. A list
  // written directly goes past the setters and must still be noticed.
  const std::vector<Case> cases = {
      {"nothing", [](Board&, Node2D&) {}, 0},
      {"a sprite put where it is", [](Board&, Node2D& s) { s.set_position(s.get_position()); }, 0},
      {"a sprite turned by nothing", [](Board&, Node2D& s) { s.rotate(0); }, 0},
      {"a sprite moved", [](Board&, Node2D& s) { s.translate({4, 0}); }, 1},
      {"a sprite scaled", [](Board&, Node2D& s) { s.set_scale({2, 2}); }, 1},
      {"a sprite's z", [](Board&, Node2D& s) { s.set_z_index(2); }, 1},
      {"a sprite's list written without a redraw",
       [](Board&, Node2D& s) { s.draw_list().draw_rect(Rect2(0, 0, 4, 4), Color(1, 0, 0, 1)); }, 1},
      {"a cell's colour", [](Board& b, Node2D&) { b.cell(1, 1)->set_color(Color(0, 0, 0, 1)); }, 1},
      {"the same cell colour", [](Board& b, Node2D&) { b.cell(1, 1)->set_color(b.cell(1, 1)->get_color()); }, 0},
      {"the HUD layer moved", [](Board& b, Node2D&) { b.hud->set_offset({5, 0}); }, 1},
      {"a cell and the sprite", [](Board& b, Node2D& s) {
         // The cell is in the HUD and the sprite on the canvas below, so both layers are built.
         b.cell(2, 2)->hide();
         s.hide();
       }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    auto* sprite = b.ground->add_child<Node2D>("Sprite");
    sprite->set_position({100, 100});
    // Connected before the first frame, so the sprite has a square to draw from the start and a
    // change to it has something to rebuild.
    sprite->draw.connect(sprite, [sprite] { sprite->draw_list().draw_rect(Rect2(0, 0, 10, 10), Color(1, 1, 1, 1)); });
    // The gatherer, frame and builder are new for each case, so nothing kept for one board reaches
    // the next.
    CanvasGatherer gatherer;
    CanvasFrame frame;
    BatchBuilder builder;
    builder.set_glyph_rasterizer(&glyphs);
    auto frame_once = [&] {
      flush_deferred();
      gatherer.gather(b.tree.get_root(), frame);
      builder.build(frame);
    };
    // The first frames fill the glyph pages; a list written by hand marks
    // its layer new once more.
    for (int i = 0; i < 3; ++i) frame_once();
    // The frame before the change must have reused everything. Only then can the layers counted in
    // the next frame be put down to the change.
    ASSERT_TRUE(builder.last_build_reused());
    c.apply(b, *sprite);
    frame_once();
    EXPECT_EQ(builder.last_layers_built(), c.layers_built);
    EXPECT_EQ(builder.last_build_reused(), c.layers_built == 0);
  }
}

// A layer built again goes through the items from the first changed one
// (less a few before it), not through all of them.
TEST(KeptLayers, ALayerBuiltAgainStartsNearItsFirstChangedItem) {
  text::TextRasterizer glyphs;
  Board b;
  CanvasGatherer gatherer;
  CanvasFrame frame;
  BatchBuilder builder;
  builder.set_glyph_rasterizer(&glyphs);
  auto frame_once = [&] {
    flush_deferred();
    gatherer.gather(b.tree.get_root(), frame);
    builder.build(frame);
  };
  for (int i = 0; i < 3; ++i) frame_once();
  const CanvasLayerRecord* hud = frame.find_layer(1);
  ASSERT_NE(hud, nullptr);
  // The count is copied now because later gathers write to the same frame, after which the record
  // pointer should not be relied on.
  const size_t items = hud->items.size();
  // The layer must be well over the 32 items allowed below, or a full rebuild could pass for a
  // partial one.
  ASSERT_GT(items, 80u);
  b.over->set_color(Color(0.5f, 0.5f, 0.5f, 1));  // the last item drawn
  frame_once();
  EXPECT_EQ(builder.last_layers_built(), 1u);
  EXPECT_LE(builder.last_items_built(), 32u);
  // The lower bound rules out a rebuild that skipped the changed item.
  EXPECT_GE(builder.last_items_built(), 1u);
  // With the first item changed there is nothing before it to keep, so the count must equal the
  // whole layer.
  b.cell(0, 0)->set_color(Color(0.5f, 0.5f, 0.5f, 1));  // the first
  frame_once();
  EXPECT_EQ(builder.last_items_built(), items);
}

// A layer taken from its last walk must still show what is read afresh
// each frame: its lights and its tint, which change without marking it.
TEST(KeptLayers, ALayerWithLightsOrATintIsWalkedEveryFrame) {
  struct Case {
    const char* name;
    // The change goes through the light or the tint, and the predicate then reads the gathered
    // frame directly. No builder is involved.
    std::function<void(Light2D&, CanvasTint&)> apply;
    std::function<bool(const CanvasFrame&)> shows;
  };
  // The light's energy shows in its recorded colour, so 0.25 must bring red below 0.3. The tint
  // shows as the modulate of layer 1, the layer of the panel it sits in.
  const std::vector<Case> cases = {
      {"a light's energy", [](Light2D& l, CanvasTint&) { l.set_energy(0.25f); },
       [](const CanvasFrame& f) { return f.lights.size() == 1 && f.lights[0].color.r < 0.3f; }},
      {"a light turned off", [](Light2D& l, CanvasTint&) { l.set_enabled(false); },
       [](const CanvasFrame& f) { return f.lights.empty(); }},
      {"the tint's colour", [](Light2D&, CanvasTint& t) { t.set_color(Color(0.5f, 0.5f, 0.5f, 1)); },
       [](const CanvasFrame& f) { return f.layer_count() == 2 && f.layer(1).modulate.r == 0.5f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    auto* light = b.panel->add_child<Light2D>("Light");
    light->set_texture(Texture::white());
    light->set_energy(1);
    auto* tint = b.panel->add_child<CanvasTint>("Tint");
    tint->set_color(Color(1, 1, 1, 1));
    CanvasGatherer gatherer;
    CanvasFrame frame;
    for (int i = 0; i < 3; ++i) {
      flush_deferred();
      gatherer.gather(b.tree.get_root(), frame);
    }
    // The light must be in the frame beforehand, or the case that turns it off would pass with no
    // light ever gathered.
    ASSERT_EQ(frame.lights.size(), 1u);
    c.apply(*light, *tint);
    // Gathered with no flush after the change, so the new value must be picked up by the walk
    // itself.
    gatherer.gather(b.tree.get_root(), frame);
    EXPECT_TRUE(c.shows(frame));
  }
}

}  // namespace
}  // namespace engine
