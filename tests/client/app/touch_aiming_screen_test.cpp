// Drag-aimed ground skills on the phone layout, through the app's aiming
// over the combat-feedback hub: the finger that pressed a skill moves the
// reticle while the joystick stays still, releasing away from the button
// casts at the aim, releasing on it drops the aim.
#include <cmath>
#include <memory>

#include "client/app/app_touch_aiming.h"
#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "client/player/player.h"
#include "engine/render/camera_2d.h"
#include "tests/client/input/touch_controls_fixture.h"

namespace client {
namespace {

using engine::Vector2;

class TouchAimingScreenTest : public test::TouchControlsScreenTest {};

TEST_F(TouchAimingScreenTest, ASkillFingerAimsTheGroundReticle) {
  std::string why;
  if (!open({1300, 600}, &why)) GTEST_SKIP() << why;
  auto* hub = screen->tree().get_root()->add_child<SkillFeedback>();
  engine::services::Scoped<SkillFeedbackFace> hub_guard(hub);
  auto* aim = screen->tree().get_root()->add_child<AppTouchAiming>();
  engine::services::Scoped<TouchAiming> aim_guard(aim);
  // A world with the hero at the screen's centre.
  screen->tree().change_scene_to_node(std::make_unique<engine::Node2D>("World"));
  screen->frames(1);
  auto* hero = screen->tree().current_scene()->add_child<Player>();
  hero->set_position({2000, 2000});
  hero->camera()->make_current();
  screen->frames(2);
  ASSERT_EQ(controls->model().buttons()[1].id, "skill0");
  const Vector2 at = controls->model().buttons()[1].center;
  // The press asks for the skill; the world's combat hands a ground skill to the hub.
  touch(1, true, at);
  ASSERT_EQ(actions.calls, std::vector<std::string>{"skill 0"});
  hub->begin_touch_targeting("meteor_ultimate");
  ASSERT_TRUE(aim->is_targeting());
  drag(1, {900, 300});
  drag(1, {700, 250});
  SkillReticle* reticle = hub->reticle();
  ASSERT_NE(reticle, nullptr);
  EXPECT_TRUE(reticle->touch_mode);
  const Vector2 want = screen->app().viewport().get_canvas_transform().affine_inverse().xform(Vector2(700, 250));
  EXPECT_EQ(reticle->get_global_position(), Vector2(std::round(want.x), std::round(want.y)));
  EXPECT_EQ(engine::input_map().get_action_strength("move_left"), 0.0f) << "the skill finger is no joystick";
  compare("touch_phone_aiming_1300x600");
  touch(1, false, {700, 250});
  EXPECT_FALSE(hub->is_targeting()) << "let go away from the button: cast at the aim";
  // Pressed again and let go on the button: the aim is dropped.
  screen->clock().advance_msec(200);
  touch(2, true, at);
  hub->begin_touch_targeting("meteor_ultimate");
  ASSERT_TRUE(hub->is_targeting());
  drag(2, at + Vector2{4, 3});
  touch(2, false, at + Vector2{4, 3});
  EXPECT_FALSE(hub->is_targeting());
  EXPECT_EQ(actions.calls.size(), 2u) << "no world tap and no other request";
}

}  // namespace
}  // namespace client
