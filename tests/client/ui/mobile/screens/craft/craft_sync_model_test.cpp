// The crafting screen's waits on a fake clock: the first load and its
// failures, a craft answered, a silent craft re-read three times and then
// locked with nothing more sent, and a late answer unlocking.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/screens/craft/oficios/craft_sync_model.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using S = CraftSyncModel;

// Plays the crafting model's conversation by hand: Sent counts what the model asks for, and the
// tests stand in for the server by calling recipes_arrived, answered and error. Time moves through
// pass, which advances the fake clock and then polls, so a timeout takes effect at a known step. A
// test brings the model to its loaded state first, then creates a craft and follows busy and sync
// until a new craft is accepted.
struct Sent final : CraftSyncRequests {
  int recipes = 0, bag = 0, crafts = 0;
  void request_recipes() override { ++recipes; }
  void reread_bag() override { ++bag; }
  void craft(const std::string&, int) override { ++crafts; }
};

struct CraftSyncFixture : ::testing::Test {
  engine::FakeClock fake;
  // Members are built in this order and destroyed in reverse, so the clock exists before the
  // override refers to it, and the override is gone before the clock is.
  engine::ClockOverride guard{fake};
  Sent sent;
  S model{sent};

  void pass(double s) {
    fake.advance_sec(s);
    model.poll();
  }
  void loaded() {
    model.request();
    model.recipes_arrived();
  }
};

TEST_F(CraftSyncFixture, FirstLoadEndsReadyFailedOrTimedOut) {
  model.request();
  EXPECT_TRUE(model.waiting());
  model.recipes_arrived();
  EXPECT_FALSE(model.waiting());
  EXPECT_FALSE(model.failed());
  pass(60);
  EXPECT_FALSE(model.failed());  // the timer stopped with the list

  model.request();
  model.error(Dict::parse(R"({"reason": "Ofícios fechados"})"));
  EXPECT_TRUE(model.failed());
  EXPECT_EQ(model.fail_reason(), "Ofícios fechados");

  model.request();
  pass(S::TIMEOUT_S - 0.1);
  EXPECT_TRUE(model.waiting());
  pass(0.2);
  EXPECT_TRUE(model.failed());
  EXPECT_EQ(model.fail_reason(), S::NO_ANSWER);
}

TEST_F(CraftSyncFixture, AnsweredCraftSyncsThenIdles) {
  loaded();
  ASSERT_TRUE(model.create("tabua", 2));
  EXPECT_TRUE(model.busy());
  EXPECT_FALSE(model.create("tabua", 2));
  model.answered();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.sync(), S::SYNCING);
  EXPECT_EQ(sent.bag, 1);
  // Being no longer busy is not enough: a new craft is refused until the list that follows the
  // answer has arrived and cleared the sync text.
  EXPECT_FALSE(model.create("tabua", 1));
  model.recipes_arrived();
  EXPECT_EQ(model.sync(), "");
  EXPECT_TRUE(model.create("tabua", 1));
}

TEST_F(CraftSyncFixture, SilentCraftRereadsThreeTimesThenLocksUntilALateAnswer) {
  loaded();
  model.create("tabua", 1);
  // Taken after the load and the craft, so requests made before the first timeout stay out of the
  // differences below.
  const int before = sent.recipes;
  pass(S::TIMEOUT_S);
  EXPECT_EQ(model.sync(), S::CONFIRMING);
  EXPECT_EQ(sent.recipes, before + 1);
  model.recipes_arrived();  // a list while the craft is in flight keeps it locked
  EXPECT_EQ(model.sync(), S::CONFIRMING);
  pass(S::TIMEOUT_S);
  pass(S::TIMEOUT_S);
  EXPECT_EQ(sent.recipes, before + S::MAX_RESYNCS);
  // The three earlier timeouts used up the re-reads, so this fourth one locks the model instead of
  // asking again.
  pass(S::TIMEOUT_S);
  EXPECT_EQ(model.sync(), S::LOCKED);
  pass(10 * S::TIMEOUT_S);
  EXPECT_EQ(sent.recipes, before + S::MAX_RESYNCS);
  EXPECT_EQ(model.sync(), S::LOCKED);
  EXPECT_TRUE(model.busy());

  model.answered();  // late
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.sync(), S::SYNCING);
  model.recipes_arrived();
  EXPECT_TRUE(model.create("tabua", 1));
}

TEST_F(CraftSyncFixture, ErrorAfterLoadIsAFailedResultWithTheDefaultReason) {
  loaded();
  model.create("tabua", 1);
  // An empty record carries no reason, so the default text is used. The list is already loaded, so
  // the error belongs to the craft and failed() stays false.
  model.error(Dict::object());
  EXPECT_FALSE(model.busy());
  EXPECT_FALSE(model.failed());
  EXPECT_EQ(model.error_result(), S::CRAFT_ERROR);
  const int serial = model.resync_serial();
  model.create("tabua", 1);
  model.answered();
  EXPECT_EQ(model.resync_serial(), serial + 1);
}

}  // namespace
}  // namespace client
