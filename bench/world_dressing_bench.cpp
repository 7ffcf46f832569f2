// The placed world's timed passes on the densest demo chunk (15, 15: the
// most decor entries): the decor pass per frame against its 4000 µs and the
// frames it needs; the unloading pass per frame against its 2000 µs and the
// frames it needs to empty and free the chunk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "client/world/places/village_places.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct DemoWorld : engine::test::MountedDemoWorld {
  DemoWorld() : MountedDemoWorld("quintarra-bench-dressing") {}
};

// Only the densest chunk around the focus.
client::WorldLoader* enter(engine::SceneTree& tree) {
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  world->set_y_sort_enabled(true);
  auto* player = world->add_child<engine::Node2D>("Player");
  player->set_position({15 * 2048 + 1024, 15 * 2048 + 1024});
  auto made = std::make_unique<client::WorldLoader>();
  made->hero = player;
  made->make_places = client::add_village_places;  // before it enters the tree
  auto* loader = world->add_child(std::move(made));
  loader->adaptive_view = false;
  loader->debug_overlay = false;
  loader->view_chunks = 0;
  loader->lazy_atlases = false;
  return loader;
}

double us_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void BM_DecorAndUnloadPasses(benchmark::State& state) {
  DemoWorld demo;
  double decor_max = 0, unload_max = 0;
  int64_t decor_frames = 0, unload_frames = 0, runs = 0;
  for (auto _ : state) {
    engine::SceneTree tree;
    client::WorldLoader* l = enter(tree);
    // The frames' own decor turns (the pass runs in the loader's frame):
    // each turn's time is what "decor_us" gains.
    Clock::duration spent{};
    for (int i = 0; i < 2000 && (l->decor_queue_size() > 0 || !l->step_runner().jobs().empty() ||
                                 l->tile_stats["decor"] == 0);
         ++i) {
      const int64_t before = l->build_us["decor_us"];
      const bool queued = l->decor_queue_size() > 0;
      tree.step(1.0 / 60);
      const int64_t turn = l->build_us["decor_us"] - before;
      if (queued || turn > 0) {
        spent += std::chrono::microseconds(turn);
        decor_max = std::max(decor_max, double(turn));
        ++decor_frames;
      }
    }
    auto* player = dynamic_cast<engine::Node2D*>(l->get_player());
    player->set_position({25 * 2048, 25 * 2048});
    l->_update_streaming();
    while (l->free_queue_size() > 0) {
      const auto t0 = Clock::now();
      l->_run_unload();
      spent += Clock::now() - t0;
      unload_max = std::max(unload_max, us_since(t0));
      ++unload_frames;
    }
    ++runs;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  state.counters["decor_turn_max_us"] = decor_max;
  state.counters["decor_frames"] = double(decor_frames) / double(std::max<int64_t>(1, runs));
  state.counters["unload_frame_max_us"] = unload_max;
  state.counters["unload_frames"] = double(unload_frames) / double(std::max<int64_t>(1, runs));
}
BENCHMARK(BM_DecorAndUnloadPasses)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
