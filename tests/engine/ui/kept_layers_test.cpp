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

namespace engine {
namespace {

constexpr int COLS = 12, ROWS = 7;

Rect2i cell_rect(int c, int r) { return Rect2i(12 + 36 * c, 12 + 36 * r, 30, 30); }

// The default canvas holds a backdrop and a sun; a HUD layer above holds a
// grid of 84 cells, a caption, a group of three marks, an empty spot to
// move one into, and two squares that overlap.
struct Board {
  SceneTree tree;
  ThemePtr theme = std::make_shared<Theme>();
  Control* ground = nullptr;
  ColorRect* sun = nullptr;
  CanvasLayer* hud = nullptr;
  Control* panel = nullptr;
  std::vector<ColorRect*> cells;
  Label* caption = nullptr;
  Control* group = nullptr;
  std::vector<ColorRect*> marks;
  Control* spot = nullptr;
  ColorRect* under = nullptr;
  ColorRect* over = nullptr;

  Board() {
    theme->set_default_font(text::font_cache().get("assets/fonts/Inter-Variable.ttf", 18));
    theme->set_default_font_size(18);
    theme->set_color("font_color", "Label", Color(0.95f, 0.9f, 0.8f, 1));
    ground = tree.get_root()->add_child<Control>("Ground");
    ground->set_size({480, 320});
    auto* back = ground->add_child<ColorRect>("Back", Color(0.05f, 0.06f, 0.08f, 1));
    back->set_size({480, 320});
    sun = ground->add_child<ColorRect>("Sun", Color(0.9f, 0.7f, 0.2f, 1));
    sun->set_position({440, 10});
    sun->set_size({30, 30});
    hud = tree.get_root()->add_child<CanvasLayer>("Hud");
    panel = hud->add_child<Control>("Panel");
    panel->set_theme(theme);
    panel->set_size({480, 320});
    for (int r = 0; r < ROWS; ++r)
      for (int c = 0; c < COLS; ++c) {
        auto* cell = panel->add_child<ColorRect>("Cell", Color(0.2f + 0.05f * c, 0.3f + 0.08f * r, 0.6f, 1));
        const Rect2i at = cell_rect(c, r);
        cell->set_position({float(at.position.x), float(at.position.y)});
        cell->set_size({30, 30});
        cells.push_back(cell);
      }
    caption = panel->add_child<Label>("Caption");
    caption->set_position({12, 272});
    caption->set_size({170, 40});
    caption->set_text("Mochila");
    group = panel->add_child<Control>("Group");
    group->set_position({200, 280});
    for (int i = 0; i < 3; ++i) {
      auto* m = group->add_child<ColorRect>("Mark", Color(0.3f, 0.9f, 0.4f, 1));
      m->set_position({float(30 * i), 0});
      m->set_size({20, 20});
      marks.push_back(m);
    }
    spot = panel->add_child<Control>("Spot");
    spot->set_position({300, 280});
    under = panel->add_child<ColorRect>("Under", Color(0.9f, 0.1f, 0.1f, 1));
    under->set_position({360, 266});
    under->set_size({40, 40});
    over = panel->add_child<ColorRect>("Over", Color(0.1f, 0.2f, 0.9f, 1));
    over->set_position({380, 276});
    over->set_size({40, 40});
    flush_deferred();
  }
  ColorRect* cell(int c, int r) { return cells[size_t(r * COLS + c)]; }
};

Rect2i merge(Rect2i a, Rect2i b) {
  const int x0 = std::min(a.position.x, b.position.x), y0 = std::min(a.position.y, b.position.y);
  const int x1 = std::max(a.end().x, b.end().x), y1 = std::max(a.end().y, b.end().y);
  return Rect2i(x0, y0, x1 - x0, y1 - y0);
}
bool has_area(Rect2i r) { return r.size.x > 0 && r.size.y > 0; }

struct Change {
  const char* name;
  std::function<void(Board&)> apply;
  Rect2i where;  // every pixel that may change; empty: none may
};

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
         auto* c = b.panel->add_child<ColorRect>("New", Color(0.9f, 0.9f, 0.2f, 1));
         c->set_position({300, 280});
         c->set_size({20, 20});
         b.panel->move_child(c, 40);
       },
       Rect2i(300, 280, 20, 20)},
      {"a textured square over four cells, among them",
       [](Board& b) {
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
  inside = outside = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.get_pixel(x, y) == b.get_pixel(x, y)) continue;
      const bool in = x >= where.position.x && y >= where.position.y && x < where.position.x + where.size.x &&
                      y < where.position.y + where.size.y;
      ++(in ? inside : outside);
    }
}

TEST(KeptLayers, OneItemChangedInABigLayerChangesItsPixelsAndNothingElse) {
  test::OffscreenShot shot;
  std::string why;
  if (!shot.open({480, 320}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({480, 320});  // one canvas unit per pixel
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
        EXPECT_EQ(shot.renderer().builder().last_layers_built(), 1u) << "the other layer is kept";
      }
      {
        Board b;
        c.apply(b);
        flush_deferred();
        if (!has_area(c.where)) {
          b.group->show();
          flush_deferred();
        }
        ASSERT_TRUE(shot.capture(b.tree.get_root(), fresh));
      }
      size_t inside = 0, outside = 0;
      count_differences(before, warm, c.where, inside, outside);
      if (has_area(c.where)) {
        EXPECT_GT(inside, 0u) << "the change shows";
      }
      EXPECT_EQ(outside, 0u) << "pixels changed away from the item";
      count_differences(warm, fresh, Rect2i(), inside, outside);
      EXPECT_EQ(outside, 0u) << "the warm tree shows a stale picture";
    }
  }
  shot.renderer().set_base_vertex_enabled(true);
}

// Without GL: a layer is built again exactly when something below it
// changed, whichever way the change came.
TEST(KeptLayers, ALayerIsBuiltAgainOnlyWhenSomethingInItChanged) {
  text::TextRasterizer glyphs;
  struct Case {
    const char* name;
    std::function<void(Board&, Node2D&)> apply;
    uint32_t layers_built;
  };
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
         b.cell(2, 2)->hide();
         s.hide();
       }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    auto* sprite = b.ground->add_child<Node2D>("Sprite");
    sprite->set_position({100, 100});
    sprite->draw.connect(sprite, [sprite] { sprite->draw_list().draw_rect(Rect2(0, 0, 10, 10), Color(1, 1, 1, 1)); });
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
  const size_t items = hud->items.size();
  ASSERT_GT(items, 80u);
  b.over->set_color(Color(0.5f, 0.5f, 0.5f, 1));  // the last item drawn
  frame_once();
  EXPECT_EQ(builder.last_layers_built(), 1u);
  EXPECT_LE(builder.last_items_built(), 32u);
  EXPECT_GE(builder.last_items_built(), 1u);
  b.cell(0, 0)->set_color(Color(0.5f, 0.5f, 0.5f, 1));  // the first
  frame_once();
  EXPECT_EQ(builder.last_items_built(), items);
}

// A layer taken from its last walk must still show what is read afresh
// each frame: its lights and its tint, which change without marking it.
TEST(KeptLayers, ALayerWithLightsOrATintIsWalkedEveryFrame) {
  struct Case {
    const char* name;
    std::function<void(Light2D&, CanvasTint&)> apply;
    std::function<bool(const CanvasFrame&)> shows;
  };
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
    ASSERT_EQ(frame.lights.size(), 1u);
    c.apply(*light, *tint);
    gatherer.gather(b.tree.get_root(), frame);
    EXPECT_TRUE(c.shows(frame));
  }
}

// The canvas below every layer (the world) at an unchanged revision is not
// walked: its records are those of its last walk. Each way it can change
// must bring the walk back, and what is read afresh each frame (its
// lights, the layers inside it, the camera) must still show without one.
class Counted : public Node2D {
 public:
  using Node2D::Node2D;
  int gathered = 0;

 protected:
  void _gathered(CanvasFrame&, CanvasLayerRecord&, const Transform2D&) override { ++gathered; }
  void _draw(DrawList& list) override { list.draw_rect(Rect2(0, 0, 8, 8), Color(1, 1, 1, 1)); }
};

TEST(KeptLayers, TheCanvasBelowIsWalkedOnlyWhenSomethingInItChanged) {
  text::TextRasterizer glyphs;
  struct World {
    Counted* counted = nullptr;
    Sprite2D* sprite = nullptr;
    Light2D* light = nullptr;
    Transform2D canvas;
  };
  struct Case {
    const char* name;
    std::function<void(Board&, World&)> apply;
    // The probe holding the canvas's items is reached: it holds a light,
    // so a walk never copies it as an unchanged subtree.
    bool walked;
    uint32_t layers_built;
    std::function<bool(const Board&, const World&, const CanvasFrame&)> shows;
  };
  const auto any = [](const Board&, const World&, const CanvasFrame&) { return true; };
  auto image = [] {
    return Texture::create_from_image(Image(4, 4, 0x00FF00FFu));
  };
  const std::vector<Case> cases = {
      {"nothing", [](Board&, World&) {}, false, 0, any},
      {"the sun moved", [](Board& b, World&) { b.sun->set_position({400, 10}); }, true, 1, any},
      {"the sun hidden", [](Board& b, World&) { b.sun->hide(); }, true, 1, any},
      {"the sun re-tinted", [](Board& b, World&) { b.sun->set_modulate(Color(0, 0, 1, 1)); }, true, 1, any},
      {"the sun's z", [](Board& b, World&) { b.sun->set_z_index(3); }, true, 1, any},
      {"the sun freed", [](Board& b, World&) { b.sun->free(); }, true, 1,
       [](const Board&, const World&, const CanvasFrame& f) { return f.layer(0).items.size() == 3; }},
      {"the sun moved into the HUD", [](Board& b, World&) { b.sun->reparent(b.panel); }, true, 2,
       [](const Board&, const World&, const CanvasFrame& f) { return f.layer(0).items.size() == 3; }},
      {"a HUD cell moved onto the canvas below", [](Board& b, World&) { b.cell(0, 0)->reparent(b.ground); }, true,
       2, [](const Board&, const World&, const CanvasFrame& f) { return f.layer(0).items.size() == 5; }},
      {"a sprite's texture", [image](Board&, World& w) { w.sprite->set_texture(image()); }, true, 1, any},
      {"a list written by hand", [](Board&, World& w) {
         w.counted->draw_list().draw_rect(Rect2(0, 0, 2, 2), Color(1, 0, 0, 1));
       }, true, 1, any},
      {"the camera moved", [](Board&, World& w) { w.canvas = Transform2D::translation({-30, 0}); }, false, 1,
       [](const Board&, const World& w, const CanvasFrame& f) {
         return f.layer(0).transform.origin.x == -30 && w.counted->get_last_canvas_transform().origin.x == -30;
       }},
      {"a light's energy", [](Board&, World& w) { w.light->set_energy(0.25f); }, false, 0,
       [](const Board&, const World&, const CanvasFrame& f) {
         return f.lights.size() == 1 && f.lights[0].color.r < 0.3f;
       }},
      {"the HUD layer hidden", [](Board& b, World&) { b.hud->hide(); }, false, 0,
       [](const Board&, const World&, const CanvasFrame& f) { return f.layer_count() == 1; }},
      {"a layer added", [](Board& b, World&) {
         b.tree.get_root()->add_child<CanvasLayer>("Top")->add_child<ColorRect>("Bar", Color(1, 1, 1, 1))->set_size(
             {10, 10});
       }, true, 2, [](const Board&, const World&, const CanvasFrame& f) { return f.layer_count() == 3; }},
      {"the HUD layer freed", [](Board& b, World&) { b.hud->free(); }, true, 1,
       [](const Board&, const World&, const CanvasFrame& f) { return f.layer_count() == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    World w;
    w.counted = b.tree.get_root()->add_child<Counted>("Counted");
    b.ground->reparent(w.counted);
    w.sprite = b.ground->add_child<Sprite2D>("Sprite");
    w.sprite->set_texture(Texture::white());
    w.light = b.ground->add_child<Light2D>("Light");
    w.light->set_texture(Texture::white());
    w.light->set_energy(1);
    CanvasGatherer gatherer;
    CanvasFrame frame;
    BatchBuilder builder;
    builder.set_glyph_rasterizer(&glyphs);
    auto frame_once = [&] {
      flush_deferred();
      gatherer.gather(b.tree.get_root(), frame, Transform2D(), w.canvas);
      builder.build(frame);
    };
    for (int i = 0; i < 3; ++i) frame_once();
    ASSERT_TRUE(builder.last_build_reused());
    const int before = w.counted->gathered;
    frame_once();
    ASSERT_EQ(w.counted->gathered, before) << "an unchanged canvas is not walked";
    c.apply(b, w);
    frame_once();
    EXPECT_EQ(w.counted->gathered != before, c.walked);
    EXPECT_EQ(builder.last_layers_built(), c.layers_built);
    EXPECT_TRUE(c.shows(b, w, frame));
    // What the walk found is kept again (a list written by hand is walked
    // once more: that walk saw it new).
    frame_once();
    const int after = w.counted->gathered;
    frame_once();
    frame_once();
    EXPECT_EQ(w.counted->gathered, after);
    EXPECT_TRUE(builder.last_build_reused());
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A layer's records in drawing order, with tree order reduced to its rank
// (a copied subtree keeps its spacing, not its numbers).
std::vector<CanvasItemRecord> drawn_order(const CanvasLayerRecord& layer) {
  std::vector<CanvasItemRecord> items = layer.items;
  std::stable_sort(items.begin(), items.end(), [](const CanvasItemRecord& a, const CanvasItemRecord& b) {
    return a.z != b.z ? a.z < b.z : a.order < b.order;
  });
  for (size_t i = 0; i < items.size(); ++i) items[i].order = uint32_t(i);
  return items;
}

void expect_same_records(const std::vector<std::vector<CanvasItemRecord>>& warm, const CanvasFrame& fresh) {
  ASSERT_EQ(warm.size(), fresh.layer_count());
  for (size_t l = 0; l < warm.size(); ++l) {
    SCOPED_TRACE("layer " + std::to_string(l));
    const std::vector<CanvasItemRecord> want = drawn_order(fresh.layer(l));
    ASSERT_EQ(warm[l].size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      const CanvasItemRecord &a = warm[l][i], &b = want[i];
      EXPECT_EQ(a.list, b.list);
      EXPECT_TRUE(a.transform == b.transform);
      EXPECT_TRUE(a.modulate == b.modulate);
      EXPECT_EQ(a.z, b.z);
      EXPECT_EQ(a.filter, b.filter);
      EXPECT_EQ(a.has_clip, b.has_clip);
      if (a.has_clip && b.has_clip) {
        EXPECT_TRUE(a.clip == b.clip);
      }
    }
  }
}

// A walk copies the records of each subtree that did not change from the
// walk before: whatever changed, a warm gatherer's records are those of a
// first walk of the same tree, and a subtree nothing touched is not reached.
TEST(KeptLayers, ASubtreeThatDidNotChangeIsCopiedAsAWalkWouldFindIt) {
  struct Scene {
    Board b;
    Counted* probe = nullptr;  // among the marks
    Node* plain = nullptr;     // a plain node in the panel, holding a cell
    ColorRect* held = nullptr;
    Node2D* crowd = nullptr;  // y-sorted, on the canvas below
    std::vector<Node2D*> walkers;
    Scene() {
      probe = b.group->add_child<Counted>("Probe");
      plain = b.panel->add_child<Node>("Plain");
      held = plain->add_child<ColorRect>("Held", Color(0.5f, 0.5f, 0.9f, 1));
      held->set_size({10, 10});
      crowd = b.ground->add_child<Node2D>("Crowd");
      crowd->set_y_sort_enabled(true);
      for (int i = 0; i < 3; ++i) {
        auto* w = crowd->add_child<Node2D>("Walker");
        w->set_y_sort_enabled(true);
        w->set_position({float(50 + 40 * i), float(100 + 10 * i)});
        w->add_child<Counted>("Body");
        walkers.push_back(w);
      }
    }
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> apply;
    bool probe_reached;  // its own place or look changed, not only its neighbours'
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&) {}, false},
      {"a cell's colour", [](Scene& s) { s.b.cell(4, 4)->set_color(Color(1, 0, 1, 1)); }, false},
      {"the panel moved", [](Scene& s) { s.b.panel->set_position({7, 3}); }, true},
      {"the group re-tinted", [](Scene& s) { s.b.group->set_modulate(Color(1, 0.5f, 0.5f, 1)); }, true},
      {"the group's z", [](Scene& s) { s.b.group->set_z_index(2); }, true},
      {"the panel clips its children", [](Scene& s) { s.b.panel->set_clip_contents(true); }, true},
      {"a mark added to the group",
       [](Scene& s) { s.b.group->add_child<ColorRect>("Mark", Color(1, 1, 1, 1))->set_size({5, 5}); }, false},
      {"a mark moved to another parent", [](Scene& s) { s.b.marks[0]->reparent(s.b.spot); }, false},
      {"a mark freed", [](Scene& s) { s.b.marks[1]->free(); }, false},
      {"the squares' order", [](Scene& s) { s.b.panel->move_child(s.b.over, s.b.under->get_index()); }, false},
      {"a cell put before the group", [](Scene& s) { s.b.panel->move_child(s.b.cell(0, 0), s.b.group->get_index()); },
       false},
      {"a cell under a plain node", [](Scene& s) { s.held->set_position({30, 30}); }, false},
      {"a walker past the others", [](Scene& s) { s.walkers[0]->set_position({50, 200}); }, false},
      {"the caption's text", [](Scene& s) { s.b.caption->set_text("Baú"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    CanvasGatherer warm;
    CanvasFrame frame;
    for (int i = 0; i < 3; ++i) {
      flush_deferred();
      warm.gather(s.b.tree.get_root(), frame);
    }
    const int reached = s.probe->gathered;
    c.apply(s);
    flush_deferred();
    std::vector<std::vector<CanvasItemRecord>> first, second;
    warm.gather(s.b.tree.get_root(), frame);
    for (size_t l = 0; l < frame.layer_count(); ++l) first.push_back(drawn_order(frame.layer(l)));
    EXPECT_EQ(s.probe->gathered != reached, c.probe_reached);
    warm.gather(s.b.tree.get_root(), frame);
    for (size_t l = 0; l < frame.layer_count(); ++l) second.push_back(drawn_order(frame.layer(l)));
    CanvasGatherer fresh;
    CanvasFrame want;
    fresh.gather(s.b.tree.get_root(), want);
    {
      SCOPED_TRACE("the frame after the change");
      expect_same_records(first, want);
    }
    {
      SCOPED_TRACE("the frame after that");
      expect_same_records(second, want);
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What a build draws, triangle by triangle in drawing order, each vertex
// with the state it is drawn in: two builds that agree here draw the same
// picture, wherever their arrays keep each layer.
std::vector<std::string> drawn_triangles(const BatchBuilder& b) {
  std::vector<std::string> out;
  const auto& v = b.vertices();
  const auto& idx = b.indices();
  for (const Batch& batch : b.batches()) {
    char state[160];
    std::snprintf(state, sizeof state, "%p %d %d %d %d,%d,%d,%d %d %d %u|", static_cast<void*>(batch.texture),
                  int(batch.blend), int(batch.filter), int(batch.has_clip), batch.clip.position.x,
                  batch.clip.position.y, batch.clip.size.x, batch.clip.size.y, int(batch.mask), int(batch.stencil),
                  batch.mask_id);
    for (uint32_t i = batch.first_index; i < batch.first_index + batch.index_count; ++i) {
      const Vertex& p = v.at(size_t(idx.at(i)) + batch.base_vertex);
      char vert[160];
      std::snprintf(vert, sizeof vert, "%.6g,%.6g %.6g,%.6g %.6g,%.6g,%.6g,%.6g", p.pos.x, p.pos.y, p.uv.x, p.uv.y,
                    p.color.r, p.color.g, p.color.b, p.color.a);
      out.push_back(state + std::string(vert));
    }
  }
  return out;
}

// A crowd on the canvas below the HUD, sorted by y, each walker drawing one
// or two squares: a warm builder, frame after frame, draws what a builder
// seeing the frame for the first time draws.
TEST(KeptLayers, AWarmBuildOfAMovingCrowdDrawsWhatAFirstBuildDraws) {
  text::TextRasterizer glyphs;
  struct Crowd {
    Board b;
    Node2D* world = nullptr;
    std::vector<Node2D*> walkers;
    std::vector<int> squares;
    Crowd() {
      world = b.tree.get_root()->add_child<Node2D>("World");
      world->set_y_sort_enabled(true);
      for (int i = 0; i < 90; ++i) add({float(10 + (i * 37) % 440), float(20 + (i * 53) % 280)});
    }
    void add(Vector2 at) {
      const size_t i = walkers.size();
      auto* w = world->add_child<Node2D>("Walker");
      w->set_position(at);
      squares.push_back(1);
      w->draw.connect(w, [this, w, i] {
        for (int s = 0; s < squares[i]; ++s)
          w->draw_list().draw_rect(Rect2(float(-6 + 4 * s), float(-12 + 3 * s), 12, 12),
                                   Color(0.1f + 0.01f * float(i % 80), 0.5f, 0.2f * float(s + 1), 1));
      });
      walkers.push_back(w);
    }
    void reshape(size_t i, int n) {
      squares[i] = n;
      walkers[i]->queue_redraw();
    }
    void swap_y(size_t a, size_t c) {
      const Vector2 pa = walkers[a]->get_position(), pc = walkers[c]->get_position();
      walkers[a]->set_position({pa.x, pc.y});
      walkers[c]->set_position({pc.x, pa.y});
    }
  };
  struct Case {
    const char* name;
    std::function<void(Crowd&, int)> step;  // before frame n
  };
  const std::vector<Case> cases = {
      {"two walkers swap their y, the rest stay", [](Crowd& c, int) { c.swap_y(3, 40); }},
      {"many walkers swap their y",
       [](Crowd& c, int n) {
         for (size_t i = size_t(n % 3); i + 7 < c.walkers.size(); i += 5) c.swap_y(i, i + 7);
       }},
      {"every walker moves a little",
       [](Crowd& c, int n) {
         for (size_t i = 0; i < c.walkers.size(); ++i)
           c.walkers[i]->translate({float((n + int(i)) % 3) - 1, float((n * 7 + int(i)) % 5) - 2});
       }},
      {"a moving walker gains and loses a square",
       [](Crowd& c, int n) {
         c.walkers[12]->translate({1, n % 2 ? 9.0f : -9.0f});
         c.reshape(12, 1 + n % 2);
       }},
      {"walkers gain squares and swap, under a HUD that stays",
       [](Crowd& c, int n) {
         c.reshape(size_t(n * 11 % 90), 1 + n % 2);
         c.swap_y(size_t(n % 90), size_t((n * 13 + 5) % 90));
       }},
      {"walkers come and go",
       [](Crowd& c, int n) {
         if (n % 2)
           c.add({float(30 + 11 * n), float(40 + 17 * n)});
         else
           c.walkers[size_t(n) % c.walkers.size()]->hide();
       }},
      {"the HUD changes with the crowd",
       [](Crowd& c, int n) {
         c.b.cell(n % COLS, n % ROWS)->set_color(Color(0.1f * float(n % 10), 0.2f, 0.3f, 1));
         c.swap_y(size_t(n % 90), size_t((n * 13 + 5) % 90));
       }},
      {"the HUD grows now and then while the crowd moves",
       [](Crowd& c, int n) {
         c.walkers[size_t(n * 7) % 90]->translate({0, -3});
         if (n % 3 == 0) return;
         auto* extra = c.b.panel->add_child<ColorRect>("Extra", Color(0.8f, 0.8f, 0.1f * float(n % 10), 1));
         extra->set_position({float(20 * n), 300});
         extra->set_size({8, 8});
       }},
      {"the HUD hidden and shown while the crowd moves",
       [](Crowd& c, int n) {
         c.b.hud->set_visible(n % 3 != 0);
         c.walkers[size_t(n) % 90]->translate({0, 4});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crowd crowd;
    CanvasGatherer gatherer;
    CanvasFrame frame;
    BatchBuilder warm;
    warm.set_glyph_rasterizer(&glyphs);
    for (int n = 0; n < 16; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      if (n >= 2) c.step(crowd, n);
      flush_deferred();
      gatherer.gather(crowd.b.tree.get_root(), frame);
      warm.build(frame);
      // Every other frame, so that the warm builder also meets its lists
      // as it left them (a second builder takes them over).
      if (n % 2 == 0) continue;
      BatchBuilder first;
      first.set_glyph_rasterizer(&glyphs);
      first.build(frame);
      ASSERT_EQ(drawn_triangles(warm), drawn_triangles(first));
      EXPECT_EQ(warm.stats().vertices, first.stats().vertices);
      EXPECT_EQ(warm.stats().draw_calls, first.stats().draw_calls);
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A HUD layer of many small items in two states (plain rects and textured
// quads) with a few at its end that change, as a feed under windows does.
// Whatever the end does, frame after frame, a warm builder draws what a
// first build draws.
struct Sheet {
  SceneTree tree;
  CanvasLayer* hud = nullptr;
  std::shared_ptr<Texture> tex = Texture::create_from_image(Image(4, 4, 0x4080C0FFu));
  std::vector<Node2D*> tail;
  std::vector<int> rects;  // per tail item: how many rects it draws

  explicit Sheet(int cells = 600) {
    hud = tree.get_root()->add_child<CanvasLayer>("Hud");
    for (int i = 0; i < cells; ++i) {
      auto* n = hud->add_child<Node2D>("Cell");
      n->set_position({float(4 + (i % 40) * 12), float(4 + (i / 40) * 12)});
      n->draw.connect(n, [this, n, i] {
        if (i % 3 == 0)
          n->draw_list().draw_texture_rect(tex, Rect2(0, 0, 10, 10));
        else
          n->draw_list().draw_rect(Rect2(0, 0, 10, 10), Color(0.2f, 0.01f * float(i % 90), 0.5f, 1));
      });
    }
    for (int i = 0; i < 3; ++i) add_tail(2);
  }
  void add_tail(int n) {
    const size_t k = tail.size();
    auto* t = hud->add_child<Node2D>("Tail");
    t->set_position({float(10 + 30 * k), 200});
    rects.push_back(n);
    t->draw.connect(t, [this, t, k] {
      for (int r = 0; r < rects[k]; ++r) {
        const Rect2 at(float(r % 20) * 3, float(r / 20) * 3, 3, 3);
        if (r % 4 == 3)
          t->draw_list().draw_texture_rect(tex, at);
        else
          t->draw_list().draw_rect(at, Color(0.9f, 0.1f * float(k), 0.01f * float(r % 100), 1));
      }
    });
    tail.push_back(t);
  }
  void reshape(size_t k, int n) {
    rects[k] = n;
    tail[k]->queue_redraw();
  }
};

TEST(KeptLayers, AWarmBuildOfALayerWhoseEndChangesDrawsWhatAFirstBuildDraws) {
  struct Case {
    const char* name;
    std::function<void(Sheet&, int)> step;  // before frame n
  };
  const std::vector<Case> cases = {
      {"the last item grows a little", [](Sheet& s, int n) { s.reshape(2, 2 + n); }},
      {"the last item shrinks", [](Sheet& s, int n) { s.reshape(2, std::max(0, 40 - 3 * n)); }},
      {"the last item grows past its room, then drops back",
       [](Sheet& s, int n) { s.reshape(2, n < 9 ? 40 * n : 1); }},
      {"an item before the last grows while the last stays", [](Sheet& s, int n) { s.reshape(0, 2 + 5 * n); }},
      {"the last item hidden and shown", [](Sheet& s, int n) { s.tail[2]->set_visible(n % 2 == 0); }},
      {"items come at the end and go",
       [](Sheet& s, int n) {
         if (n % 3 == 0)
           s.tail.back()->hide();
         else
           s.add_tail(n);
       }},
      {"the last two swap places in the drawing order",
       [](Sheet& s, int n) {
         s.hud->move_child(s.tail[n % 2 ? 1 : 2], s.hud->get_child_count() - 1);
         s.reshape(1, n);
       }},
      {"the last item moves and grows", [](Sheet& s, int n) {
         s.tail[2]->translate({0, 3});
         s.reshape(2, 3 * n);
       }},
      {"a cell early on changes while the end grows",
       [](Sheet& s, int n) {
         static_cast<Node2D*>(s.hud->get_child(5 + n))->translate({1, 0});
         s.reshape(2, 4 * n);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet;
    CanvasGatherer gatherer;
    CanvasFrame frame;
    BatchBuilder warm;
    for (int n = 0; n < 16; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      if (n >= 2) c.step(sheet, n);
      flush_deferred();
      gatherer.gather(sheet.tree.get_root(), frame);
      warm.build(frame);
      BatchBuilder first;
      first.build(frame);
      ASSERT_EQ(drawn_triangles(warm), drawn_triangles(first));
      EXPECT_EQ(warm.stats().vertices, first.stats().vertices);
      EXPECT_EQ(warm.stats().indices, first.stats().indices);
      EXPECT_EQ(warm.stats().draw_calls, first.stats().draw_calls);
    }
  }
}

// What a change at the end of a big layer writes into the output is about
// the size of the change, not of the layer.
TEST(KeptLayers, AChangeAtTheEndOfABigLayerWritesLittle) {
  Sheet sheet(1200);
  CanvasGatherer gatherer;
  CanvasFrame frame;
  BatchBuilder builder;
  auto frame_once = [&] {
    flush_deferred();
    gatherer.gather(sheet.tree.get_root(), frame);
    builder.build(frame);
  };
  for (int i = 0; i < 3; ++i) frame_once();
  const uint32_t total = builder.stats().indices;
  ASSERT_GT(total, 7000u);
  // The first growth of a batch packed tight moves it once, with room to
  // grow; the growth after that stays in place.
  uint32_t most = 0;
  for (int n = 0; n < 20; ++n) {
    sheet.reshape(2, 3 + n);
    frame_once();
    if (n >= 2) most = std::max(most, builder.last_indices_written());
  }
  EXPECT_GT(most, 0u);
  EXPECT_LT(most, total / 4) << "the layer's head was written again";
}

}  // namespace
}  // namespace engine
