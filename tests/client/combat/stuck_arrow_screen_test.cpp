// Stuck arrows from four directions in a target, in the real window at the
// world's zoom, held against a reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/combat/impact/impact_fx.h"
#include "client/vfx/layers/quad_plan.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client {
namespace {

using engine::Color;
using engine::Vector2;
using engine::test::count_colour;

// Stages four plain bodies on a flat ground, sticks an arrow into each from another direction and
// compares a screenshot with the stored reference image. A count of shaft-coloured pixels backs up
// the comparison. Where no window can be opened the test is skipped.
TEST(StuckArrowScreen, FourDirections) {
  ASSERT_TRUE(engine::vfs::init());
  auto screen = std::make_unique<engine::test::ScreenTest>();
  std::string why;
  if (!engine::test::open_world_window(*screen, {640, 360}, &why)) GTEST_SKIP() << why;
  engine::test::StagedWorld staged =
      engine::test::stage_world({.ground = Color::hex(0x3b5d2eff), .camera = {160, 90}});
  engine::Node2D* world = engine::test::show_world(*screen, staged);
  // The effects draw from this generator, so it is seeded before the first arrow to give the same
  // picture on each run.
  vfx_layers::rng().seed(55);
  // Unit vectors: right, left, and two diagonals, one down and one up.
  const Vector2 dirs[] = {{1, 0}, {-1, 0}, {0.6f, 0.8f}, {0.7071f, -0.7071f}};
  int i = 0;
  for (Vector2 d : dirs) {
    auto* target = world->add_child<engine::Node2D>("Target");
    // Targets stand at x 55, 125, 195 and 265, far enough apart for the arrows not to overlap.
    target->set_position({float(55 + 70 * i), 110});
    auto* body = target->add_child<engine::ColorRect>("Body");
    // Puts the target's origin at the middle of the body's bottom edge.
    body->set_position({-8, -28});
    body->set_size({16, 28});
    body->set_color(Color::hex(0x6a4a3aff));
    body->set_mouse_filter(engine::MouseFilter::Ignore);
    ASSERT_NE(ImpactFx::stick_arrow(target, nullptr, d, 3.0), nullptr);
    ++i;
  }
  screen->frames(3);
  const engine::Image img = screen->shot("vfx_stuck_arrow");
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/combat/references/vfx_stuck_arrow.png", &message))
      << message;
  if (!message.empty()) std::cout << message << "\n";
  EXPECT_GT(count_colour(img, {0, 0, 640, 360}, 0x8a5a2eff, 8), 40) << "the shafts";
  // The order matters: nodes go while the window still exists, then the window, then leftover
  // deferred calls, and last the file system they may rely on.
  world->free_children();
  screen.reset();
  engine::clear_deferred();
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
