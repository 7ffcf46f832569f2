// The stand-in server's trade and minigame against the real network client
// over loopback: the auction house's pages and scripted refusals, the shop,
// the bank and the stash moving items and gold, and minigame runs.
#include <functional>
#include <memory>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

class StandinMerchantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->inventory_received.connect([this](const Dict& items) { bag = items; });
    for (auto* family : {&net->auction_message_received, &net->bank_message_received, &net->craft_message_received})
      family->connect([this](const std::string& type, const Dict& m) { heard(type, m); });
    net->shop_state_received.connect([this](const Dict& m) { heard("shop_state", m); });
    net->shop_result_received.connect([this](const Dict& m) { heard("shop_result", m); });
    net->stash_update_received.connect([this](const Dict& items) { heard("stash_update", items); });
    net->stash_error.connect([this](const std::string& r) { heard("stash_error", Dict(r)); });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    net->send_login("bia", "segredo");
    net->send_select_character(0);
    ASSERT_TRUE(until([&] { return bag.is_array(); }));
  }
  void TearDown() override {
    net.reset();
    game.server.stop();
  }
  void heard(const std::string& type, const Dict& m) { answers.emplace_back(type, m); }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // The next answer of `type`.
  Dict next(const std::string& type) {
    for (;;) {
      if (!until([&] { return seen < answers.size(); })) return Dict::object();
      const auto& [t, m] = answers[seen++];
      if (t == type) return m;
    }
  }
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
  size_t seen = 0;
};

TEST_F(StandinMerchantTest, AuctionPagesAndScriptedRefusals) {
  net->send_auction_search(Dict{{"page", 2}, {"sort", "time"}});
  Dict page = next("auction_results");
  EXPECT_EQ(engine::get_int(page, "pages"), 3);
  EXPECT_EQ(engine::get_int(page, "total"), 45);
  EXPECT_EQ(engine::array_ref(page, "listings").size(), 15u);
  net->send_auction_search(Dict{{"page", 0}, {"sort", "time"}, {"text", "ARCO"}});
  EXPECT_EQ(engine::get_int(next("auction_results"), "total"), 5);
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
    EXPECT_EQ(engine::has(r, "reason") ? engine::get_str(r, "reason") : "-", c.reason);
  }
  net->send_auction_mine();
  const Dict mine = next("auction_mine");
  EXPECT_EQ(engine::array_ref(mine, "listings").size(), 4u);
  EXPECT_EQ(engine::array_ref(mine, "bids").size(), 1u);
}

TEST_F(StandinMerchantTest, ListingTakesTheItemAndCancellingGivesItBack) {
  net->send_auction_list("cap_leiloeiro", "it-bait", 2, 100, 0, 24);
  EXPECT_TRUE(engine::get_bool(next("auction_result"), "ok"));
  ASSERT_TRUE(until([&] { return quantity(bag, "it-bait") == 0; }));
  net->send_auction_mine();
  Dict id;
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
  EXPECT_EQ(engine::get_int64(engine::array_ref(state, "items")[0], "price", -1), 0) << "a free offer";
  net->send_shop_buy("cap_mercador", "food_bread", 20);
  EXPECT_TRUE(engine::get_bool(next("shop_result"), "ok"));
  net->send_bank_open("cap_banqueiro");
  EXPECT_EQ(engine::get_int(next("bank_state"), "maxSlots"), 60);
  net->send_bank_deposit("cap_banqueiro", "it-hp", 2);
  EXPECT_TRUE(engine::get_bool(next("bank_result"), "ok"));
  ASSERT_TRUE(until([&] { return quantity(bag, "it-hp") == 3; }));
  net->send_bank_gold("cap_banqueiro", 999'999'999, true);
  EXPECT_EQ(engine::get_str(next("bank_result"), "reason"), "no_gold");
  net->send_stash_open();
  EXPECT_EQ(next("stash_update").size(), 1u);
  net->send_stash_deposit("it-mp");
  EXPECT_EQ(next("stash_update").size(), 2u);
  net->send_stash_withdraw_gold(5);
  EXPECT_EQ(next("stash_error"), Dict("ouro insuficiente"));
}

TEST_F(StandinMerchantTest, MinigameRunsEndByHitsOrTimeoutAndSpentNodesRefuse) {
  net->send_gather_nodes_request(1600);
  next("gather_nodes");
  net->_send(Dict{{"type", "gather_minigame_begin"}, {"nodeId", "ore-1"}});
  Dict start = next("gather_minigame_start");
  EXPECT_EQ(engine::get_int(start, "maxHits"), 3);
  const std::string session = engine::get_str(start, "sessionId");
  // The zone of the first attempt is centred at 0.6: 720 ms into 1200 ms.
  auto strike = [&](int attempt, int ms) {
    net->_send(Dict{{"type", "gather_minigame_attempt"}, {"sessionId", session}, {"attempt", attempt}, {"elapsedMs", ms}});
    return next("gather_minigame_result");
  };
  Dict r = strike(1, 720);
  EXPECT_TRUE(engine::get_bool(r, "perfect"));
  EXPECT_EQ(engine::get_float(engine::dict_ref(engine::dict_ref(r, "next"), "zone"), "center"), 0.3);
  r = strike(2, 0);
  EXPECT_FALSE(engine::get_bool(r, "hit"));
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
  EXPECT_TRUE(engine::get_bool(refused, "minigame"));
  EXPECT_EQ(engine::get_int(refused, "cooldownMs"), 1000);
}

}  // namespace
}  // namespace client::test
