// The joystick's rules: zone, engaging, vector, dead zone, base drag and the
// move actions it presses and releases.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "client/ui/mobile/hud/combate/stick_model.h"

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;

// Releasing erases the entry, so an empty map means nothing is held. The counter goes up on every
// release call, even for an action that was not down, which exposes needless releases.
struct Keys : StickInput {
  std::map<std::string, float> down;  // what is pressed, by anyone
  int releases = 0;
  void press(const char* a, float s) override { down[a] = s; }
  void release(const char* a) override {
    down.erase(a);
    ++releases;
  }
  float at(const char* a) const {
    auto it = down.find(a);
    return it == down.end() ? 0.0f : it->second;
  }
};

// The keys must stay declared before the stick, since members are built in that order and the
// stick takes them in its constructor.
struct StickFixture : ::testing::Test {
  Keys keys;
  StickModel stick{keys};
  void SetUp() override { stick.fit(Rect2(12, 12, 820, 366), false); }
};

TEST(StickZone, LeftOrRightFortyPercentAndTheRestPoint) {
  Keys keys;
  StickModel stick(keys);
  struct Case {
    bool mirror;
    Rect2 zone;
    Vector2 rest;
    Vector2 inside, outside;
  };
  // The zone is 0.4 of the 820 width, 328, and mirrored it starts at 12 + 820 - 328 = 504. The
  // rest point lies 56 in from the outer and lower edges: 12 + 56 = 68 across, 12 + 366 - 56 = 322
  // down.
  const Case cases[] = {
      {false, {12, 12, 328, 366}, {68, 322}, {20, 300}, {400, 300}},
      {true, {504, 12, 328, 366}, {776, 322}, {800, 300}, {400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirror ? "mirrored" : "right-handed");
    // Both cases refit the same stick, so the second also shows that a new fit replaces the old
    // zone and rest point.
    stick.fit(Rect2(12, 12, 820, 366), c.mirror);
    EXPECT_EQ(stick.zone().position, c.zone.position);
    EXPECT_EQ(stick.zone().size, c.zone.size);
    EXPECT_EQ(stick.rest_center(), c.rest);
    EXPECT_EQ(stick.base_center(), c.rest);
    EXPECT_FLOAT_EQ(stick.alpha(), 0.6f);
    EXPECT_TRUE(stick.in_zone(c.inside));
    EXPECT_FALSE(stick.in_zone(c.outside));
    EXPECT_FALSE(stick.touch_down(0, c.outside));
    EXPECT_FALSE(stick.touch_down(0, c.inside, false));  // hidden
  }
}

TEST_F(StickFixture, DragsPressMoveActionsWithStrength) {
  struct Case {
    const char* name;
    Vector2 drag;
    float left, right, up, down;
    float base_moved;
  };
  // Each component is about 70.71, so the diagonal drag is 100 long, like the straight one, and
  // must move the base just as far.
  const float d45 = 100 / std::sqrt(2.0f);
  // Strength is the offset from the base over a radius of 44: 22 / 44 gives 0.5, and 44 gives 1. A
  // longer drag pulls the base along by the excess, 100 - 44 = 56, so the strength stays at 1.
  const Case cases[] = {
      {"under 12 never engages", {11, 0}, 0, 0, 0, 0, 0},
      {"100 right: full strength, base dragged 56", {100, 0}, 0, 1, 0, 0, 56},
      {"44 left: full", {-44, 0}, 1, 0, 0, 0, 0},
      {"22 up: half", {0, -22}, 0, 0, 0.5f, 0, 0},
      {"45 degrees down-right", {d45, d45}, 0, 0.7071f, 0, 0.7071f, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector2 at{100, 200};
    ASSERT_TRUE(stick.touch_down(4, at));
    EXPECT_FLOAT_EQ(stick.alpha(), 1.0f);
    EXPECT_EQ(stick.base_center(), at);
    stick.touch_move(4, at + c.drag);
    EXPECT_NEAR(keys.at("move_left"), c.left, 1e-3);
    EXPECT_NEAR(keys.at("move_right"), c.right, 1e-3);
    EXPECT_NEAR(keys.at("move_up"), c.up, 1e-3);
    EXPECT_NEAR(keys.at("move_down"), c.down, 1e-3);
    EXPECT_NEAR((stick.origin() - at).length(), c.base_moved, 1e-3);
    // The knob never leaves the base by more than a radius.
    EXPECT_LE((stick.knob_center() - stick.base_center()).length(), StickModel::RADIUS + 1e-3);
    // Lifting must clear both the presses and the vector, because the next case starts on this
    // same stick and would inherit leftovers.
    EXPECT_TRUE(stick.touch_up(4));
    EXPECT_TRUE(keys.down.empty());
    EXPECT_EQ(stick.vec(), Vector2());
  }
}

TEST_F(StickFixture, DeadZoneAndOtherFingers) {
  ASSERT_TRUE(stick.touch_down(1, {100, 200}));
  EXPECT_FALSE(stick.touch_down(2, {120, 200}));  // one finger at a time
  stick.touch_move(1, {120, 200});                // engaged, 20 right
  EXPECT_TRUE(stick.active());
  // The base has not moved, as 20 is less than the radius, so the offset is 5 from the landing
  // point. Falling back into the dead zone releases the press made at 20.
  stick.touch_move(1, {105, 200});  // 5 units: 0.11 of the radius
  EXPECT_EQ(stick.vec(), Vector2());
  EXPECT_TRUE(keys.down.empty());
  stick.touch_move(2, {300, 200});  // not its finger
  EXPECT_TRUE(keys.down.empty());
  EXPECT_FALSE(stick.touch_up(2));
  EXPECT_EQ(stick.touch(), 1);
}

TEST_F(StickFixture, KeyboardPressesAreNeverReleasedByTheStick) {
  keys.press("move_left", 1.0f);  // the keyboard
  ASSERT_TRUE(stick.touch_down(0, {100, 200}));
  // 50 up is 6 past the radius, so the base follows to y 194. The next move to 196 is then only 2
  // from it, which releases move_up, and the release() after that has nothing left to let go.
  stick.touch_move(0, {100, 150});
  stick.touch_move(0, {100, 196});  // back into the dead zone of the dragged base
  stick.release();
  EXPECT_FLOAT_EQ(keys.at("move_left"), 1.0f);
  EXPECT_EQ(keys.releases, 1);  // only its own move_up
}

}  // namespace
}  // namespace client
