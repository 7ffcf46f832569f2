// The touch controls in a real window on software GL: the phone layout at
// 1300 × 600 and the large one at 1280 × 720, driven by touches through
// the app's event path; buttons reach the shared actions, the joystick the
// move actions. Shots held against reviewed references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/input/touch_controls.h"
#include "client/input/touch_neighbours.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::InputEvent;
using engine::Vector2;

struct RecordedActions : TouchActions {
  std::vector<std::string> calls;
  void use_skill(int slot) override { calls.push_back("skill " + std::to_string(slot)); }
  void set_attack_held(bool held) override { calls.push_back(held ? "attack held" : "attack let go"); }
  void next_target() override { calls.push_back("next"); }
  void nearest_target() override { calls.push_back("nearest"); }
  void clear_target() override { calls.push_back("clear"); }
  void interact() override { calls.push_back("interact"); }
  void tap_world(Vector2) override { calls.push_back("tap"); }
};

class TouchControlsScreenTest : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  RecordedActions actions;
  std::unique_ptr<engine::services::Scoped<TouchActions>> guard;
  TouchControls* controls = nullptr;

  bool open(engine::Vector2i size, std::string* why) {
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    engine::clear_deferred();
    if (!engine::vfs::init()) {
      *why = "no data folder";
      return false;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, why)) return false;
    // One canvas unit per window pixel, as a phone's scaling gives.
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(1.0f / vp.get_stretch_scale());
    screen->frames(1);
    guard = std::make_unique<engine::services::Scoped<TouchActions>>(&actions);
    auto c = std::make_unique<TouchControls>();
    c->force_visible = true;
    controls = c.get();
    screen->tree().get_root()->add_child(std::move(c));
    controls->set_ui_scale(1.0);
    screen->frames(3);
    return true;
  }
  void TearDown() override {
    engine::input_map().release_all();
    if (screen) screen->tree().get_root()->free_children();
    guard.reset();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
    user.reset();
  }
  void touch(int finger, bool down, Vector2 p) {
    screen->app().inject(InputEvent::touch(finger, down, p.x, p.y));
    screen->frames(1);
  }
  void drag(int finger, Vector2 p) {
    screen->app().inject(InputEvent::touch_drag(finger, p.x, p.y, 0, 0));
    screen->frames(1);
  }
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/input/references/" + name + ".png", &message))
        << message;
  }
};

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

}  // namespace
}  // namespace client
