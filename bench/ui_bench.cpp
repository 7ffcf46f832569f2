/*
 * Times the layout of a 502-control screen, first alone and then together with rebuilding its draw
 * lists. Both benchmarks build the same Screen and flip the root between 1200 and 1280 wide, so an
 * iteration has a real size change to work on. The layout work is queued by the resize and done by
 * flush_deferred(), so the flush has to stay inside the timed loop. The second benchmark then
 * marks the controls for redraw and gathers the tree into a CanvasFrame that it reuses between
 * iterations.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"

namespace {

using namespace engine;

// 20 rows × (row + 2 × (panel + margin + grid + 9 cells)) + root + list = 502 controls.
struct Screen {
  SceneTree tree;
  Control* root = nullptr;
  std::vector<Control*> all;

  Screen() {
    auto theme = std::make_shared<Theme>();
    auto flat = std::make_shared<StyleBoxFlat>();
    flat->bg_color = Color(0.1f, 0.1f, 0.12f, 0.9f);
    flat->set_border_width_all(1);
    flat->set_corner_radius_all(4);
    flat->set_content_margin_all(4);
    theme->set_stylebox("panel", "Panel", flat);
    theme->set_stylebox("panel", "PanelContainer", flat);
    root = tree.get_root()->add_child<Control>("UI");
    root->set_theme(theme);
    root->set_size({1280, 720});
    auto* list = root->add_child<VBoxContainer>("List");
    list->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    all = {root, list};
    for (int r = 0; r < 20; ++r) {
      auto* row = list->add_child<HBoxContainer>("Row");
      row->set_v_size_flags(SIZE_EXPAND_FILL);
      all.push_back(row);
      for (int p = 0; p < 2; ++p) {
        auto* panel = row->add_child<PanelContainer>("Panel");
        panel->set_h_size_flags(SIZE_EXPAND_FILL);
        // Ratios 1 and 2 make the two panels of a row unequal in width, so the row has to work out
        // a weighted split.
        panel->set_stretch_ratio(p ? 2.0f : 1.0f);
        auto* margin = panel->add_child<MarginContainer>("Margin");
        margin->set_margin_all(2);
        auto* grid = margin->add_child<GridContainer>("Grid");
        grid->set_columns(9);
        all.insert(all.end(), {panel, margin, grid});
        for (int c = 0; c < 9; ++c) {
          auto* cell = grid->add_child<Panel>("Cell");
          cell->set_custom_minimum_size({12, 10});
          cell->set_h_size_flags(SIZE_EXPAND_FILL);
          all.push_back(cell);
        }
      }
    }
    // Runs the layout queued while building, so the first timed iteration doesn't pay for it.
    flush_deferred();
  }
};

void BM_UiLayout500(benchmark::State& state) {
  Screen s;
  // The screen is built 1280 wide, so starting at false makes the first resize go to 1200, a real
  // change.
  bool wide = false;
  for (auto _ : state) {
    // A resize sends every container through a full sort.
    s.root->set_size({wide ? 1280.0f : 1200.0f, 720});
    wide = !wide;
    flush_deferred();
  }
  state.counters["controls"] = double(s.all.size());
}
BENCHMARK(BM_UiLayout500);

void BM_UiLayoutAndDrawLists500(benchmark::State& state) {
  Screen s;
  CanvasGatherer gatherer;
  CanvasFrame frame;
  bool wide = false;
  for (auto _ : state) {
    s.root->set_size({wide ? 1280.0f : 1200.0f, 720});
    wide = !wide;
    flush_deferred();
    // Marks the controls whether or not the resize moved them, so the gather's work doesn't depend
    // on the layout's outcome.
    for (Control* c : s.all) c->queue_redraw();
    gatherer.gather(s.tree.get_root(), frame);
    benchmark::DoNotOptimize(frame.layer_count());
  }
  state.counters["controls"] = double(s.all.size());
}
BENCHMARK(BM_UiLayoutAndDrawLists500);

}  // namespace
