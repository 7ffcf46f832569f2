// The auction in the real window over a recording link, driven by a finger
// and the keyboard: a filtered search, the pager and a bid on a phone; the
// wide sale form with typed prices, the listing landing in "Meus" and its
// cancellation; the narrow form on a tablet and a silent listing that
// reloads both lists.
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
#include "npc_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using Mode = AuctionScreenModel::Mode;

struct AuctionCalls {
  std::vector<std::string> calls;
  Dict bag = Dict::array();
  int64_t gold = 0;
};

class RecordingAuction : public AuctionLink {
 public:
  explicit RecordingAuction(AuctionCalls& c) : _c(c) {}
  void start() override {}
  void open(const std::string& npc) override { _c.calls.push_back(call_line("open", npc)); }
  void search(const Dict& f) override { _c.calls.push_back(call_line("search", f)); }
  void request_mine() override { _c.calls.push_back("mine"); }
  void list_item(const std::string& id, int q, int64_t start, int64_t buyout, int hours) override {
    _c.calls.push_back(call_line("list", id, q, start, buyout, hours));
  }
  void bid(const Dict& id, int64_t amount) override { _c.calls.push_back(call_line("bid", id, amount)); }
  void buyout(const Dict& id) override { _c.calls.push_back(call_line("buyout", id)); }
  void cancel(const Dict& id) override { _c.calls.push_back(call_line("cancel", id)); }
  Dict items() const override { return _c.bag; }
  int64_t gold() const override { return _c.gold; }

 private:
  AuctionCalls& _c;
};

Dict listings(int page) {
  Dict d = Dict::parse(R"({"pages":2,"total":5,"listings":[
    {"id":7,"name":"Espada Rúnica","rarity":"epic","startPrice":5000,"buyout":20000,"minNextBid":5000,
     "levelReq":12,"endsInMs":7200000,"item":{"name":"Espada Rúnica","itemTypeStr":"weapon"}},
    {"id":"x8","name":"Couro Curtido","qty":6,"currentBid":300,"startPrice":200,"minNextBid":330,
     "endsInMs":1800000,"item":{"itemTypeStr":"material"}},
    {"id":9,"name":"Poção de Vida","qty":4,"rarity":"uncommon","startPrice":80,"minNextBid":80,
     "endsInMs":3660000,"mine":true,"item":{"itemTypeStr":"consumable"}}]})");
  d["page"] = page;
  return d;
}

Dict bag() {
  return Dict::parse(R"([
    {"id":"b1","name":"Couro","quantity":7,"itemTypeStr":"material"},
    {"id":"b2","name":"Espada Rúnica","rarity":"epic","quantity":1,"itemTypeStr":"weapon"},
    {"id":"b3","name":"Poção de Vida","rarity":"uncommon","quantity":4,"itemTypeStr":"consumable"}])");
}

class AuctionScreens : public NpcScreens {
 protected:
  AuctionScreen* show() {
    calls.bag = bag();
    calls.gold = 30000;
    auto l = std::make_unique<RecordingAuction>(calls);
    link = l.get();
    auction = place(std::make_unique<AuctionScreen>(std::move(l)), {{"npc", "leiloeiro"}});
    return auction;
  }
  void emit(engine::Signal<Dict>& s, const Dict& d) {
    s.emit(d);
    screen->frames(3);
  }
  // Taps the bar's button, then the confirmation's action.
  void confirm(const std::string& button) {
    MButton* b = auction->bar_button(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_FALSE(b->is_disabled()) << button;
    tap(*b, 20);
    MConfirm* c = auction->confirm_modal();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->action_button(), nullptr);
    tap(*c->action_button(), 20);
  }
  void retype(MField& f, const std::string& text) {
    tap(f.line_edit(), 2);
    for (int i = 0; i < 8; ++i) screen->key(8);  // backspace
    screen->type(text);
    screen->frames(2);
  }
  AuctionCalls calls;
  RecordingAuction* link = nullptr;
  AuctionScreen* auction = nullptr;
};

TEST_F(AuctionScreens, ASearchThePagerAndABidOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  ASSERT_EQ(calls.calls, (std::vector<std::string>{"open leiloeiro", R"(search {"page":0,"sort":"time"})"}));
  ASSERT_NE(auction->state(), nullptr);
  EXPECT_EQ(auction->state()->kind(), MState::Kind::LOADING);
  emit(link->results, listings(0));
  ASSERT_EQ(auction->rows().size(), 3u);
  EXPECT_EQ(auction->grid()->get_columns(), 2);
  EXPECT_EQ(auction->pager_label()->get_text(), "1/2  (5 anúncios)");
  EXPECT_TRUE(auction->prev_button()->is_disabled());
  EXPECT_FALSE(auction->next_button()->is_disabled());

  // The category steps, the typed name goes with "Buscar".
  tap(*auction->category_button(), 3);
  EXPECT_EQ(calls.calls.back(), R"(search {"page":0,"sort":"time","category":"weapon"})");
  EXPECT_EQ(auction->category_button()->get_text(), "Armas");
  emit(link->results, listings(0));
  tap(auction->search_field()->line_edit(), 2);
  screen->type("runica");
  screen->frames(2);
  tap(*auction->search_button(), 3);
  EXPECT_EQ(calls.calls.back(), R"(search {"page":0,"sort":"time","category":"weapon","text":"runica"})");
  emit(link->results, listings(0));
  tap(*auction->next_button(), 3);
  EXPECT_EQ(calls.calls.back(), R"(search {"page":1,"sort":"time","category":"weapon","text":"runica"})");
  emit(link->results, listings(1));
  EXPECT_EQ(auction->pager_label()->get_text(), "2/2  (5 anúncios)");
  EXPECT_TRUE(auction->next_button()->is_disabled());

  // The own listing sends the player to "Meus"; the sword takes a bid.
  tap(*auction->rows()[2], 3);
  EXPECT_EQ(auction->action_text().get_text(), "Este é o seu anúncio. Cancele em Meus.");
  EXPECT_EQ(auction->action_buttons().get_child_count(), 0);
  tap(*auction->rows()[0], 3);
  EXPECT_EQ(auction->model().selected(), 0);
  ASSERT_NE(auction->bar_button("Comprar já"), nullptr);
  const engine::Image img = compare("mobile_auction_browse_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*auction->rows()[1]), 100));
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(auction->action_bar()), 100));
  confirm("Lance");
  EXPECT_EQ(calls.calls.back(), "bid 7 5000");
  EXPECT_TRUE(auction->bar_button("Lance")->is_disabled());
  emit(link->result, Dict{{"ok", true}, {"action", "auction_bid"}, {"gold", 25000}});
  ASSERT_NE(auction->message_label(), nullptr);
  EXPECT_EQ(auction->message_label()->get_text(), "Lance feito! Se for superado, o valor volta pelo correio.");
  EXPECT_EQ(calls.calls.back(), R"(search {"page":1,"sort":"time","category":"weapon","text":"runica"})");
  EXPECT_EQ(auction->model().gold(), 25000);
  EXPECT_EQ(world_presses, 0);
}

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
  emit(link->mine, Dict::parse(R"({"listings":[{"id":31,"name":"Couro","qty":7,"startPrice":1000,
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

TEST_F(AuctionScreens, APreviewIsFedByHandAndRunsNoTimers) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  auto s = std::make_unique<AuctionScreen>(nullptr);
  s->set_margins({12, 0, 12, 0});
  auction = page->add_child(std::move(s));
  ASSERT_TRUE(auction->preview());
  auction->set_fake(bag(), 113195402);
  auction->on_results(listings(0));
  auction->on_mine(Dict::parse(R"({"listings":[{"id":31,"name":"Couro","startPrice":1000}],
    "bids":[{"name":"Arco Longo","myBid":700,"endsInMs":600000}]})"));
  screen->frames(5);
  EXPECT_EQ(auction->rows().size(), 3u);
  auction->set_mode(Mode::MINE);
  screen->frames(3);
  EXPECT_EQ(auction->rows().size(), 2u);  // shown as fed, nothing asked
  auction->set_mode(Mode::SELL);
  auction->pick_item("b2");
  screen->frames(3);
  ASSERT_NE(auction->start_field(), nullptr);
  confirm("Anunciar");
  EXPECT_TRUE(auction->model().busy());
  // No action timer: the press is never called silent.
  screen->frames(9 * 60);
  EXPECT_FALSE(auction->model().stale());
  EXPECT_EQ(auction->message_label(), nullptr);
}

}  // namespace
}  // namespace client::test
