// The reticle's own rules and drawing, without the hub.
#include "client/combat/skill_reticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/scene_tree.h"
#include "engine/render/draw_list.h"

namespace client {
namespace {

namespace R = reticle_rules;

// Checks the distance rules as plain functions, then puts a real reticle in a small scene tree,
// points it with a fake mouse and counts what it draws. After the mouse moves, the tree has to be
// stepped before position and range state are read, and update_draw_list has to run before the
// commands are.
TEST(SkillReticle, RangeRules) {
  struct Row {
    float dist;
    bool confirm, red;
  };
  // A click is accepted up to 280 + 18 = 298 inclusive, while red starts past 328, so 299 to 328
  // is refused without turning red.
  const Row rows[] = {{0, true, false}, {298, true, false}, {299, false, false}, {328, false, false},
                      {329, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dist);
    EXPECT_EQ(R::confirm_in_range(r.dist, 280, 18), r.confirm);
    EXPECT_EQ(R::out_of_range(r.dist, 280), r.red);
  }
  EXPECT_DOUBLE_EQ(R::pulse(0), 0.75);
  const auto e = R::ellipse({10, 20}, 100, 4);
  // Four segments need five points, the last one closing the loop.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_NEAR(e[1].y, 20 + 62, 1e-3) << "squashed to 0.62 of its height";
  EXPECT_NEAR(e[0].x, 110, 1e-3);
}

TEST(SkillReticle, DrawsTheRangeTheLineTheAreaTicksAndCross) {
  engine::SceneTree tree;
  auto* scene = tree.get_root()->add_child<engine::Node2D>("World");
  auto* caster = scene->add_child<engine::Node2D>("Hero");
  caster->set_position({100, 100});
  auto* r = scene->add_child<SkillReticle>();
  r->setup(caster, 280, 90, {1.0f, 0.9f, 0.5f});
  EXPECT_EQ(r->get_position(), engine::Vector2(100, 140)) << "placed below the caster";
  EXPECT_EQ(r->get_z_index(), R::DRAW_ORDER);
  r->mouse_world = [] { return std::optional<engine::Vector2>(engine::Vector2(250.4f, 100.6f)); };
  // A step of zero seconds is enough to follow the mouse; (250.4, 100.6) lands on whole units as
  // (250, 101).
  tree.step(0.0);
  EXPECT_EQ(r->get_position(), engine::Vector2(250, 101));
  r->update_draw_list();
  // Each part of the drawing has its own alpha, so the count per alpha tells the parts apart.
  std::map<int, int> by_alpha;  // alpha in hundredths -> commands
  for (const engine::DrawCommand& c : r->draw_list().commands()) ++by_alpha[int(std::lround(c.color.a * 100))];
  EXPECT_EQ(by_alpha[35], 24) << "every second of 48 range segments";
  EXPECT_EQ(by_alpha[45], 7) << "every second of 14 line pieces";
  EXPECT_EQ(by_alpha[90], 6) << "four ticks and the two strokes of the cross";
  // Beyond the range and the display slack it turns red.
  r->mouse_world = [] { return std::optional<engine::Vector2>(engine::Vector2(430, 100)); };
  // The caster stands at x 100, so the distance is 330, just past 328.
  tree.step(0.0);
  EXPECT_TRUE(r->out_of_range);
  r->update_draw_list();
  EXPECT_EQ(r->draw_list().commands().front().color.r, R::OUT_COLOR.r);
  // The caster gone, the reticle cancels itself.
  int cancelled = 0;
  r->cancelled.connect([&] { ++cancelled; });
  caster->queue_free();
  tree.step(0.0);
  // A further step would show a reticle that cancels again on a later frame.
  tree.step(0.0);
  EXPECT_EQ(cancelled, 1);
}

}  // namespace
}  // namespace client
