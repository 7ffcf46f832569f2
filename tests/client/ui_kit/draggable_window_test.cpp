/*
 * Tests the draggable windows by building real ones in a scene tree, mostly driving them with
 * input events sent through the router. The fixture makes each window with a title bar and a
 * filler body, and the tests then open, drag, minimise, scroll and close it. Windows affect one
 * another through the stack order, the main menu group and, on touch, one shared veil, so several
 * tests open two or more and check what happens to the others. A step of the tree follows most
 * actions, because layout and closing need time to finish.
 */
#include "client/ui_kit/draggable_window.h"

#include <gtest/gtest.h>

#include "client/ui_kit/window_stack.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/ui/gui.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/os/fake_platform.h"

#include <algorithm>

namespace client {
namespace {

// Starts each test with a fresh stack counter, the default input actions and a view of 1280 by
// 720, the size the position limits in the tests are based on.
class DraggableWindowTest : public ::testing::Test {
 protected:
  test::UiModeFake ui_mode;
  void SetUp() override {
    // The counter is shared by all windows in the process, so it would otherwise carry over from
    // the previous test.
    WindowStack::reset_counter();
    engine::input_map().add_ui_defaults();
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    // The player is state of the tree: it ends with it.
    UiSounds::player() = [this](std::string_view n, double) { sounds.emplace_back(n); };
  }

  // Builds a window whose height follows from body_h, and returns it not yet opened. The tree owns
  // it.
  DraggableWindow* add_window(const std::string& name, float body_h, bool main_menu = false) {
    auto w = std::make_unique<DraggableWindow>(name);
    w->title_bar_path = "Margin/VBox/TitleBar";
    WindowBody body = HudWidgets::window_body(w.get(), name);
    auto* filler = body.body->add_child<engine::Control>("Filler");
    filler->set_custom_minimum_size({300, body_h});
    // The group is joined before the window enters the tree, so it is already a member when the
    // tree first sets it up.
    if (main_menu) w->add_to_group(DraggableWindow::MAIN_MENU);
    auto* out = tree.get_root()->add_child(std::move(w));
    // One frame gives the window its layout before a test reads sizes or positions.
    tree.step(0.016);
    return out;
  }
  // Sends key code 27, Escape, the way a real key press arrives, so the router decides which
  // window gets it.
  void escape() {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.keycode = 27;
    engine::input_router().dispatch(tree, e);
    tree.step(0.016);
  }

  std::vector<std::string> sounds;  // outlives the tree, whose windows may still sound
  engine::SceneTree tree;
};

TEST_F(DraggableWindowTest, EscapeClosesOnlyTheTopWindow) {
  auto* a = add_window("A", 100);
  auto* b = add_window("B", 100);
  b->open();
  a->open();  // a is on top now
  tree.step(0.3);
  escape();
  // is_open() turns false at once, while the window stays visible until its closing has run; hence
  // the longer step before is_visible() is checked.
  EXPECT_FALSE(a->is_open());
  EXPECT_TRUE(b->is_open());
  escape();
  EXPECT_FALSE(b->is_open());
  tree.step(0.3);
  EXPECT_FALSE(a->is_visible());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "close"), 2);
}

TEST_F(DraggableWindowTest, SecondMainMenuWindowClosesTheFirst) {
  auto* a = add_window("Character", 100, true);
  auto* b = add_window("Skills", 100, true);
  auto* chat = add_window("ChatWindow", 100);
  chat->open();
  // The chat window is outside the group just like Trade, yet it does not count as modal and stays
  // open throughout.
  EXPECT_FALSE(DraggableWindow::any_modal_open(tree));
  a->open();
  b->open();
  EXPECT_FALSE(a->is_open());
  EXPECT_TRUE(b->is_open());
  EXPECT_TRUE(chat->is_open());
  EXPECT_TRUE(DraggableWindow::any_modal_open(tree));
  // A window outside the group closes the open menu too.
  auto* trade = add_window("Trade", 100);
  trade->open();
  EXPECT_FALSE(b->is_open());
  EXPECT_TRUE(trade->is_open());
  EXPECT_TRUE(chat->is_open());
}

TEST_F(DraggableWindowTest, AnyPressBringsTheWindowToTheFront) {
  auto* a = add_window("A", 100);
  auto* b = add_window("B", 100);
  struct Press {
    engine::InputType type;
    int button;
  };
  for (const Press p : {Press{engine::InputType::MouseButton, engine::MOUSE_LEFT}, Press{engine::InputType::Touch, 0}}) {
    // The lower window is looked up afresh for each kind of press, since the round before has
    // swapped the two.
    DraggableWindow* back = a->stack_order() < b->stack_order() ? a : b;
    DraggableWindow* front = back == a ? b : a;
    engine::InputEvent e;
    e.type = p.type;
    e.button = p.button;
    e.pressed = true;
    // Called directly, without hit testing: the two windows may overlap, and a routed press could
    // land on the front one.
    back->_gui_input(e);
    EXPECT_GT(back->stack_order(), front->stack_order()) << int(p.type);
  }
}

TEST_F(DraggableWindowTest, ATitleBarDragEndsOnReleaseAndClosingSignalsOnce) {
  auto* w = add_window("A", 100);
  w->open();
  tree.step(0.3);
  engine::Control* bar = w->title_bar();
  ASSERT_NE(bar, nullptr);
  const engine::Vector2 grab = bar->get_global_rect().position + engine::Vector2(20, 8);
  // Motion sent through this helper carries the left button in its mask, as in a drag; a release
  // carries none.
  const auto mouse = [&](engine::InputType type, bool pressed, engine::Vector2 at) {
    engine::InputEvent e;
    e.type = type;
    e.button = engine::MOUSE_LEFT;
    e.pressed = pressed;
    e.button_mask = pressed || type == engine::InputType::MouseMotion ? 1 : 0;
    e.x = at.x;
    e.y = at.y;
    engine::input_router().dispatch(tree, e);
    tree.step(0.016);
  };
  const engine::Vector2 start = w->get_global_position();
  mouse(engine::InputType::MouseButton, true, grab);
  mouse(engine::InputType::MouseMotion, true, grab + engine::Vector2(60, 40));
  const engine::Vector2 dragged = w->get_global_position();
  EXPECT_EQ(dragged, start + engine::Vector2(60, 40));
  mouse(engine::InputType::MouseButton, false, grab + engine::Vector2(60, 40));
  // After the release a move of the pointer along the bar leaves the
  // window where it is.
  engine::InputEvent move;
  // No button is set in the mask. The point lies 15 px further along the bar at its new place, so
  // only the ended drag keeps the window still.
  move.type = engine::InputType::MouseMotion;
  move.x = grab.x + 60 + 15;
  move.y = grab.y + 40;
  engine::input_router().dispatch(tree, move);
  tree.step(0.016);
  EXPECT_EQ(w->get_global_position(), dragged);

  int closed = 0;
  w->window_closed.connect([&] { ++closed; });
  // The second call finds the window already closed and must not signal again.
  w->_close();
  w->_close();
  tree.step(0.3);
  EXPECT_EQ(closed, 1);
}

TEST_F(DraggableWindowTest, TouchSheetVeilFollowsItsOwner) {
  ui_mode.is_mobile = true;
  auto* a = add_window("Friends", 100);
  auto* b = add_window("Mail", 100);
  a->open();
  // The veil is a child of the root and not of a window, so one veil can pass from sheet to sheet.
  auto* veil = dynamic_cast<engine::CanvasItem*>(tree.get_root()->get_node_or_null("ModalVeil"));
  ASSERT_NE(veil, nullptr);
  EXPECT_TRUE(veil->is_visible());
  b->open();  // one sheet at a time
  EXPECT_FALSE(a->is_open());
  // Opening b closes a, and that closing must not take down the veil b now uses.
  EXPECT_TRUE(veil->is_visible());
  // Hidden without the close path, the owner still takes its veil down.
  b->hide();
  EXPECT_FALSE(veil->is_visible());
  ui_mode.reset();
}

TEST_F(DraggableWindowTest, TallWindowIsCutAndWrapped) {
  auto* w = add_window("Tall", 900);
  w->open();
  tree.step(0.016);
  // The window must lie between y 8 and 720 - 100 = 620, which leaves 612 px; a height of 604 fits
  // with 8 to spare.
  EXPECT_LE(w->get_size().y, 604.0f);
  EXPECT_NE(w->find_child("AutoScroll", true), nullptr);
  // What followed the title bar now lives in the scroll area.
  EXPECT_EQ(w->find_child("Body", true)->get_parent()->get_parent()->get_name(), "AutoScroll");
  EXPECT_GE(w->get_position().y, 8.0f);
  EXPECT_LE(w->get_position().y + w->get_size().y, 720.0f - 100.0f);
}

TEST_F(DraggableWindowTest, MinimiseKeepsAndRestoresTheSize) {
  auto* w = add_window("Mini", 200);
  w->open();
  tree.step(0.3);
  const engine::Vector2 before = w->get_size();
  ASSERT_NE(w->find_child("MinimizeButton", true), nullptr);
  // The handle is looked for among the direct children only, so it has to hang on the window
  // itself.
  ASSERT_NE(w->find_child("ResizeHandle_-1_-1", false), nullptr);
  w->_set_minimized(true);
  EXPECT_LT(w->get_size().y, before.y);
  w->fit_to_content();  // left alone while minimised
  EXPECT_LT(w->get_size().y, before.y);
  w->_set_minimized(false);
  EXPECT_FLOAT_EQ(w->get_size().y, before.y);
}

TEST_F(DraggableWindowTest, FingerDragScrollsTheAreaUnderIt) {
  auto* w = add_window("Tall", 900);
  w->open();
  tree.step(0.3);
  auto* scroll = dynamic_cast<engine::ScrollContainer*>(w->find_child("AutoScroll", true));
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(scroll->get_v_scroll_max(), 0);
  const engine::Vector2 at = scroll->get_global_rect().center();
  EXPECT_EQ(w->scroll_area_at(at), scroll);
  EXPECT_EQ(w->scroll_area_at({at.x, w->get_global_rect().position.y + 20}), nullptr);  // the title bar
  // Sends one drag step at the middle of the area and returns whether something handled it. The
  // pointer position stays fixed; only the relative movement scrolls.
  auto drag = [&](engine::InputType type, float dy, int mask) {
    engine::InputEvent e;
    e.type = type;
    e.x = at.x;
    e.y = at.y;
    e.rel_y = dy;
    e.button_mask = mask;
    engine::input_router().dispatch(tree, e);
    return e.handled;
  };
  EXPECT_TRUE(drag(engine::InputType::TouchDrag, -50, 0));
  // Moving up by 50 scrolls down by 50; the 20 back down below leaves 50 - 20 = 30.
  EXPECT_EQ(scroll->get_v_scroll(), 50);
  EXPECT_TRUE(drag(engine::InputType::TouchDrag, 20, 0));
  EXPECT_EQ(scroll->get_v_scroll(), 30);
  // A held left button moves it only on a touch screen.
  drag(engine::InputType::MouseMotion, -10, 1);
  EXPECT_EQ(scroll->get_v_scroll(), 30);
  engine::FakePlatform touch;
  touch.touch = true;
  // Declared after the platform it points to, so the override ends before that object does.
  engine::ScopedPlatformOverride over(touch);
  EXPECT_TRUE(drag(engine::InputType::MouseMotion, -10, 1));
  EXPECT_EQ(scroll->get_v_scroll(), 40);
}

}  // namespace
}  // namespace client
