// The touch controls in a real window on software GL: the phone layout at
// 1300 × 600 and the large one at 1280 × 720, driven by touches through
// the app's event path; buttons reach the shared actions, the joystick the
// move actions. Shots held against reviewed references.
#include "touch_controls_fixture.h"

namespace client {
namespace {

using test::TouchControlsScreenTest;
using engine::Vector2;

TEST_F(TouchControlsScreenTest, PhoneLayoutJoystickAndButtons) {
  std::string why;
  if (!open({1300, 600}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(controls->is_visible());
  ASSERT_TRUE(controls->model().phone()) << controls->viewport_size().x << "x" << controls->viewport_size().y;
  EXPECT_EQ(controls->joy_rest(), Vector2(119, 487));
  EXPECT_FLOAT_EQ(controls->hotbar_left(), 16 + 150 + 12);
  // The joystick: anchored at its rest, dragged right and a little down.
  touch(1, true, {125, 490});
  drag(1, {125 + 20, 490});
  drag(1, {125 + 60, 490 + 20});
  EXPECT_GT(engine::input_map().get_action_strength("move_right"), 0.9f);
  EXPECT_GT(engine::input_map().get_action_strength("move_down"), 0.2f);
  EXPECT_EQ(engine::input_map().get_action_strength("move_left"), 0.0f);
  // The attack held by a second finger.
  const Vector2 atk = controls->model().buttons()[0].center;
  touch(2, true, atk);
  ASSERT_EQ(actions.calls, std::vector<std::string>{"attack held"});
  compare("touch_phone_1300x600");
  touch(2, false, atk);
  touch(1, false, {185, 510});
  EXPECT_EQ(engine::input_map().get_action_strength("move_right"), 0.0f) << "the joystick lets the moves go";
  EXPECT_EQ(actions.calls.back(), "attack let go");
  // A skill button and the page.
  touch(3, true, controls->model().buttons()[5].center);  // page
  touch(3, false, controls->model().buttons()[5].center);
  touch(4, true, controls->model().buttons()[1].center);  // skill0 on page 2
  touch(4, false, controls->model().buttons()[1].center);
  EXPECT_EQ(actions.calls.back(), "skill 4");
  // A quick touch elsewhere is a world tap.
  touch(5, true, {700, 200});
  touch(5, false, {700, 200});
  EXPECT_EQ(actions.calls.back(), "tap");
}

TEST_F(TouchControlsScreenTest, LargeLayoutAndAWindowHidesThem) {
  std::string why;
  if (!open({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_FALSE(controls->model().phone());
  // Pressing next: a short press selects the next target on release.
  const TouchButton next = controls->model().buttons()[1];
  touch(1, true, next.center);
  compare("touch_large_1280x720");
  touch(1, false, next.center);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"next"});
  // A window opening hides the surface and stops the joystick at once.
  touch(2, true, controls->joy_rest());
  drag(2, controls->joy_rest() + Vector2{50, 0});
  EXPECT_GT(engine::input_map().get_action_strength("move_right"), 0.0f);
  auto* window = screen->tree().get_root()->add_child<engine::Control>("Bag");
  window->add_to_group(TouchControls::WINDOW_GROUP);
  window->set_size({200, 200});
  screen->frames(2);
  EXPECT_TRUE(controls->modal());
  EXPECT_EQ(engine::input_map().get_action_strength("move_right"), 0.0f);
}

// The buttons are made anew on a relayout and hear nothing while hidden: a
// held attack is let go then, so the hero does not swing on forever.
TEST_F(TouchControlsScreenTest, AHeldAttackIsLetGoWhenTheButtonsAreRemadeOrHidden) {
  std::string why;
  if (!open({1300, 600}, &why)) GTEST_SKIP() << why;
  struct Case {
    const char* what;
    bool hide;  // else the page button, pressed by another finger, lays out again
  };
  for (const Case c : {Case{"page pressed", false}, Case{"hidden", true}}) {
    SCOPED_TRACE(c.what);
    controls->set_active(true);
    actions.calls.clear();
    const Vector2 atk = controls->model().buttons()[0].center;
    touch(1, true, atk);
    touch(2, true, controls->joy_rest());
    drag(2, controls->joy_rest() + Vector2{40, 0});
    if (c.hide) {
      controls->set_active(false);
      EXPECT_FALSE(controls->is_visible());
      EXPECT_EQ(engine::input_map().get_action_strength("move_right"), 0.0f);
    } else {
      const Vector2 page = controls->model().buttons()[5].center;
      touch(3, true, page);
      touch(3, false, page);
    }
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"attack held", "attack let go"}));
    touch(1, false, atk);
    touch(2, false, controls->joy_rest());
    EXPECT_EQ(actions.calls.size(), 2u) << "the late release asks nothing more";
  }
}

// The idle joystick at its rest gives way to an open chat window, not to a
// minimised one (the chat sits above the joystick's rest on a phone).
TEST_F(TouchControlsScreenTest, PhoneIdleJoystickGivesWayOnlyToAnOpenChat) {
  std::string why;
  if (!open({1300, 600}, &why)) GTEST_SKIP() << why;
  const engine::Rect2i rest(119 - 75, 487 - 75, 150, 150);
  auto joystick_pixels = [&] { return engine::test::count_unlike(screen->shot(), rest, 0x000000ff, 8); };
  const int idle = joystick_pixels();
  EXPECT_GT(idle, 2000) << "the idle joystick is drawn at its rest";
  compare("touch_phone_idle_1300x600");
  auto* chat = screen->tree().get_root()->add_child<test::ChatWindowFake>();
  chat->set_position({400, 100});  // clear of the joystick
  chat->set_size({200, 100});
  struct Case {
    const char* what;
    bool visible, minimized, ghost;
  };
  const Case cases[] = {{"open chat", true, false, false},
                        {"minimised chat", true, true, true},
                        {"hidden chat", false, false, true},
                        {"open again", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chat->set_visible(c.visible);
    chat->minimized = c.minimized;
    screen->frames(2);
    EXPECT_FALSE(controls->modal()) << "the chat is no modal window";
    if (c.ghost)
      EXPECT_EQ(joystick_pixels(), idle);
    else
      EXPECT_EQ(joystick_pixels(), 0);
  }
  // A drag still shows the joystick under the open chat's rule.
  touch(1, true, {125, 490});
  drag(1, {125 + 40, 490});
  EXPECT_GT(joystick_pixels(), 2000);
  EXPECT_GT(engine::input_map().get_action_strength("move_right"), 0.5f);
  touch(1, false, {165, 490});
}

}  // namespace
}  // namespace client
