// The touch NPC screens against the market's people in the stand-in world,
// by finger as a player meets them: the jeweller buying a rare sword after
// asking (the bar's promise is what the purse gets), the hawker refusing
// from afar and serving from near, the pedlar's lost sale turning the shop
// stale and then unconfirmed until a retry shows the truth, Olga's 40 slots
// scrolled to their end, Bento's long talk paged, Beatriz confirming first
// and leaving without a reason, and the statue answering late, then never.
#include <algorithm>
#include <string>
#include <vector>

#include "client/game/game_item.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "npc_screens_run.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

class NpcMarketRun : public NpcScreensRun {
 protected:
  NpcMarketRun() { market = true; }

  // The shop of `npc`, opened by a finger on its figure, once it answered.
  ShopScreen* open_shop(const char* npc, float gap = 40) {
    NpcActor* at = stand_by(npc, gap);
    EXPECT_NE(at, nullptr) << npc;
    if (!at) return nullptr;
    tap_npc(*at);
    ShopScreen* shop = nullptr;
    EXPECT_TRUE(frames_until([&] { return (shop = open_screen<ShopScreen>()) != nullptr; }, 10)) << npc;
    if (shop) EXPECT_TRUE(frames_until([&] { return shop->model().loaded(); }, 10)) << npc;
    return shop;
  }
  // The last message of `type` the stand-in heard.
  engine::Dict last_sent(const std::string& type) const {
    engine::Dict found = engine::Dict::object();
    for (const engine::Dict& m : game->server.received())
      if (engine::get_str(m, "type") == type) found = m;
    return found;
  }
  // The statue's dialogue by the action key, and its "Sintonizar aqui".
  MButton* statue_bind(DialogueScreen** talk) {
    engine::Node2D* statue = nullptr;
    for (engine::Node* n : screen->tree().get_nodes_in_group("statues"))
      if (auto* s = dynamic_cast<engine::Node2D*>(n)) statue = s;
    EXPECT_NE(statue, nullptr) << "the capital has its statue";
    if (!statue || !stand_near(statue->get_global_position())) return nullptr;
    screen->key('e');
    EXPECT_TRUE(frames_until([&] { return (*talk = open_screen<DialogueScreen>()) != nullptr; }, 10));
    MButton* bind = nullptr;
    EXPECT_TRUE(frames_until(
        [&] {
          if (*talk)
            for (MButton* b : (*talk)->answer_buttons())
              if (b->get_text() == "Sintonizar aqui") bind = b;
          return bind != nullptr;
        },
        10));
    return bind;
  }
};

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

TEST_F(NpcMarketRun, OlgasFortySlotsScrollByFingerToTheirEnd) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* olga = stand_by(StandinGame::SMALL_BANKER);
  ASSERT_NE(olga, nullptr);
  tap_npc(*olga);
  BankScreen* bank = nullptr;
  ASSERT_TRUE(frames_until([&] { return (bank = open_screen<BankScreen>()) != nullptr && bank->model().loaded(); }, 10));
  EXPECT_EQ(bank->model().npc(), StandinGame::SMALL_BANKER);
  // A banker's tabs, once the answer is drawn.
  ASSERT_TRUE(frames_until([&] { return bank->tabs() != nullptr; }, 10));
  tap(*bank->tabs()->buttons()[1], 5);
  ASSERT_EQ(bank->bank_slots().size(), 40u);
  ASSERT_NE(bank->slots_label(), nullptr);
  EXPECT_EQ(bank->slots_label()->get_text(), "Vagas 12/40");
  MSlot& last = *bank->bank_slots().back();
  engine::ScrollContainer* scroll = nullptr;
  for (engine::Node* n = last.get_parent(); n && !scroll; n = n->get_parent())
    scroll = dynamic_cast<engine::ScrollContainer*>(n);
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(scroll->get_v_scroll_max(), 0) << "40 slots overflow the phone";
  const engine::Rect2i view = win_rect(*scroll);
  const int window_h = screen->app().viewport().get_window_size().y;
  const int bottom = std::min(view.position.y + view.size.y, window_h);
  EXPECT_GT(win_rect(last).position.y + win_rect(last).size.y, bottom) << "the last slot starts cut off";
  const engine::Image before = screen->shot();
  // A finger on the grid's middle drags it up until its end shows.
  const engine::Vector2i from{view.position.x + view.size.x / 2, (view.position.y + bottom) / 2};
  const int lift = (bottom - view.position.y) / 3;
  for (int pass = 0; pass < 4 && scroll->get_v_scroll() < scroll->get_v_scroll_max(); ++pass) {
    engine::test::finger_at(*screen, from, true);
    settle(2);
    for (int step = 1; step <= 8; ++step) {
      engine::test::drag_to(*screen, {from.x, from.y - step * lift / 8});
      settle(1);
    }
    engine::test::finger_at(*screen, {from.x, from.y - lift}, false);
    settle(20);
  }
  EXPECT_EQ(scroll->get_v_scroll(), scroll->get_v_scroll_max());
  const engine::Rect2i end = win_rect(last);
  EXPECT_LE(end.position.y + end.size.y, bottom + 1) << "the last slot in sight";
  // What moved on the window is the vault's grid, and only that.
  const engine::Image img = screen->shot("npc_run_small_vault_scrolled_phone_844x390");
  const engine::Rect2i moved = engine::test::difference_box(before, img, 4);
  EXPECT_GT(moved.size.y, 0) << "the grid was drawn scrolled";
  EXPECT_GE(moved.position.y, view.position.y);
  EXPECT_LE(moved.position.x + moved.size.x, view.position.x + view.size.x);
  EXPECT_EQ(received("bank_withdraw"), 0) << "dragging took nothing out";
  EXPECT_EQ(received("shop_open"), 0) << "the finger stayed on the vault";
}

TEST_F(NpcMarketRun, BentosLongTalkIsPagedByTapsToItsEnd) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* bento = stand_by(StandinGame::STORYTELLER);
  ASSERT_NE(bento, nullptr);
  tap_npc(*bento);
  DialogueScreen* talk = nullptr;
  ASSERT_TRUE(frames_until([&] { return (talk = open_screen<DialogueScreen>()) && talk->model().name() == "Bento"; }, 10));
  const size_t pages = talk->model().pages().size();
  EXPECT_GT(pages, 6u) << "six paragraphs, one of more than three lines";
  const engine::Image first = screen->shot("npc_run_bento_talk_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(first, win_rect(talk->text_label())));
  // Each page: a tap completes it, the next turns it.
  for (size_t page = 1; page < pages; ++page) {
    tap(talk->box(), 2);
    tap(talk->box(), 2);
    ASSERT_EQ(talk->model().page_index(), int(page));
  }
  tap(talk->box(), 2);
  EXPECT_EQ(talk->model().page_text(), "Volte quando quiser ouvir mais.");
  settle(5);
  ASSERT_EQ(talk->answer_buttons().size(), 1u);
  tap(*talk->answer_buttons()[0], 30);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr);
  EXPECT_EQ(received("npc_talk"), 1);
}

TEST_F(NpcMarketRun, BeatrizConfirmsFirstThenLeavesANewTradeWithoutAReason) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  TradeScreen* trade = trade_invited();
  ASSERT_NE(trade, nullptr);
  ASSERT_FALSE(trade->strip_slots().empty());
  tap(*trade->strip_slots()[0]);
  ASSERT_TRUE(frames_until([&] { return trade->model().mine().size() == 1; }, 10));
  net()->send_chat("/troca-aceita");
  ASSERT_TRUE(frames_until([&] { return trade->model().their_accepted(); }, 10));
  EXPECT_FALSE(trade->model().my_accepted());
  EXPECT_EQ(trade->action_text().get_text(), "Beatriz já confirmou.");
  engine::Label* accepted = trade->their_accepted_label();
  ASSERT_NE(accepted, nullptr) << "her side says she accepted";
  EXPECT_EQ(accepted->get_text(), "✓ Aceitou");
  const engine::Image first = screen->shot("npc_run_beatriz_first_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(first, win_rect(*accepted), 8));
  ASSERT_NE(trade->primary_button(), nullptr);
  tap(*trade->primary_button());
  ASSERT_TRUE(frames_until([&] { return trade->state() != nullptr && received("trade_accept") == 1; }, 10));
  EXPECT_EQ(trade->state()->title_label().get_text(), "Troca concluída");
  ASSERT_TRUE(frames_until([&] { return open_screen<TradeScreen>() == nullptr; }, 5));

  trade = trade_invited();
  ASSERT_NE(trade, nullptr);
  net()->send_chat("/troca-sai");
  ASSERT_TRUE(frames_until([&] { return trade->state() != nullptr; }, 10));
  EXPECT_EQ(trade->state()->title_label().get_text(), "Troca cancelada");
  EXPECT_EQ(trade->state()->message_label().get_text(), "A troca foi encerrada. Nada foi trocado.");
  const engine::Image left = screen->shot("npc_run_beatriz_left_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(left, win_rect(trade->state()->message_label())));
  EXPECT_EQ(received("trade_cancel"), 0) << "she left; the player cancelled nothing";
  ASSERT_TRUE(frames_until([&] { return open_screen<TradeScreen>() == nullptr; }, 5));
}

TEST_F(NpcMarketRun, TheStatueAnswersLateAndTheDialogueWaitsThenNeverAndItCloses) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  DialogueScreen* talk = nullptr;
  MButton* bind = statue_bind(&talk);
  ASSERT_NE(bind, nullptr);
  game->next_bind_delay_s = 2.0;
  tap(*bind, 2);
  ASSERT_EQ(received("bind_town"), 1);
  settle(2 * 60);
  EXPECT_TRUE(talk->model().waiting());
  EXPECT_EQ(talk->hint_label().get_text(), "aguardando…");
  const engine::Image waiting = screen->shot("npc_run_statue_waiting_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(waiting, win_rect(talk->hint_label()), 8));
  game->tick(2.0);  // the game's two seconds: its answer goes out
  ASSERT_TRUE(frames_until([&] { return talk->model().page_text() == "Você está sintonizado a este local."; }, 10));
  // Past the three seconds since the tap, the answered dialogue stays.
  settle(2 * 60);
  EXPECT_EQ(open_screen<DialogueScreen>(), talk);
  ASSERT_EQ(talk->answer_buttons().size(), 1u);
  tap(*talk->answer_buttons()[0], 30);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr);

  // The game never answers the next: the dialogue gives up at three seconds.
  talk = nullptr;
  bind = statue_bind(&talk);
  ASSERT_NE(bind, nullptr);
  game->drop_next_bind = true;
  tap(*bind, 2);
  ASSERT_EQ(received("bind_town"), 2);
  settle(int(2.5 * 60));
  EXPECT_NE(open_screen<DialogueScreen>(), nullptr) << "still waiting before three seconds";
  settle(60);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr) << "closed at three seconds";
}

}  // namespace
}  // namespace client::test
