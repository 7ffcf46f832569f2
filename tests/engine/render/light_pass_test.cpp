/*
 * Builds small scene trees, gathers them through a Viewport into a CanvasFrame, and checks what
 * tints and lights make of each layer. Gathering settles the layers' modulates, and
 * LightPass::plan then turns the gathered frame into one light draw list per lit layer, so gather
 * has to run before plan. The remaining tests set bad numbers on a Light2D and watch the log, or
 * recompute generated pixels by formula. No window is opened: results are read from records, draw
 * lists and images.
 */
#include "engine/render/light_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/generated_textures.h"
#include "engine/render/light_2d.h"
#include "engine/render/viewport.h"

using namespace engine;

namespace {

class Box : public Node2D {
 public:
  using Node2D::Node2D;

 protected:
  void _draw(DrawList& l) override { l.draw_rect(Rect2(0, 0, 10, 10), Color::white()); }
};

const Color DUSK(0.3f, 0.3f, 0.5f, 1);

}  // namespace

TEST(CanvasTintTest, TintsItsOwnLayerAndLeavesWhite) {
  SceneTree tree;
  Node* root = tree.get_root();
  root->add_child<Box>("World");
  auto* hud = root->add_child<CanvasLayer>("Hud");
  hud->set_layer(5);
  hud->add_child<Box>("Panel");
  auto* menu = root->add_child<CanvasLayer>("Menu");
  menu->set_layer(6);
  menu->add_child<Box>("Item");
  auto* world_tint = root->add_child<CanvasTint>("DayNight");
  world_tint->set_color(DUSK);
  auto* hud_tint = hud->add_child<CanvasTint>("HudTint");
  hud_tint->set_color(Color(1, 0, 0, 1));

  Viewport vp;
  CanvasFrame frame;
  vp.gather(root, frame);
  EXPECT_EQ(vp.get_canvas_modulate(), DUSK) << "game code reads the default canvas's tint here";
  EXPECT_EQ(frame.find_layer(0)->modulate, DUSK);
  EXPECT_EQ(frame.find_layer(5)->modulate, Color(1, 0, 0, 1));
  EXPECT_EQ(frame.find_layer(6)->modulate, Color::white()) << "a layer without a tint";

  hud_tint->hide();
  vp.gather(root, frame);
  EXPECT_EQ(frame.find_layer(5)->modulate, Color::white()) << "hidden tints nothing";

  // remove_child hands back ownership, and dropping the result destroys the tint, so world_tint
  // must not be used after this line.
  root->remove_child(world_tint);
  vp.gather(root, frame);
  EXPECT_EQ(vp.get_canvas_modulate(), Color::white()) << "white again once the tint has left";
  EXPECT_EQ(frame.find_layer(0)->modulate, Color::white());

  // Without a tint the viewport keeps what game code set.
  vp.set_canvas_modulate(DUSK);
  vp.gather(root, frame);
  EXPECT_EQ(vp.get_canvas_modulate(), DUSK);

  LogCapture log;
  CanvasTint t;
  t.set_color(Color(0.5f, 0.5f, 0.5f, 1));
  // Both bad colours are refused whole, leaving the grey, and the second one adds no second
  // warning.
  t.set_color(Color(NAN, 0, 0, 1));
  t.set_color(Color(INFINITY, 0, 0, 1));
  EXPECT_EQ(t.get_color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(log.count("non-finite"), 1u);
}

TEST(LightPassTest, LightsReachOnlyTheLayersInTheirRange) {
  auto tex = generated_textures::dithered_light();
  // Cases fill this by position: {0, 3, true, false} is an enabled light without a texture, so a
  // new field belongs at the end.
  struct LightSpec {
    int min, max;
    bool enabled = true;
    bool textured = true;
    float energy = 1;
  };
  struct Case {
    const char* name;
    std::vector<LightSpec> lights;
    std::map<int, size_t> lit;  // layer -> lights reaching it; absent = unlit
  };
  // The scene has layers 0, 2 and 3 but no 1. For {0, 0} and {0, 3} both lights reach layer 0 and
  // only the second reaches 2 and 3, giving 2, 1, 1. The reversed {3, 2} counts as 2 to 3.
  const Case cases[] = {
      {"one light on the world", {{0, 0}}, {{0, 1}}},
      {"a range over two layers", {{0, 2}}, {{0, 1}, {2, 1}}},
      {"two lights, overlapping ranges", {{0, 0}, {0, 3}}, {{0, 2}, {2, 1}, {3, 1}}},
      {"reversed range", {{3, 2}}, {{2, 1}, {3, 1}}},
      {"disabled", {{0, 3, false}}, {}},
      {"no texture draws nothing", {{0, 3, true, false}}, {}},
      {"zero energy", {{0, 3, true, true, 0}}, {}},
      {"range with no layer", {{10, 20}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTree tree;
    Node* root = tree.get_root();
    root->add_child<Box>("World");
    root->add_child<CanvasTint>("Tint")->set_color(DUSK);
    for (int n : {2, 3}) {
      auto* layer = root->add_child<CanvasLayer>("L" + std::to_string(n));
      layer->set_layer(n);
      layer->add_child<Box>("B");
    }
    for (const LightSpec& s : c.lights) {
      auto* l = root->add_child<Light2D>("Light");
      l->set_layer_range(s.min, s.max);
      l->set_enabled(s.enabled);
      l->set_energy(s.energy);
      if (s.textured) l->set_texture(tex);
    }
    Viewport vp;
    CanvasFrame frame;
    vp.gather(root, frame);
    LightPass pass;
    pass.plan(frame);
    // The total catches a lit layer outside the three probed below, such as an entry for the
    // absent layer 1.
    EXPECT_EQ(pass.lit_count(), c.lit.size());
    for (int n : {0, 2, 3}) {
      SCOPED_TRACE(n);
      const LightPass::LitLayer* lit = pass.find(n);
      auto want = c.lit.find(n);
      if (want == c.lit.end()) {
        EXPECT_EQ(lit, nullptr);
        continue;
      }
      ASSERT_NE(lit, nullptr);
      EXPECT_EQ(lit->light_count, want->second);
      EXPECT_EQ(lit->lights.commands().size(), want->second);
      EXPECT_EQ(lit->tint, n == 0 ? DUSK : Color::white()) << "the light target starts from the layer's tint";
    }
  }
}

// Follows one light from world to target. Its centre (300, 200) shifts by the canvas transform to
// (200, 150) and halves to (100, 75); the radius of 100 halves to 50. The quad therefore starts at
// (50, 25) and is 100 pixels a side. Shifting must come before scaling, since the other order
// would put the centre at (50, 50).
TEST(LightPassTest, LightQuadIsTheScaledTextureAtTheLightInTargetPixels) {
  SceneTree tree;
  Node* root = tree.get_root();
  root->add_child<Box>("World");
  auto* light = root->add_child<Light2D>("Lamp");
  light->set_texture(generated_textures::dithered_light());
  light->set_position({300, 200});
  light->set_texture_scale(100.0f * 2 / 128);  // radius 100
  light->set_color(Color(1, 0.75f, 0.5f, 1));
  light->set_energy(0.8f);
  Viewport vp;
  vp.set_window_size({640, 360});  // content scale 0.5
  vp.set_canvas_transform(Transform2D::translation({-100, -50}));
  CanvasFrame frame;
  vp.gather(root, frame);
  LightPass pass;
  pass.plan(frame);
  ASSERT_EQ(pass.lit_count(), 1u);
  const DrawList& l = pass.lit(0).lights;
  ASSERT_EQ(l.commands().size(), 1u);
  const DrawCommand& cmd = l.commands()[0];
  EXPECT_EQ(cmd.blend, BlendMode::Add);
  EXPECT_TRUE(cmd.bounds.position.is_equal_approx({50, 25}));
  EXPECT_TRUE(cmd.bounds.size.is_equal_approx({100, 100}));
  EXPECT_NEAR(cmd.color.r, 0.8f, 1e-5);
  EXPECT_NEAR(cmd.color.g, 0.6f, 1e-5);
  EXPECT_NEAR(cmd.color.b, 0.4f, 1e-5);
}

TEST(LightPassTest, BadEnergyAndScaleClampWithOneWarningEach) {
  LogCapture log;
  Light2D l;
  // NAN fails every ordered comparison, so a plain less-than-zero test would let it through; it
  // has to be caught as well.
  for (float bad : {-1.0f, NAN, -INFINITY}) {
    l.set_energy(bad);
    EXPECT_EQ(l.get_energy(), 0.0f);
    l.set_texture_scale(bad);
    EXPECT_EQ(l.get_texture_scale(), 0.0f);
  }
  EXPECT_EQ(log.count("energy"), 1u);
  EXPECT_EQ(log.count("texture scale"), 1u);
  // Energy has no ceiling at 1, so a light may be brighter than its colour.
  l.set_energy(2.5f);
  EXPECT_EQ(l.get_energy(), 2.5f);
}

TEST(GeneratedTexturesTest, MadeOnceAndShaped) {
  EXPECT_EQ(generated_textures::dithered_light(), generated_textures::dithered_light());
  EXPECT_EQ(generated_textures::bayer()->size(), Vector2(128, 128));
  EXPECT_EQ(generated_textures::radial_falloff()->size(), Vector2(128, 128));

  // The dithered light by its own recipe at a few pixels.
  const Image& light = *generated_textures::dithered_light()->image();
  auto grey = [](const Image& img, int x, int y) { return int(img.get_pixel(x, y) >> 24); };
  struct Probe {
    int x, y;
  };
  for (Probe p : {Probe{64, 64}, Probe{63, 63}, Probe{100, 70}, Probe{64, 5}, Probe{0, 0}, Probe{127, 64}}) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    float dx = (float(p.x) + 0.5f - 64) / 64, dy = (float(p.y) + 0.5f - 64) / 64;
    float d = std::sqrt(dx * dx + dy * dy);
    float t = (float(generated_textures::bayer4(p.x, p.y)) + 0.5f) / 16;
    // Brightness has twelve steps above black, and t decides the rounding. At (64, 64) d is about
    // 0.011 and the curve gives 11.79: a Bayer rank of 3 or more lifts it to 12, a lower one
    // leaves 11. At the corner (0, 0) d is about 1.4; without the cut at 1, pow would get a
    // negative base and return NaN.
    float v = d >= 1 ? 0 : std::floor(12 * std::pow(1 - d, 1.6f) + t) / 12;
    EXPECT_NEAR(grey(light, p.x, p.y), v * 255, 1.0);
    EXPECT_EQ(light.get_pixel(p.x, p.y) & 0xff, 0xffu) << "opaque";
  }

  // The Bayer matrix: its 4 x 4 corner ranks like the 4 x 4 table, and at
  // 128 x 128 every grey level appears equally often.
  Image b4 = generated_textures::make_bayer(4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(grey(b4, x, y), generated_textures::bayer4(x, y) * 16) << x << "," << y;
  const Image& b = *generated_textures::bayer()->image();
  std::map<int, int> levels;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) ++levels[grey(b, x, y)];
  // The map holds only levels that occur, so its size proves that none is missing; 128 x 128 / 256
  // then gives 64 pixels for each.
  EXPECT_EQ(levels.size(), 256u);
  for (auto [level, n] : levels) EXPECT_EQ(n, 64) << level;

  const Image& falloff = *generated_textures::radial_falloff()->image();
  EXPECT_GT(grey(falloff, 64, 64), 245);
  EXPECT_EQ(grey(falloff, 0, 0), 0);
  EXPECT_GT(grey(falloff, 64, 40), grey(falloff, 64, 20)) << "falls off outwards";
  const Image& check = *generated_textures::checker()->image();
  EXPECT_NE(check.get_pixel(0, 0), check.get_pixel(8, 0));
  EXPECT_EQ(check.get_pixel(0, 0), check.get_pixel(8, 8));
}
