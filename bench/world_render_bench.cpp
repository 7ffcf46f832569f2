// CPU cost of the world's drawing pieces: tile layers culled to a screen,
// particles simulated and recorded. No GL.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/tile_layer.h"

namespace {

std::shared_ptr<engine::TileSet> bench_tile_set() {
  auto set = std::make_shared<engine::TileSet>(engine::Vector2i(16, 16));
  auto src = std::make_shared<engine::TileAtlasSource>(
      engine::Texture::create_from_image(engine::Image(512, 512, 0xffffffffu), engine::TextureFilter::Nearest),
      engine::Vector2i(16, 16));
  set->add_source(src, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) src->create_tile({x, y});
  return set;
}

// Nine layers of 540 x 300 cells (16-px art at scale 2, a streamed world's
// worth); the camera shows 1280 x 720 of it.
struct TileWorld {
  engine::SceneTree tree;
  std::vector<engine::TileLayer*> layers;
  engine::CanvasGatherer gatherer;
  engine::CanvasFrame frame;

  TileWorld() {
    auto set = bench_tile_set();
    for (int l = 0; l < 9; ++l) {
      auto* layer = tree.get_root()->add_child<engine::TileLayer>("Layer" + std::to_string(l));
      layer->set_tile_set(set);
      layer->set_scale({2, 2});
      // Lower layers are full, upper ones sparse, as ground, patches and decor are.
      int every = l < 3 ? 1 : l;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 540; ++x)
          if ((x + y * 3) % every == 0) layer->set_cell({x, y}, 0, {(x * 7 + l) % 32, (y * 5) % 32});
      while (!layer->build_slice(1000000)) {
      }
      layers.push_back(layer);
    }
  }
  void gather(engine::Vector2 camera) {
    gatherer.gather(tree.get_root(), frame, engine::Transform2D(), engine::Transform2D::translation(-camera),
                    engine::Color::white(), {1280, 720});
  }
};

// Every layer re-records its visible quadrants (the view crossed a quadrant
// edge, or cells changed); then the batches are built.
void BM_TileLayers_NineLayersScreenful_Redraw(benchmark::State& state) {
  TileWorld world;
  engine::BatchBuilder builder;
  builder.set_cull_size({1280, 720});
  size_t cells = 0;
  int i = 0;
  for (auto _ : state) {
    for (auto* l : world.layers) l->queue_redraw();
    world.gather({4000.0f + float(i++ % 2) * 600.0f, 3000});
    builder.build(world.frame);
    benchmark::DoNotOptimize(builder.vertices().data());
    cells = 0;
    for (auto* l : world.layers) cells += l->last_drawn_cells();
  }
  state.counters["cells_drawn"] = double(cells);
  state.counters["draw_calls"] = double(builder.stats().draw_calls);
}
BENCHMARK(BM_TileLayers_NineLayersScreenful_Redraw)->Unit(benchmark::kMicrosecond);

// The camera moves inside its quadrants: the cached lists are reused.
// Arg 1 adds the frame's batch building, which runs every frame.
void BM_TileLayers_NineLayersScreenful_Steady(benchmark::State& state) {
  TileWorld world;
  engine::BatchBuilder builder;
  builder.set_cull_size({1280, 720});
  int i = 0;
  for (auto _ : state) {
    world.gather({4000.0f + float(i++ % 4), 3000});
    if (state.range(0)) builder.build(world.frame);
    benchmark::DoNotOptimize(world.frame.layer_count());
  }
}
BENCHMARK(BM_TileLayers_NineLayersScreenful_Steady)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One 64 x 64 chunk layer: placing its cells and building its quadrants,
// the work a streaming loader spreads over frames.
void BM_TileLayer_FillAndBuildChunk(benchmark::State& state) {
  auto set = bench_tile_set();
  for (auto _ : state) {
    engine::TileLayer layer;
    layer.set_tile_set(set);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) layer.set_cell({x, y}, 0, {x % 32, y % 32});
    layer.build_slice(1000000);
    benchmark::DoNotOptimize(layer.pending_quadrants());
  }
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_TileLayer_FillAndBuildChunk)->Unit(benchmark::kMicrosecond);

// 2,000 live particles: one 60 Hz step and the redraw of their batch.
void BM_Particles_2000Live(benchmark::State& state) {
  engine::ParticleEmitter2D e;
  e.set_seed(1);
  e.set_amount(2000);
  e.set_lifetime(2);
  e.set_initial_velocity(20, 80);
  e.set_spread(180);
  e.set_damping(5, 10);
  e.set_radial_accel(-5, 5);
  e.set_angular_velocity(-90, 90);
  e.set_color_ramp(engine::Gradient({{0.0f, engine::Color(1, 1, 1, 1)}, {0.35f, engine::Color(1, 0.5f, 0, 1)},
                                     {1.0f, engine::Color(1, 0.5f, 0, 0)}}));
  e.set_texture(engine::Texture::create_from_image(engine::Image(3, 3, 0xffffffffu), engine::TextureFilter::Nearest));
  for (int i = 0; i < 150; ++i) e.advance(1.0 / 60.0);
  for (auto _ : state) {
    e.advance(1.0 / 60.0);
    e.queue_redraw();
    e.update_draw_list();
    benchmark::DoNotOptimize(e.draw_list().vertices().data());
  }
  state.counters["alive"] = double(e.get_alive_count());
  state.SetItemsProcessed(state.iterations() * e.get_alive_count());
}
BENCHMARK(BM_Particles_2000Live)->Unit(benchmark::kMicrosecond);

}  // namespace
