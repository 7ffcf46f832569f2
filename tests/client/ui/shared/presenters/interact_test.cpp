// The emulated interaction key, through a headless app's input path.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/presenter_fixture.h"
#include "engine/app/app.h"
#include "engine/ui/line_edit.h"

namespace client::test {
namespace {

// Stands in for whatever in the world reacts to the interaction key. It listens at the unhandled
// stage, so input consumed earlier does not reach it, and it notes whether an event was synthetic.
struct KeyListener : engine::Node {
  KeyListener() : engine::Node("Listener") {}
  std::vector<std::string> seen;
  void _unhandled_input(engine::InputEvent& e) override {
    if (e.type != engine::InputType::Key || e.keycode != ActionsPresenter::INTERACT_KEYCODE) return;
    seen.push_back(std::string(e.pressed ? "press" : "release") + (e.synthetic ? " emulated" : ""));
  }
};

TEST(Interact, PressAndReleaseOfFInTheNextFrameButNeverWhileTyping) {
  engine::AppConfig cfg;
  cfg.headless = true;
  engine::App app(cfg);
  ASSERT_TRUE(app.init());
  FakeHost host;
  // No fixture is used here, so the host has to be given the app's tree by hand for the presenter
  // to send input into it.
  host.scene_tree = &app.tree();
  auto* listener = app.tree().get_root()->add_child(std::make_unique<KeyListener>());
  auto* edit = app.tree().get_root()->add_child<engine::LineEdit>("Name");

  host.actions.interact();
  EXPECT_TRUE(listener->seen.empty());  // the next frame's input
  // Both halves of the key press arrive within this one frame, press first, so the key is not left
  // held down.
  app.run_frame(1.0 / 60);
  EXPECT_EQ(listener->seen, (std::vector<std::string>{"press emulated", "release emulated"}));

  listener->seen.clear();
  edit->grab_focus();
  // Run once so that the focus is settled before the key is asked for.
  app.run_frame(1.0 / 60);
  host.actions.interact();
  app.run_frame(1.0 / 60);
  // Together with the empty text below this covers both ways out: the key neither passes the field
  // to reach the world nor gets typed into it.
  EXPECT_TRUE(listener->seen.empty());
  EXPECT_EQ(edit->get_text(), "");  // the field gains no "f"
}

}  // namespace
}  // namespace client::test
