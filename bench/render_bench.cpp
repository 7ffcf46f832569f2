// CPU cost of building a frame's batches (no GL): what the client controls
// on software GL, where fill rate dominates the GPU side.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/batch_builder.h"
#include "engine/render/canvas_item.h"

namespace {

struct SpriteScene {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::vector<std::unique_ptr<engine::DrawList>> lists;
  engine::CanvasFrame frame;

  SpriteScene(int sprites, int texture_count, bool sorted_by_texture) {
    for (int t = 0; t < texture_count; ++t)
      textures.push_back(engine::Texture::create_from_image(engine::Image(32, 32, 0xffffffffu)));
    auto& layer = frame.add_layer(0);
    // As gathered: a layer of a known owner at a known revision.
    layer.owner = this;
    layer.revision = engine::next_canvas_revision();
    for (int i = 0; i < sprites; ++i) {
      auto list = std::make_unique<engine::DrawList>();
      int t = sorted_by_texture ? i * texture_count / sprites : i % texture_count;
      list->draw_texture(textures[size_t(t)], {0, 0});
      engine::CanvasItemRecord rec;
      rec.list = list.get();
      rec.transform = engine::Transform2D::translation({float(i % 100) * 12.0f, float(i / 100) * 12.0f});
      rec.order = uint32_t(i);
      rec.z = i % 3;
      layer.items.push_back(rec);
      lists.push_back(std::move(list));
    }
  }
};

void BM_BuildBatches_5000Sprites_4Textures(benchmark::State& state) {
  SpriteScene scene(5000, 4, state.range(0) != 0);
  engine::BatchBuilder builder;
  builder.set_cull_size({1280, 720});
  for (auto _ : state) {
    builder.build(scene.frame);
    benchmark::DoNotOptimize(builder.vertices().data());
  }
  state.counters["draw_calls"] = double(builder.stats().draw_calls);
  state.SetItemsProcessed(state.iterations() * 5000);
}
// Arg 1: textures grouped in tree order (few batches); 0: interleaved (worst case).
BENCHMARK(BM_BuildBatches_5000Sprites_4Textures)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same layer with its first item moved every frame: built again whole.
void BM_BuildBatches_5000Sprites_4Textures_FirstMoved(benchmark::State& state) {
  SpriteScene scene(5000, 4, state.range(0) != 0);
  engine::BatchBuilder builder;
  builder.set_cull_size({1280, 720});
  engine::CanvasLayerRecord& layer = scene.frame.layer(0);
  int i = 0;
  for (auto _ : state) {
    layer.items[0].transform = engine::Transform2D::translation({float(i++ % 2), 0});
    layer.revision = engine::next_canvas_revision();
    builder.build(scene.frame);
    benchmark::DoNotOptimize(builder.vertices().data());
  }
  state.counters["draw_calls"] = double(builder.stats().draw_calls);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_BuildBatches_5000Sprites_4Textures_FirstMoved)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
