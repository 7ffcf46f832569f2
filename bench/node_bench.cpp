#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_tree.h"

namespace {

// 8,000 siblings all asking for the same name: each clash is settled by
// the parent's name index, not by scanning the siblings.
void BM_AddChildRepeatedName8000(benchmark::State& state) {
  for (auto _ : state) {
    engine::Node parent("Parent");
    for (int i = 0; i < 8000; ++i) parent.add_child<engine::Node>("Item");
    benchmark::DoNotOptimize(parent.get_child_count());
  }
}
BENCHMARK(BM_AddChildRepeatedName8000)->Unit(benchmark::kMillisecond);

// A tree of 10,000 nodes, looked up by a name it does not hold (the phone
// layout asks for many absent names ten times a second).
void build_tree(engine::SceneTree& tree) {
  for (int b = 0; b < 100; ++b) {
    auto* branch = tree.get_root()->add_child<engine::Node>("Branch" + std::to_string(b));
    for (int l = 0; l < 99; ++l) branch->add_child<engine::Node>("Leaf" + std::to_string(l));
  }
}

engine::Node* walk(engine::Node* n, std::string_view name) {
  if (n->get_name() == name) return n;
  for (int i = 0; i < n->get_child_count(); ++i)
    if (engine::Node* hit = walk(n->get_child(i), name)) return hit;
  return nullptr;
}

void BM_NameIndexMiss10k(benchmark::State& state) {
  engine::SceneTree tree;
  build_tree(tree);
  for (auto _ : state) benchmark::DoNotOptimize(tree.find_node_by_name("TouchControls"));
}
BENCHMARK(BM_NameIndexMiss10k);

void BM_NameIndexHit10k(benchmark::State& state) {
  engine::SceneTree tree;
  build_tree(tree);
  tree.get_root()->get_child(99)->add_child<engine::Node>("TouchControls");
  for (auto _ : state) benchmark::DoNotOptimize(tree.find_node_by_name("TouchControls"));
}
BENCHMARK(BM_NameIndexHit10k);

// The depth-first walk the index replaced.
void BM_TreeWalkMiss10k(benchmark::State& state) {
  engine::SceneTree tree;
  build_tree(tree);
  for (auto _ : state) benchmark::DoNotOptimize(walk(tree.get_root(), "TouchControls"));
}
BENCHMARK(BM_TreeWalkMiss10k)->Unit(benchmark::kMicrosecond);

}  // namespace
