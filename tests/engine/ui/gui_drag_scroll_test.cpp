// The interface stage's drags and drops, scrolled areas, scroll bar and tabs.
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/tab_container.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

// A source that offers item 7 and a target that takes it only while accept is true. The callbacks
// capture this and read accept during the drag, so a test can change it after SetUp().
class DragDrop : public UiTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp(), so the base one has to be called here,
    // before ui is used.
    UiTest::SetUp();
    source = ui->add_child<Probe>("Source");
    source->set_rect({0, 0, 50, 50});
    // The three callbacks start a drag, judge a drop and carry it out; nullptr leaves a role
    // empty.
    source->set_drag_forwarding(
        [this](Vector2) {
          auto preview = std::make_unique<Control>("Preview");
          preview->set_size({40, 40});
          // An offset from the pointer, not a fixed place: with the pointer at (30, 10) the
          // preview sits at (10, -10).
          preview->set_position({-20, -20});
          // The preview is handed over here, so the callback must not use it afterwards.
          source->set_drag_preview(std::move(preview));
          return DragData{Dict{{"item", 7}}, Ref<Object>(source)};
        },
        nullptr, nullptr);
    target = ui->add_child<Probe>("Target");
    target->set_rect({200, 0, 50, 50});
    target->set_drag_forwarding(nullptr,
                                [this](Vector2, const DragData& d) { return accept && d.data.value("item", 0) == 7; },
                                [this](Vector2 at, const DragData& d) {
                                  dropped = d.data;
                                  drop_at = at;
                                });
    gui().drag_ended.connect([this](bool ok) { ended.push_back(ok); });
  }
  // The motion to 30 is 20 px from the press, enough to start the drag before the pointer goes on
  // to x and lets go there.
  void drag_to(float x) {
    send(InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10));
    send(InputEvent::mouse_motion(30, 10));
    send(InputEvent::mouse_motion(x, 10));
    send(InputEvent::mouse_button(MOUSE_LEFT, false, x, 10));
  }
  Probe *source, *target;
  bool accept = true;
  Dict dropped;
  Vector2 drop_at;
  std::vector<bool> ended;
};

TEST_F(DragDrop, HappyPath) {
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10));
  send(InputEvent::mouse_motion(15, 10));  // under the threshold
  EXPECT_FALSE(gui().is_dragging());
  send(InputEvent::mouse_motion(30, 10));
  ASSERT_TRUE(gui().is_dragging());
  EXPECT_EQ(source->cancelled, 1);  // its press will not click
  ASSERT_NE(gui().drag_preview(), nullptr);
  EXPECT_EQ(gui().drag_preview()->get_position(), Vector2(10, -10));  // follows with its offset
  EXPECT_EQ(gui().drag_data().source.get(), source);
  send(InputEvent::mouse_motion(210, 10));
  EXPECT_TRUE(gui().drag_can_drop());
  EXPECT_EQ(gui().current_cursor_shape(), CursorShape::CanDrop);
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 210, 10));
  EXPECT_EQ(dropped.value("item", 0), 7);
  // The drop position is local to the target: 210 - 200 = 10.
  EXPECT_EQ(drop_at, Vector2(10, 10));
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_FALSE(gui().is_dragging());
  // The press was cancelled when the drag began, so the source gets no release.
  EXPECT_EQ(source->releases(), 0);
}

// The first drag ends over a target that refuses it, the second over empty space. Both still emit
// drag_ended, with false.
TEST_F(DragDrop, RefusedOrNowhere) {
  accept = false;
  drag_to(210);
  EXPECT_TRUE(dropped.is_null());
  drag_to(600);
  EXPECT_EQ(ended, (std::vector<bool>{false, false}));
}

// ---------------------------------------------------------------- scrolling

class Scroll : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scroll = ui->add_child<ScrollContainer>("Scroll");
    scroll->set_rect({0, 0, 200, 100});
    scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
    list = scroll->add_child<VBoxContainer>("List");
    for (int i = 0; i < 10; ++i) {
      // With the default gap of 4, row i covers 54 * i to 54 * i + 50 in the list; the tests below
      // rely on these positions.
      auto* row = list->add_child<Probe>("Row", Vector2(0, 50));
      // Pass lets a touch drag that starts on a row go on to the scroll area; with Stop the row
      // would keep it.
      row->set_mouse_filter(MouseFilter::Pass);
      rows.push_back(row);
    }
    frame();
  }
  // Marks a mouse event as coming from touch, since a plain mouse drag does not scroll. The event
  // is taken by value, so the caller's copy is unchanged.
  InputEvent touch_mouse(InputEvent e) {
    e.from_touch = true;
    return e;
  }
  ScrollContainer* scroll;
  VBoxContainer* list;
  std::vector<Probe*> rows;
};

// The largest offset is content minus page, 536 - 100 = 436. One wheel step is 12 px and moves the
// list by -12. The first step up returns to 0 and the second stays there, just as 10000 is held at
// 436.
TEST_F(Scroll, RangeAndWheel) {
  // 10 × 50 + 9 × 4 = 536 tall; the bar takes 8 px of the width only.
  EXPECT_EQ(scroll->get_v_scroll_max(), 436);
  EXPECT_EQ(scroll->get_v_scroll_page(), 100);
  EXPECT_TRUE(scroll->is_v_scroll_bar_visible());
  EXPECT_EQ(list->get_size().x, 192);
  EXPECT_TRUE(send(InputEvent::mouse_button(MOUSE_WHEEL_DOWN, true, 50, 50)));
  EXPECT_EQ(scroll->get_v_scroll(), 12);
  EXPECT_EQ(list->get_position().y, -12);
  send(InputEvent::mouse_button(MOUSE_WHEEL_UP, true, 50, 50));
  send(InputEvent::mouse_button(MOUSE_WHEEL_UP, true, 50, 50));
  EXPECT_EQ(scroll->get_v_scroll(), 0);
  scroll->set_v_scroll(10000);
  EXPECT_EQ(scroll->get_v_scroll(), 436);
}

// Scrolling goes just far enough to show the whole control. Row 5 lies below the view, so its
// bottom meets the lower edge at 320 - 100 = 220; row 1 then lies above, so its top meets the
// upper edge at 54.
TEST_F(Scroll, EnsureVisibleAndToEnd) {
  scroll->ensure_control_visible(rows[5]);  // 270..320
  EXPECT_EQ(scroll->get_v_scroll(), 220);
  scroll->ensure_control_visible(rows[1]);  // 54..104
  EXPECT_EQ(scroll->get_v_scroll(), 54);
  // Content added this frame: the end is where it will be after layout.
  list->add_child<Probe>("New", Vector2(0, 50));
  // The eleventh row has not been laid out yet. It makes the list 590 tall, so the end is 590 -
  // 100 = 490, where the old height would give 436.
  scroll->scroll_to_end();
  frame();
  EXPECT_EQ(scroll->get_v_scroll(), 490);
}

TEST_F(Scroll, OffsetSurvivesARebuildInOneFrame) {
  scroll->set_v_scroll(300);
  // The list is empty until the loop refills it. The offset must not be clamped to that state,
  // only to the content present at the next layout, which again allows up to 436.
  list->free_children();
  for (int i = 0; i < 10; ++i) list->add_child<Probe>("Row", Vector2(0, 50));
  frame();
  EXPECT_EQ(scroll->get_v_scroll(), 300);
}

TEST_F(Scroll, FollowFocus) {
  scroll->set_follow_focus(true);
  rows[9]->set_focus_mode(FocusMode::All);
  // Row 9 covers 486 to 536, so focusing it scrolls to 536 - 100 = 436 without waiting for
  // frame().
  rows[9]->grab_focus();
  EXPECT_EQ(scroll->get_v_scroll(), 436);
}

TEST_F(Scroll, TouchDragScrollsAndTapStillReachesTheRow) {
  Probe* row = rows[1];  // 54..104, on screen at 54..100
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 80)));
  send(touch_mouse(InputEvent::mouse_motion(50, 75)));  // 5 px: still a tap
  EXPECT_EQ(scroll->get_v_scroll(), 0);
  send(touch_mouse(InputEvent::mouse_motion(50, 60)));  // 20 px: a drag
  // Measured from the press at 80, not from the last motion at 75, so the 5 px held back earlier
  // are included.
  EXPECT_EQ(scroll->get_v_scroll(), 20);
  EXPECT_EQ(row->cancelled, 1);
  send(touch_mouse(InputEvent::mouse_motion(50, 30)));
  EXPECT_EQ(scroll->get_v_scroll(), 50);
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, false, 50, 30)));
  EXPECT_EQ(row->releases(), 0);

  // With an offset of 50, screen y 80 is 130 in the list, inside row 2 (108 to 158). The lookup
  // picks the row that the tap will hit.
  Probe* tapped = gui().control_at({50, 80}) == rows[1] ? rows[1] : rows[2];
  int before = tapped->releases();
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 80)));
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, false, 50, 80)));
  EXPECT_EQ(tapped->releases(), before + 1);
  EXPECT_EQ(scroll->get_v_scroll(), 50);
}

// Without the touch mark a drag scrolls nothing. With it, a Stop child still keeps the drag, and
// its press is not cancelled.
TEST_F(Scroll, MouseDragDoesNotScrollAndStopChildKeepsItsDrag) {
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 80));
  send(InputEvent::mouse_motion(50, 40));
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 50, 40));
  EXPECT_EQ(scroll->get_v_scroll(), 0);

  rows[1]->set_mouse_filter(MouseFilter::Stop);  // a slider, say
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 80)));
  send(touch_mouse(InputEvent::mouse_motion(50, 40)));
  EXPECT_EQ(scroll->get_v_scroll(), 0);
  EXPECT_EQ(rows[1]->cancelled, 0);
}

TEST_F(Scroll, DeepestScrollableAreaTakesTheDrag) {
  // An inner area with nothing to scroll leaves the drag to the outer one.
  auto* inner = list->add_child<ScrollContainer>("Inner");
  inner->set_custom_minimum_size({0, 60});
  inner->set_mouse_filter(MouseFilter::Pass);
  auto* cell = inner->add_child<Probe>("Cell", Vector2(0, 20));
  cell->set_mouse_filter(MouseFilter::Pass);
  // Moved to the top so that it lies under the press at y = 10. Its 20 px cell fits in 60 px, so
  // it has nothing to scroll.
  list->move_child(inner, 0);
  frame();
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 10)));
  send(touch_mouse(InputEvent::mouse_motion(50, 0)));
  // The pointer is now above the area, but the drag goes on: from 10 to -10 the outer area scrolls
  // by 20.
  send(touch_mouse(InputEvent::mouse_motion(50, -10)));
  EXPECT_EQ(inner->get_v_scroll(), 0);
  EXPECT_EQ(scroll->get_v_scroll(), 20);
}

TEST_F(UiTest, ScrollBarValueTrackAndGrabber) {
  auto* bar = ui->add_child<VScrollBar>("Bar");
  // The track is 100 px long and the maximum is 100, so one pixel stands for one unit and a page
  // of 25 gives a 25 px grabber.
  bar->set_rect({0, 0, 10, 100});
  bar->set_max(100);
  bar->set_page(25);
  std::vector<float> values;
  bar->value_changed.connect([&](float v) { values.push_back(v); });
  bar->set_value(1000);
  EXPECT_EQ(bar->get_value(), 75);  // max − page
  EXPECT_TRUE(rect_eq(bar->get_grabber_rect(), {0, 75, 10, 25}));
  click(5, 10);  // on the track above the grabber: a page up
  EXPECT_EQ(bar->get_value(), 50);
  // Drag the grabber (now at 50..75) to the top.
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 5, 55));
  // The grabber moves with the pointer instead of jumping to it: 55 to 5 is 50 px, which takes the
  // value from 50 to 0.
  send(InputEvent::mouse_motion(5, 5));
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 5, 5));
  EXPECT_EQ(bar->get_value(), 0);
  // One entry per change: the clamped 75 instead of 1000, the page step, and the drag, whose
  // release adds nothing.
  EXPECT_EQ(values, (std::vector<float>{75, 50, 0}));
}

// ---------------------------------------------------------------- tabs

TEST_F(UiTest, TabContainerSwitchesPages) {
  auto* tabs = ui->add_child<TabContainer>("Tabs");
  tabs->set_rect({0, 0, 400, 300});
  auto* a = tabs->add_child<Probe>("Geral");
  auto* b = tabs->add_child<Probe>("Som");
  auto* c = tabs->add_child<Probe>("Teclas");
  frame();
  std::vector<int> changed;
  // Connected after the pages were added, so the initial choice of tab 0 is not recorded.
  tabs->tab_changed.connect([&](int i) { changed.push_back(i); });
  EXPECT_EQ(tabs->get_tab_count(), 3);
  EXPECT_EQ(tabs->get_current_tab(), 0);
  EXPECT_TRUE(a->is_visible());
  EXPECT_FALSE(b->is_visible());
  float bar = tabs->get_tab_bar_height();
  // The page gets the full width and whatever height the tab bar leaves of 300.
  EXPECT_TRUE(rect_eq(a->get_rect(), {0, bar, 400, 300 - bar}));
  tabs->set_tab_title(1, "Áudio");
  EXPECT_EQ(tabs->get_tab_title(1), "Áudio");
  // A tab without a title of its own shows its child's name, and renaming tab 1 leaves this one
  // alone.
  EXPECT_EQ(tabs->get_tab_title(2), "Teclas");

  tabs->set_current_tab(2);
  EXPECT_TRUE(c->is_visible());
  EXPECT_FALSE(a->is_visible());
  // Read after the title change, so it describes the tab as it is now; 2 px in from the corner is
  // inside it.
  Rect2 r = tabs->get_tab_rect(1);
  click(r.position.x + 2, r.position.y + 2);
  EXPECT_EQ(tabs->get_current_tab(), 1);
  EXPECT_TRUE(b->is_visible());
  // A click on a disabled tab must do nothing: tab 1 stays current, and changed holds only the
  // switch made by code and the one made by the first click.
  tabs->set_tab_disabled(0, true);
  r = tabs->get_tab_rect(0);
  click(r.position.x + 2, r.position.y + 2);
  EXPECT_EQ(tabs->get_current_tab(), 1);
  EXPECT_EQ(changed, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace engine::test_ui
