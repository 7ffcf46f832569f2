// The touch progress screens' heavy rules: laying out a 120-skill branch,
// clustering and picking 400 map services, and filtering, sorting and
// paging 500 bestiary species per sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_layout.h"
#include "client/ui/mobile/screens/progress/mapa/map_canvas_model.h"
#include "engine/core/dict_value.h"

namespace {

using engine::Dict;

// Builds the same branch on every call. A prerequisite is skill i / 2, which has a lower index for
// any i above 0, so the links cannot form a cycle: skill 7 needs skill 3, and skill 3, a multiple
// of 3, needs none. Levels run from 1 to 100, as i = 15 gives 1 + 105 % 100 = 6.
std::vector<client::SkillTreeEntry> skills(int n) {
  std::vector<client::SkillTreeEntry> out;
  for (int i = 0; i < n; ++i) {
    client::SkillTreeEntry s;
    s.id = "skill_" + std::to_string(i);
    s.required_level = 1 + (i * 7) % 100;
    if (i % 3) s.required_skill_id = "skill_" + std::to_string(i / 2);
    s.learned = i % 4 == 0;
    out.push_back(std::move(s));
  }
  return out;
}

void BM_SkillTreeLayout120(benchmark::State& state) {
  const auto list = skills(120);
  for (auto _ : state) {
    const auto placed = client::SkillTreeLayout::place(list, 7);
    // The arrows are derived from the placement just made, so using their count keeps both steps
    // in the measurement.
    benchmark::DoNotOptimize(client::SkillTreeLayout::arrows(list, placed).size());
  }
}
BENCHMARK(BM_SkillTreeLayout120)->Unit(benchmark::kMicrosecond);

// Tiles fall between 900 and 1149 on both axes and repeat after 250 entries, so services 250 to
// 399 lie exactly on the tiles of 0 to 149. Every fifth service, starting with the first, has hit
// off.
std::vector<client::MapPoint> services(int n) {
  std::vector<client::MapPoint> out;
  for (int i = 0; i < n; ++i) {
    client::MapPoint p;
    p.tile = {float(900 + (i * 37) % 250), float(900 + (i * 53) % 250)};
    p.kind = "k" + std::to_string(i % 6);
    p.name = "Serviço " + std::to_string(i);
    p.hit = i % 5 != 0;
    out.push_back(std::move(p));
  }
  return out;
}

void BM_MapPinsAndPick400(benchmark::State& state) {
  const auto list = services(400);
  client::MapCanvasModel view;
  view.set_size({800, 360});
  // Benchmark arguments are integers, so they carry tenths: 5, 15 and 30 become 0.5, 1.5 and 3.0.
  view.set_view(state.range(0) / 10.0, {1025, 1025});
  for (auto _ : state) {
    const auto pins = view.pins(list, true);
    benchmark::DoNotOptimize(view.pick({400, 180}, pins, list, {}).index);
  }
}
BENCHMARK(BM_MapPinsAndPick400)->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// The model is built on the first call and shared by all eight sort runs, so filters and query
// persist from one run to the next. Name and number repeat together only after 7 * 97 = 679
// entries, so all 500 names differ, while levels and ranks repeat and give the sorts ties.
client::BestiaryScreenModel& five_hundred() {
  static client::BestiaryScreenModel model = [] {
    static const char* const NAMES[] = {"Lobo", "Javali", "Aranha", "Morcego", "Urso", "Serpente", "Corvo"};
    static const char* const RANKS[] = {"normal", "elite", "alpha", "miniboss", "boss"};
    Dict entries = Dict::array();
    for (int i = 0; i < 500; ++i)
      entries.push_back(Dict{{"id", "sp_" + std::to_string(i)},
                             {"name", std::string(NAMES[i % 7]) + " " + std::to_string(i % 97)},
                             {"level", 1 + i % 60},
                             {"rank", RANKS[i % 5]},
                             {"kills", i % 40},
                             {"meta", 40},
                             {"stage", i % 4}});
    client::BestiaryScreenModel m;
    m.set_list(entries, Dict::object());
    return m;
  }();
  return model;
}

void BM_BestiaryFilterSortPage500(benchmark::State& state) {
  client::BestiaryScreenModel& m = five_hundred();
  client::BestiaryFilterState f;
  f.sort = int(state.range(0));
  m.set_filters(f);
  const char* typed[] = {"", "l", "lo", "lobo"};
  size_t i = 0;
  for (auto _ : state) {
    // The query changes on every pass, cycling through four texts, so a reported time is an
    // average over them.
    m.set_query(typed[i++ % 4]);
    const auto v = m.visible();
    benchmark::DoNotOptimize(std::min<size_t>(v.size(), size_t(m.shown())));
  }
}
BENCHMARK(BM_BestiaryFilterSortPage500)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
