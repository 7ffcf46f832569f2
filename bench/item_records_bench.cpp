// The item record and icon rules over a realistic bag of 36 items, per item.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/game/game_item.h"
#include "client/game/item_session.h"
#include "client/hud/item_icons.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace {

using engine::Dict;

// A session with fixed data, so the item rules can look up definitions and the hero without a
// server. The getters return references to its own members, which stay valid only as long as the
// session does.
class BenchSession : public client::ItemSession {
 public:
  BenchSession() {
    // Base values run from 10 to 309. The bag's "def_12" template matches the entry made at i =
    // 12, whose base value is 22.
    for (int i = 0; i < 300; ++i)
      defs.push_back(Dict{{"id", "def_" + std::to_string(i)},
                          {"baseValue", 10 + i},
                          {"allowedClasses", Dict::array({"warrior", "paladin"})}});
  }
  const Dict& cached_item_definitions() const override { return defs; }
  const Dict& current_character() const override { return hero; }
  const Dict& equipped_items() const override { return worn; }
  Dict defs = Dict::array();
  Dict hero = Dict{{"class", "warrior"}, {"name", "Aventureira"}};
  Dict worn = Dict::array();
};

// Builds 36 raw item records from 12 kinds, so each kind comes up three times, 12 places apart.
// Rarity, level, bonuses, quantity and durability vary with the index, so the repeats are not
// equal.
std::vector<Dict> bag() {
  const char* kinds[][4] = {
      // template, name, type, slot
      {"sword_iron", "Espada de Ferro", "weapon", "weapon"},
      {"gear_t4_helm", "Elmo Reforçado", "helmet", "helmet"},
      {"gear_chest_t6", "Peitoral de Placas", "armor", "chest"},
      {"gear_boot_t2", "Botas de Couro", "boots", "boots"},
      {"ring_power", "Anel do Poder", "accessory", "ring"},
      {"potion_health_t3", "Poção de Vida", "consumable", "none"},
      {"potion_mana_t2", "Poção de Mana", "consumable", "none"},
      {"ore_t5", "Minério", "material", "none"},
      {"herb_t2", "Erva", "material", "none"},
      {"pickaxe_t3", "Picareta", "tool", "tool_pickaxe"},
      {"mat_silver", "Barra de Prata", "material", "none"},
      {"def_12", "Tecido Fino", "material", "none"},
  };
  std::vector<Dict> out;
  for (int i = 0; i < 36; ++i) {
    // Item 17 is kind 5, the health potion, with level 18, quantity 4 and durability 54.
    // Durability ends at 90 for the last item, below the maximum of 100.
    const auto& k = kinds[i % 12];
    Dict d = {{"id", "it" + std::to_string(i)},
              {"templateId", k[0]},
              {"name", k[1]},
              {"rarity", i % 5 == 0 ? "rare" : "common"},
              {"itemTypeStr", k[2]},
              {"equipSlotStr", k[3]},
              {"levelReq", 1 + i},
              {"physDamageMin", 3},
              {"physDamageMax", 9},
              {"physDefense", i % 3},
              {"bonusStr", i % 4},
              {"bonusVit", i % 2},
              {"healHp", 40},
              {"quantity", 1 + i % 7},
              {"durability", 20 + i * 2},
              {"maxDurability", 100},
              {"upgradeLevel", 2},
              {"description", "Um item comum do dia a dia."}};
    out.push_back(std::move(d));
  }
  return out;
}

// The session member is fully built before the constructor body runs, although it is declared
// below it, so the pointer installed as a service is to a finished object. That pointer is to a
// member, so a Setup must not be moved or destroyed while the service is in use.
struct Setup {
  Setup() {
    engine::vfs::init("");
    engine::services::install<client::ItemSession>(&session);
  }
  BenchSession session;
};
Setup& setup() {
  // Built on the first call and shared by the benchmarks after it, whichever of them a filter
  // leaves in the run.
  static Setup s;
  return s;
}

void BM_ItemFromDict(benchmark::State& state) {
  setup();
  const auto items = bag();
  for (auto _ : state)
    for (const Dict& d : items) benchmark::DoNotOptimize(client::GameItem::from_dict(d));
  // One iteration handles the whole bag, so the count is 36 per iteration and the rate reads per
  // item.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_ItemFromDict);

void BM_ItemSellPrice(benchmark::State& state) {
  setup();
  std::vector<client::GameItem> items;
  // The records are parsed before the timed loop, which leaves only the price rule in the figure.
  for (const Dict& d : bag()) items.push_back(client::GameItem::from_dict(d));
  for (auto _ : state)
    for (const auto& it : items) benchmark::DoNotOptimize(it.get_sell_price());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_ItemSellPrice);

void BM_ItemTooltip(benchmark::State& state) {
  setup();
  const auto dicts = bag();
  std::vector<client::GameItem> items;
  for (const Dict& d : dicts) items.push_back(client::GameItem::from_dict(d));
  // Adding 12 pairs each item with the raw record of another item of the same kind: item 30 gets
  // record 6, both mana potions. The modulo keeps the last twelve inside the bag.
  for (auto _ : state)
    for (size_t i = 0; i < items.size(); ++i) benchmark::DoNotOptimize(items[i].get_tooltip_bbcode(dicts[(i + 12) % 36]));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_ItemTooltip);

void BM_ItemIconSpec(benchmark::State& state) {
  setup();
  // The icon rule takes the raw record, so no GameItem is made here.
  const auto items = bag();
  for (auto _ : state)
    for (const Dict& d : items) benchmark::DoNotOptimize(client::item_icons::spec_for(d));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_ItemIconSpec);

}  // namespace
