#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"

namespace {

struct Spinner : engine::Node {
  using Node::Node;
  double angle = 0;
  void _process(double delta) override { angle += delta; }
};

// 100 branches of 100 leaves (10,000 processing nodes), a few timers and tweens.
void build(engine::SceneTree& tree) {
  for (int b = 0; b < 100; ++b) {
    auto* branch = tree.get_root()->add_child<Spinner>("Branch" + std::to_string(b));
    for (int l = 0; l < 99; ++l) branch->add_child<Spinner>("Leaf" + std::to_string(l));
    branch->add_child<engine::Timer>("Tick", 0.5, false, true);
    auto tw = branch->create_tween()->set_loops(0);
    tw->tween_value<double>([branch](double v) { static_cast<Spinner*>(branch)->angle = v; }, 0.0, 1.0, 1.0);
  }
}

void BM_SceneTreeStep10k(benchmark::State& state) {
  engine::SceneTree tree;
  build(tree);
  tree.step(1.0 / 60);  // warm: snapshot and buffers sized
  for (auto _ : state) tree.step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SceneTreeStep10k);

// A frame where the structure changed (one node added and freed).
void BM_SceneTreeStepAfterChange10k(benchmark::State& state) {
  engine::SceneTree tree;
  build(tree);
  tree.step(1.0 / 60);
  for (auto _ : state) {
    tree.get_root()->add_child<engine::Node>("Spark")->queue_free();
    tree.step(1.0 / 60);
  }
}
BENCHMARK(BM_SceneTreeStepAfterChange10k);

// 10,000 nodes of which 100 process (a HUD's worth of controls that never
// step around a few that do): a frame should cost the 100.
void BM_SceneTreeStepMostlyStill10k(benchmark::State& state) {
  engine::SceneTree tree;
  for (int b = 0; b < 100; ++b) {
    auto* branch = tree.get_root()->add_child<engine::Node>("Branch" + std::to_string(b));
    branch->add_child<Spinner>("Spin");
    for (int l = 0; l < 99; ++l) branch->add_child<engine::Node>("Leaf" + std::to_string(l));
  }
  tree.step(1.0 / 60);
  for (auto _ : state) tree.step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SceneTreeStepMostlyStill10k);

void BM_GroupQuery10k(benchmark::State& state) {
  engine::SceneTree tree;
  build(tree);
  for (int i = 0; i < 100; ++i) tree.get_root()->get_child(i)->add_to_group("hud_window");
  for (auto _ : state) benchmark::DoNotOptimize(tree.get_first_node_in_group("hud_window"));
}
BENCHMARK(BM_GroupQuery10k);

}  // namespace
