// The touch shops of the market's people in the stand-in world, by finger
// as a player meets them: the jeweller buying a rare sword after asking
// (the bar's promise is what the purse gets), the hawker refusing from afar
// and serving from near, the pedlar's lost sale turning the shop stale and
// then unconfirmed until a retry shows the truth.
#include <algorithm>
#include <string>
#include <vector>

#include "client/game/game_item.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "npc_market_run.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

TEST_F(NpcMarketRun, TheJewellerBuysARareSwordAfterAskingAndPaysWhatTheBarPromised) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  // The game pays what the client's price rule says, as the real one does.
  game->sale_price = [](const engine::Dict& item) { return GameItem::from_dict(item).get_sell_price(); };
  ShopScreen* shop = open_shop(StandinGame::JEWELLER);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->model().title(), "Joias da Inês");
  ASSERT_EQ(shop->rows().size(), 4u);
  // Her ring is above the hero's level: dimmed and saying so, still there.
  EXPECT_EQ(shop->model().row(3).subtitle, "Requer Nv 30");
  EXPECT_EQ(shop->model().row(0).subtitle, "Empilhável");

  tap(*shop->modes()->buttons()[1]);
  int sword = -1;
  for (int i = 0; i < shop->model().count() && sword < 0; ++i)
    if (engine::get_id_str(shop->model().item(i), "id") == "it-sword") sword = i;
  ASSERT_GE(sword, 0) << "the hero carries the rare sword";
  ASSERT_LT(size_t(sword), shop->rows().size());
  tap(*shop->rows()[size_t(sword)]);
  const int64_t gold = shop->model().gold(), price = shop->model().price(sword);
  ASSERT_GT(price, 0);
  EXPECT_EQ(shop->action_text().get_text(), "Espada de Ferro · fica com " + MCoin::describe(gold + price));
  EXPECT_EQ(engine::get_str(shop->model().item(sword), "rarity"), "rare");
  ASSERT_NE(shop->primary_button(), nullptr);
  const int sells = received("shop_sell");
  tap(*shop->primary_button());
  // A rare item asks first, and nothing goes before the answer.
  MConfirm* ask = shop->confirm_modal();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->title_label()->get_text(), "Vender Espada de Ferro?");
  EXPECT_EQ(received("shop_sell"), sells);
  const engine::Image asked = screen->shot("npc_run_jeweller_asks_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(asked, win_rect(*ask->title_label())));
  EXPECT_TRUE(engine::test::shows_text(asked, win_rect(*ask->action_button())));
  tap(*ask->action_button(), 30);
  ASSERT_TRUE(frames_until([&] { return shop->message_label() && shop->message_label()->get_text() == "Vendido."; }, 10));
  EXPECT_EQ(received("shop_sell"), sells + 1);
  EXPECT_EQ(engine::get_id_str(last_sent("shop_sell"), "npcId"), StandinGame::JEWELLER);
  EXPECT_EQ(shop->model().gold(), gold + price) << "the purse holds what the bar promised";
  EXPECT_EQ(shop->model().selected(), -1) << "a sale clears the selection";
  const auto carried = [&] {
    for (int i = 0; i < shop->model().count(); ++i)
      if (engine::get_id_str(shop->model().item(i), "id") == "it-sword") return true;
    return false;
  };
  EXPECT_TRUE(frames_until([&] { return !carried(); }, 10)) << "the sword left the bag";
  const engine::Image sold = screen->shot("npc_run_jeweller_sold_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(sold, win_rect(*shop->message_label())));
}

TEST_F(NpcMarketRun, TheHawkerRefusesFromAfarAndServesFromNear) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  // The client reaches her cart from 400 px; the game only from near.
  NpcActor* vera = stand_by(StandinGame::HAWKER, 250);
  ASSERT_NE(vera, nullptr);
  tap_npc(*vera);
  ShopScreen* shop = nullptr;
  ASSERT_TRUE(frames_until([&] { return (shop = open_screen<ShopScreen>()) != nullptr && shop->model().failed(); }, 10));
  ASSERT_NE(shop->state(), nullptr);
  EXPECT_EQ(shop->state()->title_label().get_text(), "Não deu para abrir a loja");
  EXPECT_EQ(shop->state()->message_label().get_text(), "Chegue mais perto do vendedor.");
  const engine::Image far = screen->shot("npc_run_hawker_too_far_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(far, win_rect(shop->state()->message_label())));
  // Closer, the state's retry opens her cart.
  ASSERT_TRUE(stand_near(vera->get_global_position()));
  const int opens = received("shop_open");
  tap(shop->state()->action_button(), 30);
  ASSERT_TRUE(frames_until([&] { return shop->model().loaded() && !shop->model().failed(); }, 10));
  EXPECT_EQ(received("shop_open"), opens + 1);
  EXPECT_EQ(shop->model().title(), "Carroça da Vera");
}

TEST_F(NpcMarketRun, ThePedlarsLostSaleTurnsTheShopStaleThenUnconfirmedUntilARetryShowsTheTruth) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  ShopScreen* shop = open_shop(StandinGame::PEDLAR);
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->rows().size(), 2u);
  const int64_t gold = shop->model().gold();
  tap(*shop->rows()[1]);  // potions, a stack: the picker first
  ASSERT_NE(shop->primary_button(), nullptr);
  tap(*shop->primary_button());
  MQuantity* q = shop->quantity_modal();
  ASSERT_NE(q, nullptr);
  auto* ok = dynamic_cast<engine::Button*>(q->find_child("Confirm", true));
  ASSERT_NE(ok, nullptr);
  const int opens = received("shop_open");
  tap(*ok, 10);
  ASSERT_EQ(received("shop_buy"), 1);
  EXPECT_TRUE(shop->model().busy());
  EXPECT_TRUE(shop->primary_button() == nullptr || shop->primary_button()->is_disabled());
  // Eight seconds of silence: the shop is asked again, its list kept.
  settle(int(8.5 * 60));
  EXPECT_TRUE(shop->model().stale());
  EXPECT_EQ(received("shop_open"), opens + 1);
  ASSERT_NE(shop->message_label(), nullptr);
  EXPECT_EQ(shop->message_label()->get_text(), "O servidor não respondeu. Atualizando a loja…");
  EXPECT_FALSE(shop->rows().empty());
  const engine::Image stale = screen->shot("npc_run_pedlar_stale_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(stale, win_rect(*shop->message_label())));
  // The reopening too goes unanswered.
  settle(int(8.5 * 60));
  ASSERT_TRUE(shop->model().failed());
  ASSERT_NE(shop->state(), nullptr);
  EXPECT_EQ(shop->state()->message_label().get_text(),
            "Não confirmamos a última compra ou venda. Confira seu ouro e a mochila.");
  const engine::Image unconfirmed = screen->shot("npc_run_pedlar_unconfirmed_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(unconfirmed, win_rect(shop->state()->message_label())));
  // The retry is answered: the sale was made, and the gold says so.
  tap(shop->state()->action_button(), 30);
  ASSERT_TRUE(frames_until([&] { return shop->model().loaded() && !shop->model().failed(); }, 10));
  EXPECT_EQ(received("shop_open"), opens + 2);
  EXPECT_FALSE(shop->model().busy());
  const int64_t bought = engine::get_int64(last_sent("shop_buy"), "qty", 1);
  EXPECT_EQ(shop->model().gold(), gold - 50 * bought);
}

}  // namespace
}  // namespace client::test
