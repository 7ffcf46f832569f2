// The effect bench's scenarios: the night's burst and crowd, the day's in
// order, the passive check against the real hub, and the scenario pictures
// with the green hunt on a painted screen.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "client/combat/combat_recipes.h"
#include "client/combat/impact/combat_recipes_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/dev/bench/vfx_perf_bench.h"
#include "client/net/network_client.h"
#include "client/vfx/passive_mark.h"
#include "client/world/actors/monster_manager.h"
#include "engine/core/services.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "support/shipped_data.h"
#include "vfx_perf_run.h"

namespace client::dev::test {
namespace {

using engine::Dict;

// Runs whole scenarios on a hand-stepped tree and checks two things: which rows come out, in which
// order, and what is left under the bench once they end. The first two tests use the bare bench,
// the night one with a network client as a service so that casts can be observed through its
// signal. VfxPerfHubRun adds the hub, the recipes and the data, and makes the bench the current
// scene. The picture tests hand the bench a fake screen, which the bench owns while the fixture
// keeps a plain pointer to draw it after each step.
TEST_F(VfxPerfRun, TheNightRunsItsBurstAndItsCrowdThenLeavesNoLight) {
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard(&net);
  std::vector<std::string> casts;
  // The signal is the only view of the casts from outside: each one adds its skill id, so the
  // order of the list is the order of casting.
  net.skill_used.connect([&casts](const Dict& d) { casts.push_back(engine::get_str(d, "skillId")); });
  // The word noite picks two scenarios, the burst and the crowd, and secs=0.4 keeps them short
  // enough for both to end within the 9 s run.
  VfxPerfBench* b = add({"mode=scen", "only=noite", "secs=0.4", "ids=a,b,c,d,e,f,g,h"});
  run(9);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(b->results().size(), 2u);
  EXPECT_EQ(engine::get_str(b->results()[0], "name"), "noite_luzes_rajada");
  EXPECT_EQ(engine::get_str(b->results()[1], "name"), "mmo_20jog_20mob_dot_noite");
  for (const Dict& r : b->results()) {
    EXPECT_TRUE(r.contains("live_fx_end"));
    EXPECT_GT(r["node_total"].get<int>(), 0);
  }
  // The burst casts the heavy skills a and h in turn, from the second.
  ASSERT_GE(casts.size(), 2u);
  EXPECT_EQ(casts[0], "h");
  EXPECT_EQ(casts[1], "a");
  // The night's loader, its layer and the crowd are gone with the scenario.
  EXPECT_EQ(b->find_child("StubLoader", false), nullptr);
  // Searched through all levels, unlike the lookups of direct children around it, so the layer is
  // found wherever it might still hang.
  EXPECT_EQ(b->find_child("DayNight", true), nullptr);
  auto* mm = dynamic_cast<MonsterManager*>(b->find_child("MonsterManager", false));
  ASSERT_NE(mm, nullptr);
  // The crowd's monsters are gone but three remain, the same number the day scenarios leave.
  EXPECT_EQ(mm->get_all().size(), 3u);
  EXPECT_EQ(lines.back(), "PERF_DONE 2");
}

TEST_F(VfxPerfRun, TheDayScenariosRunInOrderAndTakeTheirCrowdsAway) {
  // The words stand in another order than the rows expected below: the filter only selects, and
  // the bench's own order decides. The word mmo also brings the day crowd alone, without its night
  // twin.
  VfxPerfBench* b = add({"mode=scen", "only=fx60 mmo rajada", "secs=0.3", "ids=a,b"});
  run(9);
  ASSERT_EQ(code, 0);
  std::vector<std::string> names;
  for (const Dict& r : b->results()) names.push_back(engine::get_str(r, "name"));
  EXPECT_EQ(names, (std::vector<std::string>{"rajada_1jog", "mmo_20jog_20mob_dot", "fx60_simultaneos"}));
  auto* mm = dynamic_cast<MonsterManager*>(b->find_child("MonsterManager", false));
  ASSERT_NE(mm, nullptr);
  EXPECT_EQ(mm->get_all().size(), 3u);
  engine::Node* players = b->find_child("RemotePlayerManager", false);
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(players->get_child_count(), 0);
}

// The bench as the running client's current scene, with the real hub and
// its recipes over the shipped effect data.
struct VfxPerfHubRun : VfxPerfRun {
  // Declared before its guard, so the guard is destroyed first and the service never points to a
  // dead client.
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  // Optional because it can only be filled in SetUp, once the data is mounted. The recipes
  // themselves live in the tree's state, and the tree belongs to the base class, so it outlives
  // this guard.
  std::optional<engine::services::Scoped<CombatRecipes>> recipes;
  SkillFeedback* hub = nullptr;
  std::vector<Dict> lists;

  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(engine::test::shipped_data_dir()));
    recipes.emplace(&tree.state<CombatRecipesFx>());
    hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
    net.skill_list_received.connect([this](const Dict& d) { lists.push_back(d); });
  }
  // The tree is a base member and would outlive net and the guards declared here, so its nodes are
  // freed now, while the services they use still stand. The data is unmounted last.
  void TearDown() override {
    tree.get_root()->free_children();
    // A step of no time lets work still queued run without moving any clock.
    tree.step(0);
    engine::vfs::deinit();
  }
  // Makes a bench the current scene and returns a plain pointer to it, good only until the next
  // scene change or TearDown. A given fake passes into the bench's ownership; null means a bench
  // without a screen.
  VfxPerfBench* open(std::vector<std::string> args, FakeBenchScreen* fake) {
    auto b = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
    b->finish = [this](int c) { code = c; };
    if (fake) b->set_screen(std::unique_ptr<bench::BenchScreen>(fake));
    // Set for null too: in the loop below the last fake dies with its bench, and run() would
    // otherwise draw through a dangling pointer.
    screen = fake;
    VfxPerfBench* raw = b.get();
    tree.change_scene_to_node(std::move(b));
    return raw;
  }
};

TEST_F(VfxPerfHubRun, ThePassiveCheckPlaysTheMarkPicturesItAndQuitsWithoutAReport) {
  const struct {
    const char* what;
    bool shots, screen;
  } cases[] = {{"shots in a folder", true, true}, {"shots in the user folder", false, true}, {"no screen", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, shots_11, shots_01 and shots_10, so pictures of one case can't
    // satisfy the check of another.
    const std::string shots = dir.file(std::string("shots_") + (c.shots ? "1" : "0") + (c.screen ? "1" : "0"));
    std::vector<std::string> args = {"passivetest=fire"};
    if (c.shots) args.push_back("shots=" + shots);
    open(args, c.screen ? new FakeBenchScreen : nullptr);
    // The fixture is shared by all the cases, so an exit code, lines or lists left from the last
    // one would pass for this one's.
    code.reset();
    lines.clear();
    lists.clear();
    run(3.5);
    ASSERT_EQ(code, 0);
    // The full list first, then the one passive not yet and then learned.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(engine::get_str(lists[1][0], "id"), "pal_pas_x");
    EXPECT_FALSE(lists[1][0]["learned"].get<bool>());
    EXPECT_TRUE(lists[2][0]["learned"].get<bool>());
    ASSERT_NE(passive_mark::particles(), nullptr) << "the hub played the mark";
    // The whole output is compared, which also proves that no PERF_DONE line is printed in this
    // mode.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PASSIVE_MARK nodes=3 part=" + std::to_string(passive_mark::particles()->get_amount()),
                         "PASSIVE_MARK_visible_after=false"}));
    const std::string folder = c.shots ? shots : dir.path();
    // Four pictures must exist exactly when there was a screen; without one, all four must be
    // absent.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(engine::files::exists(folder + "/passive_" + std::to_string(i) + ".png"), c.screen) << i;
    EXPECT_FALSE(engine::files::exists(dir.file("vfx_perf.json")));
    // The expectations above don't stop the test, so leftovers in the shared user folder are
    // removed to keep one failed case from failing the next.
    engine::files::remove_file(dir.file("vfx_perf.json"));
    for (int i = 0; i < 4; ++i) engine::files::remove_file(dir.path() + "/passive_" + std::to_string(i) + ".png");
  }
}

TEST_F(VfxPerfRun, WithShotsEachScenarioIsPicturedHalfWayAfterTheHuntWhenAsked) {
  for (const bool dbg : {false, true}) {
    SCOPED_TRACE(dbg ? "dbg" : "no dbg");
    const std::string shots = dir.file(dbg ? "dbg" : "plain");
    auto* fake = new FakeBenchScreen;
    // 400 * 400 is 160000 pixels and the hunt reports 10000, one sample for every 16 pixels. The
    // picture is the same whatever is hidden, so every difference in the hunt is +0.
    fake->paint = [] { return engine::Image(400, 400, 0x20ff20ff); };  // all green: 10000 samples
    // The tag goes between the scenario's name and the extension, which gives
    // qa_vfx_perf_rajada_1jog_t.png below.
    std::vector<std::string> args = {"mode=scen", "only=rajada", "secs=0.4", "ids=a", "shots=" + shots, "tag=_t"};
    if (dbg) args.push_back("dbg");
    auto b = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
    b->finish = [this](int c) { code = c; };
    // From here the bench owns the fake; the pointer kept in screen is for drawing only.
    b->set_screen(std::unique_ptr<bench::BenchScreen>(fake));
    screen = fake;
    code.reset();
    lines.clear();
    VfxPerfBench* bench = b.get();
    tree.change_scene_to_node(std::move(b));
    run(4);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(engine::files::exists(shots + "/qa_vfx_perf_rajada_1jog_t.png"));
    std::vector<std::string> hunt;
    for (const auto& l : lines)
      if (l.rfind("DBG", 0) == 0 || l.rfind("BISECT", 0) == 0 || l.rfind("HIST", 0) == 0 || l.rfind("GROUP", 0) == 0)
        hunt.push_back(l);
    if (!dbg) {
      // The streamed message is evaluated only on failure, when hunt has a first line, so front()
      // is never called on an empty list.
      EXPECT_TRUE(hunt.empty()) << hunt.front();
    } else {
      // No hub here: no effect layers; the actors' managers and the hero
      // are hidden in turn and change nothing on a painted screen.
      EXPECT_EQ(hunt, (std::vector<std::string>{"DBG green_samples=10000",
                                                "BISECT hide MonsterManager green_samples=10000 (+0)",
                                                "BISECT hide RemotePlayerManager green_samples=10000 (+0)",
                                                "BISECT hide Player green_samples=10000 (+0)", "HIST"}));
    }
    ASSERT_EQ(bench->results().size(), 1u);
    EXPECT_EQ(engine::get_str(bench->results()[0], "name"), "rajada_1jog");
    // The hunt hides these three in turn and must show each again, or the rest of the scenario
    // would be measured without them.
    for (const char* n : {"MonsterManager", "RemotePlayerManager", "Player"}) {
      auto* item = dynamic_cast<engine::CanvasItem*>(bench->find_child(n, false));
      ASSERT_NE(item, nullptr) << n;
      EXPECT_TRUE(item->is_visible()) << n;
    }
    EXPECT_EQ(lines.back(), "PERF_DONE 1");
  }
}

}  // namespace
}  // namespace client::dev::test
