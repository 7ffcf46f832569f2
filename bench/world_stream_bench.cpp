// The world's ground under load.
// - Streaming around a teleport target: the 5 × 5 chunks of the demo world
//   built in urgent mode (the loading overlay up), the frames' own time
//   until the area is ready and the view complete, and the wall time with
//   frames paced at 60 Hz. Target: at most 0.5 s.
// - In normal mode, the step runner's time per frame against its 3000 µs.
// - One tile-set slice of a thousand tiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "client/util/frame_budget.h"
#include "client/world/places/village_places.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/os/environment.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct DemoWorld : engine::test::MountedDemoWorld {
  DemoWorld() : MountedDemoWorld("quintarra-bench-world") {}
};

client::WorldLoader* enter(engine::SceneTree& tree) {
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  auto* player = world->add_child<engine::Node2D>("Player");
  auto made = std::make_unique<client::WorldLoader>();
  made->hero = player;
  made->make_places = client::add_village_places;  // before it enters the tree
  auto* loader = world->add_child(std::move(made));
  loader->adaptive_view = false;
  loader->debug_overlay = false;
  return loader;
}

// Around the capital (144 px into chunk 16), the reach that covers chunks
// 14 to 18 on both axes and no more.
constexpr float AREA_HALF = 4000;

void BM_WorldStreamAroundTeleport(benchmark::State& state) {
  DemoWorld demo;
  client::FrameBudget budget;
  budget.loading = true;  // the overlay is up: urgent steps, large slices
  engine::services::Scoped<client::FrameBudget> guard(&budget);
  double worst_ms = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    engine::SceneTree tree;
    client::WorldLoader* loader = enter(tree);
    Clock::duration spent{};
    int f = 0;
    while (f < 20000 && (loader->loaded().size() < 25 || !loader->area_ready(loader->_focus_pos(), AREA_HALF) ||
                         loader->view_progress({AREA_HALF, AREA_HALF}) < 1.0)) {
      const auto t0 = Clock::now();
      tree.step(1.0 / 60);
      spent += Clock::now() - t0;
      ++f;
    }
    const double ms = std::chrono::duration<double, std::milli>(spent).count();
    worst_ms = std::max(worst_ms, ms);
    state.SetIterationTime(ms / 1000.0);
    frames += f;
  }
  state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
  state.counters["worst_ms"] = worst_ms;
  state.counters["target_ms"] = 500;
}
BENCHMARK(BM_WorldStreamAroundTeleport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same teleport with frames paced at 60 Hz (each frame waits out its
// 16.7 ms, as the app does): the wall time until the area is ready, which
// is what the player waits behind the overlay. Target: at most 0.5 s.
void BM_WorldStreamTeleportPaced(benchmark::State& state) {
  DemoWorld demo;
  client::FrameBudget budget;
  budget.loading = true;
  engine::services::Scoped<client::FrameBudget> guard(&budget);
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  int64_t frames = 0;
  double busy_ms = 0;
  for (auto _ : state) {
    engine::SceneTree tree;
    client::WorldLoader* loader = enter(tree);
    const auto start = Clock::now();
    auto next = start;
    int f = 0;
    while (f < 20000 && (loader->loaded().size() < 25 || !loader->area_ready(loader->_focus_pos(), AREA_HALF) ||
                         loader->view_progress({AREA_HALF, AREA_HALF}) < 1.0)) {
      std::this_thread::sleep_until(next);
      const auto t0 = Clock::now();
      tree.step(1.0 / 60);
      busy_ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      next += frame;
      ++f;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    frames += f;
  }
  state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
  state.counters["busy_ms_per_frame"] = frames ? busy_ms / double(frames) : 0.0;
  state.counters["target_ms"] = 500;
}
BENCHMARK(BM_WorldStreamTeleportPaced)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_StepRunnerNormalFrame(benchmark::State& state) {
  DemoWorld demo;
  client::FrameBudget budget;
  engine::services::Scoped<client::FrameBudget> guard(&budget);
  int64_t runner_us = 0, worst_us = 0, normal_frames = 0;
  for (auto _ : state) {
    engine::SceneTree tree;
    client::WorldLoader* loader = enter(tree);
    int f = 0;
    while (f < 20000 && (loader->loaded().size() < 25 || !loader->step_runner().jobs().empty())) {
      const bool urgent = loader->urgent();
      const int64_t before = loader->build_us["steps_us"];
      tree.step(1.0 / 60);
      ++f;
      if (urgent || loader->urgent()) continue;
      const int64_t us = loader->build_us["steps_us"] - before;
      if (us <= 0) continue;
      runner_us += us;
      worst_us = std::max(worst_us, us);
      ++normal_frames;
    }
  }
  state.counters["runner_us_mean"] = normal_frames ? double(runner_us) / double(normal_frames) : 0.0;
  state.counters["runner_us_worst"] = double(worst_us);
  state.counters["budget_us"] = double(client::world::STEP_BUDGET_US);
  state.counters["frames_measured"] = double(normal_frames);
}
BENCHMARK(BM_StepRunnerNormalFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TileSetSliceThousandTiles(benchmark::State& state) {
  DemoWorld demo;
  std::string tiles;
  for (int i = 0; i < 1000; ++i)
    tiles += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i + 1) + ",\"x\":" + std::to_string(i % 40) +
             ",\"y\":" + std::to_string(i / 40) + "}";
  engine::test::WorldWriter w(demo.dir.path());
  w.write("data/world/tiles/primavera/atlas.json", "{\"tiles\":[" + tiles + "]}");
  w.write_png("data/world/tiles/primavera/atlas.png", engine::Image(40 * 16, 25 * 16, 0x336633ff));
  engine::vfs::init(demo.dir.path());
  engine::EnvironmentOverride env;
  env.set("LOADER_LAZY", "0");  // the whole tile set in one slice at start-up
  for (auto _ : state) {
    engine::SceneTree tree;
    client::WorldLoader* loader = enter(tree);
    const int64_t us = loader->build_us["atlas_us"];  // both biomes; primavera holds the thousand
    state.SetIterationTime(double(us) / 1e6);
  }
}
BENCHMARK(BM_TileSetSliceThousandTiles)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5);

}  // namespace
