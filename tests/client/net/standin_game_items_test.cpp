// The stand-in server's bag against the real network client over loopback:
// what a hero enters with, and how wearing, taking off, dropping and using
// items are answered.
#include <chrono>
#include <functional>
#include <memory>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

// Holds the newest bag, gear and skill lists, each replaced whole when its message comes, and one
// list of replies to uses, discards and refusals. Tests read a reply with answer() and then check
// the lists against it.
class StandinItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->inventory_received.connect([this](const Dict& items) { bag = items; });
    net->equip_received.connect([this](const Dict& items) { gear = items; });
    net->skill_list_received.connect([this](const Dict& s) { skills = s; });
    // Three signals feed one list, so answer() can wait for a reply without knowing whether it
    // will be a success or an error.
    net->item_used_received.connect([this](const Dict& m) { answers.push_back(m); });
    net->item_error_received.connect([this](const Dict& m) { answers.push_back(m); });
    net->item_discard_result.connect([this](const Dict& m) { answers.push_back(m); });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    net->send_login("bia", "segredo");
    net->send_select_character(0);
    // The three lists start out null and turn into arrays when their messages arrive, so this
    // waits for all of them in whatever order they come.
    ASSERT_TRUE(until([&] { return bag.is_array() && gear.is_array() && skills.is_array(); }));
  }
  void TearDown() override {
    // Destroys the client while the members its lambdas write to are still there.
    net.reset();
    game.server.stop();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // Looks an item up by its own id, not its template: 0 when it is absent, 1 when the entry names
  // no quantity.
  static int quantity(const Dict& list, const std::string& id) {
    for (const Dict& e : list)
      if (engine::get_str(e, "id") == id) return engine::get_int(e, "quantity", 1);
    return 0;
  }
  // Gives the id of the item in a slot, or an empty string for a bare slot.
  static std::string worn(const Dict& list, const std::string& slot) {
    for (const Dict& e : list)
      if (engine::get_str(e, "equipSlotStr") == slot) return engine::get_str(e, "id");
    return "";
  }
  // Waits for the next answer and gives it.
  Dict answer() {
    // The count is taken on entry, so this has to follow the send directly. A timeout gives an
    // empty object.
    const size_t n = answers.size();
    EXPECT_TRUE(until([&] { return answers.size() > n; }));
    return answers.size() > n ? answers.back() : Dict::object();
  }

  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  Dict bag, gear, skills;
  std::vector<Dict> answers;
};

TEST_F(StandinItemsTest, AHeroEntersWithPotionsGearAndSkillsOnTheBar) {
  EXPECT_EQ(quantity(bag, "it-hp"), 5);
  EXPECT_EQ(quantity(bag, "it-mp"), 3);
  EXPECT_EQ(worn(gear, "weapon"), "it-dagger");
  // Fatal when it fails, because the next line indexes the list. The slot's default of -1 keeps a
  // missing slot from passing as slot 0.
  ASSERT_GE(skills.size(), 3u);
  EXPECT_EQ(engine::get_int(skills[0], "slot", -1), 0);
}

TEST_F(StandinItemsTest, WearingTakingOffAndDroppingMoveItemsBetweenBagAndGear) {
  net->send_equip_item("it-sword");
  ASSERT_TRUE(until([&] { return worn(gear, "weapon") == "it-sword"; }));
  // Only the gear was waited for. Reading the bag here relies on its update arriving no later than
  // the gear's.
  EXPECT_EQ(quantity(bag, "it-sword"), 0);
  EXPECT_EQ(quantity(bag, "it-dagger"), 1) << "the worn dagger went back into the bag";
  // Taking off goes by slot name, while putting on goes by item id.
  net->send_unequip_item("helmet");
  ASSERT_TRUE(until([&] { return worn(gear, "helmet").empty(); }));
  EXPECT_EQ(quantity(bag, "it-hood"), 1);
  net->send_item_discard("it-hp", 2, "r1");
  Dict dropped = answer();
  EXPECT_TRUE(engine::get_bool(dropped, "success"));
  EXPECT_EQ(engine::get_str(dropped, "requestId"), "r1");
  // 5 potions less the 2 dropped.
  ASSERT_TRUE(until([&] { return quantity(bag, "it-hp") == 3; }));
  // Wearing a potion is refused.
  net->send_equip_item("it-hp");
  EXPECT_EQ(engine::get_str(answer(), "reason"), "not_equippable");
}

TEST_F(StandinItemsTest, DiscardsAreAnsweredOnceByRequestIdAndOneMayBeLost) {
  struct Case {
    const char* name;
    const char* item;
    int qty;
    const char* rid;
    bool ok;
    const char* reason;
    int potions_left;
  };
  // The rows build on each other: the first drops 2 of 5 potions and uses up the id d1, which the
  // second sends again unchanged. The refused rows must all leave the count at 3.
  const Case cases[] = {
      {"part of a stack", "it-hp", 2, "d1", true, "", 3},
      {"the same request again", "it-hp", 2, "d1", false, "duplicate", 3},
      {"a worn item", "it-dagger", 1, "d2", false, "equipped", 3},
      {"more than the stack", "it-hp", 9, "d3", false, "bad_quantity", 3},
      {"an item not in the bag", "it-nothing", 1, "d4", false, "not_found", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net->send_item_discard(c.item, c.qty, c.rid);
    const Dict a = answer();
    // The default is the opposite of what is expected, so a reply without the field fails in
    // either case.
    EXPECT_EQ(engine::get_bool(a, "ok", !c.ok), c.ok);
    EXPECT_EQ(engine::get_str(a, "reason"), c.reason);
    EXPECT_EQ(engine::get_str(a, "itemId"), c.item);
    EXPECT_EQ(engine::get_int(a, "qty"), c.qty);
    EXPECT_EQ(engine::get_str(a, "requestId"), c.rid);
    ASSERT_TRUE(until([&] { return quantity(bag, "it-hp") == c.potions_left; }));
  }
  // A lost request: the next one's answer is the first to come, and the
  // lost one's id still works afterwards.
  game.drop_next_discard = true;
  net->send_item_discard("it-mp", 1, "d5");
  net->send_item_discard("it-hp", 1, "d6");
  // answer() returns the first reply to come after the two requests. Were d5 answered as well, its
  // reply would be expected ahead of d6.
  EXPECT_EQ(engine::get_str(answer(), "requestId"), "d6");
  EXPECT_EQ(quantity(bag, "it-mp"), 3);
  // The id is accepted and not called a duplicate, since a dropped request leaves no record of its
  // id. The count then goes from 3 to 2.
  net->send_item_discard("it-mp", 1, "d5");
  const Dict again = answer();
  EXPECT_EQ(engine::get_str(again, "requestId"), "d5");
  EXPECT_TRUE(engine::get_bool(again, "ok"));
  ASSERT_TRUE(until([&] { return quantity(bag, "it-mp") == 2; }));
}

TEST_F(StandinItemsTest, UsesAreAnsweredByKindCooldownAndFullness) {
  struct Case {
    const char* name;
    const char* item;
    const char* type;
    const char* reason;
  };
  // Order matters here: the first use starts the cooldown that the second runs into, and the third
  // shows that mana potions have a cooldown apart from it.
  const Case cases[] = {
      {"a health potion heals the wounded hero", "it-hp", "item_used", ""},
      {"the same kind cools for 8 s", "it-hp2", "item_error", "cooldown"},
      {"the other kind does not", "it-mp", "item_used", ""},
      {"an item not in the bag", "it-nothing", "item_error", "missing"},
      {"an item that heals nothing", "it-bait", "item_error", "unusable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net->send_use_item(c.item);
    const Dict a = answer();
    EXPECT_EQ(engine::get_str(a, "type"), c.type);
    EXPECT_EQ(engine::get_str(a, "reason"), c.reason);
    EXPECT_EQ(engine::get_str(a, "itemId"), c.item);
  }
  // Replies stand in the order of the cases, so index 0 is the healing potion and index 1 the one
  // refused for cooldown.
  EXPECT_EQ(engine::get_int(answers[0], "healHp"), 40) << "60 of 100: capped at full";
  EXPECT_EQ(engine::get_int(answers[0], "cooldownMs"), 8000);
  EXPECT_GT(engine::get_int(answers[1], "cooldownRemainingMs"), 0);
  // After the cooldown, with full health, the answer says so.
  game.tick(8.5);
  // This potion was refused earlier and so is still in the bag. With the 8 s over and health at
  // 100 of 100, fullness is the one reason left to refuse it.
  net->send_use_item("it-hp2");
  EXPECT_EQ(engine::get_str(answer(), "reason"), "full");
}

}  // namespace
}  // namespace client::test
