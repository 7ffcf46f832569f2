/*
 * Spawns floating combat numbers in a real scene tree, then steps frames to check how many live,
 * where they stand and what they draw. A hit goes through the service to a number placed under the
 * world node, grouped by target key or, without one, by cell. Time moves only through frames, so
 * each check depends on the frames stepped before it. Numbers free themselves at the end of their
 * life; references held across frames then read as false, and the live count, stacks and canvas
 * pool must follow.
 */
#include "client/ui/mobile/world/combat_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/ui/mobile/world/number_rules.h"
#include "client/ui/mobile/world/text_programs.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sub_viewport.h"
#include "world_text_fixture.h"

namespace client::test {
namespace {

namespace nr = number_rules;
using engine::Ref;
using engine::Vector2;

class CombatNumbersTest : public WorldTextTest {
 protected:
  // Null means that the service dropped the hit. The raw pointer is good only while the number
  // lives, so tests that step past its life hold a Ref instead. With no key the number is stacked
  // by its cell.
  CombatNumber* hit(Vector2 at, const std::string& kind = "dmg", const std::string& key = {},
                    const std::string& text = "42") {
    return dynamic_cast<CombatNumber*>(service->spawn(world, at, text, kind, key));
  }
  CombatNumbers& numbers() { return service->numbers(); }
  // Where the number stands with no shake: its base, scatter and rise, in whole pixels.
  static Vector2 calm(const CombatNumber& n, Vector2 base) {
    // Y grows downwards, so the rise is subtracted. Both axes are rounded, because the tests
    // compare this exactly with the number's own position.
    const Vector2 at = base + Vector2(n.scatter(), -nr::rise(n.age(), n.unit()));
    return {std::round(at.x), std::round(at.y)};
  }
};

TEST_F(CombatNumbersTest, TheCapDropsTheTwentyNinthOrdinaryNumberButNeverACritical) {
  std::vector<Ref<CombatNumber>> shown;
  // Each in a cell of its own, so no stack pushes one out.
  for (int i = 0; i < nr::MAX_LIVE; ++i) shown.emplace_back(hit({float(i) * 50, 0}));
  for (const auto& n : shown) ASSERT_TRUE(n);
  EXPECT_EQ(numbers().live(), 28);
  EXPECT_EQ(hit({5000, 0}), nullptr) << "an ordinary 29th is dropped";
  EXPECT_EQ(hit({5000, 0}, "heal"), nullptr);
  // The critical goes over the cap rather than replacing an older number, so the live count
  // becomes 29.
  CombatNumber* crit = hit({5000, 0}, "crit", {}, "99!");
  ASSERT_NE(crit, nullptr) << "a critical always shows";
  EXPECT_EQ(numbers().live(), 29);
  EXPECT_EQ(crit->get_z_index(), nr::Z);
  EXPECT_EQ(crit->get_parent(), world);
  // Each frees itself at the end of its life, and the count and the stacks follow.
  frames(35);
  EXPECT_TRUE(shown.front()) << "alive before 0.6 s";
  frames(3);
  for (const auto& n : shown) EXPECT_FALSE(n);
  EXPECT_EQ(numbers().live(), 0);
  EXPECT_EQ(numbers().groups().group_count(), 0u);
  EXPECT_NE(hit({0, 0}), nullptr) << "room again";
}

TEST_F(CombatNumbersTest, FiveHitsOnOneTargetLeaveTheNewestFourWithTheOlderDimmed) {
  std::vector<Ref<CombatNumber>> hits;
  for (int i = 0; i < 5; ++i) {
    // The shared key makes one stack of all five, and the frame between hits gives each its own
    // age, so the oldest is clear.
    hits.emplace_back(hit({100, 100}, "dmg", "4711", std::to_string(10 + i)));
    frames(1);
  }
  EXPECT_FALSE(hits[0]) << "the first vanished as the fifth showed";
  for (int i = 1; i < 5; ++i) ASSERT_TRUE(hits[i]) << i;
  ASSERT_NE(numbers().groups().members("4711"), nullptr);
  EXPECT_EQ(numbers().groups().members("4711")->size(), 4u);
  // The newest hit stays at full strength and the three before it are dimmed.
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(hits[i]->dimmed());
    EXPECT_NEAR(hits[i]->get_modulate().a, 0.55f, 1e-4) << "still in full opacity's time, at 55 %";
  }
  EXPECT_FALSE(hits[4]->dimmed());
  EXPECT_FLOAT_EQ(hits[4]->get_modulate().a, 1.0f);
}

TEST_F(CombatNumbersTest, HitsInOneCellStackTogetherOnlyWithoutKeys) {
  // With a cell of 40, x 402 and 422 both fall in column 10, and y 405 and 415 both in row 10.
  // Only the keys can then keep the two apart.
  struct Case {
    const char* what;
    const char* key_a;
    const char* key_b;
    bool stacked;
  };
  // Two monsters 20 pixels apart, inside one 40-pixel cell.
  const std::vector<Case> cases = {{"no keys: by the cell", "", "", true},
                                   {"keys: by the target", "11", "12", false},
                                   {"one key: the cell is another group", "11", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatNumber* a = hit({402, 405}, "dmg", c.key_a);
    CombatNumber* b = hit({422, 415}, "dmg", c.key_b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->dimmed(), c.stacked);
    EXPECT_FALSE(b->dimmed());
    // 40 frames outlast the life of both, so the next case starts with no stacks.
    frames(40);
    EXPECT_EQ(numbers().live(), 0);
  }
}

TEST_F(CombatNumbersTest, NowhereToLiveGivesNothing) {
  EXPECT_EQ(service->spawn(nullptr, {0, 0}, "5", "dmg", ""), nullptr);
  // The node is real but belongs to no tree, so a number put under it would never be stepped or
  // freed.
  engine::Node2D loose("Loose");
  EXPECT_EQ(service->spawn(&loose, {0, 0}, "5", "dmg", ""), nullptr) << "a parent outside any tree";
  EXPECT_EQ(loose.get_child_count(), 0);
  EXPECT_EQ(service->spawn(world, {std::nanf(""), 0}, "5", "dmg", ""), nullptr) << "no place to stand";
  EXPECT_TRUE(log.contains("Número de combate sem posição válida"));
  // Refusals must come before anything is attached: no child is left behind and nothing is counted
  // as live.
  EXPECT_EQ(world->get_child_count(), 0);
  EXPECT_EQ(numbers().live(), 0);
}

TEST_F(CombatNumbersTest, TheNumberStandsWhereTheHitWasInItsParentsSpace) {
  // With the parent moved, the screen of the test and the parent's space differ: the hit at (350,
  // 260) is (50, 60) inside it.
  world->set_position({300, 200});
  CombatNumber* n = hit({350, 260});
  ASSERT_NE(n, nullptr);
  EXPECT_LE(std::abs(n->scatter()), nr::FAN_BP * n->unit());
  EXPECT_EQ(n->get_position(), calm(*n, {50, 60}));
  // 9 frames are 0.15 s. The same scatter must still explain the place, so it is chosen once at
  // spawn and only the rise moves on.
  frames(9);
  EXPECT_EQ(n->get_position(), calm(*n, {50, 60})) << "risen, not scattered again";
  EXPECT_LT(n->get_position().y, 60 - 2.0f);
}

TEST_F(CombatNumbersTest, ThePoolKeepsAtMostFourCanvases) {
  std::vector<Ref<CombatNumber>> crits;
  // Criticals ignore the cap on numbers, and 80 pixels between them keep them out of each other's
  // stacks.
  for (int i = 0; i < 6; ++i) crits.emplace_back(hit({float(i) * 80, 0}, "crit", {}, "120!"));
  for (const auto& c : crits) {
    ASSERT_TRUE(c);
    ASSERT_NE(c->canvas(), nullptr);
    EXPECT_EQ(c->canvas()->get_update_mode(), engine::SubViewport::UpdateMode::Once) << "drawn once";
  }
  // A canvas in use is not in the pool; it goes back only when its number ends. Six come back here
  // and four are kept.
  EXPECT_EQ(numbers().pool_size(), 0u);
  frames(40);
  EXPECT_EQ(numbers().pool_size(), size_t(nr::POOL_MAX));
  // The next criticals take canvases from the pool.
  CombatNumber* again = hit({0, 0}, "taken_crit", {}, "\u221260!");
  ASSERT_NE(again, nullptr);
  // One of the four was taken, leaving 3. When that number ends its canvas returns and the pool is
  // full again.
  EXPECT_EQ(numbers().pool_size(), 3u);
  ASSERT_NE(again->canvas(), nullptr);
  EXPECT_EQ(again->canvas()->get_child_count(), 1) << "the old passes were freed";
  frames(40);
  EXPECT_EQ(numbers().pool_size(), 4u);
}

TEST_F(CombatNumbersTest, ReducedMotionKeepsThePopAndTheGlowButNotTheShakeOrTheSparks) {
  struct Case {
    bool reduced;
  };
  for (const Case& c : std::vector<Case>{{false}, {true}}) {
    SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
    reduce_motion(c.reduced);
    std::vector<Ref<CombatNumber>> crits;
    // Twelve, because a shake may happen to be zero. With 1 chance in 9 of standing still, about
    // 10 or 11 should be off their place, so asking for more than 3 leaves ample room for luck.
    for (int i = 0; i < 12; ++i) crits.emplace_back(hit({float(i) * 80, 0}, "crit", {}, "77!"));
    frames(1);
    int shaken = 0;
    for (int i = 0; i < 12; ++i) {
      CombatNumber* n = crits[i].get();
      ASSERT_NE(n, nullptr);
      if (n->get_position() != calm(*n, {float(i) * 80, 0})) ++shaken;
      // One frame in, the scale is still at its starting value with and without reduced motion.
      EXPECT_FLOAT_EQ(n->get_scale().x, nr::POP_FROM);
      const auto* intensity = n->glow()->uniform("intensity");
      ASSERT_NE(intensity, nullptr);
      // Between the resting value and 1 the glow is on its way down, which shows that reduced
      // motion leaves the fade alone.
      EXPECT_LT(std::get<float>(*intensity), 1.0f);
      EXPECT_GT(std::get<float>(*intensity), nr::GLOW_REST);
    }
    // A still critical lands on its place by chance 1 time in 9.
    if (c.reduced)
      EXPECT_EQ(shaken, 0);
    else
      EXPECT_GT(shaken, 3);
    // The list is brought up to date by hand before it is read. The sparks are what the critical
    // draws itself, so it is empty exactly when motion is reduced.
    crits[0]->update_draw_list();
    EXPECT_EQ(crits[0]->draw_list().empty(), c.reduced) << "the sparks";
    frames(40);
  }
}

TEST_F(CombatNumbersTest, ZoomingKeepsTheNumbersOnScreenSize) {
  zoom(1);
  CombatNumber* before = hit({0, 0});
  CombatNumber* crit_before = hit({200, 0}, "crit", {}, "50!");
  ASSERT_TRUE(before && crit_before);
  // Size on screen is the font size times the zoom. At zoom 2 the font must therefore be half as
  // large for the product to stay the same.
  const float px_before = float(before->font_px()) * 1;
  auto* body = dynamic_cast<engine::Sprite2D*>(crit_before->get_node_or_null("Body"));
  ASSERT_NE(body, nullptr);
  const float crit_before_px = body->get_scale().x * 1;
  zoom(2);
  // Numbers already alive adjust as they are stepped, so one frame has to pass before they are
  // measured.
  frames(1);
  CombatNumber* after = hit({400, 0});
  ASSERT_NE(after, nullptr);
  EXPECT_FLOAT_EQ(float(before->font_px()) * 2, px_before) << "spawned before the zoom";
  EXPECT_FLOAT_EQ(float(after->font_px()) * 2, px_before) << "spawned after it";
  EXPECT_FLOAT_EQ(body->get_scale().x * 2, crit_before_px) << "a critical's picture too";
}

TEST_F(CombatNumbersTest, OrdinaryNumbersDrawThroughTheMetalFillAndNoCanvas) {
  CombatNumber* n = hit({0, 0}, "poison");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->spec().size, nr::spec_for("dmg").size) << "an unknown kind draws as damage";
  EXPECT_EQ(n->canvas(), nullptr);
  auto* passes = dynamic_cast<engine::CanvasItem*>(n->get_node_or_null("Passes"));
  ASSERT_NE(passes, nullptr);
  passes->update_draw_list();
  // Shadow, the stepped outline, the underside, then the fill: only the
  // last command takes a material, so the passes cost one change of state.
  const auto& cmds = passes->draw_list().commands();
  // At least four, not exactly: the outline is made of steps and may take several commands. The
  // assertion also guards the calls to back below.
  ASSERT_GE(cmds.size(), 4u);
  // Written as i + 1 < size and not i < size - 1, which would wrap round for an empty list.
  for (size_t i = 0; i + 1 < cmds.size(); ++i) EXPECT_EQ(cmds[i].material, nullptr) << i;
  ASSERT_NE(cmds.back().material, nullptr);
  EXPECT_EQ(cmds.back().material->shader_path(), text_programs::METAL);
  EXPECT_EQ(std::get<engine::Color>(*cmds.back().material->uniform("top_color")), nr::DMG_TOP);
}

}  // namespace
}  // namespace client::test
