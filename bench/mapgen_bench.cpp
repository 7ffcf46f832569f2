// The map generator's set-up costs: the catalogue's analysis of a large
// sheet, the level water layout and its noise field at the map test scene's
// size, and the merge of unwalkable runs into collision rectangles.
#include <benchmark/benchmark.h>

#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "client/world/mapgen/water_layout.h"
#include "engine/core/log.h"
#include "engine/core/simplex_noise.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

using client::mapgen::WaterLayout;
using client::mapgen::WaterLayoutParams;

constexpr WaterLayoutParams MAP_TEST_SCENE{42, 540, 300, 6, true};

void BM_MapgenCatalogAnalyze512(benchmark::State& state) {
  engine::test::ScopedTempDir dir("quintarra-bench-mapgen");
  // Cells of every class, with bands of another class on some of them.
  engine::Image sheet(512, 512, 0);
  const uint32_t classes[] = {0x4c9a3cff, 0x265f1eff, 0x3a6ad8ff, 0x808080ff, 0x80591aff, 0xccb226ff, 0x00000000};
  for (int cy = 0; cy < 32; ++cy)
    for (int cx = 0; cx < 32; ++cx) {
      sheet.fill_rect(cx * 16, cy * 16, 16, 16, classes[(cx + cy) % 7]);
      if ((cx * 7 + cy) % 3 == 0) sheet.fill_rect(cx * 16, cy * 16, 16, 6, classes[(cx + 2) % 6]);
    }
  sheet.save_png(dir.file("sheet.png"));
  engine::vfs::init(dir.path());
  engine::LogCapture quiet;
  int cells = 0;
  for (auto _ : state) {
    client::mapgen::TilesetCatalog catalog(nullptr);  // the loose file, read and decoded each time
    benchmark::DoNotOptimize(catalog.analyze("sheet.png"));
    cells = catalog.cols * catalog.rows;
  }
  engine::vfs::deinit();
  state.counters["cells"] = double(cells);
}
BENCHMARK(BM_MapgenCatalogAnalyze512)->Unit(benchmark::kMillisecond);

void BM_MapgenWaterLayoutLevel540x300(benchmark::State& state) {
  int water = 0;
  for (auto _ : state) {
    WaterLayout layout;
    layout.ensure(MAP_TEST_SCENE);
    benchmark::DoNotOptimize(layout.path_x());
    state.PauseTiming();
    water = 0;
    for (int y = 0; y < MAP_TEST_SCENE.map_height; ++y)
      for (int x = 0; x < MAP_TEST_SCENE.map_width; ++x) water += layout.is_river_cell({x, y}) ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["water_cells"] = double(water);
}
BENCHMARK(BM_MapgenWaterLayoutLevel540x300)->Unit(benchmark::kMillisecond);

void BM_MapgenFbm540x300(benchmark::State& state) {
  const engine::SimplexNoise noise({.seed = 42 + 7070, .frequency = 0.25, .octaves = 5, .lacunarity = 2.0, .gain = 0.5});
  for (auto _ : state) {
    double sum = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 540; ++x) sum += noise.fbm(x, y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 540 * 300);
}
BENCHMARK(BM_MapgenFbm540x300)->Unit(benchmark::kMillisecond);

void BM_MapgenCollisionMerge540x300(benchmark::State& state) {
  WaterLayout layout;
  layout.ensure(MAP_TEST_SCENE);
  client::mapgen::CellTable<client::mapgen::Walk> walkable;
  walkable.reset(540, 300, client::mapgen::Walk::Yes);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 540; ++x)
      if (layout.is_river_cell({x, y})) walkable.set({x, y}, client::mapgen::Walk::No);
  size_t rects = 0;
  for (auto _ : state) {
    const auto runs = client::mapgen::unwalkable_runs(walkable, 16);
    rects = runs.size();
    benchmark::DoNotOptimize(runs.data());
  }
  state.counters["rects"] = double(rects);
}
BENCHMARK(BM_MapgenCollisionMerge540x300)->Unit(benchmark::kMicrosecond);

}  // namespace
