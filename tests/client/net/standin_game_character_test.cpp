// The stand-in server's answers to the hero's attributes, its combat sheet,
// its death and its respawn, through the real network client over loopback.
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

class StandinCharacterTest : public ::testing::Test {
 protected:
  // Leaves each test with a hero in the world and one entry in stats, which is why stats.back()
  // can be read at once. The stats signal is connected before the hero is selected, so that first
  // record cannot be missed. A failed ASSERT here makes gtest skip the test body but still run
  // TearDown.
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->stats_update_received.connect([this](const Dict& m) { stats.push_back(m); });
    net->combat_stats_received.connect([this](const Dict& m) { sheets.push_back(m); });
    net->error_received.connect([this](const std::string& why) { seen.push_back("error:" + why); });
    net->player_died_received.connect([this](const Dict& m) { deaths.push_back(m); });
    net->player_respawned_received.connect([this](const Dict& m) { respawns.push_back(m); });
    net->respawn_error_received.connect([this](const Dict& m) {
      // Packs a refusal into one string, such as "refused:too_soon:2000". A message without
      // remainingMs gives -1, which keeps it apart from a real remainder of zero.
      seen.push_back("refused:" + engine::get_str(m, "reason") + ":" + std::to_string(engine::get_int(m, "remainingMs", -1)));
    });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    net->characters_received.connect([this](const Dict&) { listed = true; });
    net->send_login("bia", "segredo");
    ASSERT_TRUE(until([&] { return listed; }));
    net->send_select_character(1);  // Ruivaldo, the warrior
    ASSERT_TRUE(until([&] { return !stats.empty(); }));
  }
  void TearDown() override {
    // The signal lambdas write into this fixture's vectors. Those are declared after net and would
    // be destroyed before it, so the client has to go here while they still exist.
    net.reset();
    game.server.stop();
  }
  // Ticks the client with zero seconds while polling, so waiting adds no frame time to it. The
  // server's timers are left to run().
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // Sends a raw message; without a stat the key is left out altogether rather than sent empty.
  void send(const char* type, const char* stat = nullptr) {
    Dict m{{"type", type}};
    if (stat) m["stat"] = stat;
    net->_send(m);
  }
  // Moves the server on in steps of 0.05 s, so run(1.0) makes 20 ticks. A length between two steps
  // is rounded up to the next one.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) game.tick(0.05);
  }

  engine::FakeClock clock{100'000'000};
  // Declared after the clock it points at and before the server and the client, so both are built,
  // and destroyed, while the fake clock is in force.
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  std::vector<Dict> stats, sheets, deaths, respawns;
  std::vector<std::string> seen;
  bool listed = false;
};

TEST_F(StandinCharacterTest, PointsCostWhatTheValueAsksAndTheSheetFollows) {
  // This reference points into the vector, and a later push may move its elements. Both reads
  // therefore come before anything is sent.
  const Dict& first = stats.back();
  EXPECT_EQ(engine::get_int(first, "str"), 12);
  EXPECT_EQ(engine::get_int(first, "statPoints"), 5);
  // Strength 12 costs 2 a point: two points take 4 of the 5.
  send("allocate_stat", "str");
  send("allocate_stat", "str");
  // Two answers in one frame reach the listeners as one update.
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "str") == 14; }));
  EXPECT_EQ(engine::get_int(stats.back(), "str"), 14);
  EXPECT_EQ(engine::get_int(stats.back(), "statPoints"), 1);
  EXPECT_EQ(engine::get_int(stats.back(), "currentHp"), 180) << "the whole record, not the attributes alone";
  // One point is left and strength costs more than that, so this request is turned down with an
  // error text.
  send("allocate_stat", "str");
  ASSERT_TRUE(until([&] { return !seen.empty(); }));
  EXPECT_EQ(seen.back(), "error:Pontos de atributo insuficientes.");
  send("allocate_stat", "luk");  // luck 3 costs 1
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "luk") == 4; }));
  EXPECT_EQ(engine::get_int(stats.back(), "luk"), 4);
  EXPECT_EQ(engine::get_int(stats.back(), "statPoints"), 0);

  send("combat_stats_request");
  ASSERT_TRUE(until([&] { return !sheets.empty(); }));
  const Dict& sheet = sheets.back();
  // Only the presence of these keys is checked; the average attack below is the one value worked
  // out.
  for (const char* key : {"offense", "avgAutoAttack", "attacksPerSec", "critChancePct", "hit", "defense", "flee",
                          "hpMax", "mpRegen", "pvp", "resist", "effects"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(engine::has(sheet, key));
  }
  EXPECT_DOUBLE_EQ(engine::get_float(sheet, "avgAutoAttack"), 12.0 + 28);  // (9 + 15) / 2 + 2 × strength 14
}

TEST_F(StandinCharacterTest, PointsInStepsALevelUpBetweenLostPointsAndALateSheet) {
  // Luck 3 costs 1 a point; the first point brings a level-up with it.
  game.level_up_after_next_point = true;
  // The level is read before the request, so the test depends on the rise by one and not on the
  // starting level.
  const int level = engine::get_int(stats.back(), "level", 1);
  send("allocate_stat", "luk");
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "level", 1) == level + 1; }));
  EXPECT_EQ(engine::get_int(stats.back(), "luk"), 4);
  // Of the 5 points one is spent, and the level-up brings 3, which leaves 7.
  EXPECT_EQ(engine::get_int(stats.back(), "statPoints"), 5 - 1 + 3);
  send("allocate_stat", "luk");
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "luk") == 5; }));
  EXPECT_EQ(engine::get_int(stats.back(), "level", 1), level + 1) << "once only";
  // Lost points change nothing; the next answered one shows that.
  game.drop_allocations = true;
  send("allocate_stat", "luk");
  // Messages are read in the order sent. Once the sheet is here, the point before it has been read
  // with the drop flag still on, and the flag can be cleared without letting that point through.
  send("combat_stats_request");  // its answer says the point was read
  ASSERT_TRUE(until([&] { return !sheets.empty(); }));
  // Emptied so that the checks further down see only the delayed sheet.
  sheets.clear();
  game.drop_allocations = false;
  send("allocate_stat", "vit");
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "vit") == 10; }));
  EXPECT_EQ(engine::get_int(stats.back(), "luk"), 5);
  // A sheet asked for late comes after its delay of ticks, and only then.
  game.next_sheet_delay_s = 6;
  send("combat_stats_request");
  send("allocate_stat", "vit");  // a later answer shows the request was read
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "vit") == 11; }));
  EXPECT_TRUE(sheets.empty());
  // Stops just short of the 6 s. The allocation after it makes a full round trip, so a sheet sent
  // too early would have arrived by then.
  run(5.9);
  send("allocate_stat", "vit");
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "vit") == 12; }));
  EXPECT_TRUE(sheets.empty());
  // 5.9 + 0.2 passes the 6 s, so the sheet is now due.
  run(0.2);
  ASSERT_TRUE(until([&] { return !sheets.empty(); }));
  EXPECT_EQ(sheets.size(), 1u);
}

TEST_F(StandinCharacterTest, ABlowThatEmptiesTheHealthKillsAndTheStatueWaitsItsDelay) {
  // The hero is alive, so the refusal names no remaining time and reads as -1.
  send("respawn");
  ASSERT_TRUE(until([&] { return seen.size() == 1; }));
  EXPECT_EQ(seen[0], "refused:not_dead:-1");
  // hurt_hero() changes the hero and returns the messages that tell of it; the client hears
  // nothing until the test sends them.
  for (const Dict& line : game.hurt_hero("Chefe Bandido", 100)) game.send(line);
  // The first record came in SetUp, so the second is the blow's: 180 - 100 = 80.
  ASSERT_TRUE(until([&] { return stats.size() == 2; }));
  EXPECT_EQ(engine::get_int(stats.back(), "currentHp"), 80);
  EXPECT_TRUE(deaths.empty());
  // 100 is more than the 80 left, so this blow kills.
  for (const Dict& line : game.hurt_hero("Chefe Bandido", 100)) game.send(line);
  ASSERT_TRUE(until([&] { return deaths.size() == 1; }));
  EXPECT_EQ(engine::get_str(deaths[0], "killer"), "Chefe Bandido");
  EXPECT_EQ(engine::get_int(deaths[0], "respawnDelayMs"), 3000);
  EXPECT_TRUE(game.hurt_hero("Chefe Bandido", 100).empty()) << "no blows on the dead";
  run(1.0);
  send("respawn");
  ASSERT_TRUE(until([&] { return seen.size() == 2; }));
  // One second of the 3000 ms has passed, so 2000 remain.
  EXPECT_EQ(seen[1], "refused:too_soon:2000");
  // Brings the total to 3.05 s, past the delay, so the next refusal can only be the scripted one.
  run(2.05);
  game.respawn_refusal = "busy";
  send("respawn");
  ASSERT_TRUE(until([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen[2], "refused:busy:-1");
  // The scripted refusal was used up by the request before, so this one succeeds without the field
  // being reset.
  send("respawn");
  ASSERT_TRUE(until([&] { return respawns.size() == 1; }));
  EXPECT_EQ(engine::get_str(respawns[0], "mode"), "village");
  EXPECT_EQ(engine::get_str(respawns[0], "village"), "vale_sombrio");
  // The new health comes in a stats record of its own, so it is waited for separately from the
  // respawn message.
  ASSERT_TRUE(until([&] { return engine::get_int(stats.back(), "currentHp") == 240; }));
}

}  // namespace
}  // namespace client::test
