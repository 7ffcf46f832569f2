// What the monster side of a frame costs on the CPU: 300 monsters around the
// hero, each told a new position four times a second (spread over the
// frames as the server's moves arrive), with their smoothing, visibility
// and nearness checks, the shared declutter table, plates and the draw
// lists (the gathering and batch build, no GL); and the tree's step alone.
// Arg: how many monsters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "client/ui_kit/hud_theme.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/text/text_rasterizer.h"

namespace {

using namespace engine;

constexpr Vector2 SCREEN{1920, 1080};
const char* const NAMES[] = {"Lobo Cinzento", "Javali", "Aranha", "Esqueleto", "Goblin", "Morcego"};

struct MonsterScene {
  FakeClock clock{10'000'000};
  ClockOverride guard{clock};
  RngOverride rng{42};
  SceneTree tree;
  text::TextRasterizer text;
  CanvasGatherer gatherer;
  CanvasFrame frame;
  BatchBuilder builder;
  client::MonsterManager* manager = nullptr;
  std::vector<Vector2> homes;
  int frame_no = 0;

  explicit MonsterScene(int count) {
    const auto src = std::filesystem::path(__FILE__).parent_path().parent_path();
    vfs::init(src.string());
    client::HudTheme::reset();
    text.install();
    auto* world = tree.get_root()->add_child<Node2D>("World");
    world->set_y_sort_enabled(true);
    world->add_child<Node2D>("Player")->set_position({0, 0});
    manager = world->add_child<client::MonsterManager>();
    for (int i = 0; i < count; ++i) {
      // Rings around the hero, up to about 900 px out.
      const float a = float(i) * 2.399963f, r = 60.0f + 840.0f * std::sqrt(float(i) / float(count));
      const Vector2 at{std::cos(a) * r, std::sin(a) * r * 0.6f};
      homes.push_back(at);
      Dict m = Dict::object();
      m["id"] = "m" + std::to_string(i);
      m["name"] = NAMES[i % 6];
      m["level"] = 1 + i % 30;
      m["maxHp"] = 100;
      m["currentHp"] = i % 7 == 0 ? 40 : 100;
      m["elite"] = i % 25 == 0;
      m["state"] = i % 11 == 0 ? "aggro" : "patrol";
      m["x"] = at.x;
      m["y"] = at.y;
      manager->_on_spawn(m);
    }
    flush_deferred();
    for (int i = 0; i < 30; ++i) frame_once();
  }
  ~MonsterScene() {
    tree.get_root()->free_children();
    flush_deferred();
    vfs::deinit();
    client::HudTheme::reset();
  }

  // Four moves a second per monster: a fifteenth of them each frame.
  void frame_once(bool draw = true) {
    const auto& all = manager->get_all();
    for (size_t i = size_t(frame_no % 15); i < all.size(); i += 15) {
      const float t = float(frame_no) / 60.0f + float(i);
      all[i]->update_position(homes[i].x + 30 * std::cos(t * 0.7f), homes[i].y + 30 * std::sin(t * 0.9f));
    }
    ++frame_no;
    clock.advance_usec(16'667);
    tree.step(1.0 / 60.0);
    if (!draw) return;
    gatherer.gather(tree.get_root(), frame, Transform2D::translation(SCREEN * 0.5f), Transform2D(), Color::white(),
                    SCREEN);
    builder.set_cull_size(Vector2i(int(SCREEN.x), int(SCREEN.y)));
    builder.build(frame);
  }
};

void BM_MonstersFrame(benchmark::State& state) {
  LogCapture quiet;
  MonsterScene s(int(state.range(0)));
  for (auto _ : state) {
    s.frame_once();
    benchmark::DoNotOptimize(s.builder.vertices().data());
  }
  state.counters["vertices"] = double(s.builder.stats().vertices);
  state.counters["draw_calls"] = double(s.builder.stats().draw_calls);
}
BENCHMARK(BM_MonstersFrame)->Arg(300)->Arg(60)->Unit(benchmark::kMicrosecond);

// The tree's step alone (smoothing, checks, declutter, plate state, the
// click areas' physics sync), without gathering and batching.
void BM_MonstersStep(benchmark::State& state) {
  LogCapture quiet;
  MonsterScene s(int(state.range(0)));
  for (auto _ : state) s.frame_once(false);
}
BENCHMARK(BM_MonstersStep)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
