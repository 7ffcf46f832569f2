// The hero's skill road through the hub: the reticle and its confirmation,
// ground and target skills, read on the wire.
#include <gtest/gtest.h>

#include <functional>

#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "engine/input/input_router.h"
#include "tests/client/combat/combat_fixture.h"

namespace client::test {
namespace {

// Follows ground skills from the first request, which opens the reticle and sends nothing, through
// aiming by mouse or touch to a confirmation or a cancel. A confirmed point goes out as targetX
// and targetY with the id of a monster in the area, or an empty id. The hero stands at (1000,
// 1000), from where range is measured. uses() empties as it is read, so a later call counts just
// the newer requests.
TEST_F(SkillRoadTest, AGroundSkillOpensTheReticleAndAClickInRangeSendsThePoint) {
  actors->add_monster(scene, "m1", "Lobo", {1150, 1000});
  // The dead monster lies exactly on the aimed point, so picking by distance alone would choose it
  // over m1, which is 50 away.
  actors->add_monster(scene, "m2", "Lobo", {1200, 1000})->dead = true;
  // False because nothing was sent yet; opening the reticle does not count as a use.
  EXPECT_FALSE(fb->request_use("meteor_ultimate", ""));
  ASSERT_TRUE(fb->is_targeting());
  EXPECT_TRUE(uses().empty());
  EXPECT_EQ(notices, std::vector<std::string>{}) << "the hint is no notice";
  SkillReticle* r = aim_at({1200, 1000});
  ASSERT_NE(r, nullptr);
  engine::InputEvent click = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 10, 10);
  // Keeps the mouse on the aimed point, so the click and the following step see the same place.
  r->mouse_world = [] { return std::optional<Vector2>(Vector2(1200, 1000)); };
  engine::input_router().dispatch(*tree, click);
  EXPECT_TRUE(click.handled);
  // The closed reticle is checked after a frame has passed.
  steps(1);
  EXPECT_FALSE(fb->is_targeting());
  const std::vector<Dict> sent = uses();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::get_str(sent[0], "targetMonsterId"), "m1") << "the live monster strictly inside the area";
  EXPECT_EQ(engine::get_float(sent[0], "targetX"), 1200);
  EXPECT_EQ(engine::get_float(sent[0], "targetY"), 1000);
}

TEST_F(SkillRoadTest, TheConfirmationAllowsTheMarginAndRedShowsBeyondTheDisplaySlack) {
  struct Row {
    float dist;
    bool sent;
    bool red;
  };
  for (const Row& row : {Row{298, true, false}, Row{299, false, false}, Row{328, false, false}, Row{329, false, true}}) {
    SCOPED_TRACE(row.dist);
    notices.clear();
    // The same refusal text is expected in two rows and more, and the gap keeps the limits on
    // repeated notices from swallowing it.
    clock.advance_msec(1000);
    fb->request_use("meteor_ultimate", "");
    SkillReticle* r = aim_at({1000 + row.dist, 1000});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->out_of_range, row.red);
    // Confirms directly, without a click, so the row tests just the range rule: 280 + 18 allows
    // 298 and refuses 299.
    fb->confirm_ground("meteor_ultimate", r->get_global_position());
    EXPECT_EQ(uses().size(), row.sent ? 1u : 0u);
    EXPECT_EQ(fb->is_targeting(), !row.sent) << "a refused click leaves the reticle open";
    if (!row.sent) EXPECT_EQ(notices, std::vector<std::string>{"Fora de alcance"});
    // A refused row leaves the reticle open, and a sent one leaves the skill in use; both are
    // undone so that the next row starts fresh.
    fb->cancel_targeting();
    SkillUseRule::of(tree.get()).end("meteor_ultimate");
    steps(50);  // past the global cooldown
  }
}

TEST_F(SkillRoadTest, PressingTheSameGroundSkillCastsAtTheSelectedMonstersFeet) {
  actors->add_monster(scene, "m1", "Lobo", {1100, 1050});
  fb->request_use("meteor_ultimate", "");
  // The second press confirms instead of opening again, and takes the point from the monster, not
  // from the reticle.
  fb->request_use("meteor_ultimate", "m1");
  EXPECT_FALSE(fb->is_targeting());
  const std::vector<Dict> sent = uses();
  ASSERT_EQ(sent.size(), 1u);
  // The feet lie 4 below the monster's position: 1050 + 4.
  EXPECT_EQ(engine::get_float(sent[0], "targetY"), 1054);
  EXPECT_EQ(engine::get_str(sent[0], "targetMonsterId"), "m1");
}

TEST_F(SkillRoadTest, AnotherModeLeavesTheReticleAndAnEmptyAreaSendsNoId) {
  fb->request_use("meteor_ultimate", "");
  EXPECT_TRUE(fb->request_use("frost_bolt", ""));
  EXPECT_TRUE(fb->is_targeting()) << "a single-target skill leaves the reticle open";
  EXPECT_EQ(uses().size(), 1u);
  // 800 ms, since frost_bolt started the 700 ms global cooldown, which would still hold the
  // confirmation back.
  steps(50);
  fb->confirm_ground("meteor_ultimate", {1100, 1000});
  const std::vector<Dict> sent = uses();
  ASSERT_EQ(sent.size(), 1u);
  // The id is empty but the point is still sent.
  EXPECT_EQ(engine::get_str(sent[0], "targetMonsterId"), "");
  EXPECT_EQ(engine::get_float(sent[0], "targetX"), 1100);
}

TEST_F(SkillRoadTest, TheReticleCancelsWhenTheHeroGoesAndEscapeOrRightClickCancel) {
  fb->request_use("meteor_ultimate", "");
  engine::InputEvent esc = engine::InputEvent::key(reticle_rules::KEY_ESCAPE, true);
  engine::input_router().dispatch(*tree, esc);
  steps(1);
  EXPECT_FALSE(fb->is_targeting());
  // Opens again at once, as a cancelled reticle starts no cooldown.
  fb->request_use("meteor_ultimate", "");
  engine::InputEvent right = engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, true, 1, 1);
  engine::input_router().dispatch(*tree, right);
  steps(1);
  EXPECT_FALSE(fb->is_targeting());
  fb->request_use("meteor_ultimate", "");
  // The hero is deleted during the next steps, so the pointer must not be used below this.
  hero->queue_free();
  steps(2);
  EXPECT_FALSE(fb->is_targeting());
  EXPECT_TRUE(uses().empty());
  // Without a hero the ground skill goes like any other, without point.
  EXPECT_TRUE(fb->request_use("meteor_ultimate", ""));
  const std::vector<Dict> sent = uses();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].contains("targetX"));
}

TEST_F(SkillRoadTest, ATouchAimsTheReticleForGood) {
  fb->request_use("meteor_ultimate", "");
  ASSERT_NE(fb->reticle(), nullptr);
  // A plain shift replaces the camera: (50.4, -20.6) becomes (1050.4, 979.4), which rounds to
  // (1050, 979).
  fb->reticle()->canvas_to_world = [](Vector2 p) { return p + Vector2(1000, 1000); };
  fb->update_touch_targeting({50.4f, -20.6f});
  steps(1);
  EXPECT_TRUE(fb->reticle()->touch_mode);
  EXPECT_EQ(fb->reticle()->get_global_position(), Vector2(1050, 979));
  // True confirms at the reticle's place, false cancels without sending.
  fb->end_touch_targeting(true);
  const std::vector<Dict> sent = uses();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::get_float(sent[0], "targetX"), 1050);
  fb->request_use("meteor_ultimate", "");
  fb->end_touch_targeting(false);
  EXPECT_FALSE(fb->is_targeting());
  EXPECT_TRUE(uses().empty());
}

TEST_F(SkillRoadTest, ATargetSkillWithoutAMonsterIsRefusedHere) {
  EXPECT_FALSE(fb->request_use("pierce", ""));
  EXPECT_EQ(notices, std::vector<std::string>{SkillFeedback::NO_TARGET});
  EXPECT_TRUE(uses().empty());
  actors->add_monster(scene, "m1", "Lobo", {1100, 1000});
  // Accepted right after the refusal, which therefore started no global cooldown.
  EXPECT_TRUE(fb->request_use("pierce", "m1"));
  EXPECT_EQ(uses().size(), 1u);
}

}  // namespace
}  // namespace client::test
