// Floating numbers of every kind caught mid-flight, three cast tags (a
// running bar, a locked one, a cancelled cast) and stun stars over a
// placeholder actor, in the real window on software GL at the world's usual
// zoom. Held against a reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/vfx/cast_tag.h"
#include "client/vfx/stun_icon.h"
#include "client/vfx/vfx_number.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client {
namespace {

using engine::Color;
using engine::Vector2;
using engine::test::count_colour;
using engine::test::shows_text;

// Holds the window for the one test and takes everything down in a set order.
class VfxScreen : public ::testing::Test {
 protected:
  std::unique_ptr<engine::test::ScreenTest> screen;
  void TearDown() override {
    // The nodes are freed while the screen that owns their tree still exists. The pointer is null
    // if the test stopped before creating the screen, hence the check.
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
  }
};

engine::Node2D* actor(engine::Node2D* world, const char* name, Vector2 feet, Color body) {
  auto* a = world->add_child<engine::Node2D>(name);
  a->set_position(feet);
  a->set_meta("_visual_top", -24.0);
  auto* r = a->add_child<engine::ColorRect>("Body");
  r->set_position({-6, -24});
  r->set_size({12, 24});
  r->set_color(body);
  r->set_mouse_filter(engine::MouseFilter::Ignore);
  return a;
}

TEST_F(VfxScreen, NumbersTagsAndStars) {
  ASSERT_TRUE(engine::vfs::init());
  screen = std::make_unique<engine::test::ScreenTest>();
  std::string why;
  // A machine that cannot open the window skips the test and reports the reason, so it does not
  // count as a failure.
  if (!engine::test::open_world_window(*screen, {640, 360}, &why)) GTEST_SKIP() << why;
  engine::test::StagedWorld staged = engine::test::stage_world({.ground = Color::hex(0x808080ff),
                                                                .camera = {160, 90},
                                                                .ground_rect = {{-100, -100}, {600, 400}},
                                                                .ground_below = false});
  engine::Node2D* world = engine::test::show_world(*screen, staged);

  // One number of each kind except the crit, in a row at y 70 and spaced along x so that each can
  // be told apart in the picture.
  FloatingNumber::spawn(world, {30, 70}, "128", Color::hex(0xffffffff), "dmg");
  FloatingNumber::spawn(world, {130, 70}, "Errou", Color::hex(0xd0d0d0ff), "miss");
  FloatingNumber::spawn(world, {180, 70}, "+64", Color::hex(0x6aff6aff), "heal");
  FloatingNumber::spawn(world, {230, 70}, "+30", Color::hex(0x6ab4ffff), "mana");
  FloatingNumber::spawn(world, {285, 70}, "47", Color::hex(0xff6a6aff), "taken");
  auto* running = world->add_child<CastTag>();
  running->setup(actor(world, "Caster", {50, 160}, Color::hex(0x3a4a8aff)), "Bola de Fogo", cast_tag::DEFAULT_COLOR,
                 2000);
  auto* locked = world->add_child<CastTag>();
  locked->setup(actor(world, "Boss", {135, 160}, Color::hex(0x6a2a2aff)), "Fúria", Color::hex(0xff7a4aff), 2000);
  locked->lock();
  auto* cancelled = world->add_child<CastTag>();
  cancelled->setup(actor(world, "Healer", {215, 160}, Color::hex(0x2a6a3aff)), "Cura", cast_tag::DEFAULT_COLOR, 0);
  StunIcon::attach(actor(world, "Stunned", {285, 160}, Color::hex(0x5a5a2aff)), 3000);
  // The frame counts fix the age of everything in the picture. The first five numbers are 9 + 2 +
  // 4 = 15 frames old at the shot, the crit is 6, and the cancelled tag is 4 frames past its
  // cancel. Changing any of them changes the image compared with the reference.
  screen->frames(9);
  FloatingNumber::spawn(world, {80, 70}, "512!", Color::hex(0x00ff00ff), "crit");  // drawn in its own colours
  screen->frames(2);
  cancelled->cancel();
  screen->frames(4);

  const engine::Image img = screen->shot("vfx_numbers_tags");
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/vfx/references/vfx_numbers_tags.png", &message))
      << message;
  // The message is printed on a pass as well, whenever the comparison left one.
  if (!message.empty()) std::cout << message << "\n";
  EXPECT_TRUE(shows_text(img, {20, 60, 560, 100}));
  // Crop rectangles are in window pixels, two to a world unit with the view starting at world (0,
  // 0). The crit spawned at (80, 70) is therefore near (160, 140), inside this crop. Pure green
  // was passed as its colour so that a single matching pixel would give it away.
  EXPECT_EQ(count_colour(img, {100, 40, 120, 140}, 0x00ff00ff, 30), 0) << "the crit ignores the caller's colour";
  // The stunned actor's head is at world (285, 136), or (570, 272) in the window, so this crop
  // covers the space just above it.
  EXPECT_GT(count_colour(img, {530, 230, 80, 40}, 0xfff8c8ff, 30), 3) << "the near star";
}

}  // namespace
}  // namespace client
