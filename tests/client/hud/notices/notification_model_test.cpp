// Where the notification area stands, and the pills' waiting, retry loop,
// hold and fade.
#include "client/hud/notices/notification_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using R = engine::Rect2;

// Desktop mode is the default. The other scene fields keep the struct's own defaults, so each test
// sets just the ones it is about.
NotificationScene scene(float w, float h, bool touch = false, bool fresh = false) {
  NotificationScene s;
  s.viewport = {w, h};
  s.touch_compact = touch;
  s.new_mobile_hud = fresh;
  return s;
}

// The expected left and right are offsets from the viewport's centre line, while top and bottom
// count from its upper edge. At 1280 wide the centre is 640, so -190 and 190 mean 450 to 830. At
// 700 wide the centre is 350, so -34 and 150 mean 316 to 500 and the area is no longer symmetric.
TEST(NotificationFit, BoundsPerMode) {
  struct Case {
    const char* what;
    NotificationScene scene;
    float left, right, top, bottom;
    bool visible, blocked;
  };
  NotificationScene desk1280 = scene(1280, 720);
  NotificationScene desk700 = scene(700, 500);
  NotificationScene touch = scene(1280, 600, true);
  NotificationScene fresh = scene(1280, 600, true, true);
  // The used rectangle ends at y 80. The area starts 4 px below it, at 84, and is 94 high, which
  // gives the expected bottom of 178.
  NotificationScene band = desk1280;
  band.has_top_band = true;
  band.top_used = {R(500, 0, 200, 80)};
  NotificationScene touch_dock = touch;
  touch_dock.has_top_band = true;
  touch_dock.right_dock = R(1000, 200, 260, 300);
  // Showing the row changes visibility alone: the expected rectangle is the same as for
  // touch_dock.
  NotificationScene touch_row = touch_dock;
  touch_row.top_bar_row_visible = true;
  // The dock covers x 700 to 900 and so cuts into the desktop span of 450 to 830. Its lower edge
  // at 100 plus the 4 px gap pushes the top to 104. Clearing top_used leaves the dock as the one
  // obstacle, so hidden_dock falls back to a top of 6.
  NotificationScene desk_dock = band;
  desk_dock.top_used = {};
  desk_dock.right_dock = R(700, 0, 200, 100);
  desk_dock.right_dock_visible = true;
  NotificationScene hidden_dock = desk_dock;
  hidden_dock.right_dock_visible = false;
  NotificationScene row_on_desk = band;
  row_on_desk.top_bar_row_visible = true;
  const std::vector<Case> cases = {
      {"1280 desktop: 450 to 830", desk1280, -190, 190, 6, 100, true, false},
      {"700 desktop: 316 to 500", desk700, -34, 150, 6, 100, true, false},
      {"touch-compact", touch, 12 - 640, 640 - 190, 100, 200, true, false},
      {"new mobile HUD", fresh, -170, 170, 30, 130, true, false},
      {"top band used", band, -190, 190, 84, 178, true, false},
      {"touch: the dock's span, under the dock", touch_dock, 1000 - 640, 1260 - 640, 100, 194, true, false},
      {"touch: hidden while the top bar's row shows", touch_row, 1000 - 640, 1260 - 640, 100, 194, false, false},
      {"visible right dock is an obstacle", desk_dock, -190, 190, 104, 198, true, false},
      {"hidden right dock is not", hidden_dock, -190, 190, 6, 100, true, false},
      {"the row hides the area only in touch mode", row_on_desk, -190, 190, 84, 178, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto a = NotificationModel::fit(c.scene);
    EXPECT_FLOAT_EQ(a.left, c.left);
    EXPECT_FLOAT_EQ(a.right, c.right);
    EXPECT_FLOAT_EQ(a.top, c.top);
    EXPECT_FLOAT_EQ(a.bottom, c.bottom);
    EXPECT_EQ(a.visible, c.visible);
    EXPECT_EQ(a.blocked, c.blocked);
  }
}

TEST(NotificationFit, BlockedOnlyWithTheTopBandPresent) {
  // A window over the top centre: the probe goes 4 px under it.
  struct Case {
    const char* what;
    float window_bottom;
    bool band;
    bool blocked;
  };
  // The boundary is worked backwards from the viewport height. A window ending at 582 puts the
  // area's top at 586, a 60 px probe ends at 646, and 4 more make 650, which is exactly 720 less
  // the 70 px reserve and still fits. A window ending at 583 gives 651, so the area is blocked.
  const std::vector<Case> cases = {
      {"room left", 500, true, false},
      {"probe bottom + 4 exactly at the reserve", 720 - 70 - 4 - 60 - 4, true, false},
      {"one pixel more", 720 - 70 - 4 - 60 - 3, true, true},
      {"tall window", 700, true, true},
      {"no restyling node: never blocked", 700, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationScene s = scene(1280, 720);
    s.has_top_band = c.band;
    s.windows = {R(400, 0, 480, c.window_bottom)};
    const auto a = NotificationModel::fit(s);
    EXPECT_EQ(a.blocked, c.blocked);
    // The top follows the window in each case with a band, blocked or not. Without the band this
    // test checks nothing but the blocked flag.
    if (c.band) {
      EXPECT_FLOAT_EQ(a.top, c.window_bottom + 4);
    }
  }
}

// Drives the model without any scene: the hooks stand in for the view, and the vectors record
// which pills it was told to add or remove, in order.
class NotificationQueue : public ::testing::Test {
 protected:
  NotificationModel m;
  bool blocked = false;
  int fits = 0;
  std::vector<std::string> added;
  std::vector<uint64_t> removed;
  void SetUp() override {
    // The hook reads the flag at the moment of the call, so a test can open or close the way in
    // the middle of a run.
    m.refit = [this] {
      ++fits;
      return blocked;
    };
    m.on_added = [this](const NotificationModel::Pill& p) { added.push_back(p.text); };
    m.on_removed = [this](uint64_t id) { removed.push_back(id); };
  }
  // Steps in frames of 1/60 s, because the model measures hold, fade and retries by the time
  // passed to process. Adding 0.5 before the cast rounds to the nearest frame count, so 0.55 s
  // becomes 33 frames.
  void run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) m.process(1.0 / 60.0);
  }
  void five() {
    for (const char* t : {"a", "b", "c", "d", "e"}) m.notify(t, engine::Color::white());
  }
};

// With the way open, notify adds the pill at once, before any process call. Its age then runs to
// 3.0 (alpha 1), 3.5 (alpha about 0.5) and 4.05, just past the end of the fade at 4, where it is
// removed once.
TEST_F(NotificationQueue, PillHoldsThreeSecondsThenFadesInOne) {
  m.notify("Olá", engine::Color::white());
  ASSERT_EQ(added, std::vector<std::string>{"Olá"});
  run(3.0);
  ASSERT_EQ(m.pills().size(), 1u);
  EXPECT_FLOAT_EQ(NotificationModel::alpha(m.pills()[0].age), 1.0f);
  run(0.5);
  EXPECT_NEAR(NotificationModel::alpha(m.pills()[0].age), 0.5, 0.02);
  run(0.55);
  EXPECT_TRUE(m.pills().empty());
  EXPECT_EQ(removed.size(), 1u);
}

TEST_F(NotificationQueue, WaitingPillsShowTheLastThreeWhenTheWindowCloses) {
  blocked = true;
  five();
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(m.pending().size(), 5u);
  EXPECT_TRUE(m.retrying());
  run(5.0);  // ten tries, still blocked
  EXPECT_EQ(m.retry_count(), 10);
  m.notify("f", engine::Color::white());  // joins; no second loop restarts the count
  EXPECT_EQ(m.retry_count(), 10);
  // Clearing the flag does not show anything by itself. The waiting pills go out on the next try,
  // half a second later, and of the six queued the oldest three are dropped.
  blocked = false;
  run(0.5);
  EXPECT_FALSE(m.retrying());
  EXPECT_EQ(added, (std::vector<std::string>{"d", "e", "f"}));
  EXPECT_TRUE(m.pending().empty());
}

TEST_F(NotificationQueue, AllDroppedAfterFortyTries) {
  blocked = true;
  five();
  // Tries come every half second, so 19.9 s holds 39 of them, the last at 19.5. The further 0.2 s
  // crosses the 20 s mark, where the fortieth try fails and empties the queue.
  run(19.9);
  EXPECT_TRUE(m.retrying());
  EXPECT_EQ(m.retry_count(), 39);
  run(0.2);
  EXPECT_FALSE(m.retrying());
  EXPECT_EQ(m.retry_count(), 40);
  EXPECT_TRUE(m.pending().empty());
  blocked = false;
  // Opening the way after the loop has given up must not bring the dropped pills back.
  run(2.0);
  EXPECT_TRUE(added.empty());
  // A later notification starts afresh.
  m.notify("g", engine::Color::white());
  EXPECT_EQ(added, std::vector<std::string>{"g"});
}

}  // namespace
}  // namespace client
