/*
 * Checks the particle effects: bursts, streams, projectiles, rain, meteors and marks stuck in a
 * target. Most tests first call the function that works out counts, paths or looks, then run the
 * same kind of layer and count the nodes it leaves in the effect layer as time is stepped. Random
 * results are tested by their limits, not by exact values. The nodes, the context and the file
 * system come from the VfxStage base, which SetUp has to prepare before layer types are
 * registered.
 */
#include "client/vfx/layers/particle_layers.h"

#include <gtest/gtest.h>

#include "client/vfx/vfx_stage.h"

#include <cmath>

#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_projectile.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;

class ParticleLayers : public VfxStage {
 protected:
  void SetUp() override {
    stage(nullptr, {"assets/vfx/tex/arrows.png"}, 160, 8);
    particle_layers::register_all();
  }
  // Hides the base version and adds the colours and the particle kind to what it returns. Tests
  // get a fresh copy, so changing one context does not affect another.
  VfxContext ctx() {
    VfxContext c = VfxStage::ctx();
    c.c = Dict{{"c1", "#ff0000"}, {"c2", "#00ff00"}, {"p", "ember"}};
    return c;
  }
  // Counts direct children only, by their runtime type; a matching node deeper in the tree is not
  // seen.
  template <class T>
  int count_of(engine::Node* n) {
    int k = 0;
    for (engine::Node* c : n->get_children()) k += dynamic_cast<T*>(c) != nullptr;
    return k;
  }
};

// The scale is applied with rounding and at least one particle remains: 8 x 0.6 = 4.8 becomes 5,
// and 8 x 0.01 becomes 1. A priority of 1 halves the rain but leaves the burst alone, and the half
// is cut down: 10 x 0.5 = 5, then 2.5 becomes 2.
TEST_F(ParticleLayers, CountsAskedOfTheBudget) {
  struct Row {
    const char* what;
    Dict L;
    std::optional<double> pscale;
    std::optional<int> prio;
    int burst, rain;
  };
  const Row rows[] = {
      {"defaults", Dict::object(), {}, {}, 8, 10},
      {"pscale 0.6", Dict{{"n", 8}}, 0.6, {}, 5, 5},
      {"pscale 0.01", Dict{{"n", 8}}, 0.01, {}, 1, 1},
      {"light effect", Dict{{"n", 10}}, {}, 1, 10, 5},
      {"light effect, pscale 0.5", Dict{{"n", 10}}, 0.5, 1, 5, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VfxContext c = ctx();
    c.pscale = r.pscale;
    c.prio = r.prio;
    EXPECT_EQ(particle_layers::asked(r.L, c), r.burst);
    EXPECT_EQ(particle_layers::rain_count(r.L, c), r.rain);
  }
}

// The three launches share one start and one end; the fan is carried by side alone, and the
// stagger by a delay of 0.05 s times the index.
TEST_F(ParticleLayers, ProjectileLaunches) {
  target->set_position({300, 188});  // level with the chest
  VfxContext c = ctx();
  const auto three = particle_layers::launches(Dict{{"count", 3}, {"spread", 30}, {"stagger", 0.05}}, c);
  ASSERT_EQ(three.size(), 3u);
  const float sides[] = {-14, 0, 14};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(three[i].side, sides[i], 1e-4);
    EXPECT_NEAR(three[i].delay, 0.05 * double(i), 1e-9);
    EXPECT_EQ(three[i].end, Vector2(300, 180));
    EXPECT_EQ(three[i].start, Vector2(114, 180)) << "the chest, 14 px along the line";
  }
  // The sky start is scattered sideways, so it is drawn ten times and held to within 12 px of the
  // target. Its height is fixed at 170 above the aim point, and the muzzle distance does not move
  // it.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const auto sky = particle_layers::launches(Dict{{"from", "sky"}, {"muzzle", 50}}, c).front();
    EXPECT_FLOAT_EQ(sky.start.y, 180 - 170);
    EXPECT_LE(std::abs(sky.start.x - 300), 12.0f);
  }
  const auto ground = particle_layers::launches(Dict{{"at", "ground"}}, c).front();
  EXPECT_EQ(ground.end, Vector2(300, 192));

  // Only the undelayed projectile exists at once. The others wait for 0.05 and 0.10 s, so the
  // steps to 0.06 and 0.11 s each let one more through.
  VfxFx::run_layer(Dict{{"type", "projectile"}, {"count", 3}, {"stagger", 0.05}}, c);
  EXPECT_EQ(count_of<VfxProjectile>(fx_layer), 1);
  tree.step(0.06);
  EXPECT_EQ(count_of<VfxProjectile>(fx_layer), 2);
  tree.step(0.05);
  EXPECT_EQ(count_of<VfxProjectile>(fx_layer), 3);
}

TEST_F(ParticleLayers, RainDrops) {
  VfxContext c = ctx();
  const Dict L{{"type", "rain"}, {"r", 50}, {"at", "ground"}};
  const auto drops = particle_layers::drops(L, c);
  ASSERT_EQ(drops.size(), 10u);
  for (const auto& d : drops) {
    const Vector2 rel = d.end - Vector2(300, 204);
    // Scaled by its radii, 50 across and 50 x 0.62 = 31 down, a point inside the ellipse sums to
    // at most 1. The extra 0.0001 allows for float rounding.
    EXPECT_LE(rel.x * rel.x / 2500 + rel.y * rel.y / (2500 * 0.62 * 0.62), 1.0001) << "inside the ground ellipse";
    EXPECT_FLOAT_EQ(d.start.y - d.end.y, -160);
    EXPECT_GE(d.delay, 0);
    EXPECT_LT(d.delay, 0.8);
  }
  struct Row {
    const char* shape;
    const char* trail;
  };
  // An orb gets a spark trail, while the other two shapes get an empty one. Speed is the same for
  // all three.
  for (const Row& r : {Row{"orb", "spark"}, Row{"arrow_tex", ""}, Row{"bolt", ""}}) {
    SCOPED_TRACE(r.shape);
    const Dict d = particle_layers::drop_layer(Dict{{"shape", r.shape}}, c);
    EXPECT_EQ(engine::get_str(d, "trail"), r.trail);
    EXPECT_TRUE(engine::get_bool(d, "legacy_speed"));
    EXPECT_DOUBLE_EQ(engine::get_float(d, "speed"), 380);
  }
}

TEST_F(ParticleLayers, MeteorFallsAndLands) {
  VfxContext c = ctx();
  const auto path = particle_layers::meteor_path(Dict{{"at", "ground"}}, c);
  EXPECT_EQ(path.start, Vector2(220, -36));
  // Progress is the square of the time share: 0.3 of 0.6 s is one half, so a quarter of the way is
  // covered and the meteor is at (240, 24).
  EXPECT_EQ(path.at(0.3), Vector2(220 + 80 * 0.25f, -36 + 240 * 0.25f)) << "accelerating";
  EXPECT_EQ(path.at(0.6), Vector2(300, 204));
  int impacts = 0;
  VfxFx::register_type("glow", [&](const Dict&, const VfxContext& ic) {
    ++impacts;
    EXPECT_EQ(ic.default_at, "impact");
    EXPECT_EQ(ic.impact_pos, Vector2(300, 204));
  });
  VfxFx::run_layer(Dict{{"type", "meteor"}, {"at", "ground"}, {"impact", Dict::array({Dict{{"type", "glow"}}})}}, c);
  // The fall lasts 0.6 s, so 0.55 s is just before the landing and 0.65 s just after it. The
  // impact layers run once, at the landing point.
  tree.step(0.55);
  EXPECT_EQ(impacts, 0);
  tree.step(0.1);
  EXPECT_EQ(impacts, 1);
  tree.step(0.6);
  EXPECT_EQ(fx_layer->get_child_count(), 0) << "holder and its embers freed";
}

TEST_F(ParticleLayers, StuckMarksAndFrames) {
  struct Row {
    const char* what;
    Dict L;
    const char* texture;
    int frame;
  };
  // The kind selects the frame within the strip and an unknown kind falls back to frame 0. The
  // javelin stays at frame 0 even for ice, which is frame 2 in the knife strip.
  const Row rows[] = {
      {"arrow of the element", Dict{{"kind", "holy"}}, "assets/vfx/tex/arrows.png", 5},
      {"unknown kind", Dict{{"kind", "banana"}}, "assets/vfx/tex/arrows.png", 0},
      {"knife strip", Dict{{"kind", "ice"}, {"tex", "knife"}}, "assets/vfx/tex/knives.png", 2},
      {"javelin", Dict{{"kind", "ice"}, {"tex", "javelin"}}, "assets/vfx/tex/javelin.png", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const auto look = particle_layers::stuck_look(r.L, ctx());
    EXPECT_EQ(look.texture, r.texture);
    EXPECT_EQ(look.frame, r.frame);
  }
  // Of 1.3 s, 0.63 is spent holding and 0.39 dissolving, which leaves 0.28 s over. A total of 0.2
  // s is shorter than that remainder alone, yet the hold still comes out at 0.05 s and not below
  // zero.
  const auto times = particle_layers::stuck_times(1.3);
  EXPECT_NEAR(times.hold, 0.63, 1e-9);
  EXPECT_NEAR(times.dissolve, 0.39, 1e-9);
  EXPECT_NEAR(particle_layers::stuck_times(0.2).hold, 0.05, 1e-9);

  // The hit reactions' mark blocks for 900 ms; the engine's own marks do not block it.
  EXPECT_TRUE(particle_layers::claim_stuck(target, 1000));
  EXPECT_TRUE(particle_layers::claim_stuck(target, 1200));
  EXPECT_EQ(target->get_meta(particle_layers::STUCK_VFX_META).get<double>(), 1200);
  target->set_meta(particle_layers::STUCK_IMP_META, 2000.0);
  EXPECT_FALSE(particle_layers::claim_stuck(target, 2899));
  EXPECT_TRUE(particle_layers::claim_stuck(target, 2900));

  VfxContext c = ctx();
  // With the hit reactions' mark gone, only the engine's own mark is left on the target, and that
  // one must let both layers draw.
  target->remove_meta(particle_layers::STUCK_IMP_META);
  VfxFx::run_layer(Dict{{"type", "stuck"}, {"kind", "fire"}}, c);
  VfxFx::run_layer(Dict{{"type", "stuck"}, {"kind", "fire"}}, c);
  EXPECT_EQ(count_of<engine::Sprite2D>(fx_layer), 2) << "two engine layers both draw";
  tree.step(1.4);
  EXPECT_EQ(count_of<engine::Sprite2D>(fx_layer), 0);
}

TEST_F(ParticleLayers, BurstsGoBackToThePool) {
  VfxContext c = ctx();
  VfxFx::run_layer(Dict{{"type", "burst"}, {"n", 8}}, c);
  VfxFx::run_layer(Dict{{"type", "stream"}, {"n", 4}, {"dur", 0.5}}, c);
  ASSERT_EQ(count_of<engine::ParticleEmitter2D>(fx_layer), 2);
  // The checks at 0.85, 0.95 and 1.05 s bracket the two ends: the burst leaves between the first
  // pair and the stream between the second, although both were started together.
  tree.step(0.85);
  EXPECT_EQ(count_of<engine::ParticleEmitter2D>(fx_layer), 2) << "the burst stays until life + 0.4 s";
  tree.step(0.1);
  EXPECT_EQ(count_of<engine::ParticleEmitter2D>(fx_layer), 1);
  tree.step(0.1);
  EXPECT_EQ(count_of<engine::ParticleEmitter2D>(fx_layer), 0) << "the stream at dur + life";
}

}  // namespace
}  // namespace client::test
