/*
 * Turns single layer descriptions into quad plans and checks their size, lifetime and uniforms as
 * plain numbers, mostly without stepping a frame. The fixture builds a small tree with a caster
 * and a target, ctx() packs them with a palette, and one() asks for the plan, whose frame(t) is
 * then sampled at chosen times. The last test takes the other path: it registers the layer types,
 * runs layers through VfxFx and steps the tree until the quads are gone.
 */
#include "client/vfx/layers/shape_layers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/vfx/layers/ground_layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using vfx_layers::QuadPlan;
using vfx_layers::uniform_f;

class ShapeLayers : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::LogCapture logs;
  // The tree owns these nodes and the pointers are borrowed. tree is declared first so that it
  // exists when they are made.
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  engine::Node2D* fx_layer = scene->add_child<engine::Node2D>("SkillVfxLayer");
  engine::Node2D* caster = scene->add_child<engine::Node2D>("Caster");
  engine::Node2D* target = scene->add_child<engine::Node2D>("Target");
  void SetUp() override {
    // Caster and target share a height, so the facing is along +x and rotations count from 0
    // degrees.
    caster->set_position({100, 200});
    target->set_position({300, 200});
  }
  VfxContext ctx() {
    VfxContext c;
    c.layer = fx_layer;
    c.caster = engine::Ref<engine::Node2D>(caster);
    c.target = engine::Ref<engine::Node2D>(target);
    c.c = Dict{{"c1", "#ff0000"}, {"c2", "#00ff00"}, {"c3", "#000080"}, {"p", "ember"}};
    return c;
  }
  QuadPlan one(const Dict& L, const VfxContext& c) {
    auto plans = shape_layers::plans(L, c);
    EXPECT_EQ(plans.size(), 1u);
    // An empty result has already failed the check above; the default plan keeps front() from
    // being called on an empty vector.
    return plans.empty() ? QuadPlan{} : plans.front();
  }
};

// Sizes and lifetimes: the rules each type's drawing hangs on.
TEST_F(ShapeLayers, SizesAndLifetimes) {
  struct Row {
    const char* what;
    Dict L;
    std::string default_at;
    double scale;
    Vector2 size;
    double life;
  };
  // Flattening multiplies the ring's height by 0.62 (48 becomes 29.76) and follows the layer's own
  // "at", not the context's default. Lifetimes stretch dur: 0.2 * 1.35 = 0.27 for the arc, 0.24 *
  // 1.7 = 0.408 for the smear. Cuts at scale 4 grow by its root, 2.
  const Row rows[] = {
      {"ring at front flattens", Dict{{"type", "ring"}, {"at", "front"}}, "target", 1, {48, 29.76f}, 0.4},
      {"ring front by default stays round", Dict{{"type", "ring"}}, "front", 1, {48, 48}, 0.4},
      {"ring scales with the effect", Dict{{"type", "ring"}, {"r", 10}}, "target", 2, {40, 40}, 0.4},
      {"arc lives 1.35 dur", Dict{{"type", "arc"}, {"dur", 0.2}}, "target", 1, {94.1176f, 94.1176f}, 0.27},
      {"smear freed at 1.7 dur", Dict{{"type", "smear"}, {"dur", 0.24}}, "target", 1, {90, 22}, 0.408},
      {"halo holds at least 0.05", Dict{{"type", "halo"}, {"dur", 0.5}}, "target", 1, {100, 70}, 0.75},
      {"cuts grow with the root of the scale", Dict{{"type", "cuts"}}, "target", 4, {160, 160}, 0.3},
      {"rays squash", Dict{{"type", "rays"}}, "target", 1, {180, 126}, 0.39},
      {"blade: sweep then fade", Dict{{"type", "blade"}}, "target", 1, {133.333f, 133.333f}, 0.35},
      {"lightcol timed", Dict{{"type", "lightcol"}}, "target", 1, {60, 150}, 0.93},
      {"claw timed", Dict{{"type", "claw"}}, "target", 1, {88, 88}, 0.5},
      {"a negative radius takes the default", Dict{{"type", "glow"}, {"r", -5}}, "target", 1, {32, 32}, 0.4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VfxContext c = ctx();
    c.default_at = r.default_at;
    c.scale = r.scale;
    const QuadPlan p = one(r.L, c);
    EXPECT_NEAR(p.size.x, r.size.x, 1e-3);
    EXPECT_NEAR(p.size.y, r.size.y, 1e-3);
    EXPECT_NEAR(p.life, r.life, 1e-9);
  }
  // Besides falling back to the default, the negative radius row must leave a log entry that names
  // the key.
  EXPECT_NE(logs.joined().find("\"r\""), std::string::npos) << "the bad radius is reported";
}

// Uniform timelines, sampled at telling moments.
TEST_F(ShapeLayers, Timelines) {
  struct Row {
    const char* what;
    Dict L;
    double t;
    const char* uniform;
    double value;
  };
  // The ring's progress eases out as a cubic: at 0.2 of 0.4 s it is 1 - 0.5^3 = 0.875 of the way
  // from 0.06 to 1. The arc's fade holds to 0.55 of its life; at 0.775, half of the rest, it is 1
  // - 0.5^2 = 0.75. The smear builds for 0.55 * 0.24 = 0.132 s, so 0.066 is half, and its fade
  // runs from 0.24 to 0.408.
  const Row rows[] = {
      {"ring starts small", Dict{{"type", "ring"}}, 0, "progress", 0.06},
      {"ring halfway: fast then slow", Dict{{"type", "ring"}}, 0.2, "progress", 0.06 + 0.94 * 0.875},
      {"ring fade", Dict{{"type", "ring"}}, 0.2, "fade", 1 - std::pow(0.5, 2.5)},
      {"arc fade holds until 0.55", Dict{{"type", "arc"}, {"dur", 0.2}}, 0.27 * 0.55, "fade", 1.0},
      {"arc fades after", Dict{{"type", "arc"}, {"dur", 0.2}}, 0.27 * 0.775, "fade", 0.75},
      {"arc progress eases out", Dict{{"type", "arc"}, {"dur", 0.2}}, 0.27 * 0.5, "progress", 0.75},
      {"glow energy peaks midway", Dict{{"type", "glow"}}, 0.2, "energy", 1.2},
      {"beam grows in a sixth", Dict{{"type", "beam"}, {"seed", 2}}, 0.2 / 12, "grow", 0.5},
      {"beam seed steps", Dict{{"type", "beam"}, {"seed", 2}}, 0.2 * 0.3, "seed", 4},
      {"beam flickers on odd steps", Dict{{"type", "beam"}}, 0.2 * 0.1, "fade", 0.9 * 0.6},
      {"pillar fades in and out", Dict{{"type", "pillar"}}, 0.2, "fade", 1.0},
      {"pillar scroll", Dict{{"type", "pillar"}}, 0.2, "scroll", 1.0},
      {"shock", Dict{{"type", "shock"}}, 0.2, "progress", 0.1 + 0.9 * 0.75},
      {"bolt2 flicker", Dict{{"type", "bolt2"}}, 0.24 * 0.1, "fade", 0.9 * 0.55},
      {"cuts", Dict{{"type", "cuts"}}, 0.15, "progress", 0.8},
      {"smear builds over 0.55 dur", Dict{{"type", "smear"}, {"dur", 0.24}}, 0.066, "progress", 0.5},
      {"smear fades after dur", Dict{{"type", "smear"}, {"dur", 0.24}}, 0.24 + 0.084, "fade", 0.5},
      {"rays fade over 1.3 dur", Dict{{"type", "rays"}}, 0.195, "fade", 0.75},
      {"blade fades after the sweep", Dict{{"type", "blade"}}, 0.13 + 0.11, "fade", 0.5},
      {"halo holds", Dict{{"type", "halo"}, {"dur", 0.5}}, 0.39, "fade", 1.0},
      {"halo fades", Dict{{"type", "halo"}, {"dur", 0.5}}, 0.575, "fade", 0.5},
      {"claw grows over sweep", Dict{{"type", "claw"}}, 0.06, "progress", 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const QuadPlan p = one(r.L, ctx());
    EXPECT_NEAR(uniform_f(p.frame(r.t).uniforms, r.uniform), r.value, 1e-4);
  }
}

TEST_F(ShapeLayers, GlowGrowsAndAlphaReplacesColourOpacity) {
  const QuadPlan g = one(Dict{{"type", "glow"}, {"r", 10}}, ctx());
  for (double u : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(u);
    const Vector2 s = g.frame(u * g.life).size;
    // The quad grows from 0.6 to 1.1 times its 20 px diameter, 12 to 22 px, and stays square.
    EXPECT_NEAR(s.x, 20 * (0.6 + 0.5 * u), 1e-4);
    EXPECT_NEAR(s.y, s.x, 1e-6);
  }
  // The colour's own opacity is 0x20 / 255, about 0.13, and alpha replaces it. Multiplying the two
  // would give about 0.06.
  const QuadPlan ring = one(Dict{{"type", "ring"}, {"alpha", 0.5}, {"color", "#ffffff20"}}, ctx());
  const auto* a = std::get_if<engine::Color>(vfx_layers::find_uniform(ring.start, "color_a"));
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->r, 1.0f);
  EXPECT_FLOAT_EQ(a->a, 0.5f);
}

TEST_F(ShapeLayers, BeamsAndBoltsSpanTheirPoints) {
  VfxContext c = ctx();
  target->set_position({103, 188});  // target point (103, 180): 3 px from the chest
  const QuadPlan shortb = one(Dict{{"type", "beam"}}, c);
  EXPECT_FLOAT_EQ(shortb.size.x, 8.0f);
  target->set_position({300, 200});
  // The start above the target is shifted sideways at random, so the bounds are tried twenty
  // times.
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const QuadPlan sky = one(Dict{{"type", "beam"}, {"from", "sky"}}, c);
    // centre halfway between the target point (300, 192) and the start 150 px above
    EXPECT_NEAR(sky.pos.y, 192 - 75, 1e-3);
    EXPECT_LE(std::abs(sky.pos.x - 300), 9.0f);
    // The centre is halfway along the beam, so the full sideways offset is twice its distance from
    // 300. At the limit of 9 px the length is hypot(18, 150), about 151.1.
    EXPECT_NEAR(sky.size.x, std::hypot(2 * (sky.pos.x - 300), 150.0), 1e-2);
  }
}

TEST_F(ShapeLayers, ThrustwaveFansAroundTheFacing) {
  VfxContext c = ctx();
  const auto waves = shape_layers::plans(Dict{{"type", "thrustwave"}, {"n", 3}, {"angle_step", 10}}, c);
  ASSERT_EQ(waves.size(), 3u);
  const double deg[] = {-10, 0, 10};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(waves[size_t(i)].rotation * 180 / M_PI, deg[i], 1e-4);
    // In a fan the lengths vary from 0.7 to 1.2 times 90, that is 63 to 108; a lone wave keeps
    // exactly 90.
    EXPECT_GE(waves[size_t(i)].size.x, 90 * 0.7 - 1e-3);
    EXPECT_LT(waves[size_t(i)].size.x, 90 * 1.2);
  }
  const QuadPlan one_wave = shape_layers::plans(Dict{{"type", "thrustwave"}}, c).front();
  EXPECT_FLOAT_EQ(one_wave.size.x, 90);
  EXPECT_NEAR(one_wave.frame(0.2).shift.x, 40, 1e-4) << "moved its distance by dur";
}

// The builder mounts the quad, runs the timeline and frees the quad.
TEST_F(ShapeLayers, BuiltQuadsFreeThemselves) {
  // run_layer needs the layer types registered first. They are cleared at the end so that they
  // don't stay behind for later tests.
  shape_layers::register_all();
  ground_layers::register_all();
  VfxContext c = ctx();
  VfxFx::run_layer(Dict{{"type", "smear"}, {"dur", 0.24}}, c);
  VfxFx::run_layer(Dict{{"type", "pillar"}, {"at", "caster"}}, c);
  ASSERT_EQ(fx_layer->get_child_count(), 2);
  auto* pillar = dynamic_cast<engine::Sprite2D*>(fx_layer->get_child(1));
  ASSERT_NE(pillar, nullptr);
  EXPECT_FLOAT_EQ(pillar->get_global_position().y, 200 - 32) << "stands on its point";
  tree.step(0.3);
  EXPECT_EQ(fx_layer->get_child_count(), 2);
  // 0.3 s was short of both lifetimes; 0.45 s in total is past the smear's 0.408 and the pillar's
  // too.
  tree.step(0.15);
  EXPECT_EQ(fx_layer->get_child_count(), 0);
  VfxFx::clear_types();
}

}  // namespace
}  // namespace client::test
