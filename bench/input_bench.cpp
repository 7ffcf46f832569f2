/*
 * Times how long the input router takes to deliver one mouse-motion event in a tree of about ten
 * thousand nodes. A builder fills the tree with plain 2D nodes, a few input listeners deep among
 * them and a window of buttons, and the tree is stepped once before timing starts. The timed loop
 * then sends the same event object again and again with a moving x.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_router.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/box_container.h"

namespace {

struct Listener : engine::Node {
  explicit Listener(std::string name) : Node(std::move(name)) {
    set_process_input(true);
    set_process_unhandled_input(true);
  }
  int seen = 0;
  void _input(engine::InputEvent&) override { ++seen; }
  void _unhandled_input(engine::InputEvent&) override { ++seen; }
};

// A world of 10,000 nodes (100 branches of 2D nodes), 20 of them listening
// for input, and a small window of buttons on top.
void build(engine::SceneTree& tree) {
  engine::Node* root = tree.get_root();
  auto* world = root->add_child<engine::Node2D>("World");
  for (int b = 0; b < 100; ++b) {
    auto* branch = world->add_child<engine::Node2D>("Branch" + std::to_string(b));
    for (int l = 0; l < 98; ++l) branch->add_child<engine::Node2D>("Leaf" + std::to_string(l));
  }
  // Branches 0, 5, up to 95 get one listener each, so the 100 branches must exist before this
  // line.
  for (int i = 0; i < 20; ++i) world->get_child(i * 5)->add_child<Listener>("Listener" + std::to_string(i));
  auto* panel = root->add_child<engine::PanelContainer>("Window");
  panel->set_position({900, 20});
  auto* box = panel->add_child<engine::VBoxContainer>("Rows");
  for (int i = 0; i < 12; ++i) box->add_child<engine::Button>("Button" + std::to_string(i))->set_text("Row");
}

void BM_InputMouseMotion10k(benchmark::State& state) {
  engine::SceneTree tree;
  build(tree);
  tree.step(1.0 / 60);
  engine::InputEvent e;
  e.type = engine::InputType::MouseMotion;
  int i = 0;
  for (auto _ : state) {
    // The event is reused, so a mark left by one dispatch would otherwise carry into the next.
    e.handled = false;
    // x runs from 100 to 355 and wraps, left of the window that starts at x 900.
    e.x = float(100 + (i++ & 255));
    e.y = 300;
    engine::input_router().dispatch(tree, e);
  }
}
BENCHMARK(BM_InputMouseMotion10k)->Unit(benchmark::kMicrosecond);

}  // namespace
