// Both level-up effects side by side on placeholder heroes in the real
// window: the recipe with its "NIVEL 7" and the stand-alone effect caught
// mid-title with its vignette. Held against a reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/effects/level_up_effect.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/vfx/layers/all_layers.h"
#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/level_up_vfx.h"
#include "client/vfx/vfx_fx.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "support/placeholder_sheets.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::Color;
using engine::Vector2;
using engine::test::count_colour;
using engine::test::shows_text;

class LevelUpScreen : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    VfxFx::clear_types();
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
};

TEST_F(LevelUpScreen, RecipeAndStandAloneEffect) {
  ASSERT_TRUE(engine::vfs::init());
  engine::test::draw_placeholder_human_warrior(tmp);
  ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
  LPCRegistry::reload();
  screen = std::make_unique<engine::test::ScreenTest>();
  std::string why;
  if (!screen->open({960, 540}, &why, {960, 540})) GTEST_SKIP() << why;
  screen->app().viewport().set_base_size({960, 540});
  auto scene = std::make_unique<engine::Node2D>("World");
  engine::Node2D* world = scene.get();
  auto* ground = world->add_child<engine::ColorRect>("Ground");
  ground->set_position({-200, -200});
  ground->set_size({1000, 700});
  ground->set_color(Color::hex(0x3b5d2eff));
  ground->set_mouse_filter(engine::MouseFilter::Ignore);
  ground->set_z_index(-10);
  auto* cam = world->add_child<engine::Camera2D>("Camera");
  cam->set_position({240, 135});
  cam->set_zoom({2, 2});
  auto* fx = world->add_child<engine::Node2D>("SkillVfxLayer");
  fx->set_z_index(40);
  screen->tree().change_scene_to_node(std::move(scene));
  screen->frames(1);
  cam->make_current();
  vfx_layers::register_all();
  vfx_layers::rng().seed(55);

  auto hero = [&](Vector2 feet) {
    auto* a = world->add_child<engine::Node2D>("Actor");
    a->set_position(feet);
    auto* c = a->add_child<LPCCharacter>();
    c->set_position({-32, -56});
    const auto race = LPCRegistry::get_race("human");
    const auto klass = LPCRegistry::get_lpc_class("warrior");
    EXPECT_TRUE(race && klass);
    if (race && klass) LPCBuilder::build(*c, *race, *klass);
    c->play("idle", "down");
    c->stop();
    return a;
  };
  engine::Node2D* left = hero({70, 190});
  engine::Node2D* right = hero({300, 230});
  screen->frames(2);
  LevelUpVfx::play(fx, left, 7);
  screen->frames(45);  // the recipe's text is in
  auto* effect = world->add_child(std::make_unique<LevelUpEffect>());
  effect->play(right, 7);
  screen->frames(8);  // mid-title, the vignette near its peak

  const engine::Image img = screen->shot("vfx_levelup_both");
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/effects/references/vfx_levelup_both.png", &message))
      << message;
  if (!message.empty()) std::cout << message << "\n";
  EXPECT_TRUE(shows_text(img, {70, 150, 160, 80})) << "NIVEL 7 over the left hero";
  EXPECT_GT(count_colour(img, {0, 0, 40, 540}, 0xf4d03fff, 90), 50) << "the gold vignette at the edge";
}

}  // namespace
}  // namespace client
