// The touch HUD's world text: one frame of 28 live floating numbers, four
// of them criticals (their motion, and the gathering of what they draw),
// and one line per visible name for 40 names in the world-text style.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/ui/mobile/world/mobile_world_text.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"

namespace {

// The source tree holds the world-text face.
void mount() { engine::vfs::init(std::filesystem::path(__FILE__).parent_path().parent_path().string()); }

// Both benchmarks build one of these per run. The viewport is declared before the tree, so it is
// destroyed after the tree whose text node was handed its address.
struct Stage {
  engine::Viewport view;
  engine::SceneTree tree;
  client::MobileWorldText* text = nullptr;
  engine::Node2D* world = nullptr;
  Stage() {
    view.set_window_size({844, 390});
    view.set_base_size({844, 390});
    view.set_canvas_transform(engine::Transform2D::scaling({2, 2}));
    text = tree.get_root()->add_child<client::MobileWorldText>(&view);
    world = tree.get_root()->add_child<engine::Node2D>("World");
  }
  // Lays the numbers on a grid of 7 columns and 4 rows, 50 units apart. The first column (i = 0,
  // 7, 14, 21) holds the four criticals; the others show 10 + i, so i = 27 reads "37" at (300,
  // 150).
  void fill() {
    world->free_children();
    for (int i = 0; i < 28; ++i) {
      const bool crit = i % 7 == 0;
      text->spawn(world, {float(i % 7) * 50, float(i / 7) * 50}, crit ? "128!" : std::to_string(10 + i),
                  crit ? "crit" : "dmg", "");
    }
  }
};

void BM_MobileNumbers28With4CritsOneFrame(benchmark::State& state) {
  mount();
  Stage s;
  s.fill();
  engine::CanvasFrame frame;
  s.view.gather(s.tree.get_root(), frame);
  for (auto _ : state) {
    // Numbers expire as the steps add up, so the set is refilled with the timer paused. The fresh
    // numbers are also gathered once here, which keeps their first gathering out of the measured
    // time.
    if (s.text->numbers().live() < 28) {
      state.PauseTiming();
      s.tree.step(0);
      s.fill();
      s.view.gather(s.tree.get_root(), frame);
      state.ResumeTiming();
    }
    s.tree.step(1.0 / 60);
    s.view.gather(s.tree.get_root(), frame);
  }
  // The stage is destroyed only when the function returns, after deinit, so its nodes are freed by
  // hand while the files are still mounted.
  s.tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_MobileNumbers28With4CritsOneFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldTextDrawLine40Names(benchmark::State& state) {
  mount();
  Stage s;
  static const char* ROLES[] = {"npc", "enemy", "elite", "boss", "player", "party", "pet", "self"};
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("Nv. " + std::to_string(1 + i) + " Lobo Sombrio");
  engine::DrawList list;
  for (auto _ : state) {
    // One list serves every pass; without the clear, each pass would append to the commands of the
    // one before.
    list.clear();
    for (int i = 0; i < 40; ++i) s.text->draw_line(list, names[size_t(i)], ROLES[i % 8], {float(i) * 20, 0});
    benchmark::DoNotOptimize(list.commands().data());
  }
  s.tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_WorldTextDrawLine40Names)->Unit(benchmark::kMicrosecond);

}  // namespace
