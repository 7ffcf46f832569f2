/*
 * Checks the effects drawn flat on the ground, mostly through their plans and at the end as nodes.
 * A plan turns a layer dictionary and a context into sizes, uniforms and a timeline, so it can be
 * read at any moment without running the scene. The last test runs layers for real, looks at which
 * parent and draw order each one gets, then steps the tree until they are gone. The fixture
 * supplies the data file and the registered layer types these calls depend on.
 */
#include "client/vfx/layers/ground_layers.h"

#include <gtest/gtest.h>

#include "client/vfx/layers/shape_layers.h"
#include "client/vfx/vfx_db.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using vfx_layers::QuadPlan;
using vfx_layers::uniform_f;

// Holds a small scene with a caster and an effect layer, plus a temporary directory that serves as
// the file system. The directory is a member, so it outlives TearDown, where the file system is
// closed.
class GroundLayers : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  engine::Node2D* fx_layer = scene->add_child<engine::Node2D>("SkillVfxLayer");
  engine::Node2D* caster = scene->add_child<engine::Node2D>("Caster");
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    // The data file is written before any plan is asked for. Its single decal entry, ice to b, is
    // what the variant rows below rely on.
    ASSERT_TRUE(tmp.put(VfxDb::DATA_PATH, R"({"elements": {}, "templates": {}, "decal_variant": {"ice": "b"}})"));
    caster->set_position({100, 200});
    shape_layers::register_all();
    ground_layers::register_all();
  }
  void TearDown() override {
    // The type registry is shared beyond this fixture, so it is emptied here to keep one test's
    // layer types out of the next.
    VfxFx::clear_types();
    engine::vfs::deinit();
  }
  VfxContext ctx() {
    VfxContext c;
    c.layer = fx_layer;
    c.caster = engine::Ref<engine::Node2D>(caster);
    c.c = Dict{{"c1", "#ff0000"}, {"c2", "#00ff00"}, {"c3", "#000080"}, {"p", "ember"}};
    return c;
  }
};

// The mode picks the starting fill and rune strength, and a value in the layer replaces it. The
// variant comes from the layer, else from the element's entry in the data file, else it is a.
// Width is 2.1 times the radius, so r 10 gives 21, and height is 0.62 of the width.
TEST_F(GroundLayers, DecalDefaultsAndVariants) {
  struct Row {
    const char* what;
    Dict L;
    std::string element;
    double fill, runes;
    float width;
    std::string variant;
  };
  const Row rows[] = {
      {"disc", Dict{{"type", "ring"}, {"mode", "disc"}}, "none", 0.9, 0.25, 84, "a"},
      {"rune", Dict{{"type", "ring"}, {"mode", "rune"}}, "none", 0.45, 1.0, 84, "a"},
      {"decal draws as a rune", Dict{{"type", "decal"}}, "none", 0.45, 1.0, 84, "a"},
      {"own fill wins", Dict{{"type", "ring"}, {"mode", "disc"}, {"fill", 0.1}, {"r", 10}}, "none", 0.1, 0.25, 21, "a"},
      {"variant c", Dict{{"type", "ring"}, {"mode", "rune"}, {"variant", "c"}}, "fire", 0.45, 1.0, 84, "c"},
      {"element's variant", Dict{{"type", "ring"}, {"mode", "rune"}}, "ice", 0.45, 1.0, 84, "b"},
      {"unknown element", Dict{{"type", "ring"}, {"mode", "rune"}}, "lava", 0.45, 1.0, 84, "a"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VfxContext c = ctx();
    c.element = r.element;
    EXPECT_EQ(ground_layers::variant_of(r.L, c), r.variant);
    const QuadPlan p = ground_layers::plan(r.L, c);
    EXPECT_NEAR(uniform_f(p.start, "fill_amt"), r.fill, 1e-6);
    EXPECT_NEAR(uniform_f(p.start, "rune_amt"), r.runes, 1e-6);
    EXPECT_NEAR(p.size.x, r.width, 1e-3);
    EXPECT_NEAR(p.size.y, r.width * 0.62, 1e-3);
  }
  // Each ring has its own share of the spin, and the middle one turns against the others: 2.0 x
  // 0.35 = 0.7, 2.0 x -0.6 = -1.2 and 2.0 x 0.9 = 1.8.
  const QuadPlan d = ground_layers::decal_plan(100, "a", ctx(), Dict{{"spin", 2.0}});
  EXPECT_FLOAT_EQ(uniform_f(d.start, "spin_outer"), 0.7f);
  EXPECT_FLOAT_EQ(uniform_f(d.start, "spin_mid"), -1.2f);
  EXPECT_FLOAT_EQ(uniform_f(d.start, "spin_inner"), 1.8f);
  const auto* a = std::get_if<engine::Color>(vfx_layers::find_uniform(d.start, "color_a"));
  ASSERT_NE(a, nullptr);
  // Only c3 of the three colours has any blue, 0x80 = 128, so this value proves which one was
  // used.
  EXPECT_NEAR(a->b, 128 / 255.0, 1e-3) << "the element's dark colour";
}

TEST_F(GroundLayers, ZonesAndSanctuary) {
  VfxContext c = ctx();
  const auto z30 = ground_layers::zone_plan(Dict{{"type", "zone"}, {"r", 30}}, c);
  EXPECT_NEAR(z30.decal.size.x, 63, 1e-3);
  EXPECT_NEAR(z30.decal.size.y, 39.06, 1e-3);
  EXPECT_EQ(engine::get_int(z30.emitter, "n"), 12);
  EXPECT_EQ(z30.kind, "ember");
  EXPECT_EQ(engine::get_int(ground_layers::zone_plan(Dict{{"type", "zone"}, {"r", 10}}, c).emitter, "n"), 8);
  // With no duration in the layer, the context's damage time sets the zone's life to 3 s. The fade
  // takes the last half second, so 2.75 s is halfway.
  c.dot_s = 3;
  const auto dot = ground_layers::zone_plan(Dict{{"type", "zone"}}, c);
  EXPECT_DOUBLE_EQ(dot.life, 3);
  EXPECT_FLOAT_EQ(uniform_f(dot.decal.frame(2.5).uniforms, "fade"), 1.0f);
  EXPECT_FLOAT_EQ(uniform_f(dot.decal.frame(2.75).uniforms, "fade"), 0.5f);

  const auto s = ground_layers::sanctuary_plan(Dict{{"type", "sanctuary"}, {"r", 72}}, c);
  // The circle opens at 1.6 times its radius and grows to twice that radius: 72 gives 115.2, then
  // 144.
  EXPECT_FLOAT_EQ(s.at(0).width, 115.2f);
  EXPECT_FLOAT_EQ(s.at(1).width, 144.0f);
  EXPECT_EQ(engine::get_int(s.emitter, "n"), 36);
  struct Row {
    double t;
    int frame;
    float opacity;
  };
  // The animation runs at 14 frames a second and wraps after 30: at 3.75 s it has counted
  // floor(52.5) = 52, which is frame 22. The first and last rows catch the opacity halfway up and
  // halfway down.
  for (const Row& r : {Row{0.175, 2, 0.5f}, Row{1.0, 14, 1.0f}, Row{2.2, 0, 1.0f}, Row{3.75, 22, 0.5f}}) {
    SCOPED_TRACE(r.t);
    EXPECT_EQ(s.at(r.t).frame, r.frame);
    EXPECT_NEAR(s.at(r.t).opacity, r.opacity, 1e-5);
  }
}

TEST_F(GroundLayers, SigilMarkerFissureTimelines) {
  VfxContext c = ctx();
  const QuadPlan marker = ground_layers::plan(Dict{{"type", "marker"}}, c);
  EXPECT_NEAR(marker.life, 0.95, 1e-9);
  struct Row {
    const QuadPlan* p;
    double t;
    const char* uniform;
    float value;
  };
  const QuadPlan sigil = ground_layers::plan(Dict{{"type", "sigil"}}, c);
  const QuadPlan fissure = ground_layers::plan(Dict{{"type", "fissure"}}, c);
  // The rows point at the plans above, which therefore have to stay alive through the loop. The
  // marker fades in over 0.12 s and out over the last 0.35 s of its 0.95 s, so at 0.775 s it is at
  // 0.175 / 0.35 = 0.5.
  const Row rows[] = {{&marker, 0.06, "fade", 0.5f},  {&marker, 0.12, "fade", 1.0f}, {&marker, 0.3, "progress", 0.5f},
                      {&marker, 0.775, "fade", 0.5f}, {&sigil, 0.15, "progress", 0.5f}, {&sigil, 1.0, "fade", 0.475f},
                      {&fissure, 0.11, "progress", 0.5f}, {&fissure, 1.12, "fade", 0.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.uniform) + " at " + std::to_string(r.t));
    EXPECT_NEAR(uniform_f(r.p->frame(r.t).uniforms, r.uniform), r.value, 1e-5);
  }
}

// Ground layers land in the ground node at order 0 unless anchored above
// the feet; the marker keeps its -1 through a holder.
TEST_F(GroundLayers, WhereTheyAreDrawn) {
  VfxContext c = ctx();
  c.skill_fx = true;
  // An anchor above the feet keeps the sigil in the effect layer itself, where -1 places it behind
  // its siblings.
  VfxFx::run_layer(Dict{{"type", "sigil"}, {"at", "caster"}, {"anchor", "head"}}, c);
  ASSERT_EQ(fx_layer->get_child_count(), 1);
  EXPECT_EQ(static_cast<engine::CanvasItem*>(fx_layer->get_child(0))->get_z_index(), -1);
  VfxFx::run_layer(Dict{{"type", "sigil"}, {"at", "caster"}}, c);
  engine::Node2D* ground = VfxFx::ground_layer(fx_layer);
  ASSERT_EQ(ground->get_child_count(), 1);
  EXPECT_EQ(static_cast<engine::CanvasItem*>(ground->get_child(0))->get_z_index(), 0);
  VfxFx::run_layer(Dict{{"type", "marker"}, {"at", "caster"}}, c);
  ASSERT_EQ(ground->get_child_count(), 2);
  // The marker's holder is the second child because the sigil went in first; the counts are
  // asserted beforehand so that a missing child stops the test before it is dereferenced.
  auto* holder = static_cast<engine::CanvasItem*>(ground->get_child(1));
  ASSERT_EQ(holder->get_child_count(), 1);
  EXPECT_EQ(static_cast<engine::CanvasItem*>(holder->get_child(0))->get_z_index(), -1);
  VfxFx::run_layer(Dict{{"type", "zone"}, {"at", "caster"}, {"dur", 1.0}}, c);
  EXPECT_EQ(ground->get_child_count(), 3);
  // One step of 1.3 s carries the sigil, the marker and the 1 s zone past their ends together.
  tree.step(1.3);
  EXPECT_EQ(ground->get_child_count(), 0) << "every holder freed with its emitter";
  EXPECT_EQ(fx_layer->get_child_count(), 0);
}

}  // namespace
}  // namespace client::test
