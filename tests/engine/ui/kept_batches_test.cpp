// A warm batch builder draws what a builder seeing the frame for the first
// time draws: a moving crowd below the HUD, and a HUD layer whose end
// changes, which writes little.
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
