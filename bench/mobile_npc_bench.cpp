// The NPC screens' costs that happen on an event, never per frame: paging a
// 4,000-character dialogue over the interface's body face (what opening a
// long talk or a resize costs), and one rebuild of an auction page of 50
// listings with the frame that frees the old one (what each answer,
// selection or mode change costs). Both must stay well under a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/dialogo/dialogue_model.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/text/font_cache.h"
#include "engine/text/text_layout.h"

namespace {

using engine::Dict;

// The interface's body face (fetched by tools/fetch-fonts); the cache's own without it.
std::shared_ptr<engine::text::Font> body_font(engine::text::FontCache& cache) {
  const auto inter = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets/fonts/Inter-Variable.ttf";
  if (std::filesystem::exists(inter)) return cache.get(inter.string(), 16);
  return cache.fallback(16);
}

// Ten paragraphs of 400 code points each.
std::vector<std::u32string> long_talk() {
  const std::string base =
      "Há muitos invernos, quando a muralha norte ainda era de madeira, os lobos desceram da serra e a vila "
      "resistiu três noites inteiras. Meu avô guardava o portão; dizem que ele não dormiu nem comeu até o sol "
      "nascer no quarto dia. Desde então, cada guarda jura proteger o portão como ele fez — e eu também jurei. "
      "Se você quer ajudar, leve esta carta ao capitão e diga que a estrada está segura.";
  std::vector<std::u32string> out;
  for (int i = 0; i < 10; ++i) {
    std::u32string p = engine::utf8_decode(base);
    p.resize(400, U' ');
    out.push_back(std::move(p));
  }
  return out;
}

void BM_MobileDialoguePaginate4000(benchmark::State& state) {
  engine::text::FontCache cache;
  auto font = body_font(cache);
  const std::vector<std::u32string> talk = long_talk();
  const client::DialogueModel::Breaker breaker = [font](std::u32string_view t, float w,
                                                        engine::text::TextLayout& out) {
    engine::text::LayoutOptions o;
    o.width = w;
    o.autowrap = engine::text::Autowrap::WordSmart;
    engine::text::layout_text(*font, t, o, out);
  };
  client::DialogueModel::paginate(talk, 560, breaker);  // warms advances and kerning
  size_t pages = 0;
  for (auto _ : state) {
    auto p = client::DialogueModel::paginate(talk, 560, breaker);
    pages = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_MobileDialoguePaginate4000)->Unit(benchmark::kMicrosecond);

Dict page_of(int n) {
  static const char* RARITY[] = {"common", "uncommon", "rare", "epic"};
  Dict listings = Dict::array();
  for (int i = 0; i < n; ++i)
    listings.push_back(Dict{{"id", i},
                            {"name", "Anúncio " + std::to_string(i)},
                            {"qty", 1 + i % 5},
                            {"rarity", RARITY[i % 4]},
                            {"currentBid", i % 3 ? 0 : 100 * i},
                            {"startPrice", 50 + i},
                            {"buyout", i % 2 ? 5000 + i : 0},
                            {"minNextBid", 60 + i},
                            {"levelReq", i % 7},
                            {"endsInMs", 60000 * i},
                            {"mine", i % 11 == 0},
                            {"item", Dict{{"name", "Item"}, {"itemTypeStr", "weapon"}}}});
  return Dict{{"page", 0}, {"pages", 4}, {"total", 4 * n}, {"listings", listings}};
}

void BM_MobileAuctionRebuildPage50(benchmark::State& state) {
  engine::vfs::init("");
  engine::SceneTree tree;
  auto* page = tree.get_root()->add_child<engine::Control>("Page");
  page->set_theme(client::MobileTheme::get_theme());
  page->set_size({844, 390});
  auto* screen = page->add_child(std::make_unique<client::AuctionScreen>(nullptr));
  screen->set_size({844, 390});
  screen->set_fake(Dict::array(), 100000);
  const Dict answer = page_of(50);
  screen->on_results(answer);
  tree.step(1.0 / 60);
  for (auto _ : state) {
    screen->on_results(answer);
    tree.step(1.0 / 60);
  }
  tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_MobileAuctionRebuildPage50)->Unit(benchmark::kMicrosecond);

}  // namespace
