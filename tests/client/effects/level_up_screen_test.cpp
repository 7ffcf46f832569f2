// Both level-up effects side by side on placeholder heroes in the real
// window: the recipe with its "NIVEL 7" and the stand-alone effect caught
// mid-title with its vignette. Held against a reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/effects/level_up_effect.h"
#include "client/lpc/lpc_registry.h"
#include "client/vfx/layers/all_layers.h"
#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/level_up_vfx.h"
#include "client/vfx/vfx_fx.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_heroes.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client {
namespace {

using engine::Color;
using engine::Vector2;
using engine::test::count_colour;
using engine::test::shows_text;

class LevelUpScreen : public test::HeroesScreenTest {
 protected:
  void TearDown() override {
    test::HeroesScreenTest::TearDown();
    VfxFx::clear_types();
  }
};

TEST_F(LevelUpScreen, RecipeAndStandAloneEffect) {
  if (!open_world({960, 540})) GTEST_SKIP() << why;
  engine::test::StagedWorld staged =
      engine::test::stage_world({.ground = Color::hex(0x3b5d2eff), .camera = {240, 135}, .fx_layer = true});
  engine::Node2D* fx = staged.fx;
  engine::Node2D* world = engine::test::show_world(*screen, staged);
  vfx_layers::register_all();
  vfx_layers::rng().seed(55);

  auto hero = [&](Vector2 feet) { return test::placeholder_hero(world, feet); };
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
