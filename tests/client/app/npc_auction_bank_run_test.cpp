// The touch auction and bank in the stand-in world under the new HUD, as a
// player reaches them: at the auctioneer a search, a page turn, a bid, a
// listing with a typed price and its cancellation, and a silent bid that
// reloads both auction lists; at the banker part of a stack goes in and gold
// comes out; the account stash, opened without a banker, gives a whole stack
// back.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "client/world/world_scene.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/scroll_container.h"
#include "npc_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

TEST_F(NpcScreensRun, SearchPageBidListAndCancelAtTheAuctioneerByFinger) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* auctioneer = stand_by("cap_leiloeiro");
  ASSERT_NE(auctioneer, nullptr);
  tap_npc(*auctioneer);
  AuctionScreen* house = nullptr;
  ASSERT_TRUE(frames_until([&] { return (house = open_screen<AuctionScreen>()) != nullptr; }, 10));
  EXPECT_FALSE(house->is_panel());
  ASSERT_TRUE(frames_until([&] { return house->model().browse_loaded() && !house->rows().empty(); }, 10));
  EXPECT_EQ(house->model().npc(), "cap_leiloeiro");
  ASSERT_NE(house->pager_label(), nullptr);
  EXPECT_EQ(house->pager_label()->get_text(), "1/3  (45 anúncios)");

  // A typed name narrows the list to one page; cleared, all come back.
  type_into(house->search_field()->line_edit(), "arco");
  tap(*house->search_button());
  ASSERT_TRUE(frames_until([&] { return house->model().browse_loaded() && house->model().total() == 5; }, 10));
  for (const auction::Listing& l : house->model().listings()) EXPECT_EQ(l.name, "Arco Curto");
  EXPECT_TRUE(house->next_button()->is_disabled());
  type_into(house->search_field()->line_edit(), "");
  tap(*house->search_button());
  ASSERT_TRUE(frames_until([&] { return house->model().browse_loaded() && house->model().total() == 45; }, 10));
  // The pager stands under the rows: scrolled down to it, as a finger would.
  const auto to_pager = [&] {
    auto* list = dynamic_cast<engine::ScrollContainer*>(house->grid()->get_parent()->get_parent());
    ASSERT_NE(list, nullptr);
    list->scroll_to_end();
    settle(3);
  };
  to_pager();
  tap(*house->next_button());
  ASSERT_TRUE(frames_until([&] { return house->model().browse_loaded() && house->model().page() == 1; }, 10));
  EXPECT_EQ(house->pager_label()->get_text(), "2/3  (45 anúncios)");
  to_pager();
  tap(*house->prev_button());
  ASSERT_TRUE(frames_until([&] { return house->model().browse_loaded() && house->model().page() == 0; }, 10));

  // A bid on the first listing that is not ours and has no bid yet.
  int row = -1;
  for (size_t i = 0; i < house->model().listings().size() && row < 0; ++i) {
    const auction::Listing& l = house->model().listings()[i];
    if (!l.mine && l.current_bid == 0 && l.min_next_bid <= house->model().gold()) row = int(i);
  }
  ASSERT_GE(row, 0);
  const std::string bid_on = house->model().listings()[size_t(row)].name;
  tap(*house->rows()[size_t(row)]);
  ASSERT_TRUE(confirm_bar(*house, "Lance"));
  ASSERT_TRUE(frames_until(
      [&] {
        return house->message_label() &&
               house->message_label()->get_text() == "Lance feito! Se for superado, o valor volta pelo correio.";
      },
      10))
      << bid_on;

  // A bag item listed at a typed price lands in "Meus".
  tap(*house->modes()->buttons()[1]);
  ASSERT_FALSE(house->rows().empty());
  tap(*house->rows()[0]);
  ASSERT_NE(house->start_field(), nullptr);
  type_into(house->start_field()->line_edit(), "750");
  EXPECT_EQ(house->model().start_price(), 750);
  ASSERT_TRUE(confirm_bar(*house, "Anunciar"));
  ASSERT_TRUE(frames_until(
      [&] { return house->model().mode() == AuctionScreen::Mode::MINE && house->model().mine_loaded(); }, 10));
  ASSERT_NE(house->message_label(), nullptr);
  EXPECT_EQ(house->message_label()->get_text(), "Anúncio criado! Ele aparece em Meus.");
  bool listed = false;
  for (const auction::Listing& l : house->model().own()) listed = listed || l.start_price == 750;
  EXPECT_TRUE(listed);

  // Ours without a bid is cancelled.
  row = -1;
  for (size_t i = 0; i < house->model().own().size() && row < 0; ++i)
    if (house->model().own()[i].current_bid == 0) row = int(i);
  ASSERT_GE(row, 0);
  const size_t own = house->model().own().size();
  tap(*house->rows()[size_t(row)]);
  ASSERT_TRUE(confirm_bar(*house, "Cancelar anúncio"));
  ASSERT_TRUE(frames_until(
      [&] {
        return house->message_label() &&
               house->message_label()->get_text() == "Anúncio cancelado. O item volta pela mochila ou correio." &&
               house->model().mine_loaded();
      },
      10));
  EXPECT_EQ(house->model().own().size(), own - 1);

  // A bid the server never answers: after eight seconds both lists are
  // asked again, and their answers give the buttons back.
  tap(*house->modes()->buttons()[0]);
  ASSERT_TRUE(frames_until([&] { return house->model().browse_loaded() && !house->rows().empty(); }, 10));
  row = -1;
  for (size_t i = 0; i < house->model().listings().size() && row < 0; ++i) {
    const auction::Listing& l = house->model().listings()[i];
    if (!l.mine && l.min_next_bid <= house->model().gold()) row = int(i);
  }
  ASSERT_GE(row, 0);
  tap(*house->rows()[size_t(row)]);
  game->drop_next_auction_action = true;
  const int searches = received("auction_search"), mines = received("auction_mine");
  ASSERT_TRUE(confirm_bar(*house, "Lance"));
  EXPECT_TRUE(house->model().busy());
  settle(7 * 60);
  EXPECT_FALSE(house->model().stale());
  ASSERT_TRUE(frames_until([&] { return received("auction_mine") == mines + 1; }, 10));
  EXPECT_EQ(received("auction_search"), searches + 1);
  ASSERT_TRUE(frames_until([&] { return !house->model().busy(); }, 10));
  ASSERT_NE(house->message_label(), nullptr);
  EXPECT_EQ(house->message_label()->get_text(), "O servidor não respondeu. Atualizando…");
}

TEST_F(NpcScreensRun, PartOfAStackGoesIntoTheBankerAndGoldComesOut) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* banker = stand_by("cap_banqueiro");
  ASSERT_NE(banker, nullptr);
  tap_npc(*banker);
  BankScreen* bank = nullptr;
  ASSERT_TRUE(frames_until([&] { return (bank = open_screen<BankScreen>()) != nullptr; }, 10));
  ASSERT_TRUE(frames_until([&] { return bank->model().loaded() && !bank->bag_slots().empty(); }, 10));
  EXPECT_EQ(bank->context_label().get_text(), "Banqueiro");
  // The first stack of more than two in the bag, one less than all of it.
  int slot = -1;
  int64_t have = 0;
  for (size_t i = 0; i < bank->bag_slots().size() && slot < 0; ++i) {
    tap(*bank->bag_slots()[i], 3);
    if (bank->bar_button("Less") && bank->model().quantity() > 2) {
      slot = int(i);
      have = bank->model().quantity();
    }
  }
  ASSERT_GE(slot, 0) << "no stack in the bag";
  std::string name;
  for (const engine::Dict& it : bank->model().bag())
    if (engine::get_id_str(it, "id") == bank->model().selected()) name = engine::get_str(it, "name");
  const auto held = [&] {
    int64_t n = 0;
    for (const engine::Dict& it : bank->model().bank())
      if (engine::get_str(it, "name") == name) n += engine::get_int64(it, "quantity", 1);
    return n;
  };
  const int64_t held_before = held();
  tap(*bank->bar_button("Less"), 3);
  EXPECT_EQ(bank->action_text().get_text(), name + " ×" + std::to_string(have - 1));
  tap(*bank->bar_button("Move"), 30);
  // The bank now holds that many more of it.
  tap(*bank->tabs()->buttons()[1], 5);
  ASSERT_TRUE(frames_until([&] { return held() == held_before + have - 1; }, 10)) << name;
  const int64_t before = bank->model().char_copper();
  tap(*bank->gold_button(false), 10);
  MQuantity* q = bank->gold_picker();
  ASSERT_NE(q, nullptr);
  auto* field = dynamic_cast<engine::LineEdit*>(q->find_child("Amount", true));
  ASSERT_NE(field, nullptr);
  type_into(*field, "300");
  tap(*dynamic_cast<engine::Button*>(q->find_child("Confirm", true)), 30);
  ASSERT_TRUE(frames_until([&] { return bank->model().char_copper() == before + 300; }, 10));
}

TEST_F(NpcScreensRun, TheAccountStashOpenedWithoutABankerMovesAWholeStack) {
  std::string why;
  if (!enter({2048, 1536}, &why)) GTEST_SKIP() << why;
  // No road in the world leads to it: the bank asked for without an NPC.
  auto* router = engine::services::get<UIRouter>();
  ASSERT_NE(router, nullptr);
  router->actions->open_panel("bank");
  BankScreen* bank = nullptr;
  ASSERT_TRUE(frames_until([&] { return (bank = open_screen<BankScreen>()) != nullptr; }, 10));
  ASSERT_TRUE(frames_until([&] { return bank->model().loaded() && !bank->bank_slots().empty(); }, 10));
  EXPECT_EQ(bank->context_label().get_text(), "Banco da conta");
  EXPECT_EQ(bank->tabs(), nullptr);
  ASSERT_FALSE(bank->model().bank().empty());
  const std::string id = engine::get_id_str(bank->model().bank()[0], "id");
  const size_t stored = bank->model().bank().size();
  tap(*bank->bank_slots()[0], 3);
  EXPECT_EQ(bank->bar_button("Less"), nullptr);
  tap(*bank->bar_button("Move"), 30);
  ASSERT_TRUE(frames_until([&] { return bank->model().bank().size() == stored - 1; }, 10)) << id;
}

}  // namespace
}  // namespace client::test
