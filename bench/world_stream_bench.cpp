// Streaming the demo world around a teleport target: every frame until the
// 5 × 5 chunks are built with their tiles and the view is complete. Target:
// at most 0.5 s in all.
#include <benchmark/benchmark.h>

#include "client/world/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace {

void BM_WorldStreamAroundTeleport(benchmark::State& state) {
  engine::test::ScopedTempDir dir("quintarra-bench-world");
  engine::test::write_demo_world(dir.path());
  engine::vfs::init(dir.path());
  int64_t frames = 0;
  for (auto _ : state) {
    engine::SceneTree tree;
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    world->add_child<engine::Node2D>("Player");
    auto* loader = world->add_child<client::WorldLoader>();
    loader->player_path = "../Player";
    loader->adaptive_view = false;
    int f = 0;
    while ((loader->loaded().size() < 25 || loader->view_progress({1280, 720}) < 1.0) && f < 5000) {
      tree.step(1.0 / 60);
      ++f;
    }
    frames += f;
  }
  state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
  engine::vfs::deinit();
}
BENCHMARK(BM_WorldStreamAroundTeleport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
