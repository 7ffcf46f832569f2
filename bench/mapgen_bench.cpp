// The map generator's set-up costs: the catalogue's analysis of a large
// sheet, the level water layout and its noise field at the map test scene's
// size, and the merge of unwalkable runs into collision rectangles; and one
// frame of the map test scene's drawing, culled to the view.
#include <benchmark/benchmark.h>

#include "client/dev/world/map_test_scene.h"
#include "client/world/mapgen/grid_astar.h"
#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/season_ambience.h"
#include "client/world/mapgen/season_painter.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/particle_emitter_2d.h"
#include "tests/support/world_writer.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "client/world/mapgen/water_layout.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/simplex_noise.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

using client::mapgen::WaterLayout;
using client::mapgen::WaterLayoutParams;

// Shared by the benchmarks below, so that water layout, collision merge, full generation and
// re-skin work on the same map of 162,000 cells.
constexpr WaterLayoutParams MAP_TEST_SCENE{42, 540, 300, 6, true};

void BM_MapgenCatalogAnalyze512(benchmark::State& state) {
  engine::test::ScopedTempDir dir("quintarra-bench-mapgen");
  // Cells of every class, with bands of another class on some of them.
  engine::Image sheet(512, 512, 0);
  const uint32_t classes[] = {0x4c9a3cff, 0x265f1eff, 0x3a6ad8ff, 0x808080ff, 0x80591aff, 0xccb226ff, 0x00000000};
  for (int cy = 0; cy < 32; ++cy)
    for (int cx = 0; cx < 32; ++cx) {
      sheet.fill_rect(cx * 16, cy * 16, 16, 16, classes[(cx + cy) % 7]);
      // About a third of the cells get a band over their top 6 rows. The modulo is 6, not 7, so
      // the last colour in the list is never used for a band.
      if ((cx * 7 + cy) % 3 == 0) sheet.fill_rect(cx * 16, cy * 16, 16, 6, classes[(cx + 2) % 6]);
    }
  sheet.save_png(dir.file("sheet.png"));
  engine::vfs::init(dir.path());
  engine::LogCapture quiet;
  int cells = 0;
  for (auto _ : state) {
    client::mapgen::TilesetCatalog catalog(nullptr);  // the loose file, read and decoded each time
    benchmark::DoNotOptimize(catalog.analyze("sheet.png"));
    // Taken from the catalogue because it goes out of scope with the iteration; a 512-pixel sheet
    // of 16-pixel cells makes 32 x 32.
    cells = catalog.cols * catalog.rows;
  }
  engine::vfs::deinit();
  state.counters["cells"] = double(cells);
}
BENCHMARK(BM_MapgenCatalogAnalyze512)->Unit(benchmark::kMillisecond);

void BM_MapgenWaterLayoutLevel540x300(benchmark::State& state) {
  int water = 0;
  for (auto _ : state) {
    // A new layout each time, so no pass can reuse what an earlier one worked out.
    WaterLayout layout;
    layout.ensure(MAP_TEST_SCENE);
    benchmark::DoNotOptimize(layout.path_x());
    state.PauseTiming();
    // Reset each time, so the counter is the water of one map and not a sum over iterations. The
    // count itself is kept out of the timing.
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
    // Summing the samples and handing over the total keeps the compiler from dropping the loop.
    double sum = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 540; ++x) sum += noise.fbm(x, y);
    benchmark::DoNotOptimize(sum);
  }
  // One iteration takes 162,000 samples, so the rate reads per sample.
  state.SetItemsProcessed(state.iterations() * 540 * 300);
}
BENCHMARK(BM_MapgenFbm540x300)->Unit(benchmark::kMillisecond);

void BM_MapgenCollisionMerge540x300(benchmark::State& state) {
  WaterLayout layout;
  layout.ensure(MAP_TEST_SCENE);
  // Filled once before timing: river cells are blocked and the rest stay walkable, so the loop
  // times only the merge.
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

// The demo world's generator data in a scratch folder, the catalogue
// analysed as the generated-map scene does it.
struct DemoArt {
  // Member order matters. The catalogue keeps a pointer to the cache and so is destroyed before
  // it, and the folder goes last, after the destructor body has shut down the vfs that reads from
  // it.
  engine::test::ScopedTempDir dir{"quintarra-bench-mapgen-art"};
  engine::TextureCache cache;
  client::mapgen::TilesetCatalog catalog{&cache};
  bool ok = false;
  DemoArt() {
    const engine::test::WorldWriter w(dir.path());
    // The files must be written before the vfs opens the folder. The chain stops at the first
    // failure, and callers must check `ok` before using the catalogue.
    ok = engine::test::write_demo_gathering(w) && engine::test::write_demo_mapgen(w) && engine::vfs::init(dir.path());
    engine::LogCapture quiet;
    // Made only after the vfs is up; the sheet paths used below come from it.
    client::mapgen::TileSemanticRegistry reg;
    ok = ok && catalog.analyze(reg.sheet_path("terrain"));
    catalog.shore_texture_path = reg.sheet_path("water");
    catalog.catalog_sheets(reg.all_sheet_paths());
  }
  ~DemoArt() { engine::vfs::deinit(); }
};

// The layers a generation writes into. `fore` is not an argument of generate: a benchmark that
// wants it sets it as the generator's foreground layer.
struct Layers {
  engine::TileLayer ground, water, decor, bridge, wall, top, fall, road, fore;
  void generate(client::mapgen::MapGenerator& g, bool levels) {
    // Without levels the wall and top layers are passed as null, while the other six are the same
    // in both calls.
    if (levels) g.generate(&ground, &water, &decor, &bridge, &wall, &top, &fall, &road);
    else g.generate(&ground, &water, &decor, &bridge, nullptr, nullptr, &fall, &road);
  }
};

void BM_MapgenGenerateLevel540x300(benchmark::State& state) {
  DemoArt art;
  if (!art.ok) return state.SkipWithError("no demo art");
  Layers l;
  // A loose root outside any scene tree. The generator is its child, so the terrain collision body
  // can be looked up by name under this node after a run.
  engine::Node2D holder;
  auto* resources = holder.add_child<engine::Node2D>("Resources");
  auto* gen = holder.add_child<client::mapgen::MapGenerator>();
  gen->catalog = &art.catalog;
  gen->seed = MAP_TEST_SCENE.seed;
  gen->map_width = MAP_TEST_SCENE.map_width;
  gen->map_height = MAP_TEST_SCENE.map_height;
  gen->river_width = MAP_TEST_SCENE.river_width;
  gen->height_levels = true;
  gen->foreground_layer = &l.fore;
  gen->resource_parent = resources;
  int decor = 0;
  // The original step is copied out before it is replaced; the wrapper calls that copy, where
  // calling the member would recurse without end. The wrapper holds references to these locals, so
  // generate must not be called after they are gone.
  auto decoration = gen->steps.decoration;
  gen->steps.decoration = [&](client::mapgen::MapGenerator& g) { return decor = decoration(g); };
  engine::LogCapture quiet;
  for (auto _ : state) {
    l.generate(*gen, true);
    state.PauseTiming();
    // Each run starts with an empty resource parent, so nodes do not pile up from one iteration to
    // the next.
    resources->free_children();  // no tree here to end the queued ones
    state.ResumeTiming();
  }
  // The last timed run had its resource nodes freed, so one more untimed run leaves a complete map
  // for the counters below.
  l.generate(*gen, true);
  int path = 0;
  for (auto b : gen->grid().biome.cells()) path += b == client::mapgen::Biome::Path;
  auto* body = dynamic_cast<engine::StaticBody2D*>(holder.get_node_or_null(client::mapgen::TERRAIN_COLLISION_NAME));
  state.counters["decor"] = decor;
  state.counters["path_tiles"] = path;
  state.counters["resource_nodes"] = double(resources->get_child_count());
  // The cast gives null when there is no such node or it is of another type, and the counter is
  // then 0.
  state.counters["collision_rects"] = body ? body->get_shape_count() : 0;
}
BENCHMARK(BM_MapgenGenerateLevel540x300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MapgenGeneratePlain100(benchmark::State& state) {
  DemoArt art;
  if (!art.ok) return state.SkipWithError("no demo art");
  Layers l;
  client::mapgen::MapGenerator gen;
  gen.catalog = &art.catalog;
  // A small map with no height levels and no resource parent, with the generator's own defaults
  // for seed and river.
  gen.map_width = gen.map_height = 100;
  engine::LogCapture quiet;
  for (auto _ : state) l.generate(gen, false);
}
BENCHMARK(BM_MapgenGeneratePlain100)->Unit(benchmark::kMillisecond);

void BM_MapgenReskin540x300(benchmark::State& state) {
  DemoArt art;
  if (!art.ok) return state.SkipWithError("no demo art");
  Layers l;
  client::mapgen::MapGenerator gen;
  gen.catalog = &art.catalog;
  gen.seed = MAP_TEST_SCENE.seed;
  gen.map_width = MAP_TEST_SCENE.map_width;
  gen.map_height = MAP_TEST_SCENE.map_height;
  gen.river_width = MAP_TEST_SCENE.river_width;
  gen.height_levels = true;
  gen.season_transition = false;  // the base art, re-skinned below
  engine::LogCapture quiet;
  int reskinned = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The previous iteration left the transition on, so it is turned off again to lay down the
    // base art. Only the re-skin of that fresh map is timed, since a second pass over the same
    // layers would start from art already changed.
    gen.season_transition = false;
    l.generate(gen, true);
    gen.season_transition = true;
    // New for each iteration, so the time includes filling the cache.
    client::mapgen::ShapeCache shapes;
    state.ResumeTiming();
    reskinned = client::mapgen::reskin_layers(gen, shapes);
  }
  state.counters["reskinned"] = reskinned;
}
BENCHMARK(BM_MapgenReskin540x300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MapgenAstar540x300(benchmark::State& state) {
  // Open ground with walls every 40 columns, each with one gap at an
  // alternating end, and a reserved band: a long winding route.
  const int w = 540, h = 300;
  // One byte a cell, row by row: 0 is a wall, and a larger number makes a cell dearer to enter.
  std::vector<uint8_t> cost(size_t(w) * size_t(h), 1);
  // Thirteen walls, from x 40 to 520. Odd ones are open only in the bottom three rows and even
  // ones only in the top three: x = 40 opens at y 297 to 299, x = 80 at y 0 to 2. The route must
  // run the map's height between one wall and the next.
  for (int x = 40; x < w; x += 40)
    for (int y = 0; y < h; ++y)
      if ((x / 40) % 2 ? y < h - 3 : y > 2) cost[size_t(y) * size_t(w) + size_t(x)] = 0;
  // A dear band across rows 140 to 146, which the route has to cross on each run up or down. Wall
  // cells are left at 0, since a cost of 8 would open them.
  for (int y = 140; y < 147; ++y)
    for (int x = 0; x < w; ++x)
      if (cost[size_t(y) * size_t(w) + size_t(x)]) cost[size_t(y) * size_t(w) + size_t(x)] = 8;
  client::mapgen::GridAstar astar;
  std::vector<engine::Vector2i> route;
  // The search object and route are reused over the iterations, so the counters below describe the
  // last search.
  for (auto _ : state) benchmark::DoNotOptimize(astar.find(w, h, cost, {0, 0}, {w - 1, h - 1}, route));
  state.counters["expanded"] = astar.expanded();
  state.counters["route"] = double(route.size());
}
BENCHMARK(BM_MapgenAstar540x300)->Unit(benchmark::kMillisecond);

void BM_MapgenAmbienceFrame(benchmark::State& state) {
  client::mapgen::MapGenerator gen;
  gen.map_width = gen.map_height = 100;
  engine::Node2D root;
  auto* camera = root.add_child<engine::Camera2D>();
  auto* amb = root.add_child<client::mapgen::SeasonAmbience>();
  // There is no window here to ask, so the view size is given as a fixed value.
  amb->viewport_size = [] { return engine::Vector2(1280, 720); };
  amb->generator = &gen;
  amb->camera = camera;
  camera->set_position({60 * 16, 50 * 16});  // autumn: the leaves fall
  amb->tick(0);
  // Ten simulated seconds before timing, so the emitters are measured with particles already in
  // the air and not from an empty start.
  for (int i = 0; i < 600; ++i) {
    amb->tick(1.0 / 60);
    // No tree steps these nodes, so the emitters are advanced by hand, with the same time step as
    // the tick.
    amb->leaves()->advance(1.0 / 60);
    amb->snow()->advance(1.0 / 60);
  }
  float x = 0;
  for (auto _ : state) {
    camera->set_position({60 * 16 + x, 50 * 16});
    // The camera moves one pixel a frame from 0 to 65 and then jumps back to 0, so the ambience
    // sees a moving view that stays near the same place.
    x = x > 64 ? 0 : x + 1;
    amb->tick(1.0 / 60);
    amb->leaves()->advance(1.0 / 60);
    amb->snow()->advance(1.0 / 60);
  }
  state.counters["live_particles"] = amb->leaves()->get_alive_count() + amb->snow()->get_alive_count();
}
BENCHMARK(BM_MapgenAmbienceFrame)->Unit(benchmark::kMicrosecond);

// One frame of the map test scene as it stands after a generation: its
// nine 540 x 300 layers and resource nodes gathered for a 1280 x 720 view
// at zoom 1.5 about the map's centre and batched, no GL. The camera moves
// inside its quadrants, as a held key pans it.
void BM_MapgenMapTestFrame(benchmark::State& state) {
  // Declared first, so the folder outlasts the scene tree that is built on its files.
  engine::test::ScopedTempDir dir{"quintarra-bench-map-test"};
  const engine::test::WorldWriter w(dir.path());
  if (!engine::test::write_demo_gathering(w) || !engine::test::write_demo_mapgen(w) || !engine::vfs::init(dir.path()))
    return state.SkipWithError("no demo art");
  engine::LogCapture quiet;
  engine::SceneTree tree;
  auto* scene = tree.get_root()->add_child<client::dev::MapTestScene>();
  // The scene must have its generator as soon as it has been added; if not, the vfs is shut down
  // by hand, as no destructor here does it.
  if (!scene->generator()) {
    engine::vfs::deinit();
    return state.SkipWithError("not generated");
  }
  engine::CanvasGatherer gatherer;
  engine::CanvasFrame frame;
  engine::BatchBuilder builder;
  builder.set_cull_size({1280, 720});
  const float zoom = client::dev::map_test::MAP_ZOOM;
  // Half the view in world units: at zoom 1.5 this is about 426.7 x 240.
  const engine::Vector2 half{640 / zoom, 360 / zoom};
  // Eight is half of a 16-pixel cell, so map size times 8 is the middle: 540 x 300 cells give
  // 4320, 2400.
  const engine::Vector2 centre{client::dev::map_test::MAP_WIDTH * 8.0f, client::dev::map_test::MAP_HEIGHT * 8.0f};
  int i = 0;
  for (auto _ : state) {
    // Pans through offsets of 0 to 3 pixels and starts over, so the view changes from frame to
    // frame but covers nearly the same cells.
    const engine::Vector2 top_left = centre + engine::Vector2{float(i++ % 4), 0} - half;
    // The translation applies first and the zoom second: the top-left corner lands on 0, 0 and the
    // map's centre on 640, 360 when the pan offset is 0.
    gatherer.gather(tree.get_root(), frame, engine::Transform2D(),
                    engine::Transform2D::scaling({zoom, zoom}) * engine::Transform2D::translation(-top_left),
                    engine::Color::white(), {1280, 720});
    builder.build(frame);
    benchmark::DoNotOptimize(builder.vertices().data());
  }
  // The stats are those of the last frame built, not sums over the run.
  state.counters["items"] = double(builder.stats().items);
  state.counters["draw_calls"] = double(builder.stats().draw_calls);
  state.counters["resource_nodes"] = double(scene->resources()->get_child_count());
  engine::vfs::deinit();
}
BENCHMARK(BM_MapgenMapTestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
