/*
 * Sends mouse and key events through a scene tree and checks which control receives them, and how
 * focus, hover, popups, tooltips and the cursor shape follow. Most tests build on a fixture whose
 * SetUp lays out probes at known coordinates; a test then calls send, click or frame and reads
 * what the probes recorded or what gui() reports. A recording world node stands below the
 * interface where a test needs to see what the controls let through. The last tests make their own
 * trees, to show that GUI state belongs to one tree and that picking finds controls under plain
 * nodes.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel_container.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

// A world node that records what reaches the unhandled stage.
class World : public Node {
 public:
  explicit World(std::string name = {}) : Node(std::move(name)) { set_process_unhandled_input(true); }
  // Records the type without marking the event handled, so an event that gets no further than here
  // still comes back from send as false.
  void _unhandled_input(InputEvent& e) override { seen.push_back(e.type); }
  std::vector<InputType> seen;
};

// Child covers 10 to 60 on both axes and sibling 40 to 90, so (20, 20) hits child alone, (45, 45)
// hits both and (150, 150) just the parent. The parent sits at the origin, which makes positions
// inside it equal to screen positions. Changing a rect shifts what these points mean in the tests
// below.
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
  // Asserted rather than expected, because the next lines index events[0], which must exist.
  ASSERT_EQ(child->presses(), 1);
  // Child starts at (10, 10), so the press at (20, 25) arrives there as (10, 15), while the parent
  // at the origin sees x unchanged. Different x and y would expose swapped axes.
  EXPECT_EQ(child->events[0].local_x, 10);  // local coordinates per control
  EXPECT_EQ(child->events[0].local_y, 15);
  ASSERT_EQ(parent->presses(), 1);
  EXPECT_EQ(parent->events[0].local_x, 20);
  EXPECT_TRUE(world->seen.empty());
}

TEST_F(Dispatch, TopmostSiblingFirstAndStopEndsIt) {
  // The point lies in the overlap of child and sibling; sibling was added later and so is on top.
  // Child is set to Pass, but it is not an ancestor of sibling, so bubbling does not visit it.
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
  // With child and parent both on Pass, no control stops the press: each gets it on the way up,
  // and then the world does.
  EXPECT_FALSE(send(InputEvent::mouse_button(MOUSE_LEFT, true, 20, 20)));
  EXPECT_EQ(parent->presses(), 1);
  EXPECT_EQ(world->seen.size(), 1u);
  EXPECT_FALSE(gui().is_pointer_over_gui());
  // No event is sent after this change, so the answer below must come from the current filters at
  // the last pointer position, (20, 20).
  parent->set_mouse_filter(MouseFilter::Stop);
  EXPECT_TRUE(gui().is_pointer_over_gui());
  EXPECT_FALSE(gui().is_pointer_over_gui(parent));  // excluding the blocker
}

TEST_F(Dispatch, CustomHitTestAndClipping) {
  child->set_touch_margin(15);  // a touch box larger than the drawn rect
  // Child's right edge is at 60 and the margin carries it to 75, so x = 70 still hits. y = 15
  // keeps the point clear of sibling, which starts at 40.
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 70, 15));
  EXPECT_EQ(child->presses(), 1);

  // Outside a clipping parent nothing below it is hit.
  auto* outside = parent->add_child<Probe>("Outside");
  // Spans 180 to 280 while the parent ends at 200: (250, 250) is inside this control but outside
  // the parent, and (190, 190) is inside both. Clipping must change the answer for the first point
  // and leave the second alone.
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
  // The offset moves the whole layer, so a control at 0 to 100 is hit and reported at 10 to 110.
  // That leaves x = 5 to the parent below.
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

  // The press makes sibling the owner of the pointer until the release. (500, 500) is outside
  // every control here, so a release delivered by position would miss it.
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
  // From here the key ends at child, so the parent's and the world's counts stay at 1 from the
  // first key.
  child->accept_all = true;
  send(InputEvent::key(SDLK_b, true));
  EXPECT_EQ(parent->events.size(), 1u);
  EXPECT_EQ(world->seen.size(), 1u);
}

// Four rows in a vertical box, where the third takes no focus. Clicks at y = 5 and y = 75 are
// meant for the first and third rows; with rows 30 high, the second holds as long as the gap
// between rows is at most 7.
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
    // Clicks go by coordinates, so a frame runs first to let the box place its children.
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

  // Sends press and release as a pair; the checks below expect one focus step per pair, not one
  // per event.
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
  // Two presses with no release between them each activate the control.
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
  // The panel stops the pointer, yet a click on it counts as empty space and releases focus.
  // Stopping the pointer is therefore not what decides whether focus stays.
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
    // Grabbed anew for each case, since a case that expects focus to be lost would leave the next
    // one without an owner.
    a->grab_focus();
    click(c.x, c.y);
    EXPECT_EQ(a->has_focus(), c.keeps);
  }
}

TEST_F(Focus, DeferredGrabAndTypingQuery) {
  // The typing query looks at the kind the focus owner reports, so it turns true once the deferred
  // grab has run in the next frame, and hiding the owner ends both focus and typing.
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
  // Points past b on purpose: landing on c shows that the set neighbour was followed and not the
  // order in the box.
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
  // The control is destroyed at once, so a must not be used after this line; the checks go through
  // gui() instead.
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
  // The callback hides the popup itself, and that is what takes it off the stack. The first click
  // at (10, 10) lies outside the popup and is swallowed; the same click afterwards reaches the
  // control below.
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
  // Focus stays with the field, which is not inside the popup, so the key must be redirected
  // rather than follow the focus owner.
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
  // The two frames bracket the delay: no tooltip after 0.3 seconds of rest, one after 0.6. A delay
  // changed to lie outside that span breaks this test.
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
  // Logs each reported change, so the final comparison also fails if the same shape is reported
  // twice in a row.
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
  // Set while the pointer already rests at (500, 500), outside both controls; the shape must
  // change without another motion event.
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
  // The last case left the pointer over the world, so this change shows at once and adds the fifth
  // entry to the log.
  gui().set_world_cursor(CursorShape::Arrow);
  EXPECT_EQ(shapes, (std::vector<CursorShape>{CursorShape::PointingHand, CursorShape::Arrow, CursorShape::FDiagSize,
                                              CursorShape::PointingHand, CursorShape::Arrow}));
}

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

  // Expected counts are running totals: after the press in the newer tree the older one still has
  // its 1.
  struct Step {
    const char* what;
    SceneTree* tree;
    int first_presses, second_presses;
  };
  // The release follows so that no press stays owned between steps; the result is that of the
  // press alone.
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
  // Destroys the second tree with its probe, so in_second must not be read below.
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
  // A hundred plain nodes with no control among them, which picking must get past without
  // returning one.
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
  // Frees deep along with its holder, which uncovers the control beneath it at (10, 10).
  holder->free();
  EXPECT_EQ(gui.control_at({10, 10}), late);
}

}  // namespace
}  // namespace engine::test_ui
