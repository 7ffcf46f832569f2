// The touch bag: one rebuild of a full bag of 36 items with all 21 worn
// slots filled (what every change signal, chip and selection costs, with the
// frame that frees the old grid), and the item card's data of 200 records
// (what opening cards across the economy screens costs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/ui/mobile/screens/character/mochila/bag_model.h"
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace {

using engine::Dict;

// Times the bag screen and the item card on made-up records that depend only on an index, so every
// run measures the same data. The index feeds small remainders that vary type, rarity, stats and
// stack size: record 7 is a rare consumable that heals 50, needs level 2 and has quantity 4. The
// screen bench pushes records straight into the screen and steps the tree; the card bench needs no
// tree.
Dict record(int i) {
  static const char* TYPES[] = {"weapon", "armor", "consumable", "material", "accessory"};
  return {{"id", "i" + std::to_string(i)},
          {"name", "Item " + std::to_string(i)},
          {"rarity", i % 3 ? "rare" : "common"},
          {"itemTypeStr", TYPES[i % 5]},
          {"equipSlotStr", i % 5 < 2 ? "weapon" : "none"},
          {"physDamageMin", i % 7},
          {"physDamageMax", 2 + i % 9},
          {"physDefense", i % 4},
          {"bonusStr", i % 3 - 1},
          {"bonusDex", 2},
          {"healHp", i % 5 == 2 ? 50 : 0},
          {"levelReq", 1 + i % 6},
          {"quantity", 1 + i % 4}};
}

Dict bag(int n) {
  Dict a = Dict::array();
  for (int i = 0; i < n; ++i) a.push_back(record(i));
  return a;
}

// Numbering starts at 100, so worn ids cannot collide with the bag's i0 to i35.
Dict worn() {
  Dict w = Dict::object();
  int i = 100;
  for (const char* slot : client::InventoryPresenter::SLOTS) {
    Dict r = record(i++);
    // record() only yields "weapon" or "none" here, so the slot is overwritten to match the key
    // the item is stored under.
    r["equipSlotStr"] = slot;
    w[slot] = r;
  }
  return w;
}

// Stands in for the game behind the screen: reads give empty data and actions do nothing, so the
// content comes only from set_equipped and set_items.
class NoBag : public client::BagLink {
 public:
  void start() override {}
  Dict items() const override { return Dict::array(); }
  Dict equipped() const override { return Dict::object(); }
  int64_t gold() const override { return 0; }
  int level() const override { return 10; }
  Dict character() const override { return Dict::object(); }
  void equip(const std::string&, const std::string&) override {}
  void unequip(const std::string&) override {}
  void use(const std::string&) override {}
  void link(const std::string&) override {}
  bool can_quick(const Dict&) const override { return false; }
  bool assign_quick(int, const Dict&) override { return false; }
  std::string discard(const std::string&, int, const std::string& r) override { return r; }
};

void BM_MobileBagRebuild36With21Worn(benchmark::State& state) {
  engine::vfs::init("");
  engine::SceneTree tree;
  auto* page = tree.get_root()->add_child<engine::Control>("Page");
  page->set_theme(client::MobileTheme::get_theme());
  page->set_size({844, 390});
  auto* screen = page->add_child(std::make_unique<client::BagScreen>(std::make_unique<NoBag>()));
  screen->preview = true;
  screen->set_equipped(worn());
  // Built once before the loop, so making the records is not timed.
  const Dict items = bag(36);
  tree.step(1.0 / 60);
  for (auto _ : state) {
    screen->set_items(items);
    tree.step(1.0 / 60);
  }
  // The nodes go while the file system is still up; the tree itself is destroyed only after
  // deinit.
  tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_MobileBagRebuild36With21Worn)->Unit(benchmark::kMicrosecond);

void BM_ItemViewCard200(benchmark::State& state) {
  engine::vfs::init("");
  const Dict items = bag(200);
  for (auto _ : state) {
    // One iteration makes all 200 cards, so divide the reported time by 200 for one card.
    for (const Dict& d : items) {
      Dict c = client::ItemView::card(d, true, 5);
      benchmark::DoNotOptimize(c);
    }
  }
  engine::vfs::deinit();
}
BENCHMARK(BM_ItemViewCard200)->Unit(benchmark::kMicrosecond);

}  // namespace
