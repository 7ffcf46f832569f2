// The bestiary over a world of 10,000 species: a keystroke in the search
// filters and sorts the whole list again, and a scroll re-binds one pool.
#include <benchmark/benchmark.h>

#include <string>

#include "client/windows/bestiary/bestiary_model.h"
#include "client/windows/bestiary/virtual_list.h"
#include "engine/core/dict_value.h"

namespace {

using client::BestiaryModel;
using engine::Dict;

// Built once, on the first call, and shared by both benchmarks, so building the list is not
// repeated per run. The reference is mutable: a search or sort set by one benchmark is still in
// force when the next one starts.
BestiaryModel& ten_thousand() {
  static BestiaryModel model = [] {
    static const char* const NAMES[] = {"Lobo", "Javali", "Aranha", "Morcego", "Urso", "Serpente", "Corvo"};
    static const char* const RANKS[] = {"normal", "elite", "alpha", "miniboss", "boss"};
    Dict entries = Dict::array();
    // 7 and 997 share no factor, so a full name recurs only after 6979 entries: 0 and 6979 are
    // both "Lobo 0", told apart by id. levelMax stays two above level.
    for (int i = 0; i < 10000; ++i)
      entries.push_back(Dict{{"id", "sp_" + std::to_string(i)},
                             {"name", std::string(NAMES[i % 7]) + " " + std::to_string(i % 997)},
                             {"level", 1 + i % 60},
                             {"levelMax", 3 + i % 60},
                             {"rank", RANKS[i % 5]},
                             {"biome", "b" + std::to_string(i % 12)},
                             {"kills", i % 40},
                             {"meta", 40},
                             {"stage", i % 4}});
    BestiaryModel m;
    m.on_message("bestiary_list_result", Dict{{"entries", entries}});
    return m;
  }();
  return model;
}

void BM_BestiarySearchKeystroke(benchmark::State& state) {
  BestiaryModel& m = ten_thousand();
  m.set_sort(static_cast<int>(state.range(0)));
  const char* typed[] = {"l", "lo", "lob", "lobo", "lobo 1"};
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps from "lobo 1" back to "l", so no two iterations in a row set the same text.
    m.set_search(typed[i++ % 5]);
    benchmark::DoNotOptimize(m.filtered_count());
  }
}
BENCHMARK(BM_BestiarySearchKeystroke)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_BestiaryScrollRebind(benchmark::State& state) {
  BestiaryModel& m = ten_thousand();
  // Replaces the text the keystroke benchmark may have left in the shared model; the sort is kept
  // as found.
  m.set_search("");
  client::VirtualList list(48);
  size_t bound = 0;
  list.bind = [&](size_t, std::optional<size_t> pos, float) {
    if (pos) benchmark::DoNotOptimize(m.row(*pos));
    ++bound;
  };
  float offset = 0;
  for (auto _ : state) {
    // Moves 37 at a time and restarts once past 400000: step 10811 reaches 400007, and the next
    // goes to 0.
    offset = offset > 400000 ? 0 : offset + 37;
    list.layout(offset, 600, m.filtered_count());
  }
  benchmark::DoNotOptimize(bound);
}
BENCHMARK(BM_BestiaryScrollRebind)->Unit(benchmark::kMicrosecond);

}  // namespace
