// Runs of a figure's layers in one place draw as one picture laid once. A
// texel laid over another must give what blending the two gives over any
// ground, so the laying refuses a faint texel over a drawn one; on software
// GL a laid figure must come out pixel for pixel as its layers drawn one by
// one, and a figure seen through alpha or blown up draws layer by layer.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "client/lpc/figure_composite.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_fixture.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"
#include "support/offscreen_shot.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {
namespace {

using engine::Color;
using engine::Vector2;

TEST(ComposeParts, LaysTexelsAsBlendingThemWouldOrRefuses) {
  constexpr uint32_t RED = 0xff0000ff, BLUE = 0x0000ffff, FAINT = 0x00ff0080, FAINTER = 0x80808040;
  constexpr uint32_t CLEAR = 0, CLEAR_COLOURED = 0x12345600;
  struct Case {
    const char* name;
    uint32_t lower, upper;
    std::optional<uint32_t> laid;  // nothing: refused
  };
  const Case cases[] = {
      {"opaque over opaque", RED, BLUE, BLUE},
      {"clear over opaque", RED, CLEAR, RED},
      {"faint over clear", CLEAR, FAINT, FAINT},
      {"opaque over faint", FAINT, RED, RED},
      {"clear over faint", FAINT, CLEAR_COLOURED, FAINT},
      {"faint over a clear texel with colour", CLEAR_COLOURED, FAINT, FAINT},
      {"faint over opaque", RED, FAINT, std::nullopt},
      {"faint over faint", FAINTER, FAINT, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The lower part one texel left of the upper, so each texel's neighbour
    // shows whether the parts landed where they were put.
    engine::Image lower(3, 1, CLEAR), upper(3, 1, CLEAR);
    lower.set_pixel(1, 0, k.lower);
    upper.set_pixel(2, 0, k.upper);
    const CompositePart parts[] = {{&lower, engine::Rect2i(1, 0, 1, 1), {1, 0}},
                                   {&upper, engine::Rect2i(2, 0, 1, 1), {1, 0}}};
    const std::optional<engine::Image> out = compose_parts(parts, {3, 1});
    ASSERT_EQ(out.has_value(), k.laid.has_value());
    if (!out) continue;
    EXPECT_EQ(out->get_pixel(0, 0), 0u);
    EXPECT_EQ(out->get_pixel(1, 0), *k.laid);
    EXPECT_EQ(out->get_pixel(2, 0), 0u);
  }
}

TEST(ComposeParts, PartsAreCutToTheirImageAndThePicture) {
  engine::Image src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.set_pixel(x, y, 0x10000000u * uint32_t(x + 1) + 0x100000u * uint32_t(y + 1) + 0xff);
  // Asked from a texel above and left of the image and placed as far past
  // the picture's corner: each texel of the image inside the picture lands
  // at its own place, nothing else.
  const CompositePart parts[] = {{&src, engine::Rect2i(-1, -1, 6, 6), {-1, -1}}};
  const std::optional<engine::Image> out = compose_parts(parts, {3, 3});
  ASSERT_TRUE(out);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(out->get_pixel(x, y), src.get_pixel(x, y));
    }
  EXPECT_FALSE(compose_parts(parts, {0, 3})) << "no picture";
}

class ComposedFigures : public LpcFixture {
 protected:
  void SetUp() override {
    LpcFixture::SetUp();
    copy_shipped_records();
    if (HasFatalFailure()) return;
    draw_sheets({"warrior", "archer", "mage"});
  }

  struct Look {
    const char* race;
    const char* klass;
    const char* sex;
    const char* hair;  // "": no customization
    const char* anim;
    const char* dir;
    double at;  // seconds into the animation
  };
  LPCCharacter* build(engine::Node* parent, const Look& k) {
    const auto race = LPCRegistry::get_race(k.race);
    const auto klass = LPCRegistry::get_lpc_class(k.klass);
    EXPECT_TRUE(race && klass) << k.race << " " << k.klass;
    if (!race || !klass) return nullptr;
    std::optional<LPCCustomization> cust;
    if (*k.hair) {
      cust.emplace();
      cust->hair_style = k.hair;
    }
    auto* c = parent->add_child<LPCCharacter>();
    LPCBuilder::build(*c, *race, *klass, k.sex, cust);
    c->play(k.anim, k.dir);
    c->step(k.at);
    c->stop();
    return c;
  }
  // Drawn until no figure lays another run: one run's picture is made a
  // frame.
  static void settle(engine::test::OffscreenShot& shot, engine::SceneTree& tree, engine::Image& out) {
    uint64_t made = ~uint64_t(0);
    for (int i = 0; i < 40 && made != LPCCharacter::composites_made(); ++i) {
      made = LPCCharacter::composites_made();
      tree.step(0.001);
      ASSERT_TRUE(shot.capture(tree.get_root(), out));
    }
  }
  // A layer of the shot drawn at the world's zoom of 1.25 (the shot
  // stretches the window's 1280 x 720 onto its own pixels).
  static engine::Node2D* stage(engine::SceneTree& tree, float shot_stretch) {
    auto* layer = tree.get_root()->add_child<engine::CanvasLayer>("Stage");
    layer->set_scale({1.25f / shot_stretch, 1.25f / shot_stretch});
    return layer->add_child<engine::Node2D>("World");
  }
  // The same figures drawn layer by layer, as they drew before runs were laid.
  static void capture_layered(engine::test::OffscreenShot& shot, engine::SceneTree& tree,
                              const std::vector<LPCCharacter*>& figures, engine::Image& out) {
    LPCCharacter::set_runs_laid(false);
    for (LPCCharacter* c : figures) c->queue_redraw();
    ASSERT_TRUE(shot.capture(tree.get_root(), out));
    for (LPCCharacter* c : figures) EXPECT_EQ(c->composed_layers(), 0);
    LPCCharacter::set_runs_laid(true);
    for (LPCCharacter* c : figures) c->queue_redraw();
  }
  void TearDown() override {
    LPCCharacter::set_runs_laid(true);
    LpcFixture::TearDown();
  }
  static int unlike(const engine::Image& a, const engine::Image& b, engine::Rect2i cell, int* figure) {
    int n = 0;
    *figure = 0;
    for (int y = cell.position.y; y < cell.end().y; ++y)
      for (int x = cell.position.x; x < cell.end().x; ++x) {
        n += a.get_pixel(x, y) != b.get_pixel(x, y);
        *figure += (b.get_pixel(x, y) & 0xffffff00u) != 0;
      }
    return n;
  }
};

TEST_F(ComposedFigures, DrawTheSamePixelsAsTheirLayers) {
  setenv("LP_NUM_THREADS", "2", 0);
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;

  const Look looks[] = {
      {"Human", "warrior", "male", "", "walk", "down", 0.3},
      {"Elf", "archer", "female", "long", "walk", "left", 0.55},
      {"Orc", "mage", "male", "parted", "walk", "up", 0.1},
      {"Human", "archer", "female", "", "idle", "right", 0},
      {"Dark Elf", "warrior", "male", "long", "walk", "right", 0.8},
      {"Skeleton", "mage", "male", "", "slash", "down", 0.2},
      {"Human", "mage", "male", "parted", "thrust", "left", 0.3},
      {"Elf", "warrior", "male", "", "walk", "down", 0.9},
  };
  constexpr int COLS = 8;
  // On whole pixels, between pixels, and on a 64th of a pixel from which no
  // whole number of texels reaches a pixel centre; tinted on every other.
  struct Place {
    Vector2 at;
    Color tint;
  };
  const Place places[] = {{{4, 8}, Color::white()},
                          {{4.31f, 104.73f}, Color(1, 0.5f, 0.5f)},
                          {{4.0125f, 200.0125f}, Color(0.5f, 0.5f, 1)}};
  const char* const place_names[] = {"", " between pixels", " on a clear 64th"};
  engine::SceneTree layered;
  engine::Node2D* world = stage(layered, 0.5f);
  std::vector<LPCCharacter*> built;
  for (size_t p = 0; p < std::size(places); ++p)
    for (size_t i = 0; i < std::size(looks); ++i) {
      auto* holder = world->add_child<engine::Node2D>("Holder");
      holder->set_position(places[p].at + Vector2(64.0f * float(i), 0));
      holder->set_modulate(i % 2 ? places[p].tint : Color::white());
      LPCCharacter* c = build(holder, looks[i]);
      ASSERT_NE(c, nullptr);
      built.push_back(c);
    }
  engine::Image a, b;
  settle(shot, layered, a);
  const std::string dir = engine::test::OffscreenShot::output_dir();
  ASSERT_TRUE(shot.capture(layered.get_root(), a, dir + "/lpc_composed_figures.png"));
  std::vector<int> composed;
  for (const LPCCharacter* c : built) composed.push_back(c->composed_layers());
  capture_layered(shot, layered, built, b);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(b.save_png(dir + "/lpc_composed_figures_layers.png"));

  for (size_t p = 0; p < std::size(places); ++p)
    for (size_t i = 0; i < std::size(looks); ++i) {
      const Look& k = looks[i];
      SCOPED_TRACE(std::string(k.race) + " " + k.klass + " " + k.anim + " " + k.dir + place_names[p]);
      const LPCCharacter* c = built[p * COLS + i];
      int visible = 0;
      for (const LPCLayer* l : c->layers()) visible += l->is_visible();
      // On whole pixels the zoom puts texel lines on pixel centres, where the
      // layers' quads and a picture's may round apart: there the figure draws
      // layer by layer. Elsewhere the body's run is laid (the head's, shrunk,
      // has no whole number of 64ths to its texel).
      if (p == 0)
        EXPECT_EQ(composed[p * COLS + i], 0);
      else
        EXPECT_GE(composed[p * COLS + i], 3) << "of " << visible << " layers shown";
      int figure = 0;
      const engine::Rect2i cell(80 * int(i), 120 * int(p), 80, 120);
      EXPECT_EQ(unlike(a, b, cell, &figure), 0) << "of " << figure;
      EXPECT_GT(figure, 200) << "the figure is drawn";
    }
}

TEST_F(ComposedFigures, SeenThroughAlphaOrBlownUpTheyDrawLayerByLayer) {
  setenv("LP_NUM_THREADS", "2", 0);
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({160, 90}, &why)) GTEST_SKIP() << "no GL context: " << why;
  engine::SceneTree layered;
  auto* holder = stage(layered, 0.125f)->add_child<engine::Node2D>("Holder");
  holder->set_position({4.31f, 4.73f});
  LPCCharacter* c = build(holder, {"Human", "warrior", "male", "parted", "walk", "down", 0.3});
  ASSERT_NE(c, nullptr);

  struct Case {
    const char* name;
    float alpha;
    float scale;
    bool laid;
  };
  const Case cases[] = {
      {"opaque", 1, 1, true},   {"an idle player's alpha", 0.85f, 1, false}, {"opaque again", 1, 1, true},
      {"blown up", 1, 2, false}, {"back to size", 1, 1, true},
  };
  engine::Image a, b;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    holder->set_modulate(Color(1, 1, 1, k.alpha));
    holder->set_scale({k.scale, k.scale});
    settle(shot, layered, a);
    if (k.laid)
      EXPECT_GT(c->composed_layers(), 0);
    else
      EXPECT_EQ(c->composed_layers(), 0);
    capture_layered(shot, layered, {c}, b);
    int figure = 0;
    EXPECT_EQ(unlike(a, b, engine::Rect2i(0, 0, 160, 90), &figure), 0) << "of " << figure;
    EXPECT_GT(figure, 200);
  }
}

TEST_F(ComposedFigures, FiguresOfOneLookShareTheirPicturesWhichGoWithThem) {
  setenv("LP_NUM_THREADS", "2", 0);
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({200, 90}, &why)) GTEST_SKIP() << "no GL context: " << why;
  engine::SceneTree tree;
  engine::Node2D* world = stage(tree, 0.125f);
  world->set_position({0.31f, 0.73f});
  const Look look{"Elf", "archer", "female", "long", "walk", "left", 0.2};
  LPCCharacter* first = build(world, look);
  ASSERT_NE(first, nullptr);
  engine::Image shown;
  settle(shot, tree, shown);
  const uint64_t made = LPCCharacter::composites_made();
  const size_t bytes = LPCCharacter::composite_bytes();
  ASSERT_GT(made, 0u);
  ASSERT_GT(bytes, 0u);

  // A second figure of the look, a frame further on in the same facing,
  // finds every picture made.
  LPCCharacter* second = build(world, {"Elf", "archer", "female", "long", "walk", "left", 0.45});
  ASSERT_NE(second, nullptr);
  second->set_position({64, 0});
  settle(shot, tree, shown);
  EXPECT_EQ(LPCCharacter::composites_made(), made);
  EXPECT_EQ(LPCCharacter::composite_bytes(), bytes);
  EXPECT_GT(second->composed_layers(), 0);

  // Shown, they stay; once both figures are gone, they go.
  LPCCharacter::release_unshown_sheets();
  EXPECT_EQ(LPCCharacter::composite_bytes(), bytes) << "held while shown";
  world->remove_child(first);
  world->remove_child(second);
  settle(shot, tree, shown);
  LPCCharacter::release_unshown_sheets();
  EXPECT_EQ(LPCCharacter::composite_bytes(), 0u);
}

}  // namespace
}  // namespace client::test
