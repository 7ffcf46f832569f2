// The economy presenters: the bank's state and the auction, shop and
// crafting routing.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/economy_presenters.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/world_fakes.h"

namespace client::test {
namespace {

using EconomyTest = PresenterFixture;

// Missing fields fall back in different ways. Capacity is worked out anew from each bank_state:
// maxSlots wins over slots, 50 against 60, and with neither it is 40. Gold amounts keep their last
// known values, so 100 and 5 survive the two messages that leave them out.
TEST_F(EconomyTest, BankStateFieldsAndFallbacks) {
  BankPresenter b(host);
  std::vector<std::string> states, errors;
  b.state_changed.connect([&](const Dict& items, int cap, int64_t bank, int64_t own) {
    states.push_back(std::to_string(items.size()) + " " + std::to_string(cap) + " " + std::to_string(bank) + " " +
                     std::to_string(own));
  });
  b.error.connect([&](const std::string& r) { errors.push_back(r); });
  b.start();
  feed_line(R"({"type":"bank_state","items":[{}],"slots":60,"gold":100,"characterGold":5})");
  feed_line(R"({"type":"bank_state","items":[],"maxSlots":50,"slots":60})");
  feed_line(R"({"type":"bank_state"})");
  feed_line(R"({"type":"bank_result","ok":true})");
  feed_line(R"({"type":"bank_result","ok":false,"reason":"full"})");
  // A result without an "ok" field is not taken as a failure. The explicit false is what reports
  // an error, so "full" stays the only entry.
  feed_line(R"({"type":"bank_result"})");
  EXPECT_EQ(states, (std::vector<std::string>{"1 60 100 5", "0 50 100 5", "0 40 100 5"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"full"}));
  // The stash never changes the capacity.
  states.clear();
  // One stash update announces two states: first the new items with the old gold, "2 40 100 5",
  // then the new gold, "2 40 30 9". A listener must accept the passing mix of new items and old
  // amounts.
  feed_line(R"({"type":"stash_update","items":[{},{}],"gold":30,"characterGold":9})");
  feed_line(R"({"type":"stash_error","reason":"nope"})");
  EXPECT_EQ(states, (std::vector<std::string>{"2 40 100 5", "2 40 30 9"}));
  EXPECT_EQ(errors.back(), "nope");
}

TEST_F(EconomyTest, AuctionShopAndCraftRouting) {
  AuctionPresenter a(host);
  ShopPresenter s(host);
  CraftingPresenter c(host);
  std::vector<std::string> seen;
  a.results.connect([&](const Dict&) { seen.push_back("results"); });
  a.mine.connect([&](const Dict&) { seen.push_back("mine"); });
  a.result.connect([&](const Dict&) { seen.push_back("result"); });
  s.state_changed.connect([&](const Dict&) { seen.push_back("shop state"); });
  c.message.connect([&](const std::string& t, const Dict&) { seen.push_back(t); });
  c.station_requested.connect([&](const std::string& k) { seen.push_back("station " + k); });
  a.start();
  s.start();
  c.start();
  // The messages carry nothing but their type, so an empty body must be relayed too. All three
  // presenters listen at once, and the exact list shows that no message reaches a second one.
  for (const char* t : {"auction_results", "auction_mine", "auction_result", "shop_state", "craft_result", "gather_error"})
    feed_line(std::string(R"({"type":")") + t + "\"}");
  // Station requests come from the HUD hub and not from the server, so the crafting presenter has
  // two sources to connect in start().
  hud->craft_station_requested.emit("forja");
  EXPECT_EQ(seen, (std::vector<std::string>{"results", "mine", "result", "shop state", "craft_result", "gather_error",
                                            "station forja"}));
}

}  // namespace
}  // namespace client::test
