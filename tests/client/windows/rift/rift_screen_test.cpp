// The rift programs on Mesa's software GL: both build on desktop GL and on
// GLES, an open portal draws its dark eye and violet rim over the ground,
// and inside a rift the dimension shift turns the green ground violet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "client/tokens/palette.h"
#include "client/util/node_cache.h"
#include "client/windows/rift/rift_hud.h"
#include "client/windows/rift/rift_programs.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/gl_window.h"
#include "engine/render/node_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_registry.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "support/screen_test.h"
#include "support/ui_screenshot.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

// The parse result is dereferenced unchecked, so the text must be valid JSON.
engine::Dict J(const char* text) { return *engine::parse_json(text); }

// Registers the rift programs once, then opens a small window for desktop GL and one for GLES,
// compiles the registered programs there and looks for the rift paths among the failures.
TEST(RiftPrograms, BothBuildOnBothContextKinds) {
  // The last argument 0 keeps a value already in the environment, so a run can choose its own
  // driver or thread count.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  rift_programs::ensure();
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GLES" : "GL core");
    engine::GlWindow window;
    std::string why;
    // The skip leaves the whole test, so a first kind without a context also ends the try at the
    // second.
    if (!window.open({16, 16, true, gles, "rift"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    // The window may open with the other kind of context; going on would test that kind under the
    // wrong label.
    if (window.is_gles() != gles) continue;
    engine::Renderer renderer;
    ASSERT_TRUE(renderer.init(&why)) << why;
    // Capturing starts before the compile so that the log can be printed with a failure below.
    engine::LogCapture logs;
    const auto failed = renderer.compile_all_programs();
    for (const std::string& p : rift_programs::paths()) {
      SCOPED_TRACE(p);
      EXPECT_TRUE(engine::ShaderRegistry::shared().has(p));
      // Looks for this path alone: another program that fails to compile does not fail this test.
      EXPECT_EQ(std::count(failed.begin(), failed.end(), p), 0) << logs.joined();
    }
  }
}

// Sets up a green ground as large as the view, with the rift HUD over it and the hero far off at
// (5000, 5000). The override is declared after the clock it refers to and before the tree, so the
// tree is destroyed while the fake clock still stands.
class RiftScreen : public ::testing::Test {
 protected:
  static constexpr int W = 1280, H = 720;
  // Packed with red in the top byte: red 0x3c, green 0x8c, blue 0x3c, opaque.
  static constexpr uint32_t GROUND = 0x3c8c3cffu;
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneTree tree;
  RiftHud* hud = nullptr;

  void SetUp() override {
    NodeCache::clear();
    engine::Gui::of(tree).set_viewport_size({W, H});
    auto* ground = tree.get_root()->add_child<engine::ColorRect>("Ground", engine::Color::hex(GROUND));
    ground->set_size({float(W), float(H)});
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    world->add_child<test::BareHero>()->set_position({5000, 5000});
    hud = world->add_child<RiftHud>();
    tree.step(0.016);
  }
  void TearDown() override {
    // The nodes go first, then the cache, so that nothing in the tree outlives what was cached.
    tree.get_root()->free_children();
    NodeCache::clear();
  }
  // Rounds to whole frames at 60 per second: 0.3 s gives 18 steps, 1.0 s gives 60.
  void frames(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) {
      // Clock and tree move together, so time read from the clock and time summed from the steps
      // agree.
      clock.advance_usec(16'667);
      tree.step(1.0 / 60.0);
    }
  }
  // Returns nothing only when there is no GL, which lets the caller skip; another failure is
  // recorded as a test failure and the file is still read.
  std::optional<engine::Image> shot(const std::string& file) {
    std::string why;
    const std::string path = std::string(test::SHOT_DIR) + file;
    const auto r = test::save_ui_screenshot(tree, W, H, 1.0f, path, &why);
    if (r == test::ShotResult::NoGl) return std::nullopt;
    EXPECT_EQ(r, test::ShotResult::Saved) << why;
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[65536];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      std::fclose(f);
    }
    return engine::Image::decode(bytes, path);
  }
};

TEST_F(RiftScreen, AnOpenPortalAndTheShiftInside) {
  hud->on_rift_message("rift_opened", J(R"({"id":"r","x":640,"y":360,"radius":80,"telegraphMs":0,"enterMs":60000})"));
  frames(0.3);
  auto img = shot("rift_portal.png");
  if (!img) GTEST_SKIP() << "no GL";
  // The eye is dark, the rim violet, the ground beyond the quad untouched.
  const uint32_t eye = img->get_pixel(640, 360 + 10);
  // Samples 10 pixels below the centre and tests the red byte, the top one.
  EXPECT_LT(eye >> 24 & 0xff, 0x50u) << std::hex << eye;
  // The 200 by 200 square is centred on the portal, so a radius of 80 leaves 20 pixels on each
  // side for the rim.
  EXPECT_GT(engine::test::count_colour(*img, {540, 260, 200, 200}, Palette::RARITY_EPIC.to_rgba32(), 40), 40);
  EXPECT_EQ(img->get_pixel(20, 20), GROUND);
  // 95 pixels below the centre is 15 beyond the radius, and the colour must be exactly the
  // ground's.
  EXPECT_EQ(img->get_pixel(640, 360 + 95), GROUND);
  test::expect_matches_reference(std::string(test::SHOT_DIR) + "rift_portal.png",
                                 "tests/client/windows/rift/references/rift_portal_1280x720.png");

  // Carries the id of the portal opened above; the second of frames that follows gives the shift
  // time to show.
  hud->on_rift_message("rift_state", J(R"({"id":"r","endsInMs":150000,"wave":2,"waves":5})"));
  frames(1.0);
  img = shot("rift_shift.png");
  // The first picture proved that GL works, so a missing image here is a failure and not a reason
  // to skip.
  ASSERT_TRUE(img);
  // The green ground far from the portal: no longer green, violet over it.
  const uint32_t c = img->get_pixel(20, 20);
  const int r = int(c >> 24 & 0xff), g = int(c >> 16 & 0xff), b = int(c >> 8 & 0xff);
  // The plain ground has green 140 against red 60 and blue 60, so it would fail both comparisons.
  EXPECT_LT(g, r) << std::hex << c;
  EXPECT_LT(g, b) << std::hex << c;
  test::expect_matches_reference(std::string(test::SHOT_DIR) + "rift_shift.png",
                                 "tests/client/windows/rift/references/rift_inside_1280x720.png");
}

}  // namespace
}  // namespace client
