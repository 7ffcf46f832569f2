/*
 * Drives the budget that decides whether a light effect may play and with how many particles. The
 * fixture fixes the view and the clock, so admission depends on numbers the tests set: place in
 * the view, effects admitted in the current second and live particles. Tests write the budget's
 * state directly, call admit(), particles() or skip_layer(), and read the counters back. The last
 * tests follow emitters from take() through the tree and back to the pool.
 */
#include "client/vfx/vfx_budget.h"

#include <gtest/gtest.h>

#include "client/vfx/vfx_context.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/particle_emitter_2d.h"

namespace client::test {
namespace {

using engine::Vector2;

class VfxBudgetTest : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::FakeClock clock{5'000'000};
  engine::ClockOverride use{clock};
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  VfxBudget::State& s = VfxBudget::state();

  void SetUp() override {
    // A 1280 x 720 view centred on the origin.
    s.view = [](const VfxContext&) { return VfxBudget::View{{0, 0}, {1280, 720}}; };
  }
  VfxContext light() {
    VfxContext c;
    c.layer = scene;
    // Priority 0 is subject to the limits, and an origin at the view's centre keeps culling out of
    // tests about something else.
    c.prio = 0;
    c.origin = Vector2{0, 0};
    return c;
  }
};

TEST_F(VfxBudgetTest, RateWindowIsFixed) {
  struct Row {
    bool low;
    int rate;
  };
  for (const Row r : {Row{false, 14}, Row{true, 8}}) {
    SCOPED_TRACE(r.low ? "low" : "desktop");
    s.low = r.low;
    // Five seconds end the previous row's window, so each row starts with its full allowance.
    clock.advance_msec(5000);
    for (int i = 0; i < r.rate; ++i) EXPECT_TRUE(VfxBudget::admit(light())) << i;
    EXPECT_FALSE(VfxBudget::admit(light()));
    // The clock stands still while effects are admitted, so the window ends exactly 1000 ms after
    // the first one: 999 is refused, 1000 admitted. Refusals do not extend it.
    clock.advance_msec(999);
    EXPECT_FALSE(VfxBudget::admit(light()));
    clock.advance_msec(1);
    EXPECT_TRUE(VfxBudget::admit(light()));
  }
  EXPECT_EQ(s.stats.light_fx, 14 + 1 + 8 + 1);
  EXPECT_EQ(s.stats.skipped_fx, 4);
}

TEST_F(VfxBudgetTest, PriorityTwoAndDisabledAreNeverLimited) {
  // The live count is far over the limit, so a limited effect is refused at once, as the priority
  // 0 one below shows.
  s.live = 5000;
  VfxContext mine = light();
  mine.prio = 2;
  VfxContext absent = light();
  absent.prio.reset();
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(VfxBudget::admit(mine));
  EXPECT_TRUE(VfxBudget::admit(absent));
  EXPECT_EQ(VfxBudget::particles(10, mine), 10);
  EXPECT_FALSE(VfxBudget::skip_layer(engine::Dict{{"type", "glow"}}, mine));
  EXPECT_EQ(s.stats.light_fx, 0);
  EXPECT_FALSE(VfxBudget::admit(light()));
  s.enabled = false;
  EXPECT_TRUE(VfxBudget::admit(light()));
  EXPECT_EQ(VfxBudget::particles(10, light()), 10);
  EXPECT_FALSE(VfxBudget::skip_layer(engine::Dict{{"type", "glow"}}, light()));
}

TEST_F(VfxBudgetTest, Culling) {
  // Half the width plus a margin of 96 px gives 736 across; downwards it is 360 + 96 = 456.
  const float edge_x = 640 + 96;
  struct Row {
    const char* what;
    std::function<void(VfxContext&)> set;
    bool on;
  };
  engine::Node2D* far = scene->add_child<engine::Node2D>("Far");
  far->set_position({edge_x + 100, 0});
  // A point exactly on the edge counts as inside. A context with no place at all is kept, but a
  // caster key that is set and holds no node is culled. A target point takes precedence over the
  // target node.
  const Row rows[] = {
      {"point 100 px outside", [&](VfxContext& c) { c.origin = Vector2{edge_x + 100, 0}; }, false},
      {"point 90 px outside the view, inside the margin", [&](VfxContext& c) { c.origin = Vector2{640 + 90, 0}; },
       true},
      {"on the edge", [&](VfxContext& c) { c.origin = Vector2{edge_x, 360 + 96}; }, true},
      {"no keys at all", [&](VfxContext& c) { c.origin.reset(); }, true},
      {"caster key holding no node",
       [&](VfxContext& c) {
         c.origin.reset();
         c.caster = engine::Ref<engine::Node2D>();
       },
       false},
      {"only a target off the view",
       [&](VfxContext& c) {
         c.origin.reset();
         c.target = engine::Ref<engine::Node2D>(far);
       },
       false},
      {"target off, target point inside",
       [&](VfxContext& c) {
         c.origin.reset();
         c.target = engine::Ref<engine::Node2D>(far);
         c.target_pos = Vector2{10, 10};
       },
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    VfxContext c = light();
    r.set(c);
    EXPECT_EQ(VfxBudget::on_screen(c), r.on);
  }
  const int culled = s.stats.culled;
  VfxContext off = light();
  off.origin = Vector2{0, 360 + 96 + 100};
  EXPECT_FALSE(VfxBudget::admit(off));
  EXPECT_EQ(s.stats.culled, culled + 1);
}

TEST_F(VfxBudgetTest, NoCameraNeverCulls) {
  s.view = nullptr;  // the tree has no camera
  VfxContext c = light();
  c.origin = Vector2{1e6f, 1e6f};
  EXPECT_TRUE(VfxBudget::on_screen(c));
}

TEST_F(VfxBudgetTest, TheViewCameraIsTheCurrentOneInTheTree) {
  EXPECT_EQ(VfxBudget::view_camera(tree), nullptr) << "no camera";
  auto* a = scene->add_child<engine::Camera2D>("A");
  auto* b = scene->add_child<engine::Camera2D>("B");
  EXPECT_EQ(VfxBudget::view_camera(tree), nullptr) << "none current";
  b->make_current();
  EXPECT_EQ(VfxBudget::view_camera(tree), b);
  a->make_current();
  EXPECT_EQ(VfxBudget::view_camera(tree), a) << "making one current ends the other";
  // This camera is marked current but was never added to the tree, so view_camera must not return
  // it.
  engine::Camera2D away;
  away.set_current(true);
  a->set_current(false);
  EXPECT_EQ(VfxBudget::view_camera(tree), nullptr) << "a camera outside the tree draws nothing";
}

TEST_F(VfxBudgetTest, ParticleScaling) {
  struct Row {
    bool low;
    int live;
    int n;
    int want;
  };
  // Desktop keeps 0.55 of the request: 10 gives 5.5, rounded to 6. A high live count lowers the
  // share, and at 1200, or 600 on low, nothing is given. At 1100 a request for 1 still gives 1.
  const Row rows[] = {{false, 0, 10, 6}, {true, 0, 10, 3},     {false, 800, 10, 3}, {true, 400, 10, 2},
                      {false, 1200, 10, 0}, {false, 0, 1, 1},  {false, 1100, 1, 1}, {true, 600, 10, 0},
                      {false, 0, 3, 2} /* 1.65 -> 2 */};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.low << " live " << r.live << " n " << r.n);
    s.low = r.low;
    s.live = r.live;
    EXPECT_EQ(VfxBudget::particles(r.n, light()), r.want);
  }
  // Counts the two calls that got zero, not the particles withheld.
  EXPECT_EQ(s.stats.skipped_p, 2);
  s.low = false;
  s.live = 1200;
  EXPECT_FALSE(VfxBudget::admit(light()));
}

TEST_F(VfxBudgetTest, SkipLayers) {
  struct Row {
    const char* type;
    bool low;
    bool skip;
  };
  // On low, shock and marker are skipped too, while burst stays.
  const Row rows[] = {{"glow", false, true},    {"silhouette", false, true}, {"shock", false, false},
                      {"shock", true, true},    {"marker", true, true},      {"burst", true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    s.low = r.low;
    EXPECT_EQ(VfxBudget::skip_layer(engine::Dict{{"type", r.type}}, light()), r.skip);
  }
}

TEST_F(VfxBudgetTest, TrackingEndsOnceWhenTheEmitterLeaves) {
  auto owned = VfxBudget::take();
  owned->set_amount(30);
  auto* p = scene->add_child(std::move(owned));
  VfxBudget::track(p);
  EXPECT_EQ(s.live, 30);
  auto back = scene->remove_child(p);
  EXPECT_EQ(s.live, 0);
  // Leaving gave back the 30 and ended the tracking, so coming back does not add them again.
  scene->add_child(std::move(back));
  EXPECT_EQ(s.live, 0);
  s.live = 10;
  VfxBudget::track(p);  // 30 more, then leaving never goes below 0
  // With the count lowered by hand, the 30 to be taken off is more than is there.
  s.live = 5;
  p->free();
  EXPECT_EQ(s.live, 0);
}

TEST_F(VfxBudgetTest, PoolRecycling) {
  EXPECT_EQ(s.stats.pool_new, 0);
  auto* p = scene->add_child(VfxBudget::take());
  VfxBudget::recycle_after(p, 0.1);
  tree.step(0.05);
  EXPECT_EQ(p->get_parent(), scene);
  tree.step(0.06);
  // 0.11 s have passed, beyond the 0.1 s delay: the emitter has moved from the scene to the pool,
  // and the next take() hands out the same object.
  EXPECT_EQ(s.pool.size(), 1u);
  EXPECT_EQ(s.pool.back().get(), p);
  EXPECT_FALSE(p->is_emitting());
  auto again = VfxBudget::take();
  EXPECT_EQ(again.get(), p);
  EXPECT_EQ(s.stats.pool_hit, 1);

  // Outside the tree: neither pooled nor freed.
  VfxBudget::recycle_after(again.get(), 0);
  // The test still owns this emitter through again, so it can be added to the scene further on.
  tree.step(0.1);
  EXPECT_TRUE(s.pool.empty());

  // A full pool frees the next one.
  for (size_t i = 0; i < VfxBudget::POOL_MAX; ++i) s.pool.push_back(std::make_unique<engine::ParticleEmitter2D>());
  auto* extra = scene->add_child(std::move(again));
  // The Ref turns invalid when the node is destroyed, which tells freeing from pooling.
  engine::Ref<engine::Node> watch(extra);
  VfxBudget::recycle_after(extra, 0);
  tree.step(0.01);
  tree.step(0.01);
  EXPECT_EQ(s.pool.size(), VfxBudget::POOL_MAX);
  EXPECT_FALSE(watch.is_valid());

  // Pooling off frees every recycled emitter.
  s.pool.clear();
  s.pool_on = false;
  auto* q = scene->add_child(VfxBudget::take());
  engine::Ref<engine::Node> watch_q(q);
  VfxBudget::recycle_after(q, 0);
  tree.step(0.01);
  tree.step(0.01);
  EXPECT_TRUE(s.pool.empty());
  EXPECT_FALSE(watch_q.is_valid());
}

TEST_F(VfxBudgetTest, RecycleDiesWithTheEmitter) {
  auto* p = scene->add_child(VfxBudget::take());
  VfxBudget::recycle_after(p, 0.1);
  p->free();
  // The step goes past the moment at which the freed emitter was due for recycling; nothing may
  // reach the pool.
  tree.step(0.2);
  EXPECT_TRUE(s.pool.empty());
}

}  // namespace
}  // namespace client::test
