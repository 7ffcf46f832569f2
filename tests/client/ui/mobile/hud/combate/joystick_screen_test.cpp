// The joystick drawn by the real renderer and driven by a finger: it rests
// dimmed in its corner, shows under the thumb, follows a long drag and
// presses the move actions only while it holds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/joystick.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;
using engine::Vector2i;

class JoystickScreens : public HudScreenTest {
 protected:
  void SetUp() override {
    HudScreenTest::SetUp();
    for (const char* a : StickModel::ACTIONS)
      if (!engine::input_map().has_action(a)) engine::input_map().add_action(a, 0.0f);
  }
  bool open(Vector2i size, int bp_k) {
    if (!open_page(size, bp_k)) return false;
    const Vector2 units = Vector2(float(size.x), float(size.y)) / float(bp_k);
    safe = Rect2(12, 12, units.x - 24, units.y - 24);
    stick = root->add_child(std::make_unique<MJoystick>());
    stick->fit(safe, false);
    mirrored = root->add_child(std::make_unique<MJoystick>());
    mirrored->fit(safe, true);
    screen->frames(2);
    return true;
  }
  void drive(const std::string& name) {
    engine::InputMap& map = engine::input_map();
    const Vector2 land = stick->rest_center() + Vector2(30, -40);
    ASSERT_TRUE(stick->touch_down(0, land));
    EXPECT_FALSE(mirrored->touch_down(1, land));  // outside the right zone
    stick->touch_move(0, land + Vector2(100, 0));
    screen->frames(2);
    EXPECT_FLOAT_EQ(map.get_action_strength("move_right"), 1.0f);
    EXPECT_NEAR(stick->model().origin().x - land.x, 56, 1e-3);
    const engine::Image img = screen->shot(name);
    // The held base is drawn at full strength, the resting one dimmed: the
    // held knob's centre is brighter than the resting one's.
    const float k = float(img.width()) / (safe.size.x + 24);
    const auto px = [&](Vector2 p) { return img.get_pixel(int(p.x * k), int(p.y * k)); };
    const uint32_t held = px(stick->model().knob_center()), rest = px(mirrored->rest_center());
    EXPECT_GT((held >> 24) & 0xFF, (rest >> 24) & 0xFF) << std::hex << held << " " << rest;
    EXPECT_TRUE(stick->touch_up(0));
    EXPECT_FLOAT_EQ(map.get_action_strength("move_right"), 0.0f);
  }

  MJoystick *stick = nullptr, *mirrored = nullptr;
  Rect2 safe;
};

TEST_F(JoystickScreens, OnAPhone) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  drive("mobile_hud_joystick_phone_844x390");
}

TEST_F(JoystickScreens, OnATablet) {
  if (!open({2048, 1536}, 3)) GTEST_SKIP() << why;
  drive("mobile_hud_joystick_tablet_2048x1536");
}

TEST_F(JoystickScreens, LeavingTheTreeReleasesItsMoves) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  const Vector2 land = stick->rest_center();
  ASSERT_TRUE(stick->touch_down(0, land));
  stick->touch_move(0, land + Vector2(0, -60));
  EXPECT_GT(engine::input_map().get_action_strength("move_up"), 0.9f);
  stick->queue_free();
  screen->frames(2);
  EXPECT_FLOAT_EQ(engine::input_map().get_action_strength("move_up"), 0.0f);
}

}  // namespace
}  // namespace client::test
