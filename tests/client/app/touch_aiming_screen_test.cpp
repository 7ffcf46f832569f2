// Drag-aimed ground skills on the phone layout, through the app's aiming
// over the combat feedback's stand-in: the finger that pressed a skill
// moves the reticle while the joystick stays still, releasing away from the
// button casts at the aim, releasing on it drops the aim.
#include <memory>

#include "client/app/app_touch_aiming.h"
#include "client/standins/skill_feedback_standin.h"
#include "tests/client/input/touch_controls_fixture.h"

namespace client {
namespace {

using engine::Vector2;

class TouchAimingScreenTest : public test::TouchControlsScreenTest {};

TEST_F(TouchAimingScreenTest, ASkillFingerAimsTheGroundReticle) {
  std::string why;
  if (!open({1300, 600}, &why)) GTEST_SKIP() << why;
  auto* hub = screen->tree().get_root()->add_child<SkillFeedbackStandin>();
  engine::services::Scoped<SkillFeedbackFace> hub_guard(hub);
  auto* aim = screen->tree().get_root()->add_child<AppTouchAiming>();
  engine::services::Scoped<TouchAiming> aim_guard(aim);
  ASSERT_EQ(controls->model().buttons()[1].id, "skill0");
  const Vector2 at = controls->model().buttons()[1].center;
  // The press asks for the skill; the hub opens its reticle (a ground skill).
  touch(1, true, at);
  ASSERT_EQ(actions.calls, std::vector<std::string>{"skill 0"});
  hub->begin_ground_targeting("chuva_de_flechas", at);
  drag(1, {900, 300});
  drag(1, {700, 250});
  EXPECT_EQ(hub->reticle(), Vector2(700, 250));
  EXPECT_EQ(engine::input_map().get_action_strength("move_left"), 0.0f) << "the skill finger is no joystick";
  compare("touch_phone_aiming_1300x600");
  touch(1, false, {700, 250});
  // Pressed again and let go on the button: the aim is dropped.
  screen->clock().advance_msec(200);
  touch(2, true, at);
  hub->begin_ground_targeting("chuva_de_flechas", at);
  drag(2, at + Vector2{4, 3});
  touch(2, false, at + Vector2{4, 3});
  const std::vector<std::string> want = {"aim chuva_de_flechas",         "move 900,300",
                                         "move 700,250",                 "confirm chuva_de_flechas 700,250",
                                         "use chuva_de_flechas ",        "aim chuva_de_flechas",
                                         "move " + std::to_string(int(at.x) + 4) + "," + std::to_string(int(at.y) + 3),
                                         "drop chuva_de_flechas"};
  EXPECT_EQ(hub->asked(), want);
  EXPECT_FALSE(hub->is_targeting());
  EXPECT_EQ(actions.calls.size(), 2u) << "no world tap and no other request";
}

}  // namespace
}  // namespace client
