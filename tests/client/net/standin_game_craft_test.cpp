// The stand-in server's crafting against the real network client over
// loopback: the recipe book follows the bag, crafts spend materials, one
// recipe is refused for its station, enchanting answers in turn and gear
// comes apart into materials.
#include <functional>
#include <memory>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

// Drives crafting through the real client. Replies from the craft family collect in answers, while
// bag is replaced with each inventory message; a test therefore checks the reply first and then
// waits for the bag to agree.
class StandinCraftTest : public ::testing::Test {
 protected:
  // Login and selection go out one after the other without waiting for the character list. Ore in
  // the bag shows that both were handled and that the inventory has come.
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->inventory_received.connect([this](const Dict& items) { bag = items; });
    net->craft_message_received.connect([this](const std::string& type, const Dict& m) {
      // The signal passes the type beside the message, so it is put into a copy where tests can
      // read it like any other field.
      Dict d = m;
      d["type"] = type;
      answers.push_back(d);
    });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    net->send_login("bia", "segredo");
    net->send_select_character(0);
    ASSERT_TRUE(until([&] { return have("ore_t1") > 0; }));
  }
  void TearDown() override {
    // The client goes first, while the bag and answers its lambdas write to still exist.
    net.reset();
    game.server.stop();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // Adds up all stacks of one template; an entry without a quantity counts as one.
  int have(const std::string& tid) const {
    int n = 0;
    for (const Dict& e : bag)
      if (engine::get_str(e, "templateId") == tid) n += engine::get_int(e, "quantity", 1);
    return n;
  }
  // Gives the id of the first item made from the template, or an empty string when the bag has
  // none, which also serves as a test that an item is gone.
  std::string id_of(const std::string& tid) const {
    for (const Dict& e : bag)
      if (engine::get_str(e, "templateId") == tid) return engine::get_str(e, "id");
    return "";
  }
  Dict answer() {
    // Counts what is already there, so call this right after sending and before anything else
    // ticks the client; a reply taken in earlier would not count as new. If several come in one
    // tick, the last is returned. On a timeout the result is an empty object, so the caller's
    // checks fail instead of reading past the end.
    const size_t n = answers.size();
    EXPECT_TRUE(until([&] { return answers.size() > n; }));
    return answers.size() > n ? answers.back() : Dict::object();
  }
  // The result points into msg, so msg must be a variable that outlives it. An unknown id gives a
  // null pointer.
  static const Dict* recipe(const Dict& msg, const std::string& id) {
    for (const Dict& r : engine::array_ref(msg, "recipes"))
      if (engine::get_str(r, "id") == id) return &r;
    return nullptr;
  }

  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  // Starts as an empty array, so have() can loop over it and return 0 before the first inventory
  // arrives.
  Dict bag = Dict::array();
  std::vector<Dict> answers;
};

TEST_F(StandinCraftTest, TheBookFollowsTheBagAndACraftSpendsIt) {
  net->send_craft_recipes_request("");
  const Dict book = answer();
  ASSERT_EQ(engine::get_str(book, "type"), "craft_recipes");
  struct Row {
    const char* id;
    bool can_craft, level_ok;
  };
  // Only the tier 3 sword fails on level. The others marked false have the level but cannot be
  // crafted from the bag as it stands.
  for (const Row r : {Row{"bar_t1", true, true}, Row{"blade_t1", false, true}, Row{"sword_t3", false, false},
                      Row{"gilded_t1", false, true}, Row{"plank_t1", false, true}}) {
    SCOPED_TRACE(r.id);
    const Dict* rec = recipe(book, r.id);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(engine::get_bool(*rec, "canCraft"), r.can_craft);
    // The default is true, so a recipe that says nothing about level counts as allowed.
    EXPECT_EQ(engine::get_bool(*rec, "levelOk", true), r.level_ok);
  }
  net->send_craft_start("bar_t1", 2);
  const Dict made = answer();
  ASSERT_EQ(engine::get_str(made, "type"), "craft_result");
  EXPECT_EQ(engine::get_int(engine::array_ref(made, "items")[0], "quantity"), 2);
  // The bag comes in a message of its own, so it is waited for rather than read straight after the
  // result.
  ASSERT_TRUE(until([&] { return have("bar_t1") == 2; }));
  EXPECT_EQ(have("ore_t1"), 5);
  // The result carries the recipe list again with fresh flags: the blade was out of reach above,
  // and the two bars just made bring it within reach.
  EXPECT_TRUE(engine::get_bool(*recipe(made, "blade_t1"), "canCraft"));
  net->send_craft_start("gold_bar_t1", 1);
  const Dict refused = answer();
  EXPECT_EQ(engine::get_str(refused, "type"), "craft_error");
  EXPECT_TRUE(engine::get_bool(refused, "needStation"));
  net->send_craft_path_request({"ore_t1", "alloy_t9"});
  const Dict path = answer();
  // The bag holds 5 ore at this point while the reply's stash says 6, so the two numbers must not
  // be compared with each other.
  EXPECT_EQ(engine::get_int(engine::dict_ref(path, "stash"), "ore_t1"), 6);
  EXPECT_TRUE(engine::array_ref(engine::dict_ref(engine::dict_ref(path, "sources"), "alloy_t9"), "gather").empty());
}

TEST_F(StandinCraftTest, EnchantingAnswersInTurnAndGearComesApart) {
  const std::string runic = id_of("sword_t2");
  ASSERT_FALSE(runic.empty());
  struct Turn {
    const char* flag;
  };
  // The same request is sent twice and the outcome depends on its turn: the first is a success,
  // the second a reset. Swapping the rows would fail both.
  for (const Turn t : {Turn{"success"}, Turn{"reset"}}) {
    SCOPED_TRACE(t.flag);
    net->send_enchant_item(runic, false);
    const Dict r = answer();
    EXPECT_EQ(engine::get_str(r, "type"), "enchant_result");
    EXPECT_TRUE(engine::get_bool(r, t.flag));
  }
  net->send_imbue_item(id_of("sword_t1"), "ice");
  EXPECT_EQ(engine::get_str(answer(), "type"), "imbue_result");
  // Kept before the item is taken apart, since the bag can no longer supply it afterwards.
  const std::string helm = id_of("helm_t1");
  net->send_disassemble_item(helm);
  const Dict apart = answer();
  EXPECT_EQ(engine::get_str(apart, "type"), "disassemble_result");
  EXPECT_EQ(engine::get_int(engine::dict_ref(apart, "materials"), "bar_t1"), 2);
  // Each test has a server of its own and this one makes no bars, so the 2 in the bag are those
  // the helmet gave.
  ASSERT_TRUE(until([&] { return id_of("helm_t1").empty() && have("bar_t1") == 2; }));
}

}  // namespace
}  // namespace client::test
