/*
 * Checks the auction house's rules and texts without a window or a server. The first tests call
 * free functions that turn amounts, times and listing records into figures, wording and button
 * rows. The later ones drive a model whose requests go into a recorder: user actions and server
 * messages go in, and the recorded requests, labels and returned messages are compared. The model
 * keeps its page, gold and chosen item between calls, so within one test the order of the messages
 * matters.
 */
#include "client/windows/merchant/auction_model.h"

#include <gtest/gtest.h>

#include "client/hud/hud_format.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::auction {
namespace {

using engine::Dict;
using testing::RecordingRequests;

// Expected texts are built with the same coin formatter as the real ones, so these tests check the
// wording and the amounts, not how coins are written.
std::string c(int64_t v) { return HudFormat::coins(v); }

// The result is dereferenced without a check, so the literal has to be valid JSON.
Dict parse(const char* json) { return *engine::parse_json(json); }

// The deposit is 2% with a minimum of 100, the fee is 5% of the price, and the seller gets price −
// fee + deposit. For 5025 the deposit is 100.5, rounded to 101, the fee is 251.25, rounded to 251,
// and the net is 5025 − 251 + 101 = 4875. A buyout of 0 means there is none, and the start price
// is used.
TEST(AuctionCalculator, DepositFeeAndNetRoundHalvesAwayFromZero) {
  struct Case {
    int64_t start, buyout, deposit, price, fee, net;
  } cases[] = {
      {100, 0, 100, 100, 5, 195},        // the form's starting values
      {5024, 0, 100, 5024, 251, 4873},   // 100.48: still the floor
      {5025, 0, 101, 5025, 251, 4875},   // 100.5 rounds up
      {10, 0, 100, 10, 1, 109},          // a fee of 0.5 rounds up
      {100, 2000, 100, 2000, 100, 2000}, // the buyout is the price
      {99'999'999, 99'999'999, 2'000'000, 99'999'999, 5'000'000, 96'999'999},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.start) + " / " + std::to_string(k.buyout));
    const Calculation r = calculate(k.start, k.buyout);
    EXPECT_EQ(r.deposit, k.deposit);
    EXPECT_EQ(r.price, k.price);
    EXPECT_EQ(r.fee, k.fee);
    EXPECT_EQ(r.net, k.net);
  }
  EXPECT_EQ(calculate(100, 0).text,
            "Depósito agora: " + c(100) + " (devolvido se vender, perdido se expirar ou cancelar).\r\nSe vender por " +
                c(100) + ": taxa 5% = " + c(5) + ". Você recebe " + c(100) + " - " + c(5) + " + depósito " + c(100) +
                " = " + c(195) + ".");
}

TEST(AuctionTexts, TimeReasonsAndSuccesses) {
  // Time is cut to whole minutes and never goes below zero. 7,530,000 ms is 125.5 minutes, shown
  // as two hours and a two-digit 05; under an hour the minutes have no padding.
  struct TimeCase {
    int64_t ms;
    const char* text;
  } times[] = {{3'600'000, "1h 00min"}, {59'999, "0 min"}, {-5'000, "0 min"}, {60'000, "1 min"},
               {7'530'000, "2h 05min"}};
  for (const TimeCase& t : times) {
    SCOPED_TRACE(t.ms);
    EXPECT_EQ(time_text(t.ms), t.text);
  }
  // A reason without a text of its own is shown as its raw code, and a reply without a reason gets
  // a general failure text.
  struct ReasonCase {
    const char* result;
    const char* text;
  } reasons[] = {
      {R"({"ok":false,"reason":"bid_too_low"})", "Lance abaixo do mínimo."},
      {R"({"ok":false,"reason":"has_bids"})", "Anúncio com lances não pode ser cancelado."},
      {R"({"ok":false,"reason":"duplicate"})", "Pedido repetido, nada mudou."},
      {R"({"ok":false,"reason":"weird_code"})", "weird_code"},
      {R"({"ok":false})", "Falhou"},
  };
  for (const ReasonCase& r : reasons) {
    SCOPED_TRACE(r.result);
    EXPECT_EQ(reason_text(parse(r.result)), r.text);
  }
  // The action may come with or without the "auction_" prefix, and both forms must lead to the
  // same key.
  EXPECT_EQ(action_key(parse(R"({"action":"auction_cancel"})")), "cancel");
  EXPECT_EQ(action_key(parse(R"({"action":"cancel"})")), "cancel");
  EXPECT_EQ(success_text("other"), "Feito!");
  EXPECT_EQ(hours_label(HOURS[DEFAULT_HOURS_INDEX]), "24 horas");
}

TEST(AuctionSearch, FiltersOnlyWhenChosen) {
  // Category and sort are positions in the model's lists. Category 0 and a blank text add no
  // field, the text is trimmed, and the page and sort are sent every time. Whole objects are
  // compared, so an extra field fails too.
  struct Case {
    size_t category;
    const char* text;
    size_t sort;
    const char* fields;
  } cases[] = {
      {0, "", 0, R"({"page":2,"sort":"time"})"},
      {0, "   ", 3, R"({"page":2,"sort":"new"})"},
      {1, "  espada ", 1, R"({"page":2,"sort":"price_asc","category":"weapon","text":"espada"})"},
      {5, "x", 2, R"({"page":2,"sort":"price_desc","category":"pet","text":"x"})"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fields);
    EXPECT_EQ(search_fields(Filters{k.category, k.text, k.sort}, 2), parse(k.fields));
  }
}

TEST(AuctionRows, PriceLinesAndButtonsByListing) {
  // A listing of one's own has no buttons in the buy list. In one's own list it has a cancel
  // button, disabled once there is a bid. Without a buyout the full row puts a spacer in that
  // button's place, while the compact row leaves it out. The last column has no effect on rows
  // without a cancel button.
  struct Case {
    const char* listing;
    bool mine_list;
    bool compact;
    const char* price;
    std::vector<ButtonKind> buttons;
    bool cancel_enabled;
  } cases[] = {
      {R"({"id":1,"name":"Espada","startPrice":500,"minNextBid":500})", false, false, "Inicial: ",
       {ButtonKind::Bid, ButtonKind::Spacer}, true},
      {R"({"id":1,"name":"Espada","startPrice":500,"minNextBid":500})", false, true, "Inicial: ", {ButtonKind::Bid},
       true},
      {R"({"id":2,"currentBid":700,"buyout":900,"minNextBid":735})", false, false, "Lance: ",
       {ButtonKind::Bid, ButtonKind::Buyout}, true},
      {R"({"id":3,"currentBid":700,"mine":true})", false, false, "Lance: ", {}, true},
      {R"({"id":3,"currentBid":700,"mine":true})", true, false, "Lance: ", {ButtonKind::Cancel}, false},
      {R"({"id":4,"startPrice":10,"mine":true})", true, false, "Inicial: ", {ButtonKind::Cancel}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.listing) + (k.mine_list ? " mine" : " buy") + (k.compact ? " compact" : ""));
    const Listing l = *listing_of(parse(k.listing));
    const Row r = k.mine_list ? mine_row(l, k.compact) : buy_row(l, k.compact);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(r.price_line.rfind(k.price, 0), 0u) << r.price_line;
    std::vector<ButtonKind> kinds;
    for (const RowButton& b : r.buttons) kinds.push_back(b.kind);
    EXPECT_EQ(kinds, k.buttons);
    if (!r.buttons.empty() && r.buttons[0].kind == ButtonKind::Cancel) EXPECT_EQ(r.buttons[0].enabled, k.cancel_enabled);
    // A compact row has no info line, and a full one has at least the remaining time.
    EXPECT_EQ(r.info_line.empty(), k.compact);
  }
  // Here the name is nested under "item", while the cases above have it at the top level; both
  // must be read.
  const Listing full = *listing_of(parse(
      R"({"id":"a","item":{"name":"Arco"},"qty":3,"rarity":"epic","currentBid":700,"buyout":900,"minNextBid":735,
          "medianPrice":800,"levelReq":12,"endsInMs":3600000})"));
  const Row r = buy_row(full, false);
  EXPECT_EQ(r.name_line, "Arco x3");
  EXPECT_EQ(r.name_color, Palette::rarity_color("epic"));
  EXPECT_EQ(r.price_line, "Lance: " + c(700) + "   Compra já: " + c(900));
  EXPECT_EQ(r.info_line, "Nv 12   termina em 1h 00min   mediana " + c(800));
  // The offer on the button is the lowest bid accepted next, 735, and not the current bid of 700.
  EXPECT_EQ(r.buttons[0].label, "Lance " + c(735));
  EXPECT_EQ(r.buttons[0].tooltip, "Lance mínimo: " + c(735));
  // An empty record still gives a listing, and without a rarity its name has the normal text
  // colour.
  EXPECT_EQ(buy_row(*listing_of(parse("{}")), false).name_color, Palette::TEXT);
  // A bid without a name falls back to the word "item", and 120,000 ms is two minutes.
  EXPECT_EQ(bid_line(*bid_of(parse(R"({"myBid":50,"endsInMs":120000})"))),
            "Seu lance: " + c(50) + " em item  (termina em 2 min)");
}

// The recorder is declared before the model that is constructed from it, so it exists first and is
// destroyed last.
class AuctionModelTest : public ::testing::Test {
 protected:
  RecordingRequests net;
  AuctionModel model{net};
};

TEST_F(AuctionModelTest, PagerRepeatsTheEndPages) {
  // Pages count from 0 in messages and from 1 in the label. A missing, zero or non-numeric page
  // count is read as one page. At either end the button still sends a request, for the page
  // already shown: from page 2 of 3, next asks for 2 again.
  struct Case {
    const char* results;
    const char* label;
    int prev, next;
  } cases[] = {
      {R"({"listings":[],"total":0})", "1/1  (0 anúncios)", 0, 0},
      {R"({"listings":[],"pages":0,"total":0})", "1/1  (0 anúncios)", 0, 0},
      {R"({"listings":[],"page":0,"pages":3,"total":45})", "1/3  (45 anúncios)", 0, 1},
      {R"({"listings":[],"page":2,"pages":3,"total":45})", "3/3  (45 anúncios)", 1, 2},
      {R"({"listings":[],"page":"x","pages":"y"})", "1/1  (0 anúncios)", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.results);
    model.on_message("auction_results", parse(k.results));
    EXPECT_EQ(model.page_label(), k.label);
    // Cleared after the reply, so the two entries checked below come from the two page buttons
    // alone.
    net.sent.clear();
    model.prev_page();
    model.next_page();
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(engine::get_int(net.sent[0], "page", -1), k.prev);
    EXPECT_EQ(engine::get_int(net.sent[1], "page", -1), k.next);
  }
  // The compact model writes just the total in the brackets, without the word for listings.
  AuctionModel compact(net, true);
  compact.on_message("auction_results", parse(R"({"pages":2,"total":20})"));
  EXPECT_EQ(compact.page_label(), "1/2  (20)");
}

TEST_F(AuctionModelTest, RequestsCarryTheNpcAndTheListingIdAsSent) {
  model.open_for("cap_leiloeiro", 1234);
  EXPECT_EQ(net.types(), (std::vector<std::string>{"auction_search"}));
  // The first search goes out without the NPC's id, although open_for was just given it; the
  // actions below carry it.
  EXPECT_FALSE(engine::has(net.last(), "npcId"));
  model.on_message("auction_results",
                   parse(R"({"listings":[{"id":77,"minNextBid":120,"buyout":300},"junk",{"id":"x9"}],"pages":1})"));
  // The bare string among the listings is skipped, so the record with the text id moves up to
  // index 1.
  ASSERT_EQ(model.results().size(), 2u);
  model.bid(model.results()[0]);
  model.buyout(model.results()[0]);
  model.cancel(model.results()[1]);
  // One search from opening, then the bid, the buyout and the cancel.
  ASSERT_EQ(net.sent.size(), 4u);
  // The bid amount comes from the listing's minNextBid. The request id is compared with itself
  // because its value is not known beforehand; the other fields and the set of keys are fixed.
  EXPECT_EQ(net.sent[1], (Dict{{"type", "auction_bid"},
                              {"npcId", "cap_leiloeiro"},
                              {"listingId", 77},
                              {"amount", 120},
                              {"requestId", net.sent[1]["requestId"]}}));
  // The id goes back in the type it arrived in: the number 77 stays a number, and "x9" below stays
  // text.
  EXPECT_TRUE(net.sent[1]["listingId"].is_number());
  EXPECT_EQ(engine::get_str(net.sent[2], "type"), "auction_buyout");
  EXPECT_EQ(net.sent[3]["listingId"], "x9");
}

TEST_F(AuctionModelTest, ResultsFollowUpByAction) {
  // Creating or cancelling a listing reloads one's own listings and then the search, while a bid
  // or buyout reloads the search alone. A failure sends nothing, and a reply without "ok" counts
  // as a failure.
  struct Case {
    const char* result;
    bool ok;
    const char* text;
    std::vector<std::string> sent;
  } cases[] = {
      {R"({"ok":true,"action":"auction_list"})", true, "Anúncio criado! Ele aparece em Meus.",
       {"auction_mine", "auction_search"}},
      {R"({"ok":true,"action":"cancel"})", true, "Anúncio cancelado. O item volta pela bolsa ou correio.",
       {"auction_mine", "auction_search"}},
      {R"({"ok":true,"action":"auction_cancel"})", true, "Anúncio cancelado. O item volta pela bolsa ou correio.",
       {"auction_mine", "auction_search"}},
      {R"({"ok":true,"action":"auction_bid"})", true, "Lance feito! Se for superado, o valor volta pelo correio.",
       {"auction_search"}},
      {R"({"ok":true,"action":"buyout"})", true,
       "Compra concluída! O item chega na bolsa (ou no correio se estiver cheia).", {"auction_search"}},
      {R"({"ok":false,"action":"auction_bid","reason":"bid_too_low"})", false, "Lance abaixo do mínimo.", {}},
      {R"({"action":"auction_cancel"})", false, "Falhou", {}},
  };
  // Puts the model on page 1, so that a reload wrongly going back to page 0 would be noticed.
  model.on_message("auction_results", parse(R"({"page":1,"pages":3})"));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    net.sent.clear();
    const auto m = model.on_message("auction_result", parse(k.result));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ok, k.ok);
    EXPECT_EQ(m->text, k.text);
    EXPECT_EQ(net.types(), k.sent);
    // The search is the last request in each non-empty list, so the last one sent is the one with
    // a page.
    if (!k.sent.empty()) EXPECT_EQ(engine::get_int(net.last(), "page", -1), 1);  // the current page again
  }
}

TEST_F(AuctionModelTest, GoldLabelFromTheHudOnceThenFromResults) {
  model.open_for("npc", 500);
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(500));
  // The tab change brings a different amount, but once the label has a value from opening it is
  // kept.
  model.choose_tab("sell", 9999);
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(500));
  // A failed action does not change the gold, even though this reply carries an amount. The
  // success after it has no amount and leaves the label alone too.
  model.on_message("auction_result", parse(R"({"ok":false,"reason":"no_gold","gold":1})"));
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(500));
  model.on_message("auction_result", parse(R"({"ok":true,"action":"bid"})"));
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(500));
  // The amount is above 2,147,483,647, so it would not survive being stored in a signed 32-bit
  // integer.
  model.on_message("auction_result", parse(R"({"ok":true,"action":"bid","gold":4200000000})"));
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(4'200'000'000));
}

TEST_F(AuctionModelTest, SellFormListsTheChosenItemOrAsksForOne) {
  // With no item to choose, the call returns a message for the user and sends nothing. Once the
  // request can be sent, it returns no message, as checked further down.
  const auto m = model.list_pressed();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->text, "Escolha um item da bolsa.");
  EXPECT_TRUE(net.sent.empty());
  model.open_for("npc", 0);
  // The number 5 is not a record and is skipped. The record without a name or quantity is kept and
  // shown as "?" with one piece.
  model.set_bag(parse(R"([{"id":"i1","name":"Minério","quantity":7},5,{"id":"i2"}])"));
  ASSERT_EQ(model.sell_entries().size(), 2u);
  EXPECT_EQ(model.sell_entries()[0].label, "Minério x7");
  EXPECT_EQ(model.sell_entries()[1].label, "? x1");
  model.set_sell_index(1);
  // Values out of range are corrected, not refused: a quantity of 5000 becomes 999, a start price
  // of 0 becomes 1, and a negative buyout becomes 0, which means none. Position 2 in the list of
  // durations is 48 hours.
  model.set_quantity(5000);
  model.set_start_price(0);
  model.set_buyout(-3);
  model.set_hours_index(2);
  EXPECT_FALSE(model.list_pressed());
  const Dict& sent = net.last();
  EXPECT_EQ(engine::get_str(sent, "type"), "auction_list");
  EXPECT_EQ(engine::get_str(sent, "npcId"), "npc");
  EXPECT_EQ(engine::get_str(sent, "itemId"), "i2");
  EXPECT_EQ(engine::get_int(sent, "qty"), 999);
  EXPECT_EQ(engine::get_int(sent, "startPrice"), 1);
  EXPECT_EQ(engine::get_int(sent, "buyout"), 0);
  EXPECT_EQ(engine::get_int(sent, "hours"), 48);
  model.set_bag(parse(R"([{"id":"i3"}])"));
  EXPECT_EQ(model.sell_index(), 0u);  // a rebuild selects the first entry
}

TEST_F(AuctionModelTest, MinePageAndTabRequests) {
  model.choose_tab("mine", 0);
  // Choosing the tab that is already open asks for the data again, so a second press works as a
  // refresh.
  model.choose_tab("mine", 0);
  EXPECT_EQ(net.types(), (std::vector<std::string>{"auction_mine", "auction_mine"}));
  // The bare 7 among the bids is skipped, and the record beside it is kept.
  model.on_message("auction_mine", parse(R"({"listings":[{"id":1}],"bids":[{"name":"Arco","myBid":5},7]})"));
  EXPECT_EQ(model.my_listings().size(), 1u);
  ASSERT_EQ(model.my_bids().size(), 1u);
  EXPECT_EQ(model.my_bids()[0].name, "Arco");
}

}  // namespace
}  // namespace client::auction
