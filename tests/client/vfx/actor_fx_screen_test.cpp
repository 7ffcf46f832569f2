// The actor effects on placeholder heroes in the real window on software
// GL at the world's usual zoom, each held against a reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/lpc/lpc_builder.h"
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
using engine::Dict;
using engine::Vector2;
using engine::test::count_colour;

class ActorFxScreen : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Node2D* world = nullptr;
  engine::Node2D* fx = nullptr;
  RecordingFeedbackSink sink;

  // False: skip (no GL here).
  bool open() {
    EXPECT_TRUE(engine::vfs::init());
    engine::test::draw_placeholder_human_warrior(tmp);
    EXPECT_TRUE(engine::vfs::mount_pack(tmp.path()));
    LPCRegistry::reload();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({640, 360}, &why, {640, 360})) return false;
    screen->app().viewport().set_base_size({640, 360});
    auto scene = std::make_unique<engine::Node2D>("World");
    world = scene.get();
    auto* ground = world->add_child<engine::ColorRect>("Ground");
    ground->set_position({-200, -200});
    ground->set_size({1000, 700});
    ground->set_color(Color::hex(0x3b5d2eff));
    ground->set_mouse_filter(engine::MouseFilter::Ignore);
    ground->set_z_index(-10);  // under everything, as the world's ground is
    auto* cam = world->add_child<engine::Camera2D>("Camera");
    cam->set_position({160, 90});
    cam->set_zoom({2, 2});
    fx = world->add_child<engine::Node2D>("SkillVfxLayer");
    fx->set_z_index(40);
    screen->tree().change_scene_to_node(std::move(scene));
    screen->frames(1);
    cam->make_current();
    vfx_layers::register_all();
    vfx_layers::rng().seed(55);
    return true;
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    VfxFx::clear_types();
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  // An actor node with a layered hero standing at its feet.
  engine::Node2D* hero(Vector2 feet) {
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
  }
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
