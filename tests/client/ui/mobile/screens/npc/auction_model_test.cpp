// The auction screen model's rules: the deposit fee and its line, the time
// left, listings read with their fallbacks, the buy bar against the gold,
// and actions that ask first and send once.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "auction_model_cases.h"

namespace client {
namespace {

using engine::Dict;
using M = AuctionScreenModel;
using Mode = M::Mode;
using Action = M::Action;

// Checks the numbers the model works out and the texts and buttons that depend on them, with no
// screen or server. Listings come in through on_results and are read back as rows, pager text and
// the bar for the selected row. The gold then decides which buttons are on, and confirm_for and
// send take their amounts from that same listing.
TEST(AuctionScreenModel, DepositFeeAndTheCalculationLineRoundHalvesAwayFromZero) {
  struct Case {
    int64_t start, buyout, deposit, net;
  };
  // The figures fit a deposit of 2% of the start price with a floor of 100, and a fee of 5% of the
  // sale price. For 7525 the deposit is 150.5, rounded to 151, and the fee 376.25, rounded to 376,
  // so the seller gets 7525 - 376 + 151 = 7300. For 2000 the deposit of 40 is raised to 100.
  const std::vector<Case> cases = {{2000, 0, 100, 2000 - 100 + 100},
                                   {10000, 0, 200, 10000 - 500 + 200},
                                   {2525, 0, 100, 2525 - 126 + 100},
                                   {7525, 0, 151, 7525 - 376 + 151},
                                   {1000, 0, 100, 1050},
                                   {1000, 3000, 100, 3000 - 150 + 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " / " + std::to_string(c.buyout));
    M m;
    m.set_start_text(std::to_string(c.start));
    m.set_buyout_text(std::to_string(c.buyout));
    // A buyout, when set, is the price the line assumes: 1000 / 3000 pays a fee of 150 on 3000,
    // not 50 on 1000.
    const int64_t price = c.buyout > 0 ? c.buyout : c.start;
    EXPECT_EQ(m.calculation_text(), "Depósito agora: " + coins(c.deposit) +
                                        " (volta se vender; perdido se expirar ou cancelar).\nSe vender por " +
                                        coins(price) + ", taxa de 5%: você recebe " + coins(c.net) + ".");
  }
  // A price typed past the 64-bit limit saturates and its sums stay sane.
  M m;
  // The field keeps every digit typed; only the number read from it stops at the limit.
  EXPECT_EQ(m.set_start_text("99999999999999999999999"), "99999999999999999999999");
  EXPECT_EQ(m.start_price(), std::numeric_limits<int64_t>::max());
  const auction::Calculation c = auction::calculate(m.start_price(), 0);
  // A sum that wrapped around would turn negative or collapse. The fee is about a twentieth of the
  // price, so the net must stay well above half.
  EXPECT_GT(c.deposit, 0);
  EXPECT_GT(c.net, c.price / 2);
}

TEST(AuctionScreenModel, TimeLeftReadsHoursFromAnHourAndNeverGoesNegative) {
  M m;
  // The times sit on both sides of an hour: 3540000 ms is 59 minutes and stays in minutes, 3660000
  // is 61 and becomes "1h 01min". The negative one reads as 0 min.
  m.on_results(json(R"({"listings":[{"id":1,"name":"A","startPrice":1,"endsInMs":7200000},
    {"id":2,"name":"B","startPrice":1,"endsInMs":1800000},{"id":3,"name":"C","startPrice":1,"endsInMs":3540000},
    {"id":4,"name":"D","startPrice":1,"endsInMs":3660000},{"id":5,"name":"E","startPrice":1,"endsInMs":-5000}]})"));
  const std::vector<std::string> want = {"2h 00min", "30 min", "59 min", "1h 01min", "0 min"};
  const auto rows = m.rows();
  ASSERT_EQ(rows.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i]);
    EXPECT_EQ(rows[i].subtitle, "Inicial " + coins(1) + " · " + want[i]);
  }
}

TEST(AuctionScreenModel, ListingsAreReadWithTheirFallbacksAndRowsSayWhoseTheyAre) {
  M m = browsing();
  ASSERT_EQ(m.listings().size(), 3u);  // "junk" skipped
  // An id keeps the type it came with, the number 7 or the text "x8", and goes back in that form
  // when an action is sent.
  EXPECT_EQ(m.listings()[0].id, Dict(7));
  EXPECT_EQ(m.listings()[1].id, Dict("x8"));
  // Pages count from 0 in the record and from 1 on screen, and 41 is the server's total, not the
  // three listings held.
  EXPECT_EQ(m.pager_text(), "1/3  (41 anúncios)");
  const auto rows = m.rows();
  EXPECT_EQ(rows[0].title, "Espada Rúnica ×1");
  EXPECT_TRUE(rows[0].rarity_coloured);
  EXPECT_EQ(rows[0].subtitle, "Inicial " + coins(5000) + " · 2h 00min · Nv 12");
  // The row's coin is the buyout price; the next row has none and gives 0.
  EXPECT_EQ(rows[0].coin, 20000);
  EXPECT_EQ(rows[0].coin_tooltip, "Compra já: " + coins(20000));
  // Name, rarity and quantity from the item or their defaults.
  EXPECT_EQ(rows[1].title, "Couro ×1");
  EXPECT_EQ(rows[1].rarity, RarityTier::UNCOMMON);
  EXPECT_EQ(rows[1].subtitle, "Lance " + coins(300) + " · 30 min");
  EXPECT_EQ(rows[1].coin, 0);
  EXPECT_FALSE(rows[2].rarity_coloured);
  EXPECT_EQ(rows[2].subtitle, "Seu anúncio · Inicial " + coins(80) + " · 1 min");
  // Without pages or a total: one page, the listings counted.
  m.on_results(json(R"({"pages":0,"listings":[{"id":1}]})"));
  EXPECT_EQ(m.rows()[0].title, "? ×1");
  EXPECT_EQ(m.pager_text(), "1/1  (1 anúncios)");
  EXPECT_FALSE(m.has_prev());
  EXPECT_FALSE(m.has_next());
}

TEST(AuctionScreenModel, TheBuyBarWeighsTheMinimumBidAndTheBuyNowPriceAgainstTheGold) {
  struct Case {
    const char* name;
    int row;
    int64_t gold;
    std::string text;
    std::vector<std::string> buttons;
  };
  // The shortage note appears only when neither button can be paid for: 6,000 covers the 5,000 bid
  // but not the 20,000 buyout, so one button goes off without a note. An own listing gets no
  // buttons, however much gold there is.
  const std::vector<Case> cases = {
      {"both affordable", 0, 30000, "Espada Rúnica ×1 · lance mín. " + coins(5000) + " · compra já " + coins(20000),
       {"Lance", "Comprar já"}},
      {"only the bid", 0, 6000, "Espada Rúnica ×1 · lance mín. " + coins(5000) + " · compra já " + coins(20000),
       {"Lance", "Comprar já (off)"}},
      {"neither", 0, 100,
       "Espada Rúnica ×1 · lance mín. " + coins(5000) + " · compra já " + coins(20000) + " · ouro insuficiente",
       {"Lance (off)", "Comprar já (off)"}},
      {"no buy-now, short", 1, 100, "Couro ×1 · lance mín. " + coins(330) + " · ouro insuficiente", {"Lance (off)"}},
      {"own listing", 2, 30000, "Este é o seu anúncio. Cancele em Meus.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M m = browsing();
    m.set_gold(c.gold);
    m.select(c.row);
    const M::Bar b = m.bar();
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.text, c.text);
    EXPECT_EQ(labels(b), c.buttons);
  }
  // A minimum bid above the gold with buy-now affordable.
  M m = browsing();
  // Gold of 600 lies between the buyout of 500 and the minimum bid of 900, so the two buttons must
  // be weighed separately.
  m.on_results(json(
      R"({"listings":[{"id":1,"name":"Arco","startPrice":900,"minNextBid":900,"buyout":500,"endsInMs":1}]})"));
  m.set_gold(600);
  m.select(0);
  EXPECT_EQ(m.bar().text, "Arco ×1 · lance mín. " + coins(900) + " · compra já " + coins(500));
  EXPECT_EQ(labels(m.bar()), (std::vector<std::string>{"Lance (off)", "Comprar já"}));
  EXPECT_FALSE(M().bar().visible);
}

TEST(AuctionScreenModel, ActionsAskFirstSendOnceAndBidExactlyTheMinimum) {
  M m = browsing();
  m.set_gold(30000);
  m.select(0);
  // confirm_for only describes the action: both questions can be asked in turn without making the
  // model busy.
  const auto bid = m.confirm_for(Action::BID);
  ASSERT_TRUE(bid);
  EXPECT_EQ(bid->title, "Dar lance?");
  EXPECT_EQ(bid->body, "Lance de " + coins(5000) +
                           " em Espada Rúnica ×1. O valor sai agora do seu ouro e volta pelo correio se alguém cobrir.");
  EXPECT_EQ(bid->action, "Dar lance");
  const auto buy = m.confirm_for(Action::BUYOUT);
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->body, "Comprar Espada Rúnica ×1 por " + coins(20000) + ". O item não volta.");
  EXPECT_EQ(buy->action, "Comprar");
  const auto s = m.send(Action::BID);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->listing_id, Dict(7));
  // The amount is the listing's minNextBid; the player types none.
  EXPECT_EQ(s->amount, 5000);
  EXPECT_TRUE(m.busy());
  // 30,000 would pay for both, so the refusal comes from the bid still waiting for its answer.
  EXPECT_FALSE(m.send(Action::BUYOUT));
  EXPECT_EQ(labels(m.bar()), (std::vector<std::string>{"Lance (off)", "Comprar já (off)"}));
}

}  // namespace
}  // namespace client
