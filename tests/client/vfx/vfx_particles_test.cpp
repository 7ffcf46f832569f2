/*
 * Builds particle emitters from small Dict specs and reads their settings back, without drawing
 * anything. A spec supplies overrides, and keys that are absent or unusable fall back to defaults.
 * Emitters can be reused through the pool in the shared budget state, so one test dirties an
 * emitter, pools it and checks that the next build leaves no trace of the old spec. Mask textures
 * are looked up by name and shared.
 */
#include "client/vfx/vfx_particles.h"

#include <gtest/gtest.h>

#include "client/vfx/vfx_budget.h"
#include "engine/core/scene_tree.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/texture.h"

namespace client::test {
namespace {

namespace vp = vfx_particles;
using engine::Dict;
using engine::Vector2;
using Shape = engine::ParticleEmitter2D::Shape;

class VfxParticlesTest : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  // Two clearly different colours, so a ramp sample shows which of them it came from.
  engine::Color main{1, 0, 0, 1}, hi{1, 1, 0, 1};
};

TEST_F(VfxParticlesTest, EmptySpecDefaults) {
  auto p = vp::make("spark", Dict::object(), main, hi, {0, 0}, true);
  EXPECT_EQ(p->get_amount(), 8);
  EXPECT_FLOAT_EQ(p->get_lifetime(), 0.5f);
  EXPECT_EQ(p->get_initial_velocity(), Vector2(30, 80));
  EXPECT_EQ(p->get_scale_amount(), Vector2(1, 2));
  EXPECT_EQ(p->get_gravity(), Vector2(0, 0));
  EXPECT_EQ(p->get_damping(), Vector2(20, 32));
  EXPECT_FLOAT_EQ(p->get_spread(), 180);
  EXPECT_EQ(p->get_emission_shape(), Shape::Point);
  EXPECT_FALSE(p->is_emitting());
  EXPECT_FALSE(p->get_local_coords());
  EXPECT_TRUE(p->is_one_shot());
  // The last argument of make picks the mode: true gives a one-shot burst with nearly all
  // particles at once, false a steady stream with explosiveness 0.
  EXPECT_FLOAT_EQ(p->get_explosiveness(), 0.92f);
  const auto& ramp = p->get_color_ramp();
  // The ramp starts at the highlight colour, reaches the main colour at 0.35 of the life and ends
  // fully transparent.
  EXPECT_EQ(ramp.sample(0), hi);
  EXPECT_EQ(ramp.sample(0.35f), main);
  EXPECT_FLOAT_EQ(ramp.sample(1).a, 0);
  // An amount of 0 is raised to 1.
  auto stream = vp::make("spark", Dict{{"n", 0}}, main, hi, {0, 0}, false);
  EXPECT_EQ(stream->get_amount(), 1);
  EXPECT_FLOAT_EQ(stream->get_explosiveness(), 0);
  EXPECT_FALSE(stream->is_one_shot());
  // A speed of the wrong type is ignored in favour of the default range, and a negative amount
  // does not stop the build.
  EXPECT_EQ(vp::make("spark", Dict{{"n", -5}, {"speed", "fast"}}, main, hi, {0, 0}, false)->get_initial_velocity(),
            Vector2(30, 80));
}

TEST_F(VfxParticlesTest, Directions) {
  struct Row {
    const char* dir;
    Vector2 aim;
    Vector2 want;
    float spread;
  };
  // With a zero aim, "aim" falls back to right and "back" to left. Other aims are reduced to unit
  // length, so (0, 5) gives (0, 1). "out" and unknown names go every way: the spread of 40 asked
  // for is replaced by 180.
  const Row rows[] = {
      {"up", {0, 0}, {0, -1}, 40},        {"down", {0, 0}, {0, 1}, 40},   {"aim", {0, 0}, {1, 0}, 40},
      {"back", {0, 0}, {-1, 0}, 40},      {"aim", {0, 5}, {0, 1}, 40},    {"back", {3, 0}, {-1, 0}, 40},
      {"out", {1, 0}, {0, -1}, 180},      {"sideways", {1, 0}, {0, -1}, 180},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dir);
    auto p = vp::make("spark", Dict{{"dir", r.dir}, {"spread", 40}}, main, hi, r.aim, true);
    EXPECT_EQ(p->get_direction(), r.want);
    EXPECT_FLOAT_EQ(p->get_spread(), r.spread);
  }
}

TEST_F(VfxParticlesTest, InwardOnARingThenPooledAndRemadeUp) {
  auto p = vp::make("spark", Dict{{"dir", "in"}, {"speed", {20, 60}}, {"radius", 10}}, main, hi, {0, 0}, true);
  EXPECT_EQ(p->get_initial_velocity(), Vector2(0, 0));
  // Inward particles start at rest on the rim and are pulled in. The pull is the speed times -3,
  // and negating swaps the ends of the range: speeds 20 to 60 become -180 to -60.
  EXPECT_EQ(p->get_radial_accel(), Vector2(-180, -60));
  EXPECT_EQ(p->get_damping(), Vector2(0, 0));
  EXPECT_EQ(p->get_emission_shape(), Shape::Rim);
  EXPECT_FLOAT_EQ(p->get_emission_radius(), 10);
  // Colour and rotation are not part of the spec, so they are changed by hand to show that reuse
  // resets them too.
  p->set_color(engine::Color(0.2f, 0.2f, 0.2f, 1));
  p->set_rotation(1.0f);
  // The address is kept before ownership moves to the pool, so the check below can prove that the
  // same emitter came back.
  engine::ParticleEmitter2D* raw = p.get();
  VfxBudget::state().pool.push_back(std::move(p));
  auto q = vp::make("spark", Dict{{"dir", "up"}}, main, hi, {0, 0}, true);
  ASSERT_EQ(q.get(), raw);
  EXPECT_EQ(q->get_radial_accel(), Vector2(0, 0));
  EXPECT_EQ(q->get_emission_shape(), Shape::Point);
  EXPECT_EQ(q->get_damping(), Vector2(20, 32));
  EXPECT_EQ(q->get_initial_velocity(), Vector2(30, 80));
  EXPECT_EQ(q->get_color(), engine::Color::white());
  EXPECT_FLOAT_EQ(q->get_rotation(), 0);
  // A radius without the inward direction fills a disc, where the inward case uses only the rim.
  auto disc = vp::make("spark", Dict{{"radius", 6}}, main, hi, {0, 0}, true);
  EXPECT_EQ(disc->get_emission_shape(), Shape::Disc);
  vp::start(*disc);
  EXPECT_TRUE(disc->is_emitting());
}

TEST_F(VfxParticlesTest, MasksAndTextures) {
  struct Row {
    const char* kind;
    int w, h;
  };
  const Row rows[] = {{"spark", 2, 2}, {"ember", 2, 3}, {"star", 5, 5}, {"plus", 3, 3}, {"shard", 3, 4},
                      {"drop", 1, 3},  {"leaf", 3, 2},  {"rock", 4, 4}, {"dust", 3, 3}, {"smoke", 4, 4},
                      {"bubble", 2, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    auto t = vp::tex(r.kind);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), r.w);
    EXPECT_EQ(t->height(), r.h);
    EXPECT_EQ(t->filter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(vp::tex(r.kind), t);  // built once per name
  }
  // "bubble" borrows the shape kind of "spark" and has the same 2 x 2 size, yet it must still have
  // a texture of its own.
  EXPECT_NE(vp::tex("bubble"), vp::tex("spark"));
  EXPECT_EQ(vp::shape_of("bubble").kind, "spark");
}

}  // namespace
}  // namespace client::test
