// The stand-in server's monsters, driven by the real network client over
// loopback: the camp on entering, its wandering and aggro on the ticks, the
// boss's casts of every shape, kills with their drops, despawn and respawn,
// and the pickup answers.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "support/net_wait.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

class StandinMonstersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->monster_spawned.connect([this](const Dict& m) { spawned[engine::get_str(m, "id")] = m; });
    net->monster_despawned.connect([this](const std::string& id) { despawned.push_back(id); });
    net->monster_moved.connect([this](const std::string& id, const double&, const double&, const std::string& state) {
      moves[id].insert(state);
    });
    net->monster_state_changed.connect([this](const std::string& id, const std::string& state, const std::string& aggro) {
      states[id].push_back(state + ":" + aggro);
    });
    net->mob_cast_received.connect([this](const std::string& type, const Dict& m) {
      casts.push_back(type + ":" + engine::get_str(m, "shape"));
    });
    net->drop_spawned.connect([this](const Dict& d) { drops.push_back(d); });
    net->drop_despawned.connect([this](const std::string& id, const std::string& reason) {
      answers.push_back("despawn:" + id + ":" + reason);
    });
    net->loot_pickup_failed.connect([this](const std::string& id, const std::string& reason) {
      answers.push_back("refused:" + id + ":" + reason);
    });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
    net->characters_received.connect([this](const Dict&) { listed = true; });
    net->send_login("bia", "segredo");
    ASSERT_TRUE(until([&] { return listed; }));
    net->send_select_character(0);
    ASSERT_TRUE(until([&] { return spawned.size() == 9; })) << spawned.size();
  }
  void TearDown() override {
    net.reset();
    game.server.stop();
  }
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] { net->tick(0.0); });
  }
  // Server time in steps of 50 ms, then the client reads what came.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) game.tick(0.05);
    flush();
  }
  void flush() {
    const auto until_t = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until_t) {
      engine::net::poll();
      net->tick(0.0);
    }
  }
  void kill(const std::string& id, int blows) {
    const size_t before = despawned.size() + drops.size();
    for (int i = 0; i < blows; ++i) net->send_attack("", id, "physical");
    ASSERT_TRUE(until([&] { return despawned.size() + drops.size() > before; })) << id;
  }
  double hero_x() const { return engine::get_float(const_cast<StandinGame&>(game).hero(), "x"); }
  double hero_y() const { return engine::get_float(const_cast<StandinGame&>(game).hero(), "y"); }

  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  std::map<std::string, Dict> spawned;
  std::vector<std::string> despawned;
  std::map<std::string, std::set<std::string>> moves;
  std::map<std::string, std::vector<std::string>> states;
  std::vector<std::string> casts;
  std::vector<Dict> drops;
  std::vector<std::string> answers;
  bool listed = false;
};

TEST_F(StandinMonstersTest, TheCampWandersFightsCastsDiesAndDrops) {
  // Who is there.
  const Dict& guard = spawned.at("acampamento-guarda-1");
  EXPECT_TRUE(engine::get_bool(guard, "elite"));
  EXPECT_EQ(engine::get_array(guard, "affixes").size(), 2u);
  EXPECT_EQ(engine::get_str(spawned.at("acampamento-chefe-1"), "rank"), "boss");
  EXPECT_EQ(engine::get_str(spawned.at("acampamento-pet-1"), "ownerUsername"), "bruna");
  EXPECT_NEAR(engine::get_float(spawned.at("acampamento-chefe-1"), "x"), hero_x() + StandinGame::CAMP_DX + 20, 1e-6);
  EXPECT_EQ(engine::get_str(spawned.at("lobo-1"), "name"), "Lobo Sombrio");
  EXPECT_EQ(engine::get_str(spawned.at("acampamento-lodo-1"), "visualId"), "bog_slime");

  // Left alone, the camp wanders; the two beside the hero stay still.
  run(8);
  EXPECT_TRUE(moves["acampamento-lobo-1"].count("patrol"));
  EXPECT_FALSE(moves.count("lobo-1"));
  EXPECT_TRUE(casts.empty()) << "no fight, no casts";

  // The hero walks into the camp: aggro on the hero, never by the pet.
  game.hero()["x"] = hero_x() + StandinGame::CAMP_DX;
  game.hero()["y"] = hero_y() + StandinGame::CAMP_DY;
  run(1);
  ASSERT_FALSE(states["acampamento-chefe-1"].empty());
  EXPECT_EQ(states["acampamento-chefe-1"].front(), "aggro:" + game.user);
  EXPECT_TRUE(states["acampamento-pet-1"].empty());
  // The boss casts every shape in turn; every third cast is cancelled.
  run(25);
  std::vector<std::string> starts;
  for (const auto& c : casts)
    if (c.rfind("mob_cast_start:", 0) == 0) starts.push_back(c.substr(15));
  ASSERT_GE(starts.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(starts.begin(), starts.begin() + 5),
            (std::vector<std::string>{"circle_self", "circle_target", "cone", "line", "ring"}));
  EXPECT_EQ(casts[1], "mob_cast_lock:circle_self") << "locked halfway";
  EXPECT_EQ(casts[2], "mob_cast_end:circle_self");
  EXPECT_NE(std::find(casts.begin(), casts.end(), "mob_cast_cancel:cone"), casts.end());

  // The hero walks away: they give up and return.
  game.hero()["x"] = hero_x() - 2000;
  run(2);
  EXPECT_EQ(states["acampamento-lobo-1"].back(), "returning:");

  // A camp wolf falls to two blows and leaves a drop for the hero.
  kill("acampamento-lobo-2", 2);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(engine::get_str(drops[0], "ownerName"), engine::get_str(game.hero(), "name"));
  EXPECT_GT(engine::get_int(drops[0], "protectedMs"), 0);
  EXPECT_EQ(engine::get_str(engine::get_dict(drops[0], "item"), "name"), "Pele de Lobo");
  EXPECT_TRUE(despawned.empty()) << "it lies dead a while";
  run(2.5);
  EXPECT_EQ(despawned, (std::vector<std::string>{"acampamento-lobo-2"}));
  spawned.erase("acampamento-lobo-2");
  run(13);
  EXPECT_TRUE(spawned.count("acampamento-lobo-2")) << "and comes back";

  // Pickups: the loot, then the guard's heavy stone refused once, an unknown drop gone.
  const std::string wolf_drop = engine::get_str(drops[0], "dropId");
  net->send_loot_pickup(wolf_drop);
  ASSERT_TRUE(until([&] { return answers.size() == 1; }));
  EXPECT_EQ(answers[0], "despawn:" + wolf_drop + ":picked");
  kill("acampamento-guarda-1", 7);
  ASSERT_EQ(drops.size(), 2u);
  const std::string stone = engine::get_str(drops[1], "dropId");
  net->send_loot_pickup(stone);
  net->send_loot_pickup(stone);
  net->send_loot_pickup(wolf_drop);
  ASSERT_TRUE(until([&] { return answers.size() == 4; }));
  EXPECT_EQ(answers[1], "refused:" + stone + ":inventory_full");
  EXPECT_EQ(answers[2], "despawn:" + stone + ":picked");
  EXPECT_EQ(answers[3], "refused:" + wolf_drop + ":gone");

  // The boar beside the hero still leaves at once, as the HUD trials know it.
  kill("javali-1", 2);
  EXPECT_EQ(despawned.back(), "javali-1");
  EXPECT_EQ(drops.size(), 2u) << "no drop";
}

}  // namespace
}  // namespace client::test
