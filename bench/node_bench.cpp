#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

}  // namespace
