// The touch crafting and pet screens: one list rebuild of 200 recipes with
// each row's status and the count a press can make (what every recipe
// list, bag change and choice costs, with the frame that frees the old
// rows), the same rules alone, and one pet-screen rebuild of the active
// pet's page (what each list, bag change, tab and choice costs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/ui/mobile/screens/craft/craft_previews.h"
#include "client/ui/mobile/screens/craft/oficios/craft_list_rules.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace {

using engine::Dict;

// Times the craft list, its rules and the pet screen on fixed data. A generated recipe message
// feeds both craft benches: one hands it to the screen as a server answer would arrive, the other
// parses it once and runs the filter, count and status rules with no scene tree. The screen
// benches fill the screen and step one frame before timing, then repeat the same update and frame
// in the loop.
Dict book(int n) {
  Dict list = Dict::array();
  static const char* GROUPS[] = {"refine", "tool", "weapon", "armor", "potion"};
  for (int i = 0; i < n; ++i) {
    Dict m = Dict::array();
    // Gives one to three materials. Recipe 5 gets three, since 5 % 3 is 2: it has 2, 3 and 4 of
    // them and needs 1, 2 and 3.
    for (int k = 0; k < 1 + i % 3; ++k)
      m.push_back(Dict{{"id", "mat_" + std::to_string(k)}, {"name", "Material " + std::to_string(k)},
                       {"have", (i * 7 + k) % 11}, {"need", 1 + k}});
    // The flags come from the index, not from the materials above, which mixes the cases: recipe 3
    // has levelOk and canCraft both true, recipe 4 has both false.
    list.push_back(Dict{{"id", "r" + std::to_string(i)}, {"name", "Receita " + std::to_string(i)},
                        {"craft", "marcenaria"}, {"group", GROUPS[i % 5]}, {"level", 1 + i % 20},
                        {"levelOk", i % 4 != 0}, {"canCraft", i % 3 == 0}, {"tier", 1 + i % 5}, {"yield", 1},
                        {"fee", (i % 4) * 50}, {"xp", 10}, {"output", "r" + std::to_string(i)}, {"materials", m}});
  }
  return list;
}

Dict recipes_message(int n) {
  Dict m = Dict::object();
  m["crafts"] = client::CraftPreview::crafts(false);
  m["recipes"] = book(n);
  m["gold"] = client::CraftPreview::GOLD;
  return m;
}

void BM_MobileCraftListRebuild200(benchmark::State& state) {
  engine::vfs::init("");
  engine::SceneTree tree;
  auto* page = tree.get_root()->add_child<engine::Control>("Page");
  page->set_theme(client::MobileTheme::get_theme());
  page->set_size({844, 390});
  auto s = std::make_unique<client::CraftScreen>(nullptr);
  s->preview = true;
  auto* screen = page->add_child(std::move(s));
  screen->set_size({844, 390});
  screen->open_with(Dict{{"craft", "marcenaria"}});
  // Kept outside the loop, so building 200 recipes is not part of the rebuild time.
  const Dict msg = recipes_message(200);
  screen->on_message("craft_recipes", msg);
  // The recipes are spread over five groups, 40 in each, so the group is set to "all" before
  // timing starts.
  screen->set_group("all");
  tree.step(1.0 / 60);
  for (auto _ : state) {
    screen->on_message("craft_recipes", msg);
    // The frame belongs to the measured cost, because the rows replaced by the message are freed
    // in it.
    tree.step(1.0 / 60);
  }
  tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_MobileCraftListRebuild200)->Unit(benchmark::kMicrosecond);

void BM_MobileCraftRules200(benchmark::State& state) {
  // Parsing happens once, before timing, so the loop holds only the rules.
  const client::CraftData data = client::read_craft_data(recipes_message(200));
  // Borrowed from data, which must stay in scope for as long as the loop runs.
  const std::vector<client::RecipeRecord>& recipes = *data.recipes;
  for (auto _ : state) {
    const auto shown = client::CraftListRules::filtered("all", recipes);
    // Adding up the counts and handing the sum to DoNotOptimize keeps the compiler from dropping
    // the max_count calls.
    int64_t sum = 0;
    for (const client::RecipeRecord& r : shown) {
      sum += client::CraftListRules::max_count(r, client::CraftPreview::GOLD);
      std::string st = client::CraftListRules::status(r, "Marcenaria");
      benchmark::DoNotOptimize(st);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MobileCraftRules200)->Unit(benchmark::kMicrosecond);

void BM_MobilePetScreenRebuild(benchmark::State& state) {
  engine::vfs::init("");
  engine::SceneTree tree;
  auto* page = tree.get_root()->add_child<engine::Control>("Page");
  page->set_theme(client::MobileTheme::get_theme());
  page->set_size({844, 390});
  auto s = std::make_unique<client::PetScreen>(nullptr);
  s->preview = true;
  auto* screen = page->add_child(std::move(s));
  screen->set_size({430, 390});
  // The foods go in before the first set_pets and are not sent again, so the loop times pet
  // updates alone.
  screen->set_inventory(client::PetPreview::foods());
  const Dict pets = client::PetPreview::pets();
  screen->set_pets(pets, "p1", 6);
  tree.step(1.0 / 60);
  for (auto _ : state) {
    screen->set_pets(pets, "p1", 6);
    tree.step(1.0 / 60);
  }
  // Frees the screen before the file system is shut down, as the tree outlives the deinit call.
  tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_MobilePetScreenRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
