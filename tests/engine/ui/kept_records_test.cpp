// The walk of a tree that kept its records: the canvas below every layer
// is walked again only when something in it changed, and a walk copies the
// records of each subtree that did not change, as a first walk would find
// them.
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

// The canvas below every layer (the world) at an unchanged revision is not
// walked: its records are those of its last walk. Each way it can change
// must bring the walk back, and what is read afresh each frame (its
// lights, the layers inside it, the camera) must still show without one.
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
