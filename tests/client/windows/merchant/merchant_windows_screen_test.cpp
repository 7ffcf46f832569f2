// Pictures of the shop, auction and bank windows as a player sees them, fed
// the stand-in server's kind of messages, held against reviewed references;
// and what the views do with a press, a state and a refusal.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/hud/hud_format.h"
#include "client/hud/items/item_grid.h"
#include "client/windows/merchant/auction_window.h"
#include "client/windows/merchant/merchant_row.h"
#include "client/windows/merchant/shop_window.h"
#include "client/windows/merchant/stash_window.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/spin_box.h"
#include "support/recording_requests.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

// Dereferences the parse result without a check, so a literal passed in must be valid JSON.
Dict parse(const char* json) { return *engine::parse_json(json); }

// The bag shared by the shop, bank, stash and auction tests. The stacks of 12, 30 and 2 and the
// single sword give the grids and quantity fields different bounds. The bait has no "value", yet
// the sell tab must still list it, which is why the shop test counts four rows.
const char* BAG = R"([
  {"id":"it-hp","templateId":"potion_health_t1","name":"Poção de Vida","itemTypeStr":"consumable","quantity":12,"rarity":"common","value":40},
  {"id":"it-sword","templateId":"sword_t2","name":"Espada de Ferro","itemTypeStr":"weapon","quantity":1,"rarity":"rare","value":400},
  {"id":"it-ore","templateId":"ore_copper","name":"Minério de Cobre","itemTypeStr":"material","quantity":30,"rarity":"common","value":8},
  {"id":"it-bait","templateId":"pet_bait_wolf","name":"Isca de Lobo","itemTypeStr":"material","quantity":2,"rarity":"uncommon"}])";

// Four offers that each take a different path: a free one, one with a stack limit of 10 and markup
// in its description, one without "maxStack", and one with a limit of 99. The purse of 10625 is
// the starting point for the purchase below, which leaves 10125.
const char* SHOP = R"({"npcId":"cap_mercador","name":"Mercado","gold":10625,"items":[
  {"templateId":"food_bread","price":0,"item":{"name":"Pão da Vila","maxStack":20,"rarity":"common","templateId":"food_bread",
   "description":"Um pão simples, oferecido aos viajantes."}},
  {"templateId":"potion_health_t1","price":50,"item":{"name":"Poção de Vida","maxStack":10,"templateId":"potion_health_t1",
   "description":"Recupera [b]50[/b] de vida.[img]/etc/x.png[/img]"}},
  {"templateId":"sword_t1","price":1200,"item":{"name":"Espada Curta","rarity":"uncommon","templateId":"sword_t1","itemTypeStr":"weapon"}},
  {"templateId":"ore_copper","price":8,"item":{"name":"Minério de Cobre","maxStack":99,"templateId":"ore_copper"}}]})";

// Builds auction listings whose fields depend only on the index, so the pictures stay the same
// from run to run. Different divisors mix the cases: a bid when i % 3 is 0, no buyout when i % 4
// is 1, no median when i % 5 is 0. For i = 3 that gives a quantity of 5, a start price of 433, a
// current bid of 483, a next bid of 538 and a buyout of 1299. Changing a formula changes the
// pictures and may move the case a test relies on.
Dict listings(int from, int count, bool mine_only = false) {
  Dict list = Dict::array();
  const char* names[] = {"Espada de Ferro", "Arco Curto", "Elmo de Ferro", "Poção de Vida", "Cajado Rúnico"};
  const char* rarities[] = {"rare", "common", "uncommon", "common", "epic"};
  const char* tmpl[] = {"sword_t2", "bow_t1", "helmet_t2", "potion_health_t1", "staff_t3"};
  for (int i = from; i < from + count; ++i) {
    Dict l = Dict::object();
    l["id"] = i;
    l["name"] = names[i % 5];
    l["item"] = Dict{{"templateId", tmpl[i % 5]}, {"name", names[i % 5]}, {"rarity", rarities[i % 5]}};
    l["qty"] = i % 5 == 3 ? 5 : 1;
    l["rarity"] = rarities[i % 5];
    l["startPrice"] = 100 + 37 * i * i;
    l["currentBid"] = i % 3 == 0 ? 150 + 37 * i * i : 0;
    l["buyout"] = i % 4 == 1 ? 0 : 3 * (100 + 37 * i * i);
    l["minNextBid"] = i % 3 == 0 ? 205 + 37 * i * i : 100 + 37 * i * i;
    l["medianPrice"] = i % 5 == 0 ? 0 : 200 + 74 * i * i;
    l["levelReq"] = i % 30;
    // The int64_t cast keeps the product out of int arithmetic, which would overflow from i = 1264
    // on.
    l["endsInMs"] = int64_t(i) * 1'700'000 + 45'000;
    // Unless the whole list belongs to the player, listing 4 alone does, so a range containing it
    // shows an own listing among those of others.
    l["mine"] = mine_only || i == 4;
    list.push_back(l);
  }
  return list;
}

// Hands the base class the folder of this directory's reference pictures; the tests then name a
// picture by its file name alone.
class MerchantWindowsTest : public test::WindowShots {
 protected:
  MerchantWindowsTest() : WindowShots("tests/client/windows/merchant/references/") {}
};

// Follows one purchase from the request to its result. Neither the request nor a refused shop_open
// may show the window; the state does that. Everything after it needs the rows which that state
// built.
TEST_F(MerchantWindowsTest, ShopOpensOnAStateAndBuysWithTudo) {
  ShopWindow* shop = add<ShopWindow>(1280, 720);
  shop->open_for("cap_mercador");
  EXPECT_FALSE(shop->is_visible()) << "only a state opens it";
  shop->on_result(parse(R"({"action":"shop_open","ok":false,"reason":"too_far"})"));
  EXPECT_FALSE(shop->is_visible());
  shop->on_state(parse(SHOP));
  settle();
  ASSERT_TRUE(shop->is_visible());
  EXPECT_EQ(shop->title_label()->get_text(), "Mercado");
  ASSERT_EQ(shop->rows().size(), 4u);
  // Row 1 is the potion: 50 each with a stack limit of 10, so the all button must give 10 × 50 =
  // 500.
  shop->rows()[1]->pressed.emit();
  shop->all_button()->pressed.emit();
  EXPECT_EQ(shop->price_label()->get_text(), "Preço total (10): " + HudFormat::coins(500));
  EXPECT_FALSE(shop->action_button()->is_disabled());
  shop->on_result(parse(R"({"action":"shop_buy","ok":true,"gold":10125})"));
  EXPECT_EQ(shop->message_label()->get_text(), "Feito.");
  shot(1280, 720, "shop_buy_1280x720.png");
}

// The sell tab is opened before the bag arrives, so the rows checked here must come from the bag
// message reaching a tab already on show.
TEST_F(MerchantWindowsTest, ShopSellsAStackInTheCompactLayout) {
  ShopWindow* shop = add<ShopWindow>(960, 540, true);
  shop->on_state(parse(SHOP));
  shop->sell_tab()->pressed.emit();
  shop->on_bag(parse(BAG));
  ASSERT_EQ(shop->rows().size(), 4u);
  EXPECT_TRUE(shop->rows()[3]->is_visible());
  shop->rows()[0]->pressed.emit();
  shop->all_button()->pressed.emit();
  EXPECT_EQ(shop->quantity_field()->get_value(), 12);
  // rfind with position 0 tests for a prefix. The amount after it comes from the item's sell
  // price, which this test leaves open.
  EXPECT_EQ(shop->price_label()->get_text().rfind("Você recebe (12): ", 0), 0u);
  shop->on_result(parse(R"({"action":"shop_sell","ok":false,"reason":"not_sellable"})"));
  EXPECT_EQ(shop->message_label()->get_text(), "Este item não pode ser vendido.");
  shot(960, 540, "shop_sell_compact_960x540.png");
}

// The state must come before the refusal, because the text for bank_full quotes the capacity and
// the 60 is known from "maxSlots". The stored grid draws a slot for each of the 60 places, not
// just for the 12 items, and with nothing selected both move buttons stay disabled.
TEST_F(MerchantWindowsTest, BankAtTheBankerWithBothGridsAndARefusal) {
  testing::RecordingRequests net;
  StashWindow* bank = add<StashWindow>(1280, 720);
  bank->on_bag(parse(BAG));
  bank->open_for_npc("cap_banqueiro");
  Dict state = parse(R"({"maxSlots":60,"gold":2500,"characterGold":10625})");
  Dict items = Dict::array();
  // Even indexes are single swords and odd ones ore stacks of 5 + i, so the grid shows both
  // rarities, and quantities from 6 to 16 beside single items.
  for (int i = 0; i < 12; ++i)
    items.push_back(Dict{{"id", "b" + std::to_string(i)}, {"templateId", i % 2 ? "ore_copper" : "sword_t2"},
                         {"name", i % 2 ? "Minério de Cobre" : "Espada de Ferro"}, {"quantity", i % 2 ? 5 + i : 1},
                         {"rarity", i % 2 ? "common" : "rare"}});
  state["items"] = items;
  bank->on_bank_message("bank_state", state);
  EXPECT_EQ(bank->slots_label()->get_text(), "Vagas: 12/60");
  EXPECT_EQ(bank->stored_grid()->slots().size(), 60u);
  EXPECT_GE(bank->bag_grid()->slots().size(), 30u);
  EXPECT_TRUE(bank->withdraw_button()->is_disabled());
  EXPECT_TRUE(bank->deposit_button()->is_disabled());
  bank->on_bank_message("bank_result", parse(R"({"ok":false,"reason":"bank_full"})"));
  EXPECT_EQ(bank->status_label()->get_text(), "Banco cheio (60 vagas): o item continua na bolsa.");
  EXPECT_TRUE(bank->status_label()->is_visible());
  shot(1280, 720, "bank_npc_1280x720.png");
  // The bank key closes it; reopening hides the status line.
  bank->toggle_stash();
  settle();
  EXPECT_FALSE(bank->is_visible());
}

// Opened without a banker, the window works in stash mode. No bank state has arrived, so one
// stored item counts against the default capacity of 40.
TEST_F(MerchantWindowsTest, StashCompact) {
  StashWindow* stash = add<StashWindow>(960, 540);
  stash->on_bag(parse(BAG));
  stash->toggle_stash();
  EXPECT_FALSE(stash->model().bank_mode());
  stash->on_stash_update(parse(R"([{"id":"s1","templateId":"ore_copper","name":"Minério de Cobre","quantity":20}])"));
  stash->on_gold(300, 10625);
  stash->on_stash_error("ouro insuficiente");
  EXPECT_EQ(stash->status_label()->get_text(), "Erro: ouro insuficiente");
  EXPECT_EQ(stash->slots_label()->get_text(), "Vagas: 1/40");
  shot(960, 540, "stash_compact_960x540.png");
}

// The page number in the message counts from 0 and the label from 1, so page 0 of 3 reads "1/3".
// The bid result then has to update both the message line and the purse.
TEST_F(MerchantWindowsTest, AuctionBuyPageRowsAndPager) {
  AuctionWindow* auction = add<AuctionWindow>(1280, 720);
  auction->open_for("cap_leiloeiro");
  Dict results = Dict::object();
  // Indexes 1 to 8 cover the row variants: 3 and 6 have bids, 1 and 5 lack a buyout, 5 lacks a
  // median price and 4 is the player's own.
  results["listings"] = listings(1, 8);
  results["page"] = 0;
  results["pages"] = 3;
  results["total"] = 45;
  auction->on_message("auction_results", results);
  EXPECT_EQ(auction->page_label()->get_text(), "1/3  (45 anúncios)");
  ASSERT_EQ(auction->result_rows().size(), 8u);
  auction->on_message("auction_result", parse(R"({"ok":true,"action":"auction_bid","gold":9000})"));
  EXPECT_EQ(auction->message_label()->get_text(), "Lance feito! Se for superado, o valor volta pelo correio.");
  EXPECT_EQ(auction->gold_label()->get_text(), "Seu ouro: " + HudFormat::coins(9000));
  shot(1280, 720, "auction_buy_1280x720.png");
}

// Setting the field stands in for typing: the change must reach the model and the calculator label
// without another press. The label is compared with the text of auction::calculate, so its wording
// is not repeated here, while the deposit of 101 is fixed as a number.
TEST_F(MerchantWindowsTest, AuctionSellFormFollowsTypedPrices) {
  AuctionWindow* auction = add<AuctionWindow>(1280, 720);
  auction->open_for("cap_leiloeiro");
  auction->on_bag(parse(BAG));
  auction->tab(1)->pressed.emit();
  auction->on_bag(parse(BAG));
  // The field is looked up by its node name, so renaming "StartPrice" in the window makes this
  // cast give null and the test stop at the assertion.
  auto* start = dynamic_cast<engine::SpinBox*>(auction->find_child("StartPrice", true));
  ASSERT_TRUE(start);
  start->set_value(5025);
  EXPECT_EQ(auction->model().calculation().deposit, 101);
  EXPECT_EQ(auction->calculator_label()->get_text(), auction::calculate(5025, 0).text);
  shot(1280, 720, "auction_sell_1280x720.png");
}

// The page holds the player's listings and the player's bids, but mine_rows() counts the listings
// alone: three rows, although a bid is sent too.
TEST_F(MerchantWindowsTest, AuctionMinePageCompact) {
  AuctionWindow* auction = add<AuctionWindow>(960, 540, true);
  auction->open_for("cap_leiloeiro");
  auction->tab(2)->pressed.emit();
  Dict mine = Dict::object();
  // Starts at index 3 so that the first row has a bid, 150 + 37 × 9 = 483. The disabled cancel
  // button checked below depends on it.
  mine["listings"] = listings(3, 3, true);
  mine["bids"] = parse(R"([{"name":"Arco Curto","myBid":420,"endsInMs":5400000}])");
  auction->on_message("auction_mine", mine);
  ASSERT_EQ(auction->mine_rows().size(), 3u);
  // A listing with a bid cannot be cancelled.
  auto* cancel = dynamic_cast<engine::Button*>(auction->mine_rows()[0]->find_child("CancelButton", true));
  ASSERT_TRUE(cancel);
  EXPECT_TRUE(cancel->is_disabled());
  shot(960, 540, "auction_mine_compact_960x540.png");
}

}  // namespace
}  // namespace client
