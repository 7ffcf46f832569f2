// The stand-alone level-up effect on a layered character.
#include "client/effects/level_up_effect.h"

#include <gtest/gtest.h>

#include "client/lpc/lpc_character.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"

namespace client {
namespace {

// Steps a real scene tree by hand, without a screen. The tree owns the nodes, so the plain
// pointers are valid as long as the fixture.
class LevelUp : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::LogCapture logs;
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  engine::Node2D* hero = scene->add_child<engine::Node2D>("Hero");
  // Advances in steps of 0.01 s to a time counted from when now was last zero; a time already
  // reached does nothing. The small margin keeps rounding in the sum from adding a step.
  void run_to(double t) {
    while (now < t - 1e-9) {
      tree.step(0.01);
      now += 0.01;
    }
  }
  double now = 0;
};

TEST_F(LevelUp, TitleVignetteAndCleanUp) {
  hero->set_position({300, 200});
  struct Row {
    int level;
    const char* title;
  };
  for (const Row& r : {Row{0, "\u2605 LEVEL UP! \u2605"}, Row{7, "\u2605 LEVEL UP! Nv 7 \u2605"}}) {
    SCOPED_TRACE(r.level);
    // Each effect has its own timeline, so the count restarts with it.
    now = 0;
    auto* fx = scene->add_child(std::make_unique<LevelUpEffect>());
    // The effect frees itself, after which fx would dangle. The Ref turns null instead and can be
    // asked safely.
    engine::Ref<LevelUpEffect> ref(fx);
    fx->play(hero, r.level);
    EXPECT_EQ(fx->title_text(), r.title);
    EXPECT_EQ(fx->get_global_position(), hero->get_global_position());
    ASSERT_NE(fx->vignette_layer(), nullptr);
    EXPECT_EQ(fx->vignette_layer()->get_layer(), 100);
    run_to(0.15);
    EXPECT_NEAR(fx->title_alpha(), 1.0, 0.07);
    EXPECT_NEAR(fx->vignette_intensity(), 0.6, 0.03);
    run_to(1.09);
    EXPECT_NEAR(fx->title_alpha(), 1.0, 1e-6);
    run_to(0.6 + 0.02);
    run_to(1.3);
    EXPECT_LT(fx->title_alpha(), 1.0);
    EXPECT_FALSE(fx->vignette()->is_visible());
    // The title is gone by 1.5 s, but the node must last until the clean-up at 1.7 s; the two
    // checks stand just either side of it.
    run_to(1.69);
    EXPECT_TRUE(ref.get());
    run_to(1.72);
    EXPECT_FALSE(ref.get()) << "freed at 1.7 s";
  }
}

// One layer has its own material and the other has none, so both kinds of restoring are checked:
// the same object back, and null back.
TEST_F(LevelUp, OwnMaterialsComeBackExactly) {
  auto* lpc = hero->add_child<LPCCharacter>();
  auto* a = lpc->add_child<engine::Sprite2D>("Body");
  auto* b = lpc->add_child<engine::Sprite2D>("Hair");
  auto own = engine::Material::make("shaders/lpc/own");
  a->set_material(own);
  auto* fx = scene->add_child(std::make_unique<LevelUpEffect>());
  fx->play(hero, 3);
  EXPECT_NE(a->get_material(), own);
  EXPECT_NE(b->get_material(), nullptr);
  EXPECT_EQ(a->get_material(), b->get_material()) << "one flash for all layers";
  // The flash lasts 0.4 s, so this is the first step after its end.
  run_to(0.41);
  EXPECT_EQ(a->get_material(), own);
  EXPECT_EQ(b->get_material(), nullptr);
  // Freed early: the materials are already back and stay so.
  auto* fx2 = scene->add_child(std::make_unique<LevelUpEffect>());
  // The layered character itself is the target this time; before, it was found below the hero.
  // Both ways must reach the sprites.
  fx2->play(lpc, 4);
  EXPECT_NE(a->get_material(), own);
  // The node goes away during the next step, long before the flash would end, so the materials
  // must be restored by its removal and not by the timeline.
  fx2->queue_free();
  tree.step(0.01);
  EXPECT_EQ(a->get_material(), own);
  EXPECT_EQ(b->get_material(), nullptr);
}

// The hero has no layered character below it here, so there are no sprites to flash; the ring
// still runs its 0.7 s.
TEST_F(LevelUp, ATargetWithoutLayersGetsEverythingButTheFlash) {
  auto* fx = scene->add_child(std::make_unique<LevelUpEffect>());
  fx->play(hero, 2);
  EXPECT_FALSE(fx->flashing());
  EXPECT_TRUE(fx->ring()->is_visible());
  run_to(0.71);
  EXPECT_FALSE(fx->ring()->is_visible());
}

}  // namespace
}  // namespace client
