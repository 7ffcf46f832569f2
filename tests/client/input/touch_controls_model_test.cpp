// The touch controls' rules: both layouts as tables at two sizes and
// mirrored, the joystick, taps, long presses, the skill debounce and pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/input/touch_controls_model.h"
#include "client/util/settings_store.h"

namespace client {
namespace {

using engine::Vector2;
using M = TouchControlsModel;
constexpr int64_t T0 = 100'000'000;

void expect_near(Vector2 a, Vector2 b, float eps = 0.01f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(TouchControlsModelTest, PhoneLayoutAtItsReferenceSizeAndMirrored) {
  struct Row {
    const char* id;
    Vector2 center;
    float r;
    const char* label;
  };
  const Row rows[] = {{"attack", {1218, 502}, 58, "ATQ"},      {"skill0", {1085, 504}, 32, "1"},
                      {"skill1", {1103, 437}, 32, "2"},        {"skill2", {1152, 387}, 32, "3"},
                      {"skill3", {1220, 369}, 32, "4"},        {"page", {1020, 440}, 22, "1/2"},
                      {"next", {1249, 295}, 27, "ALVO"},       {"interact", {992, 520}, 32, "Falar\nPegar"}};
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    M m;
    m.mirror_layout = mirrored;
    m.layout({1300, 600}, false);
    ASSERT_TRUE(m.phone());
    ASSERT_EQ(m.buttons().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].id);
      const TouchButton& b = m.buttons()[i];
      EXPECT_EQ(b.id, rows[i].id);
      expect_near(b.center, {mirrored ? 1300 - rows[i].center.x : rows[i].center.x, rows[i].center.y});
      EXPECT_FLOAT_EQ(b.r, rows[i].r);
      EXPECT_EQ(b.label, rows[i].label);
    }
    expect_near(m.joystick().rest, {mirrored ? 1181.0f : 119.0f, 487});
    EXPECT_FLOAT_EQ(m.joystick().r, 75);
    EXPECT_FLOAT_EQ(m.joystick().knob, 29);
  }
  // Half the width, scaled: centres follow the frame, radii the width and the scale.
  M half;
  half.ui_scale = 1.2;
  half.layout({650, 300}, false);
  expect_near(half.button("attack")->center, {609, 251});
  EXPECT_NEAR(half.button("attack")->r, 58 * 0.5 * 1.2, 1e-3);
  EXPECT_NEAR(half.joystick().r, 75 * 0.5 * 1.2, 1e-3);
}

TEST(TouchControlsModelTest, LargeLayoutAtTwoSizesAndMirrored) {
  struct Case {
    Vector2 vp;
    bool mirrored;
  };
  for (const Case c : {Case{{1280, 720}, false}, Case{{1280, 720}, true}, Case{{1920, 1080}, false}}) {
    SCOPED_TRACE(testing::Message() << c.vp.x << (c.mirrored ? " mirrored" : ""));
    M m;
    m.mirror_layout = c.mirrored;
    m.layout(c.vp, false);
    ASSERT_FALSE(m.phone());
    const float k = std::min(c.vp.x / 1280, c.vp.y / 720);
    const float side = c.mirrored ? -1 : 1;
    const float rr = std::max(24.0f, 26 * k);
    const Vector2 a = c.mirrored ? Vector2{72 * k, c.vp.y - 72 * k} : Vector2{c.vp.x - 72 * k, c.vp.y - 72 * k};
    ASSERT_EQ(m.buttons().size(), 4u);
    expect_near(m.button("attack")->center, a);
    EXPECT_FLOAT_EQ(m.button("attack")->r, 48 * k);
    expect_near(m.button("next")->center, a + Vector2{-side * 100 * k, 22 * k});
    expect_near(m.button("clear")->center, a + Vector2{-side * 100 * k, -50 * k - rr});
    EXPECT_EQ(m.button("clear")->label, "Soltar\nalvo");
    expect_near(m.button("interact")->center, a + Vector2{0, -78 * k - rr});
    EXPECT_EQ(m.button("skill0"), nullptr);
    expect_near(m.joystick().rest, c.mirrored ? Vector2{c.vp.x - 80, c.vp.y - 94} : Vector2{80, c.vp.y - 94});
  }
  // The phone layout holds up to 600 px high, and on touch devices at any size.
  EXPECT_TRUE(M::phone_layout({1280, 600}, false));
  EXPECT_FALSE(M::phone_layout({1280, 601}, false));
  EXPECT_TRUE(M::phone_layout({1920, 1080}, true));
  EXPECT_NEAR(SettingsStore::touch_ui_scale(0.33), 0.998, 1e-9) << "the default touch_scale";
}

TEST(TouchControlsModelTest, HotbarFitsBetweenTheJoystickAndTheLowButtons) {
  M m;
  m.layout({1280, 720}, false);
  EXPECT_FLOAT_EQ(m.hotbar_left(), 16 + 128 + 12);
  // Lower buttons: attack (1208 − 48) and next (1108 − 26); clear and interact end above 628.
  EXPECT_NEAR(m.buttons_left(), 1108 - 26, 1e-3);
  M phone;
  phone.layout({1300, 600}, false);
  EXPECT_NEAR(phone.buttons_left(), 992 - 32, 1e-3);
}

TEST(TouchControlsModelTest, JoystickFixedOrFloatingDragStartAndStrengths) {
  M m;
  m.layout({1300, 600}, false);
  const Vector2 rest = m.joystick().rest;
  // Within the rest circle: anchored there.
  EXPECT_EQ(m.touch_down(1, rest + Vector2{10, 0}, T0, false).what, M::Press::Joystick);
  EXPECT_TRUE(m.joy_fixed());
  EXPECT_EQ(m.joy_origin(), rest);
  m.touch_up(1, rest, T0 + 500);
  // Elsewhere on its half: floating under the finger.
  const Vector2 o{400, 200};
  m.touch_down(2, o, T0, false);
  EXPECT_FALSE(m.joy_fixed());
  EXPECT_FALSE(m.touch_drag(2, o + Vector2{11, 0})) << "11 px moves nothing";
  EXPECT_EQ(m.move_vector(), Vector2());
  EXPECT_TRUE(m.touch_drag(2, o + Vector2{13, 0}));
  EXPECT_NEAR(m.move_vector().length(), 13.0f / 75, 1e-4);
  const auto s = m.strengths();
  EXPECT_FLOAT_EQ(s[1], 1.0f) << "full speed in that direction";
  EXPECT_FLOAT_EQ(s[0], 0);
  // Beyond the radius the floating origin follows the finger.
  m.touch_drag(2, o + Vector2{0, 300});
  EXPECT_NEAR(m.move_vector().length(), 1, 1e-4);
  expect_near(m.joy_origin(), o + Vector2{0, 300 - 75}, 0.01f);
  // Inside the dead zone: zero.
  m.touch_drag(2, m.joy_origin() + Vector2{5, 0});
  EXPECT_EQ(m.move_vector(), Vector2());
  m.release_joystick();
  EXPECT_FALSE(m.joy_held());
  // The other half, a hidden joystick: no joystick.
  EXPECT_EQ(m.touch_down(3, {900, 200}, T0, false).what, M::Press::None);
  EXPECT_EQ(m.touch_down(4, {300, 200}, T0, true).what, M::Press::None);
  M mirrored;
  mirrored.mirror_layout = true;
  mirrored.layout({1300, 600}, false);
  EXPECT_EQ(mirrored.touch_down(1, {900, 200}, T0, false).what, M::Press::Joystick);
}

TEST(TouchControlsModelTest, TapsLongPressesDebounceAndPages) {
  struct Tap {
    const char* name;
    int64_t ms;
    Vector2 move;
    bool tap;
  };
  const Tap taps[] = {{"quick", 300, {3, 0}, true}, {"slow", 301, {0, 0}, false}, {"moved", 100, {15, 0}, false},
                      {"on the joystick half", 100, {0, 0}, true}};
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.name);
    M m;
    m.layout({1300, 600}, false);
    const Vector2 p = std::string(t.name) == "on the joystick half" ? Vector2{300, 200} : Vector2{700, 200};
    m.touch_down(1, p, T0, false);
    m.touch_drag(1, p + t.move);
    EXPECT_EQ(m.touch_up(1, p + t.move, T0 + t.ms).tap, t.tap);
  }
  M m;
  m.layout({1300, 600}, false);
  // Holding ALVO fires its long press once at 450 ms.
  TouchButton* next = m.touch_down(5, m.button("next")->center, T0, false).button;
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(m.long_presses(T0 + 449).empty());
  ASSERT_EQ(m.long_presses(T0 + 450).size(), 1u);
  EXPECT_TRUE(m.long_presses(T0 + 900).empty());
  EXPECT_EQ(next->down_ms, 0) << "its release then does nothing";
  EXPECT_EQ(m.touch_up(5, next->center, T0 + 1000).button, next);
  // A press at the clock's very start is still a press whose long press has
  // not fired (0 marks a fired one).
  next = m.touch_down(7, m.button("next")->center, 0, false).button;
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->down_ms, 0);
  EXPECT_TRUE(m.long_presses(100).empty());
  EXPECT_EQ(m.long_presses(451).size(), 1u);
  m.touch_up(7, next->center, 500);
  // A hit counts within the radius and the pad.
  const TouchButton* atk = m.button("attack");
  EXPECT_EQ(m.touch_down(6, atk->center + Vector2{atk->r + 8, 0}, T0, false).button, atk);
  m.touch_up(6, {}, T0);
  // Two skill presses 50 ms apart: the second is ignored, on any button.
  EXPECT_TRUE(m.accept_skill(T0));
  EXPECT_FALSE(m.accept_skill(T0 + 50));
  EXPECT_TRUE(m.accept_skill(T0 + 130));
  // The second page: labels 5 to 8, slots 4 to 7.
  m.skill_page = 1;
  m.layout({1300, 600}, false);
  EXPECT_EQ(m.button("page")->label, "2/2");
  EXPECT_EQ(m.button("skill0")->label, "5");
  EXPECT_EQ(m.button("skill3")->label, "8");
  EXPECT_EQ(m.slot_of(*m.button("skill0")), 4);
  EXPECT_EQ(m.slot_of(*m.button("skill3")), 7);
}

}  // namespace
}  // namespace client
