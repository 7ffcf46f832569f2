// Making room for the touch controls: the chat collapses after its wait,
// not when the controls hide within it, and opens again only when it was
// open before.
#include <gtest/gtest.h>

#include "client/faces/chat_face.h"
#include "client/faces/touch_controls_view.h"
#include "client/input/touch_layout.h"
#include "client/ui_kit/draggable_window.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/canvas_layer.h"

namespace client {
namespace {

// A bare layer serving itself as the touch controls do.
class ControlsStandin : public engine::CanvasLayer, public TouchControlsView {
 public:
  ControlsStandin() : engine::CanvasLayer("TouchControls") {}
  // The service is installed on entering the tree, so the view can be found only once this node
  // has been added.
  void _enter_tree() override {
    engine::CanvasLayer::_enter_tree();
    engine::services::install<TouchControlsView>(this);
  }
  float hotbar_left() const override { return 0; }
  float buttons_left() const override { return 0; }
  bool mirror_layout() const override { return false; }
  // Follows the node's own visibility, so a test's set_visible is also what the view reports.
  bool controls_visible() const override { return is_visible(); }
};

// A bare window serving itself as the world serves the chat.
class ChatStandin : public DraggableWindow, public ChatFace {
 public:
  ChatStandin() : DraggableWindow("ChatWindow") {}
  void _enter_tree() override {
    DraggableWindow::_enter_tree();
    engine::services::install<ChatFace>(this);
  }
  // Calls the window's version by its qualified name; an unqualified call would come back to this
  // override without end.
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  bool chat_minimized() const override { return is_minimized(); }
  void set_chat_minimized(bool on) override { _set_minimized(on); }
  const engine::Node* window_node() const override { return this; }
  void open_pm(const std::string&) override {}
};

// The tree is declared first because the initialisers below it use its root. The pointers are
// plain references to nodes the tree holds.
struct Scene {
  engine::SceneTree tree;
  ControlsStandin* controls = tree.get_root()->add_child<ControlsStandin>();
  ChatStandin* chat = tree.get_root()->add_child<ChatStandin>();
  TouchLayout* layout = nullptr;
  // Visibility and the minimised state are set before the layout is added, so it meets them as the
  // starting state and not as a change.
  Scene(bool visible, bool minimized) {
    controls->set_visible(visible);
    if (minimized) chat->_set_minimized(true);
    layout = tree.get_root()->add_child<TouchLayout>();
    // A step of no length lets the new nodes settle without using up any of the wait.
    tree.step(0);
  }
  // Runs whole frames at 60 a second. Adding 0.5 rounds to the nearest count, so 0.3 s gives 18
  // frames even if the product falls just under 18.
  void run(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) tree.step(1.0 / 60);
  }
};

TEST(TouchLayoutTest, CollapsesTheChatAfterItsWaitAndRestoresOnlyAnOpenOne) {
  struct Case {
    const char* name;
    bool minimized_before;
    double hide_after;  // seconds after appearing
    bool collapsed_while_shown, open_after;
  };
  const Case cases[] = {
      {"open chat: collapsed after 0.6 s, opened again", false, 1.0, true, true},
      {"collapsed by the player: stays collapsed", true, 1.0, true, false},
      {"hidden within the wait: never collapsed", false, 0.3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with the controls hidden, so that showing them next is a real change and the wait
    // counts from there.
    Scene s(false, c.minimized_before);
    s.controls->set_visible(true);
    // Stops at 0.5 s at the latest, short of the 0.6 s wait; the last case stops at 0.3 s and
    // hides from there.
    s.run(std::min(c.hide_after, 0.5));
    EXPECT_EQ(s.chat->is_minimized(), c.minimized_before) << "nothing before the wait ends";
    if (c.hide_after > 0.6) {
      // Runs the rest: for 1.0 that is another 0.5 s, 60 frames in all, well past the wait.
      s.run(c.hide_after - 0.5);
      EXPECT_EQ(s.chat->is_minimized(), c.collapsed_while_shown);
    }
    s.controls->set_visible(false);
    // Long enough for a collapse still pending from before the hiding to show itself: 0.3 + 1.0 s
    // is beyond the wait.
    s.run(1.0);
    EXPECT_EQ(s.chat->is_minimized(), !c.open_after);
    EXPECT_FALSE(s.layout->applied());
  }
}

TEST(TouchLayoutTest, WithoutTouchControlsItStaysIdle) {
  engine::SceneTree tree;
  auto* chat = tree.get_root()->add_child<ChatStandin>();
  auto* layout = tree.get_root()->add_child<TouchLayout>();
  tree.step(0);
  layout->resync();
  // One second of frames, longer than the wait, so a collapse started without any controls would
  // be seen.
  for (int i = 0; i < 60; ++i) tree.step(1.0 / 60);
  EXPECT_FALSE(chat->is_minimized());
  EXPECT_FALSE(layout->applied());
}

}  // namespace
}  // namespace client
