// The stand-in server's answers to the hero's skills, through the real
// network client over loopback: instant and cast-time skills, the refusals
// a player meets (cooling, casting, no target), a burn's ticks, and the
// level the boss's fall gives.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

class StandinCastsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    // The heal mark is added only for a positive amount, so a heal without damage reads
    // "used:heal:0:heal".
    net->skill_used.connect([this](const Dict& m) {
      seen.push_back("used:" + engine::get_str(m, "skillId") + ":" + std::to_string(engine::get_int(m, "damage")) +
                     (engine::get_int(m, "heal") > 0 ? ":heal" : ""));
    });
    net->skill_error.connect([this](const std::string& id, const std::string& why) { seen.push_back("error:" + id + ":" + why); });
    net->player_cast_started.connect([this](const std::string& id, int ms, bool) {
      seen.push_back("start:" + id + ":" + std::to_string(ms));
    });
    net->player_cast_ended.connect([this](const std::string& id, bool ok, const std::string& why, int) {
      seen.push_back("end:" + id + ":" + (ok ? "ok" : why));
    });
    net->attack_blocked.connect([this](const std::string& why, int) { seen.push_back("blocked:" + why); });
    net->dot_tick_received.connect([this](const Dict& m) { seen.push_back("tick:" + engine::get_str(m, "monsterId")); });
    net->level_up_received.connect([this](int level, int, int, int, int) { seen.push_back("level:" + std::to_string(level)); });
    net->monster_spawned.connect([this](const Dict&) { ++spawned; });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    // Attached before the login is sent, so the list cannot arrive unheard.
    net->characters_received.connect([this](const Dict&) { listed = true; });
    net->send_login("bia", "segredo");
    ASSERT_TRUE(until([&] { return listed; }));
    net->send_select_character(0);
    // The world counts as entered once all nine monsters have been announced; the tests then name
    // some of them as targets.
    ASSERT_TRUE(until([&] { return spawned == 9; })) << spawned;
  }
  void TearDown() override {
    // The handlers write to seen, which is declared after net and would be destroyed before it.
    // Ending the client here, ahead of the server, avoids that.
    net.reset();
    game.server.stop();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // Searches everything seen so far, so a line from an earlier step would satisfy it too. Expected
  // lines within one test must therefore differ.
  bool heard(const std::string& line) {
    return until([&] { return std::find(seen.begin(), seen.end(), line) != seen.end(); });
  }
  // Advances the server in steps of 0.05, so 1.3 seconds take about 26 ticks and 0 takes none. The
  // client is not ticked here.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) game.tick(0.05);
  }
  size_t count(const std::string& prefix) const {
    return size_t(std::count_if(seen.begin(), seen.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }

  engine::FakeClock clock{100'000'000};
  // Declared before the game and the client, so both are built under the fake clock and gone
  // before it is lifted.
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  std::vector<std::string> seen;
  int spawned = 0;
  bool listed = false;
};

TEST_F(StandinCastsTest, InstantAndCastTimeSkillsLandOrAreRefusedAsAServerWould) {
  struct Step {
    const char* what;
    const char* skill;
    const char* monster;
    double then_s;  // server time after the request
    const char* want;
  };
  // The order matters, as each step builds on the state left by those before it: the first bolt
  // causes the cooldown the second meets, and the 1200 ms cast blocks the next skill. The last
  // step sends nothing and lets 1.3 s pass, just over the cast time.
  const Step steps[] = {
      {"an instant bolt lands at once", "firebolt", "lobo-1", 0, "used:firebolt:45"},
      {"the same bolt again is still cooling", "firebolt", "lobo-1", 0, "error:firebolt:Em recarga"},
      {"a monster skill needs a monster", "frost_bolt", "", 0, "error:frost_bolt:Sem alvo"},
      {"a heal needs none", "heal", "", 0, "used:heal:0:heal"},
      {"a cast-time skill starts its bar", "frost_bolt", "lobo-1", 0, "start:frost_bolt:1200"},
      {"anything during it is blocked", "meteor_ultimate", "", 0, "blocked:casting"},
      {"and it lands when its time is up", "", "", 1.3, "used:frost_bolt:70"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (*s.skill) net->send_use_skill(s.skill, s.monster);
    run(s.then_s);
    EXPECT_TRUE(heard(s.want));
  }
  EXPECT_TRUE(heard("end:frost_bolt:ok")) << "the bar's end before its confirmation";
  // Both lines are known to be present by now, so comparing their first positions compares their
  // order of arrival.
  EXPECT_LT(std::find(seen.begin(), seen.end(), "end:frost_bolt:ok") - seen.begin(),
            std::find(seen.begin(), seen.end(), "used:frost_bolt:70") - seen.begin());

  // The bolt's burn ticks three times, one a second, then stops.
  run(4);
  // The burn began with the first step's bolt, so 5.3 s of server time have passed, enough for all
  // three ticks.
  EXPECT_TRUE(until([&] { return count("tick:lobo-1") == 3; })) << count("tick:lobo-1");
  run(3);
  EXPECT_EQ(count("tick:lobo-1"), 3u);

  // A cancelled cast ends at once, and may be cast again.
  net->send_use_skill("frost_bolt", "lobo-2");
  run(0.1);
  // Only about 0.1 s of the 1.2 s cast has passed, so the cancel meets a cast still running.
  net->send_cancel_cast();
  EXPECT_TRUE(heard("end:frost_bolt:cancelled"));
}

TEST_F(StandinCastsTest, TheBossFallingRaisesTheHeroALevel) {
  const int level = engine::get_int(game.hero(), "level", 1);
  // The blows are sent without waiting for answers; together the 80 must be enough to bring the
  // boss down.
  for (int i = 0; i < 80; ++i) net->send_attack("", "acampamento-chefe-1", "physical");
  EXPECT_TRUE(heard("level:" + std::to_string(level + 1)));
  // The server's own record must agree with the level the client was told.
  EXPECT_EQ(engine::get_int(game.hero(), "level"), level + 1);
}

}  // namespace
}  // namespace client::test
