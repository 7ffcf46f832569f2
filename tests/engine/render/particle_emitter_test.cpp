/*
 * Drives particle emitters by hand-fed time or inside a scene tree and checks their particles,
 * their draw lists and the screen damage they cause. Tests without a tree call advance with small
 * time steps and read the particles directly; update_draw_list must run before vertices are read.
 * The last two tests go the whole way: tree.step moves the particles, CanvasGatherer fills a
 * frame, and FrameKey compares it with the previous one. That comparison needs a first frame to
 * start from, and its damage is cleared after each frame.
 */
#include "engine/render/particle_emitter_2d.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/frame_key.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// Layer-space position of the first live particle's quad centre, as drawn.
Vector2 drawn_centre(ParticleEmitter2D& e, size_t quad = 0) {
  e.update_draw_list();
  const auto& v = e.draw_list().vertices();
  // Each quad has four vertices; 0 and 2 are opposite corners, so their mean is the centre
  // whatever the quad's rotation.
  Vector2 local = (v[quad * 4].pos + v[quad * 4 + 2].pos) * 0.5f;
  return e.get_global_transform().xform(local);
}

}  // namespace

TEST(ParticleEmitterTest, AliveCountFollowsTheCycle) {
  struct Case {
    const char* name;
    int amount;
    float lifetime, explosiveness;
    bool one_shot;
    std::vector<std::pair<double, int>> checks;  // time, alive
    // Seconds simulated before the first frame: 2 fills a looping stream whose particles live 1 s,
    // while 3 outlasts a one-shot.
    float preprocess = 0;
  };
  // Particles leave evenly spaced over lifetime x (1 - explosiveness). With 10 particles and 0.5,
  // one leaves every 0.05 s, so 6 are out at 0.27. In the one-shot stream of 4 they leave at 0,
  // 0.25, 0.5 and 0.75 and die a second later: at 1.6 only the last is left, at 1.8 none.
  const Case cases[] = {
      // Particle i leaves at 0.1 i and lives 1 s.
      {"even stream", 10, 1.0f, 0.0f, false, {{0.05, 1}, {0.55, 6}, {0.95, 10}, {1.55, 10}, {7.25, 10}}},
      // All leave in the first 0.5 s.
      {"half explosive", 10, 1.0f, 0.5f, false, {{0.05, 1}, {0.27, 6}, {0.6, 10}}},
      {"burst", 10, 1.0f, 1.0f, false, {{0.05, 10}, {0.95, 10}, {1.05, 10}}},
      {"one burst", 10, 1.0f, 1.0f, true, {{0.05, 10}, {0.95, 10}, {1.05, 0}, {3.0, 0}}},
      {"one stream", 4, 1.0f, 0.0f, true, {{0.3, 2}, {0.9, 4}, {1.1, 3}, {1.6, 1}, {1.8, 0}}},
      {"preprocessed stream starts full", 10, 1.0f, 0.0f, false, {{0.02, 10}, {0.5, 10}}, 2.0f},
      {"preprocessed one-shot is already spent", 4, 1.0f, 1.0f, true, {{0.02, 0}}, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleEmitter2D e;
    e.set_seed(7);
    e.set_amount(c.amount);
    e.set_lifetime(c.lifetime);
    e.set_explosiveness(c.explosiveness);
    e.set_one_shot(c.one_shot);
    e.set_preprocess(c.preprocess);
    double now = 0;
    // Time runs on from one check to the next, so the checks of a case must be in ascending order.
    for (auto [time, alive] : c.checks) {
      // 60 frames a second up to the check.
      while (now + 1e-9 < time) {
        // The last step is cut short to land on the check time; the 1e-9 slack in the loop keeps
        // rounding from adding another tiny step.
        double d = std::min(1.0 / 60.0, time - now);
        e.advance(d);
        now += d;
      }
      EXPECT_EQ(e.get_alive_count(), alive) << "at " << time;
    }
  }
}

TEST(ParticleEmitterTest, OneShotFinishesOnceAndCanFireAgain) {
  ParticleEmitter2D e;
  e.set_one_shot(true);
  e.set_amount(5);
  e.set_lifetime(0.5f);
  e.set_explosiveness(1);
  int finished = 0;
  e.finished.connect([&] { ++finished; });
  // One second, twice the lifetime: the frames after the end must not emit finished again.
  for (int i = 0; i < 60; ++i) e.advance(1.0 / 60.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(e.is_emitting());
  EXPECT_EQ(e.get_alive_count(), 0);
  e.set_emitting(true);
  e.advance(0.01);
  EXPECT_EQ(e.get_alive_count(), 5) << "a finished one-shot fires again when switched on";
  for (int i = 0; i < 60; ++i) e.advance(1.0 / 60.0);
  EXPECT_EQ(finished, 2);
}

TEST(ParticleEmitterTest, SeedDecidesEveryDraw) {
  auto run = [](uint64_t seed) {
    ParticleEmitter2D e;
    e.set_seed(seed);
    e.set_amount(20);
    e.set_emission_shape(ParticleEmitter2D::Shape::Disc);
    e.set_emission_radius(10);
    e.set_initial_velocity(20, 80);
    e.set_spread(180);
    e.set_scale_amount(1, 3);
    e.set_random_colors({Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)});
    for (int i = 0; i < 30; ++i) e.advance(1.0 / 60.0);
    std::vector<float> out;
    // Dead particles are left out. Red and green suffice to tell the three colours apart, as (1,
    // 0), (0, 1) and (0, 0).
    for (const auto& p : e.particles())
      if (p.alive) out.insert(out.end(), {p.position.x, p.position.y, p.scale, p.color.r, p.color.g});
    return out;
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
  // Guards the first comparison, which two empty lists would pass.
  EXPECT_FALSE(run(42).empty());
}

// drawn_centre applies the emitter's transform. For world particles the vertices therefore have to
// cancel the holder's move of (300, 150) to stay in place, while local ones ride along with it.
TEST(ParticleEmitterTest, WorldParticlesStayPutWhenTheEmitterMoves) {
  for (bool local : {false, true}) {
    SCOPED_TRACE(local ? "local" : "world");
    SceneTree tree;
    auto* holder = tree.get_root()->add_child<Node2D>("Holder");
    holder->set_position({100, 100});
    auto* e = holder->add_child<ParticleEmitter2D>("Sparks");
    e->set_local_coords(local);
    e->set_gravity({0, 0});
    e->set_amount(1);
    e->set_lifetime(10);
    e->set_emission_shape(ParticleEmitter2D::Shape::Rect);
    e->set_emission_rect_extents({5, 5});
    tree.step(1.0 / 60.0);
    ASSERT_EQ(e->get_alive_count(), 1);
    Vector2 before = drawn_centre(*e);
    EXPECT_LE((before - Vector2(100, 100)).abs().x, 5.0f);
    holder->set_position({400, 250});
    tree.step(1.0 / 60.0);
    Vector2 after = drawn_centre(*e);
    if (local)
      EXPECT_TRUE(after.is_equal_approx(before + Vector2(300, 150)));
    else
      EXPECT_TRUE(after.is_equal_approx(before));
  }
}

// Each row sets one kind of motion and checks the single particle after a second. Gravity 100
// gives 100 / 2 = 50 pixels and a speed of 100. Damping 200 stops a speed of 50 in 0.25 s after 50
// x 50 / 400 = 6.25 pixels, inside the 0 to 10 allowed. Radial 40 adds 20 to the rim's 10. Angular
// velocity is set in degrees but the angle is in radians, so 90 becomes PI / 2.
TEST(ParticleEmitterTest, MotionSettingsShapeTheFlight) {
  struct Case {
    const char* name;
    std::function<void(ParticleEmitter2D&)> setup;
    std::function<void(const ParticleEmitter2D::Particle&)> check;
  };
  const Case cases[] = {
      {"speed along the direction", [](auto& e) { e.set_direction({0, -1}); e.set_spread(0); e.set_initial_velocity(60, 60); },
       [](const auto& p) { EXPECT_NEAR(p.position.x, 0, 1e-3); EXPECT_NEAR(p.position.y, -60, 1.5); }},
      {"gravity", [](auto& e) { e.set_gravity({0, 100}); },
       [](const auto& p) { EXPECT_NEAR(p.position.y, 50, 2.5); EXPECT_NEAR(p.velocity.y, 100, 2); }},
      {"damping stops it and never reverses it",
       [](auto& e) { e.set_spread(0); e.set_initial_velocity(50, 50); e.set_damping(200, 200); },
       [](const auto& p) { EXPECT_EQ(p.velocity, Vector2()); EXPECT_GT(p.position.x, 0); EXPECT_LT(p.position.x, 10); }},
      {"radial acceleration pushes out from the origin",
       [](auto& e) { e.set_emission_shape(ParticleEmitter2D::Shape::Rim); e.set_emission_radius(10); e.set_radial_accel(40, 40); },
       [](const auto& p) { EXPECT_NEAR(p.position.length(), 10 + 20, 1.5); }},
      {"angular velocity", [](auto& e) { e.set_angular_velocity(90, 90); },
       [](const auto& p) { EXPECT_NEAR(p.angle, PI / 2, 0.05); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleEmitter2D e;
    e.set_local_coords(true);
    e.set_amount(1);
    e.set_lifetime(5);
    // Zeroed before setup runs, so that the gravity case can override it; the others must not
    // fall.
    e.set_gravity({0, 0});
    c.setup(e);
    for (int i = 0; i < 60; ++i) e.advance(1.0 / 60.0);  // one second
    ASSERT_TRUE(e.particles()[0].alive);
    c.check(e.particles()[0]);
  }
}

TEST(ParticleEmitterTest, ColourRampAndOneBatchedDraw) {
  ParticleEmitter2D e;
  e.set_local_coords(true);
  e.set_amount(2000);
  e.set_lifetime(1);
  e.set_explosiveness(1);
  // At half the lifetime the ramp stands at 0.5: green and alpha have both gone from 1 to 0.5.
  e.set_color_ramp(Gradient({{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}}));
  auto tex = Texture::create_from_image(Image(3, 2, 0xffffffffu), TextureFilter::Nearest);
  e.set_texture(tex);
  e.set_scale_amount(2, 2);
  e.advance(0.5);
  ASSERT_EQ(e.get_alive_count(), 2000);
  e.update_draw_list();
  const DrawList& l = e.draw_list();
  ASSERT_EQ(l.commands().size(), 1u) << "one emitter, one draw";
  EXPECT_EQ(l.commands()[0].texture, tex);
  EXPECT_EQ(l.vertices().size(), 2000u * 4);
  Color c = l.vertices()[0].color;
  EXPECT_NEAR(c.g, 0.5f, 0.02f) << "half way through the ramp";
  EXPECT_NEAR(c.a, 0.5f, 0.02f);
  Vector2 side = l.vertices()[1].pos - l.vertices()[0].pos;
  EXPECT_NEAR(side.length(), 6.0f, 1e-3) << "texture width x scale";
}

TEST(ParticleEmitterTest, PooledEmitterKeepsItsSettingsAcrossAScene) {
  SceneTree tree;
  auto scene = std::make_unique<Node2D>("FirstScene");
  // A borrowed pointer: ownership goes from scene to tree, then to pooled, then back to the tree,
  // and the emitter itself is never copied.
  auto* e = scene->add_child<ParticleEmitter2D>("Pooled");
  tree.change_scene_to_node(std::move(scene));
  tree.step(0.016);
  e->set_amount(12);
  e->set_lifetime(0.4f);
  e->set_one_shot(true);
  e->set_texture(Texture::white());
  e->set_color(Color(0, 1, 0, 1));
  // Out of the scene, into the pool; the scene goes away.
  std::unique_ptr<Node> pooled = e->get_parent()->remove_child(e);
  tree.change_scene_to_node(std::make_unique<Node2D>("SecondScene"));
  tree.step(0.016);
  tree.step(0.016);
  ASSERT_FALSE(pooled->is_inside_tree());
  // Back into the new scene with everything it had.
  auto* again = tree.current_scene()->add_child(std::unique_ptr<ParticleEmitter2D>(
      static_cast<ParticleEmitter2D*>(pooled.release())));
  EXPECT_EQ(again->get_amount(), 12);
  EXPECT_EQ(again->get_lifetime(), 0.4f);
  EXPECT_TRUE(again->is_one_shot());
  EXPECT_EQ(again->get_color(), Color(0, 1, 0, 1));
  again->restart();
  // 0.2 s is half the lifetime of 0.4, so the restarted one-shot still has live particles.
  tree.step(0.2);
  EXPECT_GT(again->get_alive_count(), 0);
}

TEST(ParticleEmitterTest, BadNumbersClampWithOneWarningPerKind) {
  LogCapture log;
  ParticleEmitter2D e("Bad");
  e.set_amount(-3);
  e.set_amount(0);
  // Both bad values land on the smallest amount, 1; the huge one below lands on the ceiling. The
  // three share one warning.
  EXPECT_EQ(e.get_amount(), 1);
  e.set_amount(2000000000);
  EXPECT_EQ(e.get_amount(), ParticleEmitter2D::MAX_AMOUNT);
  e.set_amount(1);
  e.set_lifetime(NAN);
  EXPECT_EQ(e.get_lifetime(), 1.0f);
  e.set_lifetime(-2);
  EXPECT_GT(e.get_lifetime(), 0.0f);
  e.set_scale_amount(-1, INFINITY);
  EXPECT_EQ(e.get_scale_amount(), Vector2(0, 1));
  EXPECT_EQ(log.count("amount"), 1u);
  EXPECT_EQ(log.count("lifetime"), 1u);
  EXPECT_EQ(log.count("scale"), 1u);
  e.set_lifetime(1);
  // Neither call lets time pass, so not even the first particle leaves; the 0.1 s after them
  // releases it.
  e.advance(NAN);
  e.advance(-1);
  EXPECT_EQ(e.get_alive_count(), 0) << "no time passed";
  e.advance(0.1);
  EXPECT_EQ(e.get_alive_count(), 1);
}

// A drift of a few particles over the whole view (weather while the hero
// stands) changes the screen where each particle was and is, not the box
// round them all; so too while particles are born and die.
TEST(ParticleEmitterTest, AFewParticlesAcrossTheViewDamageWhereTheyAre) {
  struct Case {
    const char* name;
    int amount;
    float lifetime;
  };
  const Case cases[] = {{"steady drift", 30, 60.0f}, {"born and dying", 30, 0.5f}};
  const Vector2i view{1280, 720};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTree tree;
    auto* e = tree.get_root()->add_child<ParticleEmitter2D>("Drift");
    e->set_position({640, 360});
    e->set_local_coords(false);
    e->set_emission_shape(ParticleEmitter2D::Shape::Rect);
    // Spans x from 20 to 1260 and y from 20 to 700, so one box round all the particles could come
    // close to the full view.
    e->set_emission_rect_extents({620, 340});
    e->set_amount(c.amount);
    e->set_lifetime(c.lifetime);
    e->set_preprocess(c.lifetime);
    e->set_direction({1, 0});
    e->set_spread(30);
    e->set_initial_velocity(10, 20);
    e->set_gravity({0, 0});
    e->set_texture(Texture::create_from_image(Image(4, 4, 0xffffffffu), TextureFilter::Nearest));
    CanvasGatherer gatherer;
    CanvasFrame frame;
    FrameKey key;
    tree.step(1.0 / 60);
    gatherer.gather(tree.get_root(), frame, Transform2D(), Transform2D(), Color::white(), Vector2(view.x, view.y));
    // The first call only gives the key a frame to compare with; its damage is thrown away.
    key.changed(frame, view);
    key.clear_damage();
    int64_t most = 0;
    for (int f = 0; f < 30; ++f) {
      tree.step(1.0 / 60);
      gatherer.gather(tree.get_root(), frame, Transform2D(), Transform2D(), Color::white(), Vector2(view.x, view.y));
      ASSERT_TRUE(key.changed(frame, view)) << "frame " << f;
      ASSERT_FALSE(key.damage().full) << "frame " << f;
      int64_t area = 0;
      for (const Rect2i& r : key.damage().rects) area += int64_t(r.size.x) * r.size.y;
      // The worst frame counts, held to a tenth of the view: 1280 x 720 / 10 = 92160 pixels. The
      // quads alone, old and new, are 30 x 2 x 16 = 960, which leaves ample room for edges and
      // merging.
      most = std::max(most, area);
      key.clear_damage();
    }
    // Thirty quads of 4 px, each marked where it was and is (with the
    // edge that linear filtering reaches), merged into a few rectangles.
    EXPECT_LT(most, int64_t(view.x) * view.y / 10);
  }
}

// Drifting weather drawn at the animation pace: between the pace's frames
// its drawing stands (a frame drawn there for a walker leaves it as it
// was); on them it shows where the particles flew meanwhile, as an
// animation's step. Unpaced, every frame's flight is a change of its own.
TEST(ParticleEmitterTest, PacedParticlesAreDrawnOnlyOnThePacesFramesAsItsSteps) {
  const struct {
    const char* name;
    bool paced;
  } rows[] = {{"every frame", false}, {"at the animation pace", true}};
  const Vector2i view{640, 360};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SceneTree tree;
    auto* e = tree.get_root()->add_child<ParticleEmitter2D>("Leaves");
    e->set_position({320, 180});
    e->set_local_coords(false);
    e->set_emission_shape(ParticleEmitter2D::Shape::Rect);
    e->set_emission_rect_extents({300, 160});
    e->set_amount(20);
    e->set_lifetime(30);
    e->set_preprocess(30);
    e->set_direction({1, 0});
    e->set_initial_velocity(20, 30);
    e->set_gravity({0, 0});
    e->set_texture(Texture::create_from_image(Image(4, 4, 0xffffffffu), TextureFilter::Nearest));
    e->set_drawn_at_animation_pace(row.paced);
    CanvasGatherer gatherer;
    CanvasFrame frame;
    FrameKey key;
    tree.step(1.0 / 60);
    gatherer.gather(tree.get_root(), frame);
    key.changed(frame, view);
    key.clear_damage();
    for (int f = 1; f <= 8; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const bool due = f % 4 == 0;
      // set_due is static, so the flag is not tied to this emitter, and it is set before the step
      // and gather it governs. Frames 4 and 8 are due.
      AnimationStep::set_due(due);
      tree.step(1.0 / 60);
      gatherer.gather(tree.get_root(), frame);
      const bool changed = key.changed(frame, view) && !key.damage().empty();
      key.clear_damage();
      EXPECT_EQ(changed, !row.paced || due);
      if (changed) EXPECT_EQ(key.paced(), row.paced);
    }
    // The flag outlives the test, so it is left on for later ones, even if the frame count above
    // changes.
    AnimationStep::set_due(true);
  }
}
