// The green-pixel hunt: what counts as plain green, when hiding a group
// names it, and a hunt over a small scene whose painted screen follows what
// is visible: the lines it prints and everything shown again after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/dev/bench/green_hunt.h"
#include "engine/core/scene_tree.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "fake_bench_screen.h"

namespace client::dev::test {
namespace {

// Tests the hunt's decisions on bare values first, then a whole hunt. In the scene tests the
// painted image depends on which sprites are visible at that moment, so hiding a node lowers the
// next count just as it would on a real screen. The tree is stepped and the screen drawn in turns,
// because the hunt goes on when a frame is handed to it. Its printed lines are collected in order
// and compared whole, so the order of the hunt's steps is fixed too.
TEST(GreenHuntRules, PlainGreenCountsOnEveryFourthPixel) {
  // The first row passes and the next three each put one channel past its edge: green fails at
  // 0.49, red at 0.35 and blue at 0.43.
  const struct {
    engine::Color c;
    bool green;
  } colours[] = {
      {{0.34f, 0.50f, 0.42f}, true},  {{0.34f, 0.49f, 0.42f}, false}, {{0.35f, 0.60f, 0.20f}, false},
      {{0.10f, 0.60f, 0.43f}, false}, {{0.20f, 0.36f, 0.20f}, false},  // the bench's own ground
  };
  for (const auto& c : colours) {
    SCOPED_TRACE(engine::Color(c.c).to_html());
    EXPECT_EQ(hunt::green(c.c), c.green);
  }
  // The ground's green is 0x5c = 92 / 255, about 0.36, too low to count, so an untouched frame
  // gives 0.
  engine::Image frame(9, 9, 0x335c33ff);
  EXPECT_EQ(hunt::green_samples(frame), 0);
  frame.set_pixel(1, 1, 0x00ff00ff);  // between grid points
  EXPECT_EQ(hunt::green_samples(frame), 0);
  // Both 8 and 4 are multiples of four, so this pixel is on the grid.
  frame.set_pixel(8, 4, 0x00ff00ff);
  EXPECT_EQ(hunt::green_samples(frame), 1);
  EXPECT_EQ(hunt::green_samples(engine::Image(9, 9, 0x00ff00ff)), 9) << "x and y at 0, 4 and 8";

  // A group is named when hiding it removes more than a fifth of the green: 1000 to 799 is enough,
  // exactly 800 is not. A rise, or nothing to begin with, names no one.
  const struct {
    int before, after;
    bool culprit;
  } drops[] = {{1000, 799, true}, {1000, 800, false}, {1000, 1200, false}, {0, 0, false}};
  for (const auto& d : drops) {
    SCOPED_TRACE(std::to_string(d.before) + " -> " + std::to_string(d.after));
    EXPECT_EQ(hunt::culprit(d.before, d.after), d.culprit);
  }
}

TEST(GreenHuntRules, GroupsByKindTextureAndShaderLargestFirst) {
  engine::Node2D layer("SkillVfxLayer");
  auto sheet = engine::Texture::create_from_image(engine::Image(32, 8, 0xffffffff));
  sheet->set_path("assets/vfx/sheets/glow.png");
  // The region covers part of the sheet, and its sprites are expected under the sheet's path, so
  // different cuts of one sheet fall into one group.
  auto region = engine::Texture::create_region(sheet, {8, 0, 8, 8});
  auto* holder = layer.add_child<engine::Node2D>("Burst");  // a plain container: not a drawable
  for (int i = 0; i < 2; ++i) holder->add_child<engine::Sprite2D>("S" + std::to_string(i))->set_texture(region);
  auto* shaded = layer.add_child<engine::Sprite2D>("Shaded");
  shaded->set_texture(sheet);
  // The same sheet with a shader forms a group of its own, since the shader is part of the key.
  shaded->set_material(engine::Material::make("shaders/vfx/glow"));
  layer.add_child<engine::ParticleEmitter2D>();
  layer.add_child<engine::Sprite2D>("Bare");

  const std::vector<hunt::Group> groups = hunt::groups(layer);
  std::vector<std::string> keys;
  for (const auto& g : groups) keys.push_back(g.key + " x" + std::to_string(g.items.size()));
  // The pair comes first, and the groups of one keep the order in which the tree holds them:
  // Shaded, the emitter, Bare. The holder is left out although its children are found through it.
  EXPECT_EQ(keys, (std::vector<std::string>{"Sprite2D tex=assets/vfx/sheets/glow.png shader=- x2",
                                            "Sprite2D tex=assets/vfx/sheets/glow.png shader=shaders/vfx/glow x1",
                                            "ParticleEmitter2D x1", "Sprite2D tex=- shader=- x1"}));
  EXPECT_EQ(hunt::histogram_line(groups),
            "HIST Sprite2D tex=assets/vfx/sheets/glow.png shader=- x2; Sprite2D tex=assets/vfx/sheets/glow.png "
            "shader=shaders/vfx/glow x1; ParticleEmitter2D x1; Sprite2D tex=- shader=- x1");
  // Without groups the line has no space after the word.
  EXPECT_EQ(hunt::histogram_line({}), "HIST");
}

// A scene whose screen is green where its green sprites are visible.
struct HuntScene : ::testing::Test {
  engine::SceneTree tree;
  // The members build on each other from top to bottom, so they must stay in this order. The tree
  // owns the nodes and these pointers only refer to them.
  engine::Node2D* scene = tree.get_root()->add_child<engine::Node2D>("Bench");
  engine::Node2D* layer = scene->add_child<engine::Node2D>("SkillVfxLayer");
  engine::Node2D* monsters = scene->add_child<engine::Node2D>("MonsterManager");
  engine::Sprite2D* top = layer->add_child<engine::Sprite2D>("Top");
  engine::Sprite2D* bottom = layer->add_child<engine::Sprite2D>("Bottom");
  engine::Sprite2D* off = layer->add_child<engine::Sprite2D>("Off");
  engine::ParticleEmitter2D* sparks = layer->add_child<engine::ParticleEmitter2D>();
  FakeBenchScreen screen;
  std::vector<std::string> lines;
  bool done = false;

  void SetUp() override {
    // The texture is 300 pixels wide so that the hunt lists its sprites as wide. At half scale,
    // 150 pixels, it does not.
    auto wide = engine::Texture::create_from_image(engine::Image(300, 8, 0x00ff00ff));
    wide->set_path("a.png");
    for (engine::Sprite2D* s : {top, bottom, off}) s->set_texture(wide);
    // Hidden from the start, this sprite gets no line of its own, yet it is counted in the
    // histogram's x3.
    off->set_visible(false);
    // Each green sprite paints a 240 x 120 band: 60 x 30 samples.
    screen.paint = [this] {
      engine::Image img(400, 400, 0x335c33ff);
      // Visibility is asked through the whole tree, so hiding the layer clears both bands at once,
      // while hiding one sprite clears its own.
      if (top->is_visible_in_tree()) img.fill_rect(0, 0, 240, 120, 0x20ff20ff);
      // The second band begins where the first ends, so nothing overlaps and the two add up to
      // 3600 samples.
      if (bottom->is_visible_in_tree() && green_bottom) img.fill_rect(0, 120, 240, 120, 0x20ff20ff);
      return img;
    };
  }
  // When false, the bottom sprite stays visible but paints no green, which halves the count
  // without changing the tree.
  bool green_bottom = true;
  void hunt() {
    auto h = std::make_shared<GreenHunt>(*scene, &screen, [this](const std::string& l) { lines.push_back(l); });
    h->run([this] { done = true; });
    // The limit of 20 turns makes a stuck hunt fail the check on done instead of looping for ever.
    // Stepping before drawing lets the frame show what the step changed.
    for (int i = 0; i < 20 && !done; ++i) {
      tree.step(1.0 / 60);
      screen.draw();
    }
  }
};

// SkillVfxLayer must be shown again before MonsterManager is hidden, or the second count would be
// 0 and not 3600. The sprite group takes 3600 to 0 and is named. Hiding the emitter changes
// nothing on this screen, so it gets no line.
TEST_F(HuntScene, AboveTheAlarmItHidesEachSuspectThenEachGroupAndShowsThemAgain) {
  hunt();
  ASSERT_TRUE(done);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "DBG sprite Top w=300 Sprite2D tex=a.png shader=-",
                       "DBG sprite Bottom w=300 Sprite2D tex=a.png shader=-",
                       "DBG green_samples=3600",
                       "BISECT hide SkillVfxLayer green_samples=0 (-3600)",
                       "BISECT hide MonsterManager green_samples=3600 (+0)",
                       "HIST Sprite2D tex=a.png shader=- x3; ParticleEmitter2D x1",
                       "GROUP culprit Sprite2D tex=a.png shader=- green_samples=0 de 3600",
                   }));
  EXPECT_TRUE(layer->is_visible());
  EXPECT_TRUE(monsters->is_visible());
  EXPECT_TRUE(top->is_visible());
  EXPECT_TRUE(bottom->is_visible());
  EXPECT_TRUE(sparks->is_visible());
  EXPECT_FALSE(off->is_visible()) << "hidden before the hunt, hidden after";
}

TEST_F(HuntScene, AtOrBelowTheAlarmItOnlyCounts) {
  green_bottom = false;
  // The scale changes what the hunt sees as wide but not the painted band, which still gives 60 x
  // 30 = 1800 samples.
  top->set_scale({0.5f, 1});  // 150 px on screen: not wide
  bottom->set_scale({0.5f, 1});
  hunt();
  ASSERT_TRUE(done);
  EXPECT_EQ(lines, (std::vector<std::string>{"DBG green_samples=1800"}));
  // One frame read means that no group was hidden and counted again.
  EXPECT_EQ(screen.frames_read, 1);
}

TEST(GreenHunt, WithoutAScreenTheCountIsZeroAndTheHuntEnds) {
  engine::Node2D scene("Bench");
  std::vector<std::string> lines;
  bool done = false;
  auto h = std::make_shared<GreenHunt>(scene, nullptr, [&lines](const std::string& l) { lines.push_back(l); });
  // There is no frame to wait for, so done is called before run returns, and the test needs
  // neither a tree nor a step.
  h->run([&done] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(lines, (std::vector<std::string>{"DBG green_samples=0"}));
}

}  // namespace
}  // namespace client::dev::test
