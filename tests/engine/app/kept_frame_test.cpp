// A frame drawn only where it changed must show what the frame drawn whole
// shows, whatever changed; and a change in one corner must not redraw the
// rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/frame_key.h"
#include "engine/render/generated_textures.h"
#include "engine/render/light_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "support/screen_test.h"

namespace engine {
namespace {

using test::ScreenTest;

// A square drawn by hand, so its list changes when its size does.
class Square : public Node2D {
 public:
  using Node2D::Node2D;
  float side = 12;
  Color colour = Color(0.9f, 0.8f, 0.2f);
  void resize(float s) {
    side = s;
    queue_redraw();
  }

 protected:
  void _draw(DrawList& l) override { l.draw_rect(Rect2(0, 0, side, side), colour); }
};

// A field of cells drawn as one list: one wide item, one batch of many
// triangles across the scene (as a tile layer is).
class Field : public Node2D {
 public:
  using Node2D::Node2D;
  static constexpr int COLS = 20, ROWS = 10;
  int odd_cell = -1;
  void recolour(int cell) {
    odd_cell = cell;
    queue_redraw();
  }

 protected:
  void _draw(DrawList& l) override {
    for (int i = 0; i < COLS * ROWS; ++i) {
      const Color c = i == odd_cell ? Color(0.9f, 0.3f, 0.1f) : (i + i / COLS) % 2 ? Color(0.2f, 0.4f, 0.25f)
                                                                               : Color(0.25f, 0.45f, 0.2f);
      l.draw_rect(Rect2(float(i % COLS) * 16, float(i / COLS) * 18, 16, 18), c);
    }
  }
};

// Spots far apart in one list, each a glow over a dot, as gathering spots
// are drawn: one wide item whose redraws change a few of its commands.
class Spots : public Node2D {
 public:
  using Node2D::Node2D;
  std::vector<Vector2> at = {{30, 150}, {160, 100}, {290, 40}};
  std::vector<float> glow = {0.3f, 0.3f, 0.3f};
  bool first_two_swapped = false;
  void change(const std::function<void(Spots&)>& f) {
    f(*this);
    queue_redraw();
  }

 protected:
  void _draw(DrawList& l) override {
    for (size_t k = 0; k < at.size(); ++k) {
      const size_t i = first_two_swapped && k < 2 ? 1 - k : k;
      l.draw_circle(at[i], 9, Color(1, 0.9f, 0.4f, i < glow.size() ? glow[i] : 0.3f));
      l.draw_rect(Rect2(at[i] - Vector2(3, 3), {6, 6}), Color(0.3f, 0.2f, 0.1f));
    }
  }
};

int differing(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.get_pixel(x, y) != b.get_pixel(x, y)) ++n;
  return n;
}

// What the last frame left in the default framebuffer (the back buffer
// keeps it on software GL; with a render target it was copied there).
Image last_picture(ScreenTest& screen) {
  Image out;
  screen.app().renderer()->read_pixels(out);
  return out;
}

struct Scene {
  ColorRect* ground = nullptr;
  Field* field = nullptr;
  Spots* spots = nullptr;
  ColorRect* a = nullptr;
  ColorRect* b = nullptr;
  Square* sq = nullptr;
  Label* label = nullptr;
  CanvasLayer* hud = nullptr;
  ColorRect* hud_box = nullptr;
  Control* clip = nullptr;
  ColorRect* clipped = nullptr;
  Light2D* light = nullptr;

  void build(Node* root, bool lit) {
    ground = root->add_child<ColorRect>("Ground", Color(0.15f, 0.35f, 0.2f));
    ground->set_size({320, 180});
    field = root->add_child<Field>("Field");
    spots = root->add_child<Spots>("Spots");
    a = root->add_child<ColorRect>("A", Color(0.8f, 0.2f, 0.2f));
    a->set_position({20, 20});
    a->set_size({40, 30});
    b = root->add_child<ColorRect>("B", Color(0.2f, 0.3f, 0.9f, 0.7f));
    b->set_position({40, 35});
    b->set_size({40, 30});
    sq = root->add_child<Square>("Square");
    sq->set_position({200, 120});
    label = root->add_child<Label>("Label");
    label->set_text("Bem-vindo, Lia!");
    label->set_position({120, 20});
    clip = root->add_child<Control>("Clip");
    clip->set_position({230, 20});
    clip->set_size({50, 40});
    clip->set_clip_contents(true);
    clipped = clip->add_child<ColorRect>("Clipped", Color(0.9f, 0.5f, 0.9f));
    clipped->set_position({30, 20});
    clipped->set_size({40, 40});
    hud = root->add_child<CanvasLayer>("Hud");
    hud_box = hud->add_child<ColorRect>("HudBox", Color(0.1f, 0.1f, 0.1f, 0.8f));
    hud_box->set_position({10, 140});
    hud_box->set_size({60, 24});
    if (lit) {
      root->add_child<CanvasTint>("Dusk")->set_color(Color(0.3f, 0.3f, 0.5f));
      light = root->add_child<Light2D>("Lamp");
      light->set_texture(generated_textures::dithered_light());
      light->set_texture_scale(0.5f);
      light->set_position({90, 90});
    }
  }
};

TEST(KeptFrame, DrawingOnlyWhatChangedShowsWhatAWholeFrameShows) {
  for (const bool lit : {false, true})
    for (const Renderer::Keeping keeping : {Renderer::Keeping::BackBuffer, Renderer::Keeping::Target}) {
      SCOPED_TRACE(std::string(lit ? "lit" : "unlit") +
                   (keeping == Renderer::Keeping::Target ? ", kept in a target" : ", kept in the back buffer"));
      ScreenTest screen;
      std::string why;
      if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
      Renderer& renderer = *screen.app().renderer();
      Scene s;
      s.build(screen.tree().get_root(), lit);
      // The probe answers within the first frames drawn.
      screen.frames(3);
      if (keeping == Renderer::Keeping::BackBuffer && renderer.keeping() != keeping)
        GTEST_SKIP() << "this driver's back buffer does not keep the last frame";
      renderer.set_keeping(keeping);
      struct Case {
        const char* what;
        std::function<void()> change;
      };
      Node* root = screen.tree().get_root();
      const Case cases[] = {
          {"a move", [&] { s.a->set_position({26, 24}); }},
          {"a move under another", [&] { s.a->set_position({44, 40}); }},
          {"a new colour", [&] { s.b->set_color(Color(0.2f, 0.9f, 0.3f, 0.6f)); }},
          {"hidden", [&] { s.b->hide(); }},
          {"shown", [&] { s.b->show(); }},
          {"drawn over by z", [&] { s.a->set_z_index(2); }},
          {"put back under by tree order", [&] {
             s.a->set_z_index(0);
             root->move_child(s.a, root->get_child_count() - 1);
           }},
          {"a list grown", [&] { s.sq->resize(30); }},
          {"a list shrunk", [&] { s.sq->resize(6); }},
          {"a longer text", [&] { s.label->set_text("Bem-vindo ao mundo, Lia!"); }},
          {"a shorter text", [&] { s.label->set_text("Oi"); }},
          {"a clipped child moved", [&] { s.clipped->set_position({10, 5}); }},
          {"the clip moved", [&] { s.clip->set_position({236, 60}); }},
          {"an item added", [&] {
             auto* c = root->add_child<ColorRect>("C", Color(1, 1, 1));
             c->set_position({150, 100});
             c->set_size({16, 16});
           }},
          {"an item freed", [&] { root->get_node("C")->queue_free(); }},
          {"a parent's tint", [&] { s.clip->set_modulate(Color(1, 1, 1, 0.5f)); }},
          {"a layer item moved", [&] { s.hud_box->set_position({14, 150}); }},
          {"the layer moved", [&] { s.hud->set_offset({4, -3}); }},
          {"an animation's step", [&] {
             AnimationStep step;
             s.sq->resize(20);
           }},
          // Two marks that cross without joining, out past the ground and
          // its field where nothing opaque lies beneath: a pass that
          // blends must draw their common pixels once.
          {"two crossing at once", [&] {
             s.a->set_position({420, 100});
             s.a->set_size({10, 60});
             s.b->set_position({400, 120});
             s.b->set_size({60, 10});
           }},
          {"both recoloured where they cross", [&] {
             s.a->set_color(Color(0.9f, 0.8f, 0.1f, 0.5f));
             s.b->set_color(Color(0.1f, 0.8f, 0.9f, 0.5f));
           }},
          // Apart across the screen in one frame: each batch is drawn in
          // every rectangle it reaches, a rounded clip's stencil made in
          // each, and none of the others left out.
          {"many apart at once, one under a rounded clip", [&] {
             s.clip->set_clip_corner_radius(12);
             s.clipped->set_position({4, 8});
             s.field->recolour(3);
             s.spots->change([](Spots& p) { p.glow = {0.8f, 0.1f, 0.6f}; });
             s.sq->resize(14);
             s.label->set_text("Até logo");
             s.hud_box->set_position({200, 150});
           }},
          {"the rounded clip moved over the field's cells", [&] {
             s.clip->set_position({40, 100});
             s.field->recolour(190);
           }},
          {"a light moved", [&] {
             if (s.light) s.light->set_position({150, 80});
           }},
          {"a light dimmed", [&] {
             if (s.light) s.light->set_energy(0.4f);
           }},
      };
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Long enough for an animation's step to come due.
        screen.frames(6);
        const Image kept = last_picture(screen);
        const Image whole = screen.shot();
        EXPECT_EQ(differing(kept, whole), 0);
      }
    }
}

// Whether the back buffer keeps the last frame is learnt across the swaps
// of the frames themselves: the first is shown untouched, the next drawn
// carries two marks in its bottom-left corner across its swap. No capture
// shows a mark, and the picture kept afterwards is the frame as drawn,
// whatever the probe answered.
TEST(KeptFrame, TheProbeAcrossTheFirstSwapsLeavesNoMark) {
  for (const bool ground : {false, true}) {
    SCOPED_TRACE(ground ? "over a ground" : "over the clear colour");
    ScreenTest screen;
    std::string why;
    if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
    Renderer& renderer = *screen.app().renderer();
    renderer.probe_back_buffer();
    if (!renderer.probing_back_buffer()) GTEST_SKIP() << "only software GL is probed";
    Node* root = screen.tree().get_root();
    if (ground) root->add_child<ColorRect>("Ground", Color(0.3f, 0.5f, 0.7f))->set_size({1280, 720});
    auto* sq = root->add_child<Square>("Square");
    sq->set_position({200, 20});
    const Image first = screen.shot();
    EXPECT_TRUE(renderer.probing_back_buffer()) << "the first frame is shown as drawn";
    sq->resize(16);
    const Image marked = screen.shot();
    EXPECT_FALSE(renderer.probing_back_buffer()) << "answered by the second frame drawn";
    // Drawn where it changed only, far from the marks, when the back buffer keeps the frame.
    sq->resize(20);
    screen.frames(2);
    const Image kept = last_picture(screen);
    const Image whole = screen.shot();
    EXPECT_EQ(differing(kept, whole), 0);
    ASSERT_EQ(first.height(), whole.height());
    ASSERT_EQ(marked.height(), whole.height());
    const int bottom = whole.height() - 1;
    for (int x = 0; x < 2; ++x) {
      SCOPED_TRACE("corner pixel " + std::to_string(x));
      EXPECT_EQ(first.get_pixel(x, bottom), whole.get_pixel(x, bottom));
      EXPECT_EQ(marked.get_pixel(x, bottom), whole.get_pixel(x, bottom));
      EXPECT_EQ(kept.get_pixel(x, bottom), whole.get_pixel(x, bottom));
    }
  }
}

// What the app gathers, compared the way the app compares it, from the
// frame as it stands.
struct DamageProbe {
  explicit DamageProbe(ScreenTest& s) : screen(s) {
    gather(frame);
    key.changed(frame, screen.window_size());
    key.clear_damage();
  }
  void gather(CanvasFrame& f) { screen.app().viewport().gather(screen.tree().get_root(), f); }
  ScreenTest& screen;
  FrameKey key;
  CanvasFrame frame;
};

TEST(KeptFrame, AChangeMarksWhereItWasAndWhereItIsAlone) {
  ScreenTest screen;
  std::string why;
  if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
  Scene s;
  s.build(screen.tree().get_root(), false);
  screen.frames(3);
  DamageProbe probe(screen);
  FrameKey& key = probe.key;
  CanvasFrame& frame = probe.frame;
  auto gather = [&](CanvasFrame& f) { probe.gather(f); };
  s.sq->set_position({210, 130});
  gather(frame);
  EXPECT_TRUE(key.changed(frame, {320, 180}));
  const FrameDamage& d = key.damage();
  ASSERT_FALSE(d.full);
  ASSERT_FALSE(d.rects.empty());
  Rect2i all = d.rects[0];
  int64_t area = 0;
  for (const Rect2i& r : d.rects) {
    area += int64_t(r.size.x) * r.size.y;
    const int x0 = std::min(all.position.x, r.position.x), y0 = std::min(all.position.y, r.position.y);
    const int x1 = std::max(all.end().x, r.end().x), y1 = std::max(all.end().y, r.end().y);
    all = Rect2i(x0, y0, x1 - x0, y1 - y0);
  }
  // The old and the new square (the canvas is stretched onto the window), a
  // little wider for filtering, and nothing else: so near, one box round
  // both.
  const float k = screen.app().viewport().get_final_scale();
  const Rect2 want(200 * k - 2, 120 * k - 2, 22 * k + 4, 22 * k + 4);
  EXPECT_LE(all.position.x, int(std::floor(want.position.x)) + 1);
  EXPECT_LE(all.position.y, int(std::floor(want.position.y)) + 1);
  EXPECT_GE(all.end().x, int(std::ceil(want.end().x)) - 1);
  EXPECT_GE(all.end().y, int(std::ceil(want.end().y)) - 1);
  EXPECT_GE(all.position.x, int(want.position.x) - 2) << "nothing left of the square";
  EXPECT_LE(all.end().y, int(want.end().y) + 2) << "nothing below it";
  const float box = 22 * k + 6;
  EXPECT_LE(area, int64_t(box * box));
  key.clear_damage();
  gather(frame);
  EXPECT_FALSE(key.changed(frame, {320, 180})) << "nothing more changed";
  EXPECT_TRUE(key.damage().empty());
}

// A name moved over the ground marks about its glyphs, not a guess of an
// em and more per letter (some twice as wide as a proportional face), and
// every pixel the move changed lies inside what it marked.
TEST(KeptFrame, AMovedNameMarksItsGlyphsAndAllItChanged) {
  ScreenTest screen;
  std::string why;
  if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
  Node* root = screen.tree().get_root();
  root->add_child<ColorRect>("Ground", Color(0.15f, 0.35f, 0.2f))->set_size({320, 180});
  auto* name = root->add_child<Label>("Name");
  const std::string text = "Lobos da Serra [Membro]";
  name->set_text(text);
  name->set_position({20, 60});
  screen.frames(3);
  const Image before = screen.shot();
  DamageProbe probe(screen);
  name->set_position({20, 100});
  probe.gather(probe.frame);
  ASSERT_TRUE(probe.key.changed(probe.frame, screen.window_size()));
  const FrameDamage d = probe.key.damage();
  ASSERT_FALSE(d.full);
  const Image after = screen.shot();
  int widest = 0, changed = 0, outside = 0;
  for (const Rect2i& r : d.rects) widest = std::max(widest, r.size.x);
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (before.get_pixel(x, y) == after.get_pixel(x, y)) continue;
      ++changed;
      const bool in = std::any_of(d.rects.begin(), d.rects.end(), [&](const Rect2i& r) {
        return x >= r.position.x && y >= r.position.y && x < r.end().x && y < r.end().y;
      });
      if (!in) ++outside;
    }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(outside, 0) << "changed pixels left out of the damage";
  const float k = screen.app().viewport().get_final_scale();
  const float guessed = 1.2f * float(name->get_theme_font_size("font_size")) * float(text.size()) * k;
  EXPECT_LT(float(widest), 0.7f * guessed);
}

// A wide item redrawn with one command changed marks that command alone,
// not its other places nor the space between them; the picture drawn there
// still shows what the whole frame shows.
TEST(KeptFrame, AWideItemMarksOnlyTheCommandsThatChanged) {
  ScreenTest screen;
  std::string why;
  // At the canvas's own size, so the spots lie far apart on screen.
  if (!screen.open({1280, 720}, &why, {1280, 720})) GTEST_SKIP() << why;
  Scene s;
  s.build(screen.tree().get_root(), false);
  screen.frames(3);
  DamageProbe probe(screen);
  FrameKey& key = probe.key;
  CanvasFrame& frame = probe.frame;
  auto gather = [&](CanvasFrame& f) { probe.gather(f); };
  const float k = screen.app().viewport().get_final_scale();
  auto covered = [&](Vector2 p) {
    for (const Rect2i& r : key.damage().rects)
      if (p.x * k >= r.position.x && p.x * k < r.end().x && p.y * k >= r.position.y && p.y * k < r.end().y) return true;
    return false;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<Vector2> marked, untouched;
  };
  const Case cases[] = {
      {"a spot's glow", [&] { s.spots->change([](Spots& p) { p.glow[1] = 0.9f; }); }, {{160, 100}},
       {{30, 150}, {290, 40}, {95, 125}}},
      {"a cell of the field", [&] { s.field->recolour(45); }, {{5 * 16 + 8, 2 * 18 + 9}}, {{8, 9}, {300, 170}}},
      // Commands that changed places: both places, wherever they lie.
      {"two spots drawn the other way round", [&] { s.spots->change([](Spots& p) { p.first_two_swapped = true; }); },
       {{30, 150}, {160, 100}}, {{290, 40}}},
      // A list that grew or shrank marks what came or went, not the
      // commands that kept their order and look.
      {"a spot added", [&] { s.spots->change([](Spots& p) { p.at.push_back({100, 30}); }); },
       {{100, 30}}, {{290, 40}, {160, 100}}},
      {"a spot gone", [&] { s.spots->change([](Spots& p) { p.at.erase(p.at.begin()); }); }, {{30, 150}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    gather(frame);
    EXPECT_TRUE(key.changed(frame, screen.window_size()));
    ASSERT_FALSE(key.damage().full);
    for (Vector2 p : c.marked) EXPECT_TRUE(covered(p)) << p.x << "," << p.y;
    for (Vector2 p : c.untouched) EXPECT_FALSE(covered(p)) << p.x << "," << p.y;
    key.clear_damage();
    // The app's own frame, drawn only where it found the change.
    screen.frames(1);
    EXPECT_EQ(differing(last_picture(screen), screen.shot()), 0);
  }
}

TEST(FrameDamage, KeepsFewRectanglesInsideTheTarget) {
  struct Case {
    const char* what;
    std::vector<Rect2> add;
    bool full;
    size_t rects;
    int64_t area;  // of the rectangles kept
  };
  const Vector2i size(200, 100);
  const Case cases[] = {
      {"nothing", {}, false, 0, 0},
      {"one, clipped to the target", {Rect2(-10, -10, 30, 20)}, false, 1, 20 * 10},
      {"outside, dropped", {Rect2(300, 10, 5, 5)}, false, 0, 0},
      {"not a number, dropped", {Rect2(NAN, 0, 5, 5)}, false, 0, 0},
      {"fractions widen to whole pixels", {Rect2(1.5f, 1.5f, 2, 2)}, false, 1, 9},
      {"overlapping, joined", {Rect2(0, 0, 10, 10), Rect2(5, 0, 10, 10)}, false, 1, 150},
      {"inside another, gone", {Rect2(0, 0, 20, 20), Rect2(5, 5, 2, 2)}, false, 1, 400},
      {"apart, kept apart", {Rect2(0, 0, 10, 10), Rect2(100, 50, 10, 10)}, false, 2, 200},
      // A rectangle's own pass costs about as much as a thousand pixels
      // drawn: two whose join draws no more than that beyond them are one.
      {"a step's two boxes, one", {Rect2(0, 0, 18, 18), Rect2(10, 10, 18, 18)}, false, 1, 28 * 28},
      {"a small gap, bridged", {Rect2(0, 0, 10, 10), Rect2(12, 0, 10, 10)}, false, 1, 22 * 10},
      {"a join past the slack, kept apart", {Rect2(0, 0, 30, 30), Rect2(0, 70, 30, 30)}, false, 2, 1800},
      {"most of the target: whole", {Rect2(0, 0, 150, 90)}, true, 0, 0},
      // And each counts its pass: three passes over this small target cost
      // more than one over the whole.
      {"three apart, small as they are: whole",
       {Rect2(0, 0, 10, 10), Rect2(100, 50, 10, 10), Rect2(190, 0, 10, 10)}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameDamage d;
    for (const Rect2& r : c.add) d.add(r, size);
    EXPECT_EQ(d.full, c.full);
    EXPECT_EQ(d.rects.size(), c.rects);
    int64_t area = 0;
    for (const Rect2i& r : d.rects) area += int64_t(r.size.x) * r.size.y;
    EXPECT_EQ(area, c.area);
  }
  // Many apart, too far apart to be joined for their passes: never more
  // than the limit, every one still covered.
  const Vector2i screen(1280, 720);
  auto at = [](int i) { return Vector2i((i % 12) * 100 + 10, (i / 12) * 110 + 10); };
  FrameDamage d;
  for (int i = 0; i < 72; ++i) d.add(Rect2(at(i).to_float(), Vector2(20, 20)), screen);
  ASSERT_FALSE(d.full);
  EXPECT_LE(d.rects.size(), FrameDamage::MAX_RECTS);
  for (int i = 0; i < 72; ++i) {
    const Vector2i p = at(i) + Vector2i(1, 1);
    bool covered = false;
    for (const Rect2i& r : d.rects)
      covered = covered || (p.x >= r.position.x && p.x < r.end().x && p.y >= r.position.y && p.y < r.end().y);
    EXPECT_TRUE(covered) << i;
  }
}

TEST(FrameDamage, DisjointRectsCoverTheSamePixelsOnce) {
  struct Case {
    const char* what;
    std::vector<Rect2i> rects;
  };
  const Case cases[] = {
      {"none", {}},
      {"apart", {Rect2i(0, 0, 4, 4), Rect2i(10, 10, 3, 3)}},
      {"a cross", {Rect2i(10, 0, 4, 30), Rect2i(0, 10, 30, 4)}},
      {"one inside another", {Rect2i(0, 0, 20, 20), Rect2i(5, 5, 4, 4)}},
      {"the same twice", {Rect2i(3, 3, 6, 6), Rect2i(3, 3, 6, 6)}},
      {"corners over corners", {Rect2i(0, 0, 10, 10), Rect2i(5, 5, 10, 10), Rect2i(8, 0, 10, 10)}},
      {"touching edges", {Rect2i(0, 0, 5, 5), Rect2i(5, 0, 5, 5)}},
      {"empty ones dropped", {Rect2i(2, 2, 0, 5), Rect2i(1, 1, 3, 3)}},
  };
  constexpr int N = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Rect2i> out;
    disjoint_rects(c.rects, out);
    int wanted[N][N] = {}, got[N][N] = {};
    auto paint = [](int (&grid)[N][N], const Rect2i& r, bool count) {
      for (int y = r.position.y; y < r.end().y; ++y)
        for (int x = r.position.x; x < r.end().x; ++x) grid[y][x] = count ? grid[y][x] + 1 : 1;
    };
    for (const Rect2i& r : c.rects) paint(wanted, r, false);
    for (const Rect2i& r : out) {
      EXPECT_GT(r.size.x, 0);
      EXPECT_GT(r.size.y, 0);
      paint(got, r, true);
    }
    int wrong = 0;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) wrong += got[y][x] != wanted[y][x];
    EXPECT_EQ(wrong, 0);
  }
}

// Animation steps wait for the animation pace; other changes do not.
TEST(KeptFrame, AnimationStepsAreDrawnAtTheAnimationPace) {
  ScreenTest screen;
  std::string why;
  if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
  Scene s;
  s.build(screen.tree().get_root(), false);
  screen.frames(3);
  auto drawn_over = [&](const std::function<void(int)>& each, int frames) {
    const uint64_t before = screen.app().frames_drawn();
    for (int i = 0; i < frames; ++i) {
      each(i);
      screen.frames(1);
    }
    return screen.app().frames_drawn() - before;
  };
  const uint64_t stepped = drawn_over(
      [&](int i) {
        AnimationStep step;
        s.sq->resize(10 + float(i % 7));
      },
      60);
  EXPECT_GE(stepped, 10u);
  EXPECT_LE(stepped, 16u) << "about 15 a second";
  const uint64_t moved = drawn_over([&](int i) { s.a->set_position({20 + float(i % 7), 20}); }, 60);
  EXPECT_GE(moved, 50u) << "a move is drawn the frame it is made";
}

// Which frames take animation steps, as a node that processes sees them.
class DueProbe : public Node {
 public:
  DueProbe() : Node("DueProbe") { set_process(true); }
  void _process(double) override { seen.push_back(AnimationStep::due()); }
  std::vector<bool> seen;
};

// Steps fall on the animation pace's frames whatever the frame rate, every
// frame is due where no app paces, and a frame shot sees steps as they are.
TEST(KeptFrame, StepsAreDueAtTheAnimationPace) {
  {
    ScreenTest screen;
    std::string why;
    if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
    auto* probe = screen.tree().get_root()->add_child<DueProbe>();
    struct Case {
      const char* what;
      double dt;
      int frames;
      size_t least, most;
    };
    const Case cases[] = {
        {"60 frames a second", 1.0 / 60, 120, 29, 31},
        {"30 frames a second", 1.0 / 30, 60, 29, 31},
        {"144 frames a second", 1.0 / 144, 288, 28, 31},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      probe->seen.clear();
      screen.frames(c.frames, c.dt);
      const size_t due = size_t(std::count(probe->seen.begin(), probe->seen.end(), true));
      EXPECT_GE(due, c.least);
      EXPECT_LE(due, c.most) << "about 15 a second";
    }
    probe->seen.clear();
    screen.frames(1);
    screen.shot();
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_TRUE(probe->seen[1]) << "the shot's frame";
  }
  EXPECT_TRUE(AnimationStep::due()) << "no app paces them any more";
}

// A pulse stepped when due under a move drawn every frame: each frame drawn
// between the steps leaves the picture the frame drawn whole shows.
class Pulser : public Node {
 public:
  explicit Pulser(Spots* spots) : Node("Pulser"), _spots(spots) { set_process(true); }
  void _process(double) override {
    if (!AnimationStep::due()) return;
    AnimationStep step;
    ++steps;
    _spots->change([this](Spots& p) { p.glow[0] = 0.2f + 0.02f * float(steps % 30); });
  }
  int steps = 0;

 private:
  Spots* _spots;
};

TEST(KeptFrame, AMoveBetweenPacedStepsKeepsThePictureWhole) {
  ScreenTest screen;
  std::string why;
  if (!screen.open({320, 180}, &why, {320, 180})) GTEST_SKIP() << why;
  Scene s;
  s.build(screen.tree().get_root(), false);
  auto* pulser = screen.tree().get_root()->add_child<Pulser>(s.spots);
  screen.frames(3);
  pulser->steps = 0;
  const uint64_t before = screen.app().frames_drawn();
  for (int i = 0; i < 61; ++i) {
    // Over the spot, so the move's damage takes part of the pulse's place.
    s.a->set_position({10 + float(i % 9), 130});
    screen.frames(1);
  }
  EXPECT_GE(screen.app().frames_drawn() - before, 55u) << "the move is drawn every frame";
  EXPECT_GE(pulser->steps, 14);
  EXPECT_LE(pulser->steps, 16) << "steps at the pace, not every frame";
  EXPECT_EQ(differing(last_picture(screen), screen.shot()), 0);
}

}  // namespace
}  // namespace engine
