// The stand-in server's trade and minigame against the real network client
// over loopback: the auction house's pages and scripted refusals, the shop,
// the bank and the stash moving items and gold, and minigame runs; the
// market's people (the jeweller, the pedlar's silences, the hawker's reach,
// Olga's vault, Bento's long talk), Beatriz leading or leaving a trade, the
// statue answering late or never, and the quests' hints for touch play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

// Puts the replies of many signals into one queue of type and message, in arrival order. Tests
// read it through next() and next_of(), which share the cursor seen; because the order is kept, a
// test can show that the server stayed silent by asking something else and seeing that reply come
// first.
class StandinMerchantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->inventory_received.connect([this](const Dict& items) { bag = items; });
    // These three signals share one signature and pass the message type themselves. The shop,
    // stash and trade signals below do not, so their names are supplied by hand.
    for (auto* family : {&net->auction_message_received, &net->bank_message_received, &net->craft_message_received})
      family->connect([this](const std::string& type, const Dict& m) { heard(type, m); });
    net->shop_state_received.connect([this](const Dict& m) { heard("shop_state", m); });
    net->shop_result_received.connect([this](const Dict& m) { heard("shop_result", m); });
    net->stash_update_received.connect([this](const Dict& items) { heard("stash_update", items); });
    // The reason is a plain string, wrapped as a Dict to fit the queue; tests compare it with a
    // Dict made from the expected text.
    net->stash_error.connect([this](const std::string& r) { heard("stash_error", Dict(r)); });
    net->quest_message_received.connect([this](const std::string& type, const Dict& m) { heard(type, m); });
    net->bind_town_result_received.connect([this](const Dict& m) { heard("bind_town_result", m); });
    net->trade_state_received.connect([this](const Dict& mine, const Dict&, bool my_ok, bool their_ok) {
      // Keeps the number of the hero's own offered items and the two acceptances; the partner's
      // items are left out.
      heard("trade_state", Dict{{"mine", mine.size()}, {"myAccepted", my_ok}, {"partnerAccepted", their_ok}});
    });
    net->trade_completed.connect([this](const Dict& m) { heard("trade_completed", m); });
    net->trade_cancelled.connect([this](const std::string& r) { heard("trade_cancelled", Dict(r)); });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    net->send_login("bia", "segredo");
    net->send_select_character(0);
    // The bag starts out null, so an array here means that the hero has entered and the inventory
    // has come.
    ASSERT_TRUE(until([&] { return bag.is_array(); }));
  }
  void TearDown() override {
    // The client must go before the queue and the bag that its lambdas write to.
    net.reset();
    game.server.stop();
  }
  void heard(const std::string& type, const Dict& m) { answers.emplace_back(type, m); }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // The next answer of `type`.
  Dict next(const std::string& type) {
    // Replies of other types are consumed on the way and cannot be read later, so ask for types in
    // the order they arrive: bank_result before the bank_state that follows it. A timeout gives an
    // empty object, which fails the caller's checks.
    for (;;) {
      if (!until([&] { return seen < answers.size(); })) return Dict::object();
      const auto& [t, m] = answers[seen++];
      if (t == type) return m;
    }
  }
  // The type of the next answer among `types`, its message in `out`: a
  // silence shows as the answer to a later request coming first.
  std::string next_of(std::initializer_list<const char*> types, Dict* out = nullptr) {
    for (;;) {
      // The dash stands for a timeout and matches no message type, so a comparison with an
      // expected type fails.
      if (!until([&] { return seen < answers.size(); })) return "-";
      const auto& [t, m] = answers[seen++];
      for (const char* want : types)
        if (t == want) {
          // Written only on a match; after a timeout the caller's variable is unchanged.
          if (out) *out = m;
          return t;
        }
    }
  }
  // Counts by item id: 0 when absent, 1 when the entry has no quantity.
  static int quantity(const Dict& list, const std::string& id) {
    for (const Dict& e : list)
      if (engine::get_str(e, "id") == id) return engine::get_int(e, "quantity", 1);
    return 0;
  }

  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  Dict bag;
  std::vector<std::pair<std::string, Dict>> answers;
  // Index of the first reply not yet read. It moves only forward and never passes the size of the
  // queue.
  size_t seen = 0;
};

TEST_F(StandinMerchantTest, AuctionPagesAndScriptedRefusals) {
  net->send_auction_search(Dict{{"page", 2}, {"sort", "time"}});
  Dict page = next("auction_results");
  // 45 listings at 15 to a page make 3 pages. Pages are counted from 0, so page 2 is the last and
  // is exactly full.
  EXPECT_EQ(engine::get_int(page, "pages"), 3);
  EXPECT_EQ(engine::get_int(page, "total"), 45);
  EXPECT_EQ(engine::array_ref(page, "listings").size(), 15u);
  net->send_auction_search(Dict{{"page", 0}, {"sort", "time"}, {"text", "ARCO"}});
  EXPECT_EQ(engine::get_int(next("auction_results"), "total"), 5);
  // The listing ids are sometimes numbers and sometimes strings, and both kinds have to reach the
  // server as they are.
  struct Case {
    const char* what;
    std::function<void()> send;
    bool ok;
    const char* reason;  // "-": none
  } cases[] = {
      {"a bid too low", [&] { net->send_auction_bid("cap_leiloeiro", Dict(7), 1); }, false, "bid_too_low"},
      {"a refusal without a reason", [&] { net->send_auction_bid("cap_leiloeiro", Dict("a-20"), 99999); }, false, "-"},
      {"an unlisted code", [&] { net->send_auction_buyout("cap_leiloeiro", Dict(13)); }, false, "estoque_travado"},
      {"a listing with bids", [&] { net->send_auction_cancel("cap_leiloeiro", Dict(15)); }, false, "has_bids"},
      {"a buyout", [&] { net->send_auction_buyout("cap_leiloeiro", Dict("a-2")); }, true, "-"},
      {"a bid", [&] { net->send_auction_bid("cap_leiloeiro", Dict(1), 137); }, true, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    const Dict r = next("auction_result");
    EXPECT_EQ(engine::get_bool(r, "ok"), c.ok);
    // Checks for the key first, so that a refusal without a reason is told apart from one whose
    // reason is empty.
    EXPECT_EQ(engine::has(r, "reason") ? engine::get_str(r, "reason") : "-", c.reason);
  }
  // Asked after the actions above, so the counts describe what the buyout and the bid left behind.
  net->send_auction_mine();
  const Dict mine = next("auction_mine");
  EXPECT_EQ(engine::array_ref(mine, "listings").size(), 4u);
  EXPECT_EQ(engine::array_ref(mine, "bids").size(), 1u);
}

TEST_F(StandinMerchantTest, ListingTakesTheItemAndCancellingGivesItBack) {
  net->send_auction_list("cap_leiloeiro", "it-bait", 2, 100, 0, 24);
  EXPECT_TRUE(engine::get_bool(next("auction_result"), "ok"));
  // The item leaves the bag as soon as it is listed, not when it is sold.
  ASSERT_TRUE(until([&] { return quantity(bag, "it-bait") == 0; }));
  net->send_auction_mine();
  // Kept as a Dict because an id may be a number or a string. It stays null if the listing is not
  // found, and the assertion after the loop then stops the test.
  Dict id;
  // A named variable, because the loop runs over a reference into it; a temporary could be gone
  // before the first pass.
  const Dict mine = next("auction_mine");
  for (const Dict& l : engine::array_ref(mine, "listings"))
    if (engine::get_str(l, "name") == "Isca de Lobo") id = l["id"];
  ASSERT_TRUE(id.is_number());
  net->send_auction_cancel("cap_leiloeiro", id);
  EXPECT_TRUE(engine::get_bool(next("auction_result"), "ok"));
  ASSERT_TRUE(until([&] { return quantity(bag, "it-bait") == 2; }));
}

TEST_F(StandinMerchantTest, ShopBankAndStashMoveItemsAndGold) {
  net->send_shop_open("cap_mercador");
  const Dict state = next("shop_state");
  // The default of -1 keeps a missing price from passing as a free one.
  EXPECT_EQ(engine::get_int64(engine::array_ref(state, "items")[0], "price", -1), 0) << "a free offer";
  net->send_shop_buy("cap_mercador", "food_bread", 20);
  EXPECT_TRUE(engine::get_bool(next("shop_result"), "ok"));
  net->send_bank_open("cap_banqueiro");
  EXPECT_EQ(engine::get_int(next("bank_state"), "maxSlots"), 60);
  net->send_bank_deposit("cap_banqueiro", "it-hp", 2);
  EXPECT_TRUE(engine::get_bool(next("bank_result"), "ok"));
  // 5 potions less the 2 put into the bank.
  ASSERT_TRUE(until([&] { return quantity(bag, "it-hp") == 3; }));
  // The last argument is true to pay in and false to take out. The hero does not carry this much,
  // so the refusal is no_gold; a vault that is short answers bank_no_gold.
  net->send_bank_gold("cap_banqueiro", 999'999'999, true);
  EXPECT_EQ(engine::get_str(next("bank_result"), "reason"), "no_gold");
  net->send_stash_open();
  // The stash holds one item on opening, and the deposit below makes it two.
  EXPECT_EQ(next("stash_update").size(), 1u);
  net->send_stash_deposit("it-mp");
  EXPECT_EQ(next("stash_update").size(), 2u);
  net->send_stash_withdraw_gold(5);
  EXPECT_EQ(next("stash_error"), Dict("ouro insuficiente"));
}

TEST_F(StandinMerchantTest, MinigameRunsEndByHitsOrTimeoutAndSpentNodesRefuse) {
  net->send_gather_nodes_request(1600);
  next("gather_nodes");
  // Sent raw. The reply carries the session id that each attempt has to repeat.
  net->_send(Dict{{"type", "gather_minigame_begin"}, {"nodeId", "ore-1"}});
  Dict start = next("gather_minigame_start");
  EXPECT_EQ(engine::get_int(start, "maxHits"), 3);
  const std::string session = engine::get_str(start, "sessionId");
  // The zone of the first attempt is centred at 0.6: 720 ms into 1200 ms.
  auto strike = [&](int attempt, int ms) {
    net->_send(Dict{{"type", "gather_minigame_attempt"}, {"sessionId", session}, {"attempt", attempt}, {"elapsedMs", ms}});
    return next("gather_minigame_result");
  };
  // 720 / 1200 = 0.6, the very centre of the zone, so the hit is perfect. The reply already holds
  // the next zone, centred at 0.3, which is 360 ms; the second strike at 0 ms misses it.
  Dict r = strike(1, 720);
  EXPECT_TRUE(engine::get_bool(r, "perfect"));
  EXPECT_EQ(engine::get_float(engine::dict_ref(engine::dict_ref(r, "next"), "zone"), "center"), 0.3);
  r = strike(2, 0);
  EXPECT_FALSE(engine::get_bool(r, "hit"));
  // 9000 ms is far past the 1200 ms of the run, so it ends by timeout with fewer than its 3 hits.
  r = strike(3, 9000);
  EXPECT_TRUE(engine::get_bool(r, "done"));
  EXPECT_EQ(engine::get_str(r, "endReason"), "timeout");
  // The run took a charge; spending the other two leaves a begin refused.
  for (int i = 0; i < 2; ++i) {
    net->send_gather_start("ore-1");
    next("gather_result");
  }
  net->_send(Dict{{"type", "gather_minigame_begin"}, {"nodeId", "ore-1"}});
  const Dict refused = next("gather_error");
  // The flag marks this as a refused minigame and not a refused plain gathering.
  EXPECT_TRUE(engine::get_bool(refused, "minigame"));
  EXPECT_EQ(engine::get_int(refused, "cooldownMs"), 1000);
}

// Every code the touch auction knows, an unlisted one and none, scripted by
// chat: each is taken by the next action only, of whatever kind.
TEST_F(StandinMerchantTest, AuctionRefusesTheNextActionWithAScriptedCode) {
  const char* codes[] = {"too_far",       "no_auctioneer", "bad_price",      "bad_quantity", "bad_duration",
                         "no_gold",       "bound",         "limit",          "duplicate",    "not_found",
                         "ended",         "own_listing",   "already_top",    "bid_too_low",  "no_buyout",
                         "has_bids",      "inventory_full", "gold_cap",      "server_error", "not_in_world",
                         "bad_request",   "caixa_fechada", ""};
  const std::function<void()> actions[] = {
      [&] { net->send_auction_bid("cap_leiloeiro", Dict(1), 137); },
      [&] { net->send_auction_buyout("cap_leiloeiro", Dict("a-2")); },
      [&] { net->send_auction_list("cap_leiloeiro", "it-bait", 1, 100, 0, 24); },
      [&] { net->send_auction_cancel("cap_leiloeiro", Dict(4)); },
  };
  // Must keep the order of actions above, since one index picks from both.
  const char* names[] = {"auction_bid", "auction_buyout", "auction_list", "auction_cancel"};
  // The 23 codes go round the four actions by i % 4. The empty code, at index 22, falls on a
  // listing: 22 % 4 = 2.
  for (size_t i = 0; i < std::size(codes); ++i) {
    SCOPED_TRACE(std::string("code '") + codes[i] + "' on " + names[i % 4]);
    clock.advance_sec(1.0);  // past the client's limit on heavy sends
    // The space goes in only with a code. Without one the bare command scripts a refusal that has
    // no reason.
    net->send_chat(std::string("/leilao-motivo") + (*codes[i] ? " " : "") + codes[i]);
    actions[i % 4]();
    const Dict r = next("auction_result");
    // The default is true, so a reply without the field does not pass for a refusal.
    EXPECT_FALSE(engine::get_bool(r, "ok", true));
    EXPECT_EQ(engine::get_str(r, "action"), names[i % 4]);
    EXPECT_EQ(engine::has(r, "reason"), *codes[i] != 0);
    EXPECT_EQ(engine::get_str(r, "reason"), codes[i]);
  }
  EXPECT_EQ(quantity(bag, "it-bait"), 2) << "a refused listing takes nothing";
  // Taken once: the next bid is judged as ever.
  clock.advance_sec(1.0);
  // The same bid that was refused in the loop now goes through, so those refusals left nothing
  // behind on the listing.
  net->send_auction_bid("cap_leiloeiro", Dict(1), 137);
  EXPECT_TRUE(engine::get_bool(next("auction_result"), "ok"));
}

TEST_F(StandinMerchantTest, TheMarketsShopsSellRareStacksServeFromNearAndLoseThePedlarsAnswers) {
  // Set before any of the market's people are asked for anything.
  game.market_on = true;
  // The jeweller's goods: a rare stack, an epic single, one above the level.
  net->send_shop_open(StandinGame::JEWELLER);
  Dict state = next("shop_state");
  EXPECT_EQ(engine::get_str(state, "name"), "Joias da Inês");
  // Refers into state, so it may be used only until state is assigned again further down.
  const Dict& goods = engine::array_ref(state, "items");
  // Fatal when it fails, because the entries up to index 3 are read next.
  ASSERT_EQ(goods.size(), 4u);
  EXPECT_EQ(engine::get_str(goods[0]["item"], "rarity"), "rare");
  EXPECT_GT(engine::get_int(goods[0]["item"], "maxStack"), 1);
  EXPECT_EQ(engine::get_str(goods[2]["item"], "rarity"), "epic");
  EXPECT_EQ(engine::get_int(goods[2]["item"], "maxStack", 1), 1);
  EXPECT_GT(engine::get_int(goods[3]["item"], "levelReq"), 1);
  const int64_t gold = engine::get_int64(state, "gold");
  net->send_shop_buy(StandinGame::JEWELLER, "gem_ruby", 3);
  Dict r = next("shop_result");
  ASSERT_TRUE(engine::get_bool(r, "ok"));
  // Three rubies at 400 each cost 1200.
  EXPECT_EQ(engine::get_int64(r, "gold"), gold - 3 * 400);
  std::string ruby;
  // The server picks the new item's id, so it is found by template, and the search stores it for
  // the checks and the sale below.
  ASSERT_TRUE(until([&] {
    for (const Dict& it : bag)
      if (engine::get_str(it, "templateId") == "gem_ruby") ruby = engine::get_str(it, "id");
    return !ruby.empty();
  }));
  EXPECT_EQ(quantity(bag, ruby), 3);
  // Two of the rare stack sold back, paid for both.
  net->send_shop_sell(StandinGame::JEWELLER, ruby, 2);
  r = next("shop_result");
  ASSERT_TRUE(engine::get_bool(r, "ok"));
  // Selling pays a quarter of 1600, so 400 each and 800 for two; the hero ends 400 below the
  // starting gold.
  EXPECT_EQ(engine::get_int64(r, "gold"), gold - 3 * 400 + 2 * (1600 / 4));
  ASSERT_TRUE(until([&] { return quantity(bag, ruby) == 1; }));

  // The hawker: refused from afar, served from near.
  game.hero()["x"] = 33008 - 250;
  game.hero()["y"] = 33392;
  net->send_shop_open(StandinGame::HAWKER);
  // A refused opening comes as a shop_result, not as a shop_state.
  r = next("shop_result");
  EXPECT_FALSE(engine::get_bool(r, "ok", true));
  EXPECT_EQ(engine::get_str(r, "reason"), "too_far");
  game.hero()["x"] = 33008 - 40;
  net->send_shop_open(StandinGame::HAWKER);
  EXPECT_EQ(engine::get_str(next("shop_state"), "name"), "Carroça da Vera");

  // The pedlar's first sale and the reopening after it go unanswered: the
  // capital's merchant, asked next, answers first each time.
  net->send_shop_open(StandinGame::PEDLAR);
  state = next("shop_state");
  // The gold before the unanswered sale, needed later to show that it was charged.
  const int64_t before = engine::get_int64(state, "gold");
  struct Step {
    const char* what;
    std::function<void()> send;
  } silences[] = {{"the first sale", [&] { net->send_shop_buy(StandinGame::PEDLAR, "potion_health_t1", 2); }},
                  {"the reopening", [&] { net->send_shop_open(StandinGame::PEDLAR); }}};
  // The order counts: the sale has to be the first thing lost and the reopening the second.
  for (const Step& s : silences) {
    SCOPED_TRACE(s.what);
    s.send();
    net->send_shop_open("cap_mercador");
    Dict m;
    // Both types are asked for, so a reply to the lost sale would show by its type and a reply to
    // the lost reopening by its npcId.
    EXPECT_EQ(next_of({"shop_state", "shop_result"}, &m), "shop_state");
    EXPECT_EQ(engine::get_str(m, "npcId"), "cap_mercador");
  }
  // The sale was made all the same; after that he answers.
  net->send_shop_open(StandinGame::PEDLAR);
  state = next("shop_state");
  EXPECT_EQ(engine::get_str(state, "npcId"), StandinGame::PEDLAR);
  // Two potions at 50 each: the missing 100 shows that the unanswered sale took place.
  EXPECT_EQ(engine::get_int64(state, "gold"), before - 2 * 50);
  net->send_shop_buy(StandinGame::PEDLAR, "potion_health_t1", 1);
  EXPECT_TRUE(engine::get_bool(next("shop_result"), "ok"));
}

TEST_F(StandinMerchantTest, OlgasVaultOfFortySlotsKeepsItsOwnItemsAndGold) {
  net->send_bank_open(StandinGame::SMALL_BANKER);
  Dict state = next("bank_state");
  EXPECT_EQ(engine::get_int(state, "maxSlots"), 40);
  EXPECT_EQ(engine::array_ref(state, "items").size(), 12u);
  // Both amounts are kept from the first state, so the checks below compare changes and not fixed
  // sums.
  const int64_t vault_gold = engine::get_int64(state, "gold"), carried = engine::get_int64(state, "characterGold");
  net->send_bank_deposit(StandinGame::SMALL_BANKER, "it-mp", 1);
  EXPECT_TRUE(engine::get_bool(next("bank_result"), "ok"));
  // The result is read before the state that follows it. Asking for the state first would skip the
  // result for good.
  EXPECT_EQ(engine::array_ref(next("bank_state"), "items").size(), 13u);
  net->send_bank_gold(StandinGame::SMALL_BANKER, 300, false);
  EXPECT_TRUE(engine::get_bool(next("bank_result"), "ok"));
  state = next("bank_state");
  EXPECT_EQ(engine::get_int64(state, "gold"), vault_gold - 300);
  // What leaves the vault reaches the hero in full: 300 less in one, 300 more in the other.
  EXPECT_EQ(engine::get_int64(state, "characterGold"), carried + 300);
  // Asks for the opening amount, though 300 of it has already been taken, so the vault is short by
  // 300.
  net->send_bank_gold(StandinGame::SMALL_BANKER, vault_gold, false);
  EXPECT_EQ(engine::get_str(next("bank_result"), "reason"), "bank_no_gold");
  // The capital's bank is another: untouched, 60 slots.
  net->send_bank_open("cap_banqueiro");
  state = next("bank_state");
  EXPECT_EQ(engine::get_int(state, "maxSlots"), 60);
  EXPECT_EQ(engine::array_ref(state, "items").size(), 12u);
  EXPECT_EQ(engine::get_int64(state, "gold"), 2500);
}

TEST_F(StandinMerchantTest, BentoTalksLongOnlyWhenTheMarketIsOn) {
  game.quests_on = true;
  // Puts the hero 40 units to the side of the storyteller's spot before talking to him.
  net->send_player_move(32624 - 40, 33232, "walk", "right");
  // Off comes first and on last, so the market is still on for the talk after the loop.
  for (const bool market : {false, true}) {
    SCOPED_TRACE(market ? "market on" : "market off");
    game.market_on = market;
    net->send_quest_list_request();
    const Dict list = next("quest_list");
    EXPECT_EQ(engine::has(engine::dict_ref(list, "npcs"), StandinGame::STORYTELLER), market);
  }
  net->send_npc_talk(StandinGame::STORYTELLER);
  const Dict talk = next("npc_dialog");
  EXPECT_EQ(engine::get_str(talk, "name"), "Bento");
  size_t chars = 0;
  // size() counts bytes, so an accented letter in UTF-8 adds more than one to the total.
  for (const Dict& line : engine::array_ref(talk, "lines")) chars += line.get<std::string>().size();
  EXPECT_GE(engine::array_ref(talk, "lines").size(), 5u);
  EXPECT_GT(chars, 600u) << "many pages of three lines";
}

TEST_F(StandinMerchantTest, EveryQuestHintHasATouchVariantThatNamesNoKey) {
  game.quests_on = true;
  // Stops 30 units short of the villager before talking to him.
  net->send_player_move(32880 - 30, 32976, "walk", "right");
  net->send_npc_talk("cap_aldeao_1");  // Tomás hands out his errand
  const Dict accepted = next("quest_accepted");
  const Dict list = next("quest_list");
  // The acceptance message carries a hint of its own, so it is checked together with those from
  // the list.
  std::vector<Dict> hinted = {accepted};
  // Quests without a hint are passed over; they need no touch variant.
  for (const Dict& q : engine::array_ref(list, "quests"))
    if (!engine::get_str(q, "hint").empty()) hinted.push_back(q);
  EXPECT_GE(hinted.size(), 3u) << "the accepted errand and two listed quests carry hints";
  for (const Dict& q : hinted) {
    SCOPED_TRACE(engine::get_str(q, "hint"));
    const std::string touch = engine::get_str(q, "hintTouch");
    EXPECT_FALSE(touch.empty());
    // A brace opens a placeholder for a key, which a touch hint must not contain.
    EXPECT_EQ(touch.find('{'), std::string::npos) << "a touch hint names no key: " << touch;
  }
}

TEST_F(StandinMerchantTest, BeatrizAcceptsFirstUntilAnOfferChangesAndLeavesWithOrWithoutAReason) {
  // Accepts the trade request and waits for the first state, so whatever follows acts on a trade
  // that is open.
  const auto open_trade = [&] {
    net->send_trade_response(true);
    return next("trade_state");
  };
  open_trade();
  // A chat command makes the partner accept while the hero has not, so the two flags can be told
  // apart.
  net->send_chat("/troca-aceita");
  Dict st = next("trade_state");
  EXPECT_TRUE(engine::get_bool(st, "partnerAccepted"));
  EXPECT_FALSE(engine::get_bool(st, "myAccepted"));
  net->send_trade_add_item("it-hp", 1);
  st = next("trade_state");
  EXPECT_FALSE(engine::get_bool(st, "partnerAccepted")) << "a changed offer takes her acceptance back";
  // She has to accept again after the change. With the hero's acceptance after hers, both sides
  // agree and the trade completes.
  net->send_chat("/troca-aceita");
  EXPECT_TRUE(engine::get_bool(next("trade_state"), "partnerAccepted"));
  net->send_trade_accept();
  EXPECT_EQ(next("trade_completed").size(), 1u) << "her ore comes";

  struct Case {
    const char* line;
    const char* reason;
  } leaves[] = {{"/troca-sai", ""}, {"/troca-recusa", "Beatriz desistiu da troca."}};
  for (const Case& c : leaves) {
    SCOPED_TRACE(c.line);
    // A cancellation ends the trade, so each way of leaving needs a new one.
    open_trade();
    net->send_chat(c.line);
    EXPECT_EQ(next("trade_cancelled"), Dict(c.reason));
  }
}

// A silence shows as a later binding's answer coming first.
TEST_F(StandinMerchantTest, TheStatueAnswersABindingLateOrNever) {
  // A probe: binding to "dark" is refused at once with a fixed text. If the other binding's reply
  // were already waiting, it would be read here instead and its message would not match.
  const auto refusal_first = [&] {
    net->send_bind_town("dark");
    return engine::get_str(next("bind_town_result"), "message");
  };
  // The delay is taken by the next binding only, so the probes after it are still answered at
  // once.
  game.next_bind_delay_s = 2.0;
  net->send_bind_town("capital");
  EXPECT_EQ(refusal_first(), "Este altar está profanado.");
  game.tick(1.9);
  EXPECT_EQ(refusal_first(), "Este altar está profanado.") << "not before its two seconds";
  // 1.9 + 0.2 = 2.1 s, past the two seconds, so the held reply is sent now.
  game.tick(0.2);
  Dict r = next("bind_town_result");
  EXPECT_TRUE(engine::get_bool(r, "success"));
  EXPECT_EQ(engine::get_str(r, "town"), "capital");

  // Silences one binding. The one to the capital uses it up, and the probe after it is answered as
  // before.
  net->send_chat("/altar-mudo");
  net->send_bind_town("capital");
  EXPECT_EQ(refusal_first(), "Este altar está profanado.");
  game.tick(60);
  EXPECT_EQ(refusal_first(), "Este altar está profanado.") << "never, however long";
  net->send_bind_town("capital");
  EXPECT_TRUE(engine::get_bool(next("bind_town_result"), "success")) << "the next is answered at once";
}

}  // namespace
}  // namespace client::test
