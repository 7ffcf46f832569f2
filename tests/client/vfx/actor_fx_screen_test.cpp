// The actor effects on placeholder heroes in the real window on software
// GL at the world's usual zoom, each held against a reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/feedback_sink.h"
#include "client/vfx/layers/actor_layers.h"
#include "client/vfx/layers/actor_layers_model.h"
#include "client/vfx/layers/all_layers.h"
#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/pet_fx.h"
#include "client/vfx/silhouette_aura.h"
#include "client/vfx/vfx_fx.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_heroes.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;
using engine::test::count_colour;

// Renders actor effects in a real window and compares each finished picture with a stored
// reference image. A test calls open() first and skips when it returns false, then places heroes
// or bare nodes in the world, starts effects through VfxFx::run_layer or the entity and pet calls,
// and lets a chosen number of frames pass before compare(). The frame count is part of the
// expected picture, because the effects move with time. World, effect layer and feedback sink are
// shared through the fixture, and TearDown() clears the global registrations again.
class ActorFxScreen : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Node2D* world = nullptr;
  engine::Node2D* fx = nullptr;
  RecordingFeedbackSink sink;

  // False: skip (no GL here).
  bool open() {
    test::mount_placeholder_heroes(tmp);
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!engine::test::open_world_window(*screen, {640, 360}, &why)) return false;
    engine::test::StagedWorld staged =
        engine::test::stage_world({.ground = Color::hex(0x3b5d2eff), .camera = {160, 90}, .fx_layer = true});
    fx = staged.fx;
    world = engine::test::show_world(*screen, staged);
    vfx_layers::register_all();
    // Layers that draw random numbers must get the same sequence on each run, or the picture would
    // differ from its reference.
    vfx_layers::rng().seed(55);
    return true;
  }
  // Also runs after a skipped test, so screen may be null. Nodes are freed while the window still
  // exists, then the global layer types, deferred calls and mounts are dropped so that nothing
  // leaks into the next test. The file system is shut down here, before the tmp member deletes its
  // directory.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    VfxFx::clear_types();
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  engine::Node2D* hero(Vector2 feet) { return test::placeholder_hero(world, feet); }
  // Caster and target are the same node, so a layer acts on this hero whichever of the two it
  // reads. Intensity is fixed at 0.4 because it scales effect strength and thereby the pixels.
  VfxContext ctx(engine::Node2D* caster) {
    VfxContext c;
    c.layer = fx;
    c.caster = engine::Ref<engine::Node2D>(caster);
    c.target = engine::Ref<engine::Node2D>(caster);
    c.c = Dict{{"c1", "#4ab0ff"}, {"c2", "#e0f4ff"}, {"c3", "#1a4a8a"}, {"p", "spark"}};
    c.fb = &sink;
    c.intensity = 0.4;
    return c;
  }
  // Prints a non-empty message even when the match succeeds, and keeps the shot in _last so a test
  // can check single pixels afterwards.
  void compare(const char* name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, std::string("tests/client/vfx/references/") + name + ".png",
                                                &message))
        << message;
    if (!message.empty()) std::cout << message << "\n";
    _last = img;
  }
  engine::Image _last;
};

// The first hero gets no effect and serves as the plain one to compare with. The last gets both
// layers, which must combine because one changes colour and the other scale. With k 0.3 at
// intensity 0.4 the squash asks for 0.3 * 0.92 = 0.276, so 1.276 wide and 0.724 high at its peak.
TEST_F(ActorFxScreen, FlashAndSquash) {
  if (!open()) GTEST_SKIP();
  hero({60, 120});
  engine::Node2D* flashed = hero({130, 120});
  engine::Node2D* squashed = hero({200, 120});
  engine::Node2D* both = hero({270, 120});
  screen->frames(2);
  VfxFx::run_layer(Dict{{"type", "flash"}, {"dur", 2.0}}, ctx(flashed));
  VfxFx::run_layer(Dict{{"type", "squash"}, {"k", 0.3}}, ctx(squashed));
  VfxFx::run_layer(Dict{{"type", "flash"}, {"color", "#ff4020"}, {"dur", 2.0}}, ctx(both));
  VfxFx::run_layer(Dict{{"type", "squash"}, {"k", 0.3}}, ctx(both));
  screen->frames(1);
  compare("vfx_actor_flash_squash");
  // Checks the white glow apart from the reference, so a reference image stored without it could
  // not make the test pass.
  EXPECT_GT(count_colour(_last, {240, 100, 40, 90}, 0xffffffff, 40), 30) << "the flashed hero glows white";
}

TEST_F(ActorFxScreen, AuraWithShield) {
  if (!open()) GTEST_SKIP();
  engine::Node2D* a = hero({160, 120});
  VfxContext c = ctx(a);
  c.aura_key = "shield";
  VfxFx::run_layer(Dict{{"type", "aura"}, {"dur", 6.0}, {"shield", true}}, c);
  screen->frames(40);
  compare("vfx_aura_shield");
}

TEST_F(ActorFxScreen, SilhouetteStyles) {
  if (!open()) GTEST_SKIP();
  int i = 0;
  // Heroes stand 40 units apart in table order, at x 20, 60, 100 and so on. Adding or reordering a
  // style therefore changes the picture and needs a new reference.
  for (const auto& s : actor_layers::SIL_STYLES) {
    engine::Node2D* a = hero({float(20 + 40 * i), 130});
    VfxFx::run_layer(Dict{{"type", "silhouette"}, {"style", std::string(s.name)}, {"dur", 8.0}}, ctx(a));
    ++i;
  }
  screen->frames(30);
  compare("vfx_silhouette_styles");
}

TEST_F(ActorFxScreen, ElementalHealing) {
  if (!open()) GTEST_SKIP();
  ElementalEntity* e = ElementalEntity::spawn(fx, nullptr, "water");
  e->set_position({120, 130});
  ElementalEntity* f = ElementalEntity::spawn(fx, nullptr, "fire");
  f->set_position({200, 130});
  screen->frames(100);  // the first pulse at 1.6 s, healing after
  compare("vfx_elemental");
  EXPECT_TRUE(e->clock().healing());
}

TEST_F(ActorFxScreen, PetCapture) {
  if (!open()) GTEST_SKIP();
  // Plain nodes without any sprite, so what shows up at these two spots comes from the effects.
  auto* zone_mob = world->add_child<engine::Node2D>("Wolf");
  zone_mob->set_position({100, 120});
  auto* caught = world->add_child<engine::Node2D>("Fox");
  caught->set_position({220, 120});
  PetFx::zone(fx, zone_mob, 8000);
  PetFx::result(fx, caught, true, "perfect");
  screen->frames(24);
  compare("vfx_pet_capture");
}

}  // namespace
}  // namespace client
