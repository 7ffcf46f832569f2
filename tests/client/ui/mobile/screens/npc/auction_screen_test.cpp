// The auction in the real window over a recording link, driven by a finger:
// a filtered search, the pager and a bid on a phone; a preview fed by hand
// that runs no timers.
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

// The link answers nothing by itself: each search stays open until the test emits listings(). The
// checks read calls.calls.back(), the latest line recorded, so a step that sent nothing would
// still show the line before it.
TEST_F(AuctionScreens, ASearchThePagerAndABidOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  // Opening the screen sends two lines in this order, the merchant first and then the unfiltered
  // first page. No listing has arrived yet, so the state shown is the loading one.
  ASSERT_EQ(calls.calls, (std::vector<std::string>{"open leiloeiro", R"(search {"page":0,"sort":"time"})"}));
  ASSERT_NE(auction->state(), nullptr);
  EXPECT_EQ(auction->state()->kind(), MState::Kind::LOADING);
  emit(link->results, listings(0));
  ASSERT_EQ(auction->rows().size(), 3u);
  EXPECT_EQ(auction->grid()->get_columns(), 2);
  // The label counts pages from one while the request counts from zero: page 0 reads "1/2", and
  // page 1 further down reads "2/2".
  EXPECT_EQ(auction->pager_label()->get_text(), "1/2  (5 anúncios)");
  EXPECT_TRUE(auction->prev_button()->is_disabled());
  EXPECT_FALSE(auction->next_button()->is_disabled());

  // The category steps, the typed name goes with "Buscar".
  tap(*auction->category_button(), 3);
  // A tap on the category searches at once and adds its own key to the request.
  EXPECT_EQ(calls.calls.back(), R"(search {"page":0,"sort":"time","category":"weapon"})");
  EXPECT_EQ(auction->category_button()->get_text(), "Armas");
  emit(link->results, listings(0));
  tap(auction->search_field()->line_edit(), 2);
  screen->type("runica");
  screen->frames(2);
  tap(*auction->search_button(), 3);
  // The typed text is sent with the button and joins the category already chosen, so filters add
  // up and the page stays 0.
  EXPECT_EQ(calls.calls.back(), R"(search {"page":0,"sort":"time","category":"weapon","text":"runica"})");
  emit(link->results, listings(0));
  tap(*auction->next_button(), 3);
  // The pager changes the page number alone; sort, category and text go out again as they were.
  EXPECT_EQ(calls.calls.back(), R"(search {"page":1,"sort":"time","category":"weapon","text":"runica"})");
  emit(link->results, listings(1));
  EXPECT_EQ(auction->pager_label()->get_text(), "2/2  (5 anúncios)");
  EXPECT_TRUE(auction->next_button()->is_disabled());

  // The own listing sends the player to "Meus"; the sword takes a bid.
  tap(*auction->rows()[2], 3);
  EXPECT_EQ(auction->action_text().get_text(), "Este é o seu anúncio. Cancele em Meus.");
  EXPECT_EQ(auction->action_buttons().get_child_count(), 0);
  tap(*auction->rows()[0], 3);
  // selected() is the row's place in the list. The bid below goes out for 7, not for this 0.
  EXPECT_EQ(auction->model().selected(), 0);
  ASSERT_NE(auction->bar_button("Comprar já"), nullptr);
  // The picture is taken before the bid, while the bar still offers its buttons.
  const engine::Image img = compare("mobile_auction_browse_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*auction->rows()[1]), 100));
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(auction->action_bar()), 100));
  confirm("Lance");
  EXPECT_EQ(calls.calls.back(), "bid 7 5000");
  // No result has come yet, so the button is off and cannot send the same bid twice.
  EXPECT_TRUE(auction->bar_button("Lance")->is_disabled());
  // One good result has three effects checked below: the message, the same search sent again with
  // page and filters kept, and the gold taken from the reply.
  emit(link->result, Dict{{"ok", true}, {"action", "auction_bid"}, {"gold", 25000}});
  ASSERT_NE(auction->message_label(), nullptr);
  EXPECT_EQ(auction->message_label()->get_text(), "Lance feito! Se for superado, o valor volta pelo correio.");
  EXPECT_EQ(calls.calls.back(), R"(search {"page":1,"sort":"time","category":"weapon","text":"runica"})");
  EXPECT_EQ(auction->model().gold(), 25000);
  EXPECT_EQ(world_presses, 0);
}

// Uses open() for the window but not show(): the screen is built here by hand, without a link, and
// its data enters through the on_ methods.
TEST_F(AuctionScreens, APreviewIsFedByHandAndRunsNoTimers) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  auto s = std::make_unique<AuctionScreen>(nullptr);
  s->set_margins({12, 0, 12, 0});
  // The page takes ownership, so auction is only a pointer to look through.
  auction = page->add_child(std::move(s));
  ASSERT_TRUE(auction->preview());
  auction->set_fake(bag(), 113195402);
  auction->on_results(listings(0));
  // One own listing and one bid are fed while another mode is shown; together they make the two
  // rows counted in MINE.
  auction->on_mine(json(R"({"listings":[{"id":31,"name":"Couro","startPrice":1000}],
    "bids":[{"name":"Arco Longo","myBid":700,"endsInMs":600000}]})"));
  screen->frames(5);
  EXPECT_EQ(auction->rows().size(), 3u);
  auction->set_mode(Mode::MINE);
  screen->frames(3);
  EXPECT_EQ(auction->rows().size(), 2u);  // shown as fed, nothing asked
  auction->set_mode(Mode::SELL);
  auction->pick_item("b2");
  screen->frames(3);
  // The start price field is looked up after an item is picked, as the confirm below needs a
  // chosen item.
  ASSERT_NE(auction->start_field(), nullptr);
  confirm("Anunciar");
  EXPECT_TRUE(auction->model().busy());
  // No action timer: the press is never called silent.
  screen->frames(9 * 60);
  // 540 frames are nine seconds at 60 a second. With no link no result can come, yet the press is
  // neither marked stale nor given a message.
  EXPECT_FALSE(auction->model().stale());
  EXPECT_EQ(auction->message_label(), nullptr);
}

}  // namespace
}  // namespace client::test
