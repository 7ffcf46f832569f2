// The auction's sale in the real window over a recording link, driven by a
// finger and the keyboard: the wide sale form with typed prices, the listing
// landing in "Meus" and its cancellation; the narrow form on a tablet and a
// silent listing that reloads both lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "engine/core/dict_value.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "auction_screen_suite.h"

namespace client::test {
namespace {

using engine::Dict;
using Mode = AuctionScreenModel::Mode;

TEST_F(AuctionScreens, TheWideSaleFormListsTypedPricesAndTheListingIsCancelledInMeus) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  emit(link->results, listings(0));
  tap(*auction->modes()->buttons()[1], 3);
  EXPECT_EQ(auction->model().mode(), Mode::SELL);
  ASSERT_TRUE(auction->is_wide());
  ASSERT_NE(auction->form(), nullptr);
  EXPECT_EQ(auction->state()->kind(), MState::Kind::HINT);
  ASSERT_EQ(auction->rows().size(), 3u);
  tap(*auction->rows()[0], 3);
  ASSERT_NE(auction->start_field(), nullptr);
  EXPECT_EQ(auction->form()->get_size().x, float(AuctionScreenModel::FORM_W));
  EXPECT_EQ(auction->start_field()->line_edit().get_virtual_keyboard_type(), engine::KeyboardKind::Number);
  ASSERT_NE(auction->counter(), nullptr);
  EXPECT_EQ(auction->counter()->max_value(), 7);
  tap(auction->counter()->max_button(), 3);
  EXPECT_EQ(auction->model().quantity(), 7);
  // Letters vanish as they are typed; the line and the bar follow each key.
  retype(*auction->start_field(), "1x000");
  EXPECT_EQ(auction->start_field()->line_edit().get_text(), "1000");
  EXPECT_EQ(auction->calculation_label()->get_text(),
            "Depósito agora: " + MCoin::describe(100) + " (volta se vender; perdido se expirar ou cancelar).\n" +
                "Se vender por " + MCoin::describe(1000) + ", taxa de 5%: você recebe " + MCoin::describe(1050) +
                ".");
  retype(*auction->buyout_field(), "500");
  EXPECT_EQ(auction->action_text().get_text(), "Couro · compra já menor que o preço inicial");
  EXPECT_TRUE(auction->bar_button("Anunciar")->is_disabled());
  retype(*auction->buyout_field(), "");
  EXPECT_FALSE(auction->bar_button("Anunciar")->is_disabled());
  tap(*auction->durations()->buttons()[2], 3);
  // Scrolled down to the calculation, as a player reads it.
  auto* form_scroll = dynamic_cast<engine::ScrollContainer*>(auction->form()->find_child("Scroll", true));
  ASSERT_NE(form_scroll, nullptr);
  form_scroll->scroll_to_end();
  screen->frames(3);
  const engine::Image img = compare("mobile_auction_sell_form_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*auction->calculation_label()), 200));
  confirm("Anunciar");
  EXPECT_EQ(calls.calls.back(), "list b1 7 1000 0 48");
  emit(link->result, Dict{{"ok", true}, {"action", "list"}});
  // "Meus", loading, the success on top; both lists asked again.
  EXPECT_EQ(auction->model().mode(), Mode::MINE);
  EXPECT_EQ(auction->modes()->active(), 2);
  ASSERT_NE(auction->state(), nullptr);
  EXPECT_EQ(auction->state()->kind(), MState::Kind::LOADING);
  EXPECT_EQ(auction->message_label()->get_text(), "Anúncio criado! Ele aparece em Meus.");
  const std::vector<std::string> tail(calls.calls.end() - 2, calls.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"mine", R"(search {"page":0,"sort":"time"})"}));
  emit(link->mine, json(R"({"listings":[{"id":31,"name":"Couro","qty":7,"startPrice":1000,
    "minNextBid":1000,"endsInMs":172800000}],"bids":[{"name":"Arco Longo","myBid":700,"endsInMs":600000}]})"));
  ASSERT_EQ(auction->rows().size(), 2u);
  tap(*auction->rows()[1], 3);  // a bid row selects nothing
  EXPECT_EQ(auction->model().selected(), -1);
  tap(*auction->rows()[0], 3);
  confirm("Cancelar anúncio");
  EXPECT_EQ(calls.calls.back(), "cancel 31");
  const size_t before = calls.calls.size();
  emit(link->result, Dict{{"ok", true}, {"action", "auction_cancel"}});
  EXPECT_EQ(calls.calls.size(), before + 1);
  EXPECT_EQ(calls.calls.back(), "mine");
  EXPECT_EQ(auction->message_label()->get_text(), "Anúncio cancelado. O item volta pela mochila ou correio.");
}

TEST_F(AuctionScreens, TheNarrowFormOnATabletAndASilentListingReloadsBothLists) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show();
  emit(link->results, listings(0));
  EXPECT_FALSE(auction->is_wide());
  tap(*auction->modes()->buttons()[1], 3);
  EXPECT_EQ(auction->form(), nullptr);
  ASSERT_EQ(auction->rows().size(), 3u);
  EXPECT_EQ(auction->grid()->get_columns(), 2);
  tap(*auction->rows()[2], 3);
  ASSERT_NE(auction->picked_row(), nullptr);
  EXPECT_TRUE(auction->rows().empty());
  retype(*auction->start_field(), "2500");
  const engine::Image img = compare("mobile_auction_sell_form_tablet_2048x1536");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*auction->picked_row()), 100));
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*auction->calculation_label()), 200));
  // The head row gives the bag back; the prices stay.
  tap(*auction->picked_row(), 3);
  EXPECT_EQ(auction->picked_row(), nullptr);
  ASSERT_EQ(auction->rows().size(), 3u);
  tap(*auction->rows()[2], 3);
  EXPECT_EQ(auction->start_field()->line_edit().get_text(), "2500");
  confirm("Anunciar");
  EXPECT_EQ(calls.calls.back(), "list b3 1 2500 0 24");
  // Eight silent seconds: stale, both lists asked, the button off.
  const size_t before = calls.calls.size();
  screen->frames(8 * 60 + 5);
  ASSERT_EQ(calls.calls.size(), before + 2);
  EXPECT_EQ(calls.calls[before], "mine");
  EXPECT_EQ(calls.calls[before + 1], R"(search {"page":0,"sort":"time"})");
  EXPECT_EQ(auction->message_label()->get_text(), "O servidor não respondeu. Atualizando…");
  EXPECT_TRUE(auction->bar_button("Anunciar")->is_disabled());
  // The late answer shows its text only; the list's answer frees the screen.
  emit(link->result, Dict{{"ok", false}, {"action", "list"}, {"reason", "limit"}});
  EXPECT_EQ(auction->message_label()->get_text(), "Limite de anúncios atingido.");
  EXPECT_TRUE(auction->model().busy());
  emit(link->results, listings(0));
  EXPECT_FALSE(auction->model().busy());
  EXPECT_FALSE(auction->bar_button("Anunciar")->is_disabled());
}

}  // namespace
}  // namespace client::test
