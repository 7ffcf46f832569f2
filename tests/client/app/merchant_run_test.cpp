// The capital's trade and the gathering minigame in the real window against
// the stand-in game server over loopback: F at the banker opens "Banco"
// (deposit, withdraw with a quantity, a refusal on the status line, G closes
// it), F at the auctioneer opens "Leilão" (a search typed with Enter, not
// into the chat, paging and a bid), F at the merchant buys with "Tudo", and
// F near an ore vein plays a run to its end; Escape cancels the next.
#include "client/faces/chat_face.h"
#include "client/game/game_item.h"
#include "client/hud/items/item_grid.h"
#include "client/windows/gathering/gather_minigame.h"
#include "client/windows/merchant/auction_window.h"
#include "client/windows/merchant/merchant_row.h"
#include "client/windows/merchant/shop_window.h"
#include "client/windows/merchant/stash_window.h"
#include "client/world/actors/gather_node_layer.h"
#include "client/world/places/outdoor_npcs.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/spin_box.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class MerchantRun : public WorldWalkRun {
 protected:
  template <class T>
  T* node(const char* name) const {
    return dynamic_cast<T*>(scene() ? scene()->find_child(name, true) : nullptr);
  }
  // Entered beside an NPC of the capital, its people placed.
  bool enter_beside(Vector2 npc) {
    std::string why;
    if (!start_against_game(npc + Vector2{-30, 0}, &why)) {
      skip_reason = why;
      return false;
    }
    for (const char* t : {"auction_search", "auction_bid", "gather_minigame_begin", "gather_minigame_attempt"})
      game.on(t, [this](const engine::Dict& m) -> std::vector<engine::Dict> {
        heard.push_back(m.dump());
        return {};
      });
    enter_world();
    if (HasFatalFailure()) return false;
    auto* npcs = node<OutdoorNpcs>("OutdoorNpcs");
    EXPECT_TRUE(npcs);
    return npcs && until([&] { return npcs->is_settled() && !npcs->placed().empty(); }, 20);
  }
  void press(const engine::Control* c) {
    screen->frames(2);  // laid out where it now is
    screen->click(*c);
    screen->frames(2);
  }
  std::string skip_reason;
  std::vector<std::string> heard;  // the requests the server got
  std::string heard_text() const {
    std::string out;
    for (const auto& h : heard) out += h + "\n";
    return out;
  }
};

TEST_F(MerchantRun, TheBankerKeepsItemsAndGold) {
  if (!enter_beside({33008, 32912})) GTEST_SKIP() << skip_reason;
  screen->key('f');
  StashWindow* bank = nullptr;
  ASSERT_TRUE(until([&] {
    bank = node<StashWindow>("StashWindow");
    return bank && bank->is_open() && bank->slots_label()->get_text() == "Vagas: 12/60";
  }, 10));
  EXPECT_EQ(game.opened.back(), "bank_open cap_banqueiro");
  // The sword's bag slot chosen, the deposit button (a weapon takes a slot of its own).
  ASSERT_TRUE(until([&] { return !bank->bag_grid()->slots().empty() && bank->model().bag().size() >= 5; }, 5));
  press(bank->bag_grid()->slots()[3]);
  ASSERT_FALSE(bank->deposit_button()->is_disabled());
  press(bank->deposit_button());
  ASSERT_TRUE(until([&] { return bank->slots_label()->get_text() == "Vagas: 13/60"; }, 10));
  EXPECT_EQ(bank->status_label()->get_text(), "Feito!");
  // Two of the copper stack back to the bag.
  const auto copper_in_bag = [&] {
    for (const engine::Dict& it : bank->model().bag())
      if (engine::get_str(it, "templateId") == "ore_copper") return engine::get_int(it, "quantity", 1);
    return 0;
  };
  press(bank->stored_grid()->slots()[4]);
  bank->quantity_field()->set_value(2);
  EXPECT_EQ(bank->model().quantity(), 2);
  press(bank->withdraw_button());
  ASSERT_TRUE(until([&] { return copper_in_bag() == 2; }, 10));
  // No amount typed: the bank refuses, on the status line.
  auto* put_gold = dynamic_cast<engine::Control*>(bank->find_child("DepositGold", true));
  ASSERT_TRUE(put_gold);
  press(put_gold);
  ASSERT_TRUE(until([&] { return bank->status_label()->get_text() == "Valor inválido."; }, 10));
  // The bank key closes it (with the chat folded, letters are the world's).
  if (auto* chat = dynamic_cast<ChatFace*>(node<engine::Node>("ChatWindow"))) chat->set_chat_minimized(true);
  screen->frames(2);
  screen->key('g');
  ASSERT_TRUE(until([&] { return !bank->is_visible(); }, 5));
}

TEST_F(MerchantRun, TheAuctioneerSearchesPagesAndTakesABid) {
  if (!enter_beside({33040, 32944})) GTEST_SKIP() << skip_reason;
  screen->key('f');
  AuctionWindow* auction = nullptr;
  ASSERT_TRUE(until([&] {
    auction = node<AuctionWindow>("AuctionWindow");
    return auction && auction->is_open() && auction->page_label()->get_text() == "1/3  (45 anúncios)";
  }, 10));
  // Typed into the search field: Enter searches and the chat stays shut.
  press(auction->search_field());
  screen->type("arco");
  screen->enter();
  ASSERT_TRUE(until([&] { return auction->page_label()->get_text() == "1/1  (5 anúncios)"; }, 10));
  if (engine::Node* chat = node<engine::Node>("ChatWindow"))
    for (engine::Node* n : chat->find_children("*", true))
      if (auto* line = dynamic_cast<engine::LineEdit*>(n)) EXPECT_EQ(line->get_text().find("arco"), std::string::npos);
  // Back to every listing, the next page.
  auction->search_field()->set_text("");
  auction->model().filters.text.clear();
  auto* go = static_cast<engine::Control*>(auction->find_child("SearchButton", true));
  // The window stays inside the screen whatever its rows hold.
  screen->frames(2);
  EXPECT_TRUE(engine::Gui::of(screen->tree()).viewport_rect().encloses(auction->get_global_rect()));
  press(go);
  ASSERT_TRUE(until([&] { return auction->page_label()->get_text() == "1/3  (45 anúncios)"; }, 10)) << heard_text();
  press(static_cast<engine::Control*>(auction->find_child("Next", true)));
  ASSERT_TRUE(until([&] { return auction->page_label()->get_text() == "2/3  (45 anúncios)"; }, 10));
  // A bid on the first row that takes one.
  engine::Button* bid = nullptr;
  for (MerchantRow* r : auction->result_rows())
    if (!bid && r->is_visible()) bid = dynamic_cast<engine::Button*>(r->find_child("BidButton", true));
  ASSERT_TRUE(bid);
  press(bid);
  ASSERT_TRUE(until([&] { return auction->message_label()->is_visible(); }, 10))
      << heard_text() << bid->get_global_rect().position.x << "," << bid->get_global_rect().position.y << " "
      << bid->get_text();
  EXPECT_FALSE(auction->message_label()->get_text().empty());
}

TEST_F(MerchantRun, TheMerchantSellsBreadWithTudo) {
  if (!enter_beside({32816, 32880})) GTEST_SKIP() << skip_reason;
  screen->key('f');
  ShopWindow* shop = nullptr;
  ASSERT_TRUE(until([&] {
    shop = node<ShopWindow>("ShopWindow");
    return shop && shop->is_open() && shop->rows().size() == 4;
  }, 10));
  press(shop->rows()[0]);
  press(shop->all_button());
  EXPECT_EQ(shop->quantity_field()->get_value(), 20);
  press(shop->action_button());
  ASSERT_TRUE(until([&] { return shop->message_label()->get_text() == "Feito."; }, 10));
  press(shop->sell_tab());
  ASSERT_TRUE(until([&] { return shop->rows().size() >= 6; }, 10)) << "the bread is in the bag";
}

// Selling a potion: the purse rises by exactly what the window said the
// sale pays (the game pays by the client's own price rule).
TEST_F(MerchantRun, TheMerchantPaysWhatTheSaleWindowPromised) {
  game.sale_price = [](const engine::Dict& item) { return GameItem::from_dict(item).get_sell_price(); };
  if (!enter_beside({32816, 32880})) GTEST_SKIP() << skip_reason;
  screen->key('f');
  ShopWindow* shop = nullptr;
  ASSERT_TRUE(until([&] {
    shop = node<ShopWindow>("ShopWindow");
    return shop && shop->is_open() && !shop->rows().empty();
  }, 10));
  press(shop->sell_tab());
  MerchantRow* potion = nullptr;
  ASSERT_TRUE(until([&] {
    for (MerchantRow* r : shop->rows())
      if (r->name_label()->get_text().find("Poção de Vida") == 0) potion = r;
    return potion != nullptr;
  }, 10)) << "the potions are in the bag";
  press(potion);
  const std::string promised = shop->price_label()->get_text();
  ASSERT_EQ(promised.rfind("Você recebe: ", 0), 0u) << promised;
  const int64_t before = shop->model().gold();
  press(shop->action_button());
  ASSERT_TRUE(until([&] { return shop->model().gold() != before; }, 10));
  const int64_t paid = shop->model().gold() - before;
  EXPECT_EQ("Você recebe: " + GameItem::format_coins(paid), promised) << "paid " << paid << " cobre";
}

TEST_F(MerchantRun, FNearAnOreVeinPlaysARunAndEscapeCancelsTheNext) {
  if (!enter_beside({32912, 32912})) GTEST_SKIP() << skip_reason;
  auto* layer = node<GatherNodeLayer>("GatherNodeLayer");
  ASSERT_TRUE(layer);
  ASSERT_TRUE(until([&] { return layer->node_by_id("ore-1") != nullptr; }, 20));
  const Vector2 vein = layer->node_world_pos(*layer->node_by_id("ore-1"));
  game.hero()["x"] = vein.x - 20;
  game.hero()["y"] = vein.y;
  engine::Dict m = engine::test::StandinGame::msg("pos_correct");
  m["x"] = vein.x - 20;
  m["y"] = vein.y;
  game.send(m);
  auto* minigame = node<GatherMinigame>("GatherMinigame");
  ASSERT_TRUE(minigame);
  ASSERT_TRUE(until([&] { return minigame->_hint_node() && minigame->_hint_node()->id == "ore-1"; }, 10));
  screen->key('f');
  ASSERT_TRUE(until([&] { return minigame->_running(); }, 10)) << heard_text();
  // Strikes until the run ends (three hits or two misses).
  for (int i = 0; i < 6 && minigame->_running(); ++i) {
    screen->frames(20);
    screen->key('f');
    until([&] { return !minigame->model().waiting(); }, 5);
  }
  EXPECT_FALSE(minigame->_running());
  EXPECT_FALSE(minigame->model().text().empty());
  // After the cooldown a new run, cancelled by Escape.
  ASSERT_TRUE(until([&] { return !minigame->model().cooling() && !minigame->_s(); }, 10));
  screen->key('f');
  ASSERT_TRUE(until([&] { return minigame->_running(); }, 10));
  screen->escape();
  ASSERT_TRUE(until([&] { return !minigame->_s(); }, 5));
}

}  // namespace
}  // namespace client::test
