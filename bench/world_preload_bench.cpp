// The hero list's world preload, start to ready, stepped a frame at a time
// under a frame budget of its own (nobody else asking): the shipped kits'
// images decoded on the pool, then turned into textures and the world's node
// tree made in slices. Reported: the slowest slice, the mean one, the frames
// it took and the frames that went over the budget.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/app/app_world_data.h"
#include "client/ui/mobile/entry/herois/world_preload.h"
#include "client/util/frame_budget.h"
#include "client/world/world_scene.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/worker_pool.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "support/scoped_temp_dir.h"

namespace {

// The source tree's data and kits (tools/test-exec names it; else beside this file).
void mount() {
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
  engine::vfs::init(src && *src ? std::string(src)
                                : std::filesystem::absolute(__FILE__).parent_path().parent_path().string());
}

void BM_WorldPreloadToReady(benchmark::State& state) {
  mount();
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  engine::SceneRegistry registry;
  client::register_world_scene(registry);
  client::FrameBudget budget;
  uint64_t frame = 0;
  budget.set_frame_source([&] { return frame; });
  double frames = 0, over = 0, worst = 0, mean = 0, images = 0;
  for (auto _ : state) {
    // A fresh cache each run, so every image is decoded again.
    engine::TextureCache cache;
    cache.set_file_reader([](std::string_view p) { return engine::vfs::read(p); });
    client::WorldPreload preload(client::WorldScene::SCENE,
                                 client::WorldPreload::for_scene(registry, client::WorldScene::SCENE,
                                                                 client::WorldPreload::world_image_folders()),
                                 cache);
    preload.start();
    int n = 0, n_over = 0;
    while (preload.state() == client::WorldPreload::State::DECODING ||
           preload.state() == client::WorldPreload::State::BUILDING) {
      ++frame;
      const int before = preload.slices();
      preload.step(&budget);
      if (preload.slices() > before) {
        ++n;
        n_over += budget.used_usec() > budget.limit_usec();
      }
    }
    frames = n;
    over = n_over;
    worst = double(preload.worst_slice_usec());
    images = double(preload.images_asked());
    mean = preload.slices() ? double(preload.total_slice_usec()) / preload.slices() : 0;
    benchmark::DoNotOptimize(preload.scene());
  }
  state.counters["images"] = images;
  state.counters["frames_with_slices"] = frames;
  state.counters["frames_over_budget"] = over;
  state.counters["worst_slice_us"] = worst;
  state.counters["mean_slice_us"] = mean;
}
BENCHMARK(BM_WorldPreloadToReady)->Unit(benchmark::kMillisecond)->Iterations(5);

// What is left once the answer to "JOGAR" comes: the world's first frame
// (its start-up in the tree) from a cold texture cache by the path, against
// the same after the preload made the tree and the kits' textures (1), and
// also the loader's files read and decoded on the pool (2).
void BM_WorldFirstFrame(benchmark::State& state) {
  const bool preloaded = state.range(0) != 0;
  client::AppWorldData data;
  mount();
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  engine::SceneRegistry registry;
  client::register_world_scene(registry);
  engine::TextureCache& cache = engine::texture_cache();
  cache.set_file_reader([](std::string_view p) { return engine::vfs::read(p); });
  for (auto _ : state) {
    state.PauseTiming();
    cache.clear();
    auto tree = std::make_unique<engine::SceneTree>();
    tree->set_scene_registry(&registry);
    std::unique_ptr<client::WorldPreload> preload;
    if (preloaded) {
      preload = std::make_unique<client::WorldPreload>(
          client::WorldScene::SCENE,
          client::WorldPreload::for_scene(registry, client::WorldScene::SCENE,
                                          client::WorldPreload::world_image_folders()),
          cache, state.range(0) == 2 ? &data : nullptr);
      preload->start();
      preload->finish();
    }
    state.ResumeTiming();
    if (preload)
      preload->enter(*tree);
    else
      tree->change_scene(client::WorldScene::SCENE);
    tree->step(0);
    state.PauseTiming();
    preload.reset();
    tree.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WorldFirstFrame)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"preloaded"})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
