// The touch guild screen's costly moments: the "Membros" page built again
// from nothing for a full guild of 100 (a section change, a new record),
// and a finger drawn over all 24 × 24 cells of the emblem pad with the
// mirror on (every paint redraws the canvas and sends the new code).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"

namespace {

using engine::Dict;

Dict full_guild() {
  Dict members = Dict::array();
  for (int i = 0; i < 100; ++i)
    members.push_back({{"username", "user" + std::to_string(i)},
                       {"charName", "Membro " + std::to_string(i)},
                       {"rankId", 1 + i % 9},
                       {"level", 1 + i % 60},
                       {"class", i % 2 ? "Mage" : "Warrior"},
                       {"online", i % 3 == 0}});
  Dict ranks = Dict::array();
  for (int id = 0; id < 10; ++id) ranks.push_back({{"id", id}, {"name", "Cargo " + std::to_string(id)}});
  return {{"name", "Lobos"}, {"myRankId", 0}, {"leader", "user0"}, {"maxMembers", 100}, {"ranks", ranks},
          {"members", members}};
}

void BM_GuildMembersPageOf100(benchmark::State& state) {
  engine::SceneTree tree;
  auto* screen = tree.get_root()->add_child(std::make_unique<client::GuildScreen>(nullptr));
  screen->set_size({844, 390});
  screen->preview_apply(full_guild(), true, "user0");
  for (auto _ : state) {
    screen->choose_section(client::GuildScreenModel::MEMBERS);
    engine::flush_queued_frees();
  }
}
BENCHMARK(BM_GuildMembersPageOf100)->Unit(benchmark::kMicrosecond);

void BM_EmblemPadMirroredDragOverAllCells(benchmark::State& state) {
  engine::SceneTree tree;
  auto* pad = tree.get_root()->add_child(std::make_unique<client::EmblemPad>());
  pad->mirror_switch().set_pressed(true);
  size_t sent = 0;
  pad->changed.connect([&](const std::string& code) { sent += code.size(); });
  const float cell = float(pad->cell_size());
  for (auto _ : state) {
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) pad->canvas_drag({(x + 0.5f) * cell, (y + 0.5f) * cell});
  }
  benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_EmblemPadMirroredDragOverAllCells)->Unit(benchmark::kMicrosecond);

}  // namespace
