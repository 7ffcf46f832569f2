#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/tab_container.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

// A world node that records what reaches the unhandled stage.
class World : public Node {
 public:
  explicit World(std::string name = {}) : Node(std::move(name)) { set_process_unhandled_input(true); }
  void _unhandled_input(InputEvent& e) override { seen.push_back(e.type); }
  std::vector<InputType> seen;
};

class Dispatch : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    world = tree.get_root()->add_child<World>("World");
    tree.get_root()->move_child(world, 0);  // below the interface
    parent = ui->add_child<Probe>("Parent");
    parent->set_rect({0, 0, 200, 200});
    child = parent->add_child<Probe>("Child");
    child->set_rect({10, 10, 50, 50});
    child->set_mouse_filter(MouseFilter::Pass);
    sibling = parent->add_child<Probe>("Sibling");
    sibling->set_rect({40, 40, 50, 50});
  }
  World* world = nullptr;
  Probe *parent = nullptr, *child = nullptr, *sibling = nullptr;
};

TEST_F(Dispatch, PassBubblesToTheParentWhichStops) {
  EXPECT_TRUE(send(InputEvent::mouse_button(MOUSE_LEFT, true, 20, 25)));
  ASSERT_EQ(child->presses(), 1);
  EXPECT_EQ(child->events[0].local_x, 10);  // local coordinates per control
  EXPECT_EQ(child->events[0].local_y, 15);
  ASSERT_EQ(parent->presses(), 1);
  EXPECT_EQ(parent->events[0].local_x, 20);
  EXPECT_TRUE(world->seen.empty());
}

TEST_F(Dispatch, TopmostSiblingFirstAndStopEndsIt) {
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 45, 45));
  EXPECT_EQ(sibling->presses(), 1);
  EXPECT_EQ(child->presses(), 0);
  EXPECT_EQ(parent->presses(), 0);
}

TEST_F(Dispatch, IgnoreIsLookedThrough) {
  child->set_mouse_filter(MouseFilter::Ignore);
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 20, 20));
  EXPECT_EQ(child->presses(), 0);
  EXPECT_EQ(parent->presses(), 1);
}

TEST_F(Dispatch, AcceptedEventStopsBubbling) {
  child->accept_all = true;
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 20, 20));
  EXPECT_EQ(child->presses(), 1);
  EXPECT_EQ(parent->presses(), 0);
}

TEST_F(Dispatch, PassEverywhereReachesTheWorld) {
  parent->set_mouse_filter(MouseFilter::Pass);
  EXPECT_FALSE(send(InputEvent::mouse_button(MOUSE_LEFT, true, 20, 20)));
  EXPECT_EQ(parent->presses(), 1);
  EXPECT_EQ(world->seen.size(), 1u);
  EXPECT_FALSE(gui().is_pointer_over_gui());
  parent->set_mouse_filter(MouseFilter::Stop);
  EXPECT_TRUE(gui().is_pointer_over_gui());
  EXPECT_FALSE(gui().is_pointer_over_gui(parent));  // excluding the blocker
}

TEST_F(Dispatch, CustomHitTestAndClipping) {
  child->set_touch_margin(15);  // a touch box larger than the drawn rect
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 70, 15));
  EXPECT_EQ(child->presses(), 1);

  // Outside a clipping parent nothing below it is hit.
  auto* outside = parent->add_child<Probe>("Outside");
  outside->set_rect({180, 180, 100, 100});
  EXPECT_EQ(gui().control_at({250, 250}), outside);
  parent->set_clip_contents(true);
  EXPECT_EQ(gui().control_at({250, 250}), nullptr);
  EXPECT_EQ(gui().control_at({190, 190}), outside);
  outside->hide();
  EXPECT_EQ(gui().control_at({190, 190}), parent);
}

TEST_F(Dispatch, HigherCanvasLayerWinsOverTreeOrder) {
  auto* layer = tree.get_root()->add_child<CanvasLayer>("Top");
  layer->set_layer(10);
  tree.get_root()->move_child(layer, 0);  // first in tree order, still on top
  layer->set_offset({10, 0});
  auto* over = layer->add_child<Probe>("Over");
  over->set_rect({0, 0, 100, 100});
  EXPECT_EQ(gui().control_at({20, 20}), over);
  EXPECT_TRUE(rect_eq(over->get_screen_rect(), {10, 0, 100, 100}));
  EXPECT_EQ(gui().control_at({5, 20}), parent);  // left of the shifted layer
  layer->hide();
  EXPECT_EQ(gui().control_at({20, 20}), child);
}

TEST_F(Dispatch, PressOwnerGetsMotionAndReleaseAndHoverSignals) {
  int entered = 0, exited = 0;
  sibling->mouse_entered.connect([&] { ++entered; });
  sibling->mouse_exited.connect([&] { ++exited; });
  send(InputEvent::mouse_motion(45, 45));
  EXPECT_EQ(entered, 1);
  send(InputEvent::mouse_motion(150, 150));
  EXPECT_EQ(exited, 1);
  EXPECT_EQ(gui().hovered(), parent);

  send(InputEvent::mouse_button(MOUSE_LEFT, true, 45, 45));
  send(InputEvent::mouse_motion(500, 500));
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 500, 500));
  EXPECT_EQ(sibling->releases(), 1);  // released far away, still its press
}

TEST_F(Dispatch, KeysGoToTheFocusOwnerAndBubble) {
  parent->set_focus_mode(FocusMode::Click);
  child->set_focus_mode(FocusMode::All);
  child->grab_focus();
  send(InputEvent::key(SDLK_a, true));
  EXPECT_EQ(child->events.size(), 1u);
  EXPECT_EQ(parent->events.size(), 1u);  // not accepted: bubbles
  EXPECT_EQ(world->seen.size(), 1u);     // and then the world
  child->accept_all = true;
  send(InputEvent::key(SDLK_b, true));
  EXPECT_EQ(parent->events.size(), 1u);
  EXPECT_EQ(world->seen.size(), 1u);
}

class Focus : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto* box = ui->add_child<VBoxContainer>("Box");
    box->set_size({200, 400});
    a = box->add_child<Probe>("A", Vector2(10, 30));
    b = box->add_child<Probe>("B", Vector2(10, 30));
    none = box->add_child<Probe>("None", Vector2(10, 30));
    c = box->add_child<Probe>("C", Vector2(10, 30));
    for (Probe* p : {a, b, c}) p->set_focus_mode(FocusMode::All);
    frame();
  }
  Probe *a, *b, *none, *c;
};

TEST_F(Focus, ClickTabAndShiftTab) {
  int entered = 0, exited = 0;
  a->focus_entered.connect([&] { ++entered; });
  a->focus_exited.connect([&] { ++exited; });
  click(5, 5);
  EXPECT_TRUE(a->has_focus());
  EXPECT_EQ(entered, 1);
  click(5, 75);  // focus mode none: focus stays
  EXPECT_TRUE(a->has_focus());

  auto tab = [&](bool shift) {
    send(InputEvent::key(SDLK_TAB, true, KeyMods{shift, false, false, false}));
    send(InputEvent::key(SDLK_TAB, false, KeyMods{shift, false, false, false}));
  };
  tab(false);
  EXPECT_TRUE(b->has_focus());
  EXPECT_EQ(exited, 1);
  tab(false);
  EXPECT_TRUE(c->has_focus());  // skips the one that takes no focus
  tab(false);
  EXPECT_TRUE(a->has_focus());  // wraps
  tab(true);
  EXPECT_TRUE(c->has_focus());
  b->hide();
  tab(true);
  tab(true);
  EXPECT_TRUE(c->has_focus());  // hidden b skipped: c → a → c
}

TEST_F(Focus, AcceptActivatesAndWorldClickReleases) {
  b->grab_focus();
  send(InputEvent::key(SDLK_RETURN, true));
  EXPECT_EQ(b->activated, 1);
  send(InputEvent::key(SDLK_RETURN, true));
  EXPECT_EQ(b->activated, 2);
  click(900, 600);  // nothing there
  EXPECT_EQ(gui().focus_owner(), nullptr);
}

TEST_F(Focus, AClickOnEmptySpaceLeavesTheFieldAClickOnAWidgetDoesNot) {
  // A panel beside the box, as a form's background is.
  auto* panel = ui->add_child<PanelContainer>("Panel");
  panel->set_position({300, 0});
  panel->set_size({200, 200});
  panel->set_mouse_filter(MouseFilter::Stop);
  frame();
  struct Case {
    const char* what;
    float x, y;
    bool keeps;
  };
  for (const Case& c : {Case{"empty panel", 400, 100, false}, Case{"widget without focus", 5, 75, true},
                        Case{"nothing there", 900, 600, false}}) {
    SCOPED_TRACE(c.what);
    a->grab_focus();
    click(c.x, c.y);
    EXPECT_EQ(a->has_focus(), c.keeps);
  }
}

TEST_F(Focus, DeferredGrabAndTypingQuery) {
  c->kind = TextFieldKind::SingleLine;
  c->grab_focus_deferred();
  EXPECT_FALSE(c->has_focus());
  frame();
  EXPECT_TRUE(c->has_focus());
  EXPECT_TRUE(gui().is_typing());
  EXPECT_EQ(gui().focus_text_field_kind(), TextFieldKind::SingleLine);
  c->hide();
  EXPECT_FALSE(gui().is_typing());
  EXPECT_EQ(gui().focus_owner(), nullptr);
  none->grab_focus();  // focus mode none refuses
  EXPECT_EQ(gui().focus_owner(), nullptr);
}

TEST_F(Focus, DirectionActionsFollowNeighbours) {
  a->set_focus_neighbor(SIDE_BOTTOM, c);
  a->grab_focus();
  send(InputEvent::key(SDLK_DOWN, true));
  EXPECT_TRUE(c->has_focus());
  send(InputEvent::key(SDLK_DOWN, true));  // no neighbour set: stays
  EXPECT_TRUE(c->has_focus());
}

TEST_F(Focus, TabWithoutAFocusOwnerIsLeftToTheGame) {
  auto* world = tree.get_root()->add_child<World>("World");
  tree.get_root()->move_child(world, 0);
  send(InputEvent::key(SDLK_TAB, true));
  EXPECT_EQ(gui().focus_owner(), nullptr);
  EXPECT_EQ(world->seen.size(), 1u);
}

TEST_F(Focus, FreedOwnerLeavesNoFocus) {
  a->grab_focus();
  a->free();
  EXPECT_EQ(gui().focus_owner(), nullptr);
  send(InputEvent::key(SDLK_TAB, true));  // no crash, nothing focused to move from
}

TEST_F(UiTest, ExclusivePopupEatsOutsidePress) {
  auto* below = ui->add_child<Probe>("Below");
  below->set_rect({0, 0, 400, 400});
  auto* popup = ui->add_child<Probe>("Popup");
  popup->set_rect({100, 100, 50, 50});
  int outside = 0;
  gui().push_exclusive(popup, [&] {
    ++outside;
    popup->hide();
  });
  EXPECT_TRUE(click(10, 10));
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(below->presses(), 0);  // eaten
  EXPECT_EQ(gui().top_exclusive(), nullptr);  // hidden leaves the stack
  click(10, 10);
  EXPECT_EQ(below->presses(), 1);
}

TEST_F(UiTest, KeysGoToTheTopPopupWhenFocusIsOutside) {
  auto* field = ui->add_child<Probe>("Field");
  field->set_focus_mode(FocusMode::All);
  field->grab_focus();
  auto* popup = ui->add_child<Probe>("Popup");
  gui().push_exclusive(popup);
  send(InputEvent::key(SDLK_ESCAPE, true));
  EXPECT_EQ(popup->events.size(), 1u);
  EXPECT_TRUE(field->events.empty());
}

TEST_F(UiTest, TooltipAfterTheDelay) {
  auto* c = ui->add_child<Probe>("Tip");
  c->set_rect({0, 0, 100, 100});
  c->set_tooltip_text("Aproximar o minimapa");
  send(InputEvent::mouse_motion(10, 10));
  frame(0.3);
  EXPECT_EQ(gui().tooltip(), nullptr);
  frame(0.3);
  ASSERT_NE(gui().tooltip(), nullptr);
  EXPECT_GT(gui().tooltip()->get_size().x, 0);
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10));
  EXPECT_EQ(gui().tooltip(), nullptr);
}

TEST_F(UiTest, CursorShapeOfTheHoveredControl) {
  auto* c = ui->add_child<Probe>("Resize");
  c->set_rect({0, 0, 100, 100});
  c->set_default_cursor_shape(CursorShape::FDiagSize);
  std::vector<CursorShape> shapes;
  gui().cursor_changed = [&](CursorShape s) { shapes.push_back(s); };
  send(InputEvent::mouse_motion(10, 10));
  EXPECT_EQ(gui().current_cursor_shape(), CursorShape::FDiagSize);
  send(InputEvent::mouse_motion(300, 300));
  EXPECT_EQ(gui().current_cursor_shape(), CursorShape::Arrow);
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::FDiagSize, CursorShape::Arrow}));
}

// The world's shape (a world node under the pointer asked for the hand)
// shows only where no control stops the pointer; a control's own shape wins.
TEST_F(UiTest, TheWorldCursorShowsWhereNoControlStopsThePointer) {
  auto* panel = ui->add_child<Probe>("Panel");
  panel->set_rect({0, 0, 100, 100});
  auto* resize = ui->add_child<Probe>("Resize");
  resize->set_rect({200, 0, 100, 100});
  resize->set_default_cursor_shape(CursorShape::FDiagSize);
  std::vector<CursorShape> shapes;
  gui().cursor_changed = [&](CursorShape s) { shapes.push_back(s); };
  send(InputEvent::mouse_motion(500, 500));
  gui().set_world_cursor(CursorShape::PointingHand);
  EXPECT_EQ(gui().current_cursor_shape(), CursorShape::PointingHand) << "over the world";
  struct Case {
    const char* what;
    float x, y;
    CursorShape want;
  } cases[] = {{"a stopping panel", 10, 10, CursorShape::Arrow},
               {"a control's own shape", 210, 10, CursorShape::FDiagSize},
               {"the world again", 500, 500, CursorShape::PointingHand}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    send(InputEvent::mouse_motion(c.x, c.y));
    EXPECT_EQ(gui().current_cursor_shape(), c.want);
  }
  gui().set_world_cursor(CursorShape::Arrow);
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::PointingHand, CursorShape::Arrow, CursorShape::FDiagSize,
                                              CursorShape::PointingHand, CursorShape::Arrow}));
}

// ---------------------------------------------------------------- drag and drop

class DragDrop : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    source = ui->add_child<Probe>("Source");
    source->set_rect({0, 0, 50, 50});
    source->set_drag_forwarding(
        [this](Vector2) {
          auto preview = std::make_unique<Control>("Preview");
          preview->set_size({40, 40});
          preview->set_position({-20, -20});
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
  EXPECT_EQ(drop_at, Vector2(10, 10));
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_FALSE(gui().is_dragging());
  EXPECT_EQ(source->releases(), 0);
}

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
      auto* row = list->add_child<Probe>("Row", Vector2(0, 50));
      row->set_mouse_filter(MouseFilter::Pass);
      rows.push_back(row);
    }
    frame();
  }
  InputEvent touch_mouse(InputEvent e) {
    e.from_touch = true;
    return e;
  }
  ScrollContainer* scroll;
  VBoxContainer* list;
  std::vector<Probe*> rows;
};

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

TEST_F(Scroll, EnsureVisibleAndToEnd) {
  scroll->ensure_control_visible(rows[5]);  // 270..320
  EXPECT_EQ(scroll->get_v_scroll(), 220);
  scroll->ensure_control_visible(rows[1]);  // 54..104
  EXPECT_EQ(scroll->get_v_scroll(), 54);
  // Content added this frame: the end is where it will be after layout.
  list->add_child<Probe>("New", Vector2(0, 50));
  scroll->scroll_to_end();
  frame();
  EXPECT_EQ(scroll->get_v_scroll(), 490);
}

TEST_F(Scroll, OffsetSurvivesARebuildInOneFrame) {
  scroll->set_v_scroll(300);
  list->free_children();
  for (int i = 0; i < 10; ++i) list->add_child<Probe>("Row", Vector2(0, 50));
  frame();
  EXPECT_EQ(scroll->get_v_scroll(), 300);
}

TEST_F(Scroll, FollowFocus) {
  scroll->set_follow_focus(true);
  rows[9]->set_focus_mode(FocusMode::All);
  rows[9]->grab_focus();
  EXPECT_EQ(scroll->get_v_scroll(), 436);
}

TEST_F(Scroll, TouchDragScrollsAndTapStillReachesTheRow) {
  Probe* row = rows[1];  // 54..104, on screen at 54..100
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 80)));
  send(touch_mouse(InputEvent::mouse_motion(50, 75)));  // 5 px: still a tap
  EXPECT_EQ(scroll->get_v_scroll(), 0);
  send(touch_mouse(InputEvent::mouse_motion(50, 60)));  // 20 px: a drag
  EXPECT_EQ(scroll->get_v_scroll(), 20);
  EXPECT_EQ(row->cancelled, 1);
  send(touch_mouse(InputEvent::mouse_motion(50, 30)));
  EXPECT_EQ(scroll->get_v_scroll(), 50);
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, false, 50, 30)));
  EXPECT_EQ(row->releases(), 0);

  Probe* tapped = gui().control_at({50, 80}) == rows[1] ? rows[1] : rows[2];
  int before = tapped->releases();
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 80)));
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, false, 50, 80)));
  EXPECT_EQ(tapped->releases(), before + 1);
  EXPECT_EQ(scroll->get_v_scroll(), 50);
}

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
  list->move_child(inner, 0);
  frame();
  send(touch_mouse(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 10)));
  send(touch_mouse(InputEvent::mouse_motion(50, 0)));
  send(touch_mouse(InputEvent::mouse_motion(50, -10)));
  EXPECT_EQ(inner->get_v_scroll(), 0);
  EXPECT_EQ(scroll->get_v_scroll(), 20);
}

TEST_F(UiTest, ScrollBarValueTrackAndGrabber) {
  auto* bar = ui->add_child<VScrollBar>("Bar");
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
  send(InputEvent::mouse_motion(5, 5));
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 5, 5));
  EXPECT_EQ(bar->get_value(), 0);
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
  tabs->tab_changed.connect([&](int i) { changed.push_back(i); });
  EXPECT_EQ(tabs->get_tab_count(), 3);
  EXPECT_EQ(tabs->get_current_tab(), 0);
  EXPECT_TRUE(a->is_visible());
  EXPECT_FALSE(b->is_visible());
  float bar = tabs->get_tab_bar_height();
  EXPECT_TRUE(rect_eq(a->get_rect(), {0, bar, 400, 300 - bar}));
  tabs->set_tab_title(1, "Áudio");
  EXPECT_EQ(tabs->get_tab_title(1), "Áudio");
  EXPECT_EQ(tabs->get_tab_title(2), "Teclas");

  tabs->set_current_tab(2);
  EXPECT_TRUE(c->is_visible());
  EXPECT_FALSE(a->is_visible());
  Rect2 r = tabs->get_tab_rect(1);
  click(r.position.x + 2, r.position.y + 2);
  EXPECT_EQ(tabs->get_current_tab(), 1);
  EXPECT_TRUE(b->is_visible());
  tabs->set_tab_disabled(0, true);
  r = tabs->get_tab_rect(0);
  click(r.position.x + 2, r.position.y + 2);
  EXPECT_EQ(tabs->get_current_tab(), 1);
  EXPECT_EQ(changed, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace engine::test_ui

namespace engine::test_ui {
namespace {

TEST(GuiPerTree, EachTreeKeepsItsOwnGuiStageWhateverTreeWasMadeLast) {
  auto make = [](SceneTree& tree) {
    auto* p = tree.get_root()->add_child<Probe>("Target");
    p->set_size({100, 100});
    p->accept_all = true;
    return p;
  };
  auto first = std::make_unique<SceneTree>();
  Probe* in_first = make(*first);
  auto second = std::make_unique<SceneTree>();
  Probe* in_second = make(*second);
  EXPECT_NE(Gui::find(first.get()), Gui::find(second.get()));
  EXPECT_EQ(first->gui_stage(), Gui::find(first.get()));

  struct Step {
    const char* what;
    SceneTree* tree;
    int first_presses, second_presses;
  };
  auto press = [](SceneTree& t) {
    InputEvent e = InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10);
    input_router().dispatch(t, e);
    InputEvent up = InputEvent::mouse_button(MOUSE_LEFT, false, 10, 10);
    input_router().dispatch(t, up);
    return e.handled;
  };
  for (const Step& s : std::vector<Step>{{"the older tree", first.get(), 1, 0}, {"the newer tree", second.get(), 1, 1}}) {
    SCOPED_TRACE(s.what);
    EXPECT_TRUE(press(*s.tree));
    EXPECT_EQ(in_first->presses(), s.first_presses);
    EXPECT_EQ(in_second->presses(), s.second_presses);
  }
  second.reset();  // its Gui goes with it
  EXPECT_TRUE(press(*first));
  EXPECT_EQ(in_first->presses(), 2);
  // A tree without controls has no GUI stage at all.
  SceneTree bare;
  EXPECT_EQ(bare.gui_stage(), nullptr);
  InputEvent e = InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10);
  input_router().dispatch(bare, e);
  EXPECT_FALSE(e.handled);
  EXPECT_EQ(in_first->presses(), 2);
}

TEST(GuiPerTree, PickingSkipsWorldsWithoutControlsAndStillFindsControlsBelowPlainNodes) {
  SceneTree tree;
  Node* world = tree.get_root()->add_child<Node>("World");
  for (int i = 0; i < 50; ++i) world->add_child<Node>("Chunk")->add_child<Node>("Tile");
  Node* holder = tree.get_root()->add_child<Node>("Holder");
  auto* deep = holder->add_child<Node>("Plain")->add_child<Probe>("Deep");
  deep->set_size({50, 50});
  Gui& gui = Gui::of(tree);
  EXPECT_EQ(gui.control_at({10, 10}), deep);
  EXPECT_EQ(gui.control_at({60, 60}), nullptr);
  // A control added later below the world is found too.
  auto* late = world->get_child(3)->add_child<Probe>("Late");
  late->set_size({200, 200});
  EXPECT_EQ(gui.control_at({10, 10}), deep) << "the holder is later in tree order";
  EXPECT_EQ(gui.control_at({100, 100}), late);
  holder->free();
  EXPECT_EQ(gui.control_at({10, 10}), late);
}

}  // namespace
}  // namespace engine::test_ui
