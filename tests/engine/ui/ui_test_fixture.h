/*
 * Gives interface tests a scene tree with a root control and a probe control that records what
 * reaches it. An event goes from send() through the input router into the tree, and its handled
 * flag comes back as the result, so a test can check both ends. The deferred queue and the input
 * map are reached through free functions and outlive a single test, so the fixture clears the
 * first and fills the second only if needed.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace engine::test_ui {

// A control with a settable content size that records what reaches it.
class Probe : public Control {
 public:
  explicit Probe(std::string name = {}, Vector2 min = {}) : Control(std::move(name)), content_min(min) {}
  Vector2 _get_minimum_size() const override { return content_min; }
  void _gui_input(InputEvent& e) override {
    // The copy is taken before accept_event(), so the record shows the event as it arrived.
    events.push_back(e);
    if (accept_all) accept_event();
  }
  void _gui_pointer_cancelled() override { ++cancelled; }
  bool _gui_activate() override {
    ++activated;
    return true;
  }
  TextFieldKind _text_field_kind() const override { return kind; }
  bool _has_point(Vector2 local) const override { return _point_area().has_point(local); }
  Rect2 _point_area() const override { return Rect2({}, get_size()).grow(touch_margin); }
  void set_touch_margin(float m) {
    // The margin is stored first because _point_area() reads it, and the notice below announces
    // the changed area.
    touch_margin = m;
    _pick_area_changed();
  }
  int presses() const {
    int n = 0;
    for (auto& e : events) n += e.type == InputType::MouseButton && e.pressed && e.button == MOUSE_LEFT;
    return n;
  }
  int releases() const {
    int n = 0;
    for (auto& e : events) n += e.type == InputType::MouseButton && !e.pressed && e.button == MOUSE_LEFT;
    return n;
  }

  Vector2 content_min;
  std::vector<InputEvent> events;
  bool accept_all = false;
  int cancelled = 0;
  int activated = 0;
  float touch_margin = 0;
  TextFieldKind kind = TextFieldKind::None;
};

// A tree with a 1280×720 interface root that lets unclaimed events through.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_deferred();
    // One action stands for the whole default set: the map outlives a test, so only the first one
    // adds the defaults.
    if (!input_map().has_action("ui_accept")) input_map().add_ui_defaults();
    ui = tree.get_root()->add_child<Control>("UI");
    ui->set_mouse_filter(MouseFilter::Ignore);
    ui->set_size({1280, 720});
  }
  // Runs before the members are destroyed, so calls still queued are dropped while the nodes of
  // `tree` exist.
  void TearDown() override { clear_deferred(); }
  void frame(double dt = 0) { tree.step(dt); }
  bool send(InputEvent e) {
    input_router().dispatch(tree, e);
    return e.handled;
  }
  bool click(float x, float y, int button = MOUSE_LEFT) {
    // Both results are stored before they are combined; a direct `send() || send()` would skip the
    // release whenever the press was handled.
    bool a = send(InputEvent::mouse_button(button, true, x, y));
    bool b = send(InputEvent::mouse_button(button, false, x, y));
    return a || b;
  }
  Gui& gui() { return Gui::of(tree); }

  SceneTree tree;
  Control* ui = nullptr;
};

inline ::testing::AssertionResult rect_eq(Rect2 got, Rect2 want) {
  if (got.position.is_equal_approx(want.position, 0.01f) && got.size.is_equal_approx(want.size, 0.01f))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.position.x << ", " << got.position.y << ", " << got.size.x
                                       << ", " << got.size.y << ") want (" << want.position.x << ", "
                                       << want.position.y << ", " << want.size.x << ", " << want.size.y << ")";
}

}  // namespace engine::test_ui
