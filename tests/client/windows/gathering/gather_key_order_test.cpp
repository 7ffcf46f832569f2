// Who takes F, E and Escape during a run: with the quest dialogue box open
// the minigame leaves every one of them to it, in either input stage; with
// it closed F and E strike and Escape cancels.
#include <gtest/gtest.h>

#include "client/windows/gathering/gather_minigame.h"
#include "client/windows/gathering/gathering_neighbours.h"
#include "client/world/actors/gather_node_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "support/window_test.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

// Stands in for the dialogue box. The test flips open directly, so what the minigame sees changes
// between two key events with no window behind it.
struct FakeDialog : TalkDialogPresence {
  bool open = false;
  bool dialog_open() const override { return open; }
};

class GatherKeyOrder : public test::WindowTest {
 protected:
  GatherKeyOrder()
      : WindowTest({.clock_usec = 50'000'000, .network = false, .session = false, .hud = false, .viewport = {}}) {}
  // The hero is placed and the nodes are delivered before the minigame is added, so the node is
  // already there on the overlay's first frame. The ore lies 20 px from the hero (660 against
  // 640), near enough for a run to go on.
  void SetUp() override {
    WindowTest::SetUp();
    engine::input_map().add_ui_defaults();
    auto* w = tree.get_root()->add_child<engine::Node2D>("World");
    auto* hero = w->add_child<test::BareHero>();
    hero->set_global_position({640, 400});
    auto* layer = w->add_child<GatherNodeLayer>();
    engine::services::install<GatherNodesFace>(layer);  // as the world scene does
    layer->on_message("gather_nodes", *engine::parse_json(R"({"nodes":[
      {"id":"ore-1","kind":"ore","tier":2,"name":"ore","x":660,"y":400,"charges":3,"maxCharges":3,"level":1}]})"));
    auto* hud = tree.get_root()->add_child<engine::CanvasLayer>("Hud");
    game = hud->add_child<GatherMinigame>();
    for (int i = 0; i < 3; ++i) tree.step(0.016);
  }
  // Feeds the server's start message straight to the overlay, so no begin request is needed. The
  // node id must match the one given to the layer in SetUp, since a run whose node is gone is
  // cancelled.
  void start_run() {
    game->on_message("gather_minigame_start", *engine::parse_json(R"({"sessionId":"mg-1","attempt":1,
      "nodeId":"ore-1","kind":"ore","tier":2,"periodMs":1200,"zone":{"center":0.6,"width":0.2}})"));
    ASSERT_TRUE(game->_running());
  }

  FakeDialog dialog;
  // Declared after dialog, so it is destroyed first and the service never outlives the object it
  // points to.
  engine::services::Scoped<TalkDialogPresence> dialog_guard{&dialog};
  GatherMinigame* game = nullptr;
};

TEST_F(GatherKeyOrder, TheOpenDialogueKeepsItsKeys) {
  enum class Stage { Input, UnhandledKey };
  struct Case {
    const char* name;
    bool dialog;
    int key;
    Stage stage;
    // What must hold after the key: whether the event was marked handled, whether the run goes on,
    // and whether a strike now waits for the server's answer. An open dialogue leaves the run
    // untouched, so its rows read false, true, false.
    bool taken, running, waiting;
  } cases[] = {
      {"Escape before the interface, dialogue open", true, 27, Stage::Input, false, true, false},
      {"Escape after it, dialogue open", true, 27, Stage::UnhandledKey, false, true, false},
      {"F, dialogue open", true, 'f', Stage::UnhandledKey, false, true, false},
      {"E, dialogue open", true, 'e', Stage::UnhandledKey, false, true, false},
      {"F strikes", false, 'f', Stage::UnhandledKey, true, true, true},
      {"E strikes", false, 'e', Stage::UnhandledKey, true, true, true},
      {"Escape cancels before the interface", false, 27, Stage::Input, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_run();
    dialog.open = c.dialog;
    engine::InputEvent e = engine::InputEvent::key(c.key, true);
    if (c.stage == Stage::Input)
      game->_input(e);
    else
      game->_unhandled_key_input(e);
    EXPECT_EQ(e.handled, c.taken);
    EXPECT_EQ(game->_running(), c.running);
    EXPECT_EQ(game->model().waiting(), c.waiting);
    // The next case starts a run of its own.
    dialog.open = false;
    // Closes the run whatever the case left behind. Five seconds on the clock then outlast the
    // 1400 ms a finished bar stays up, and the frames let the overlay drop it before the next
    // start.
    game->on_message("gather_minigame_result", *engine::parse_json(R"({"hit":false,"done":true})"));
    clock.advance_msec(5000);
    for (int i = 0; i < 100; ++i) tree.step(0.016);
  }
}

}  // namespace
}  // namespace client
