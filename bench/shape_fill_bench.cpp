// What the rasteriser pays for the world's flat shapes while the camera
// walks: name plates (rounded boxes) and the round shadows under figures,
// drawn whole each frame through the renderer on software GL as the view
// slides. Arg 0 cuts each fill as a fan of slivers from its centre (built by
// hand, the same points); arg 1 draws them as the draw list records them.
// The pixels are the same either way (tests/engine/render/convex_fill_test).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/offscreen_gl.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_item.h"
#include "engine/render/draw_list.h"

namespace {

using namespace engine;

constexpr Vector2i SIZE{1152, 648};
constexpr int PLATES = 40, SHADOWS = 60;

void fan(DrawList& list, const std::vector<Vector2>& contour, Vector2 centre, Color color) {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  v.push_back({centre, {0, 0}, color});
  for (Vector2 p : contour) v.push_back({p, {0, 0}, color});
  const auto n = uint32_t(contour.size());
  for (uint32_t i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
  list.draw_triangles(v, idx);
}

void BM_WorldShapesWhileWalking(benchmark::State& state) {
  const bool as_recorded = state.range(0) != 0;
  bench::OffscreenGl gl;
  if (!gl.open(state, SIZE)) return;
  std::vector<std::unique_ptr<DrawList>> lists;
  CanvasFrame frame;
  auto& layer = frame.add_layer(0);
  const Color plate(0.05f, 0.05f, 0.08f, 0.6f), shadow(0, 0, 0, 0.28f);
  for (int i = 0; i < PLATES + SHADOWS; ++i) {
    auto list = std::make_unique<DrawList>();
    const Vector2 at(37.3f + float((i * 137) % 1040), 23.9f + float((i * 71) % 600));
    if (i < PLATES) {
      const Rect2 r(at, {84.3f, 16.6f});
      if (as_recorded) {
        FlatBox box;
        box.bg_color = plate;
        box.anti_aliased = false;
        box.corner_detail = 8;
        box.radius_top_left = box.radius_top_right = box.radius_bottom_right = box.radius_bottom_left = 3;
        list->draw_flat_box(r, box);
      } else {
        std::vector<Vector2> contour;
        DrawList::rounded_rect_points(r, 3, 8, contour);
        Vector2 c;
        for (Vector2 p : contour) c += p;
        fan(*list, contour, c / float(contour.size()), plate);
      }
    } else if (as_recorded) {
      list->draw_circle(at, 13, shadow);
    } else {
      const int segments = 18;  // what the draw list picks for 13
      std::vector<Vector2> rim;
      for (int k = 0; k < segments; ++k) {
        const float a = TAU * float(k) / float(segments);
        rim.push_back(at + Vector2(std::cos(a), std::sin(a)) * 13.0f);
      }
      fan(*list, rim, at, shadow);
    }
    CanvasItemRecord rec;
    rec.list = list.get();
    rec.order = uint32_t(i);
    layer.items.push_back(rec);
    lists.push_back(std::move(list));
  }
  layer.owner = &frame;
  float x = 0;
  for (auto _ : state) {
    // The view slides: the layer is built and drawn again whole.
    x += 0.37f;
    layer.transform = Transform2D::translation({std::fmod(x, 40.0f), 0});
    layer.revision = next_canvas_revision();
    gl.renderer->render(frame, SIZE);
    glFinish();
  }
  size_t triangles = 0;
  for (const auto& l : lists) triangles += l->indices().size() / 3;
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_WorldShapesWhileWalking)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
