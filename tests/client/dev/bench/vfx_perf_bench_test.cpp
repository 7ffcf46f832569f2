// The effect bench: which skills it measures, the cast it imitates, what it
// counts of the nodes a measurement makes and frees, short idle and
// template runs with their lines and report, the passive check against the
// real hub and the scenario pictures with the green hunt on a painted
// screen.
#include <gtest/gtest.h>

#include <sstream>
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
#include "fake_bench_screen.h"
#include "support/scoped_temp_dir.h"
#include "support/shipped_data.h"

namespace client::dev::test {
namespace {

using engine::Dict;

TEST(VfxPerfSkills, ActiveSkillsInFileOrderOrExactlyTheIds) {
  const Dict records{{"fireball", {{"class", "mage"}, {"targetMode", "single"}}},
                     {"aura", {{"type", "passive"}}},
                     {"guard", {{"category", "passive"}}},
                     {"heal", {{"type", "active"}, {"category", "heal"}, {"targetMode", "self"}}},
                     {"quake", {{"targetMode", "ground"}}}};
  const std::vector<std::string> order = {"quake", "aura", "fireball", "guard", "heal", "unknown"};
  EXPECT_EQ(vfxperf::skill_list(order, records, std::nullopt), (std::vector<std::string>{"quake", "fireball", "heal"}));
  EXPECT_EQ(vfxperf::skill_list(order, records, std::string("aura,x")), (std::vector<std::string>{"aura", "x"}));
  EXPECT_TRUE(vfxperf::skill_list(order, Dict::object(), std::nullopt).empty());  // a file that did not parse
  // The list itself, as the network client hands a skill list to the hub.
  const Dict list = vfxperf::skill_list_event(order, records);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(engine::get_str(list[0], "target"), "area");
  EXPECT_EQ(engine::get_str(list[2], "target"), "enemymonster");
  EXPECT_EQ(engine::get_str(list[2], "requiredClass"), "mage");
  EXPECT_EQ(engine::get_str(list[4], "target"), "self");
}

TEST(VfxPerfSkills, ImitatedCastByCategory) {
  struct Case {
    const char* what;
    Dict record;
    const char* json;
  };
  const Case cases[] = {
      {"an attack", Dict{{"category", "attack"}},
       R"({"casterName":"H","currentMp":80,"damage":65,"maxMp":100,"skillId":"s","targetHp":300,"targetMaxHp":400,"targetName":"Goblin"})"},
      {"a debuff does no damage", Dict{{"category", "debuff"}},
       R"({"casterName":"H","currentMp":80,"damage":0,"maxMp":100,"skillId":"s","targetHp":300,"targetMaxHp":400,"targetName":"Goblin"})"},
      {"a buff on self", Dict{{"category", "buff"}},
       R"({"buffDurationMs":5000,"casterName":"H","currentMp":80,"maxMp":100,"skillId":"s"})"},
      {"a heal on self", Dict{{"category", "heal"}},
       R"({"casterName":"H","currentMp":80,"heal":80,"maxMp":100,"skillId":"s"})"},
      {"self by its target mode", Dict{{"targetMode", "self"}}, R"({"casterName":"H","currentMp":80,"maxMp":100,"skillId":"s"})"},
      {"DoT in any case", Dict{{"category", "DoT"}},
       R"({"casterName":"H","currentMp":80,"damage":65,"dotApplied":true,"dotDurationMs":4000,"maxMp":100,"skillId":"s","targetHp":300,"targetMaxHp":400,"targetName":"Goblin"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(debug::dev_json(vfxperf::cast_dict("s", "H", "Goblin", &c.record), 0), c.json);
  }
}

TEST(VfxPerfSkills, CountsWhatEachNodeIs) {
  bench::CreationCounts c;
  engine::Node plain("Plain");
  engine::Sprite2D sprite("S");
  sprite.set_material(engine::Material::make("shaders/vfx/glow"));
  engine::ParticleEmitter2D sparks;
  sparks.set_amount(24);
  for (const engine::Node* n : {static_cast<const engine::Node*>(&plain), static_cast<const engine::Node*>(&sprite),
                                static_cast<const engine::Node*>(&sparks)})
    vfxperf::count_node(*n, c);
  EXPECT_EQ(c.nodes, 3);
  EXPECT_EQ(c.sprites, 1);
  EXPECT_EQ(c.shader_mats, 1);
  EXPECT_EQ(c.particles, 24);
  EXPECT_EQ(c.lines, 0);
}

struct VfxPerfRun : ::testing::Test {
  engine::test::ScopedTempDir dir{"vfx-perf"};
  engine::user_dir::ScopedOverride user{dir.path()};
  engine::SceneTree tree;
  std::optional<int> code;
  std::vector<std::string> lines;

  VfxPerfBench* add(std::vector<std::string> args) {
    auto b = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
    b->finish = [this](int c) { code = c; };
    return tree.get_root()->add_child(std::move(b));
  }
  FakeBenchScreen* screen = nullptr;  // drawn after every step when set
  void run(double seconds) {
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      tree.step(1.0 / 60);
      if (screen) screen->draw();
    }
    std::istringstream in(::testing::internal::GetCapturedStdout());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
};

TEST_F(VfxPerfRun, IdleWindowsAreNumberedAndCounted) {
  add({"mode=idle", "n=2", "win=0.2"});
  run(3);
  ASSERT_EQ(code, 0);
  std::vector<std::string> perf;
  for (const auto& l : lines)
    if (l.rfind("PERF", 0) == 0) perf.push_back(l);
  ASSERT_EQ(perf.size(), 3u);
  EXPECT_NE(perf[0].find("\"name\":\"idle0\""), std::string::npos) << perf[0];
  EXPECT_NE(perf[1].find("\"name\":\"idle1\""), std::string::npos) << perf[1];
  EXPECT_EQ(perf[2], "PERF_DONE 2");
  const auto text = engine::files::read_all(dir.file("vfx_perf.json"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rfind("{\n \"gpu\": \"unknown\",\n \"low\": false,\n \"results\": [\n", 0), 0u) << *text;
  EXPECT_NE(text->find("\n \"warm\": false\n}"), std::string::npos);
}

TEST_F(VfxPerfRun, TemplateRowsCarryBothPassesAndFreeWhatTheyMade) {
  VfxPerfBench* b = add({"mode=tmpl", "ids=nada", "win=0.2"});
  run(1.05);  // start wait: the first measurement begins after the list
  // What a cast would leave behind: counted, then freed with its parent.
  b->begin();
  auto* junk = b->add_child<engine::Sprite2D>("Junk");
  junk->add_child<engine::Node>("Child");
  EXPECT_EQ(b->counts().nodes, 2);
  EXPECT_EQ(b->counts().sprites, 1);
  b->free_created();
  tree.step(1.0 / 60);
  EXPECT_EQ(b->find_child("Junk", false), nullptr);
  run(2);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(b->results().size(), 1u);
  const Dict& row = b->results()[0];
  EXPECT_EQ(engine::get_str(row, "id"), "nada");
  for (const char* k : {"max_ms1", "avg_ms1", "cpu_ms1", "nodes1", "draw_max1", "max_ms2", "lines2", "sprites2"})
    EXPECT_TRUE(row.contains(k)) << k;
  EXPECT_EQ(lines.back(), "PERF_DONE 1");
}

TEST_F(VfxPerfRun, PartRowsTimeTheSoundTheEffectAndTheNumberOfBothPasses) {
  VfxPerfBench* b = add({"mode=parts", "ids=a,b"});
  run(7);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(b->results().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Dict& row = b->results()[i];
    EXPECT_EQ(engine::get_str(row, "id"), i == 0 ? "a" : "b");
    for (const char* k : {"audio1", "vfx1", "num1", "audio2", "vfx2", "num2"}) {
      ASSERT_TRUE(row.contains(k)) << k;
      EXPECT_GE(row[k].get<double>(), 0.0) << k;
    }
    EXPECT_EQ(row.size(), 7u);
  }
  EXPECT_EQ(lines.back(), "PERF_DONE 2");
  EXPECT_EQ(engine::get_str(vfxperf::hit_sound_info("s", nullptr), "element"), "none");
}

TEST_F(VfxPerfRun, TheLeakCountComparesTheTreeBeforeAndAfterEverySkill) {
  // A hold below zero waits nothing.
  VfxPerfBench* b = add({"mode=leak", "ids=a,b,c", "hold=-5"});
  run(1.5);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(b->results().size(), 1u);
  const Dict& r = b->results()[0];
  EXPECT_EQ(engine::get_str(r, "name"), "leak");
  EXPECT_EQ(r["skills"].get<int>(), 3);
  EXPECT_GT(r["nodes_base"].get<int>(), 0);
  EXPECT_GE(r["nodes_peak"].get<int>(), r["nodes_base"].get<int>());
  EXPECT_EQ(r["nodes_after"].get<int>(), r["nodes_base"].get<int>());
  for (const char* k : {"orphans_base", "orphans_after", "layer_children", "tags", "recent_keys"})
    EXPECT_TRUE(r.contains(k)) << k;
  EXPECT_TRUE(r["left_by_parent"].is_object());
  EXPECT_TRUE(r["left_by_parent"].empty()) << r["left_by_parent"].dump();
  EXPECT_EQ(lines.back(), "PERF_DONE 1");
  EXPECT_EQ(debug::dev_json(vfxperf::leak_dot("Goblin", "H"), 0),
            R"({"amount":9,"caster":"H","damageType":"poison","target":"Goblin"})");
}

TEST_F(VfxPerfRun, TheLeakCountNamesTheParentThatKeptANode) {
  VfxPerfBench* b = add({"mode=leak", "ids=a", "hold=0.5"});
  run(1.4);  // the counts are noted; the hold has begun
  b->add_child<engine::Node>("Left");
  run(1);
  ASSERT_EQ(code, 0);
  const Dict& r = b->results()[0];
  EXPECT_EQ(r["left_by_parent"].dump(), R"({"VfxPerfBench":1})");
  EXPECT_EQ(r["nodes_after"].get<int>(), r["nodes_base"].get<int>() + 1);
}

TEST(VfxPerfScenarios, TheKeyWordsChooseTheScenariosAndEverySeventhSkillCasts) {
  const struct {
    std::optional<std::string> only;
    std::vector<std::string> names;
  } cases[] = {
      {std::nullopt, {"rajada_1jog", "mmo_20jog_20mob_dot", "fx60_simultaneos", "noite"}},
      {std::string("noite"), {"noite"}},
      {std::string("fx60,rajada"), {"rajada_1jog", "fx60_simultaneos"}},
      {std::string("clima"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.only.value_or("<all>"));
    std::vector<std::string> names;
    for (const auto& s : vfxperf::chosen_scenarios(c.only)) names.push_back(s.name);
    EXPECT_EQ(names, c.names);
  }
  std::vector<std::string> skills;
  for (int i = 0; i < 15; ++i) skills.push_back("s" + std::to_string(i));
  EXPECT_EQ(vfxperf::heavy_skills(skills, std::nullopt), (std::vector<std::string>{"s0", "s7", "s14"}));
  EXPECT_EQ(vfxperf::heavy_skills(skills, std::string("s3,s4")), (std::vector<std::string>{"s3", "s4"}));
  EXPECT_TRUE(vfxperf::heavy_skills({}, std::nullopt).empty());
}

TEST_F(VfxPerfRun, TheNightRunsItsBurstAndItsCrowdThenLeavesNoLight) {
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard(&net);
  std::vector<std::string> casts;
  net.skill_used.connect([&casts](const Dict& d) { casts.push_back(engine::get_str(d, "skillId")); });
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
  EXPECT_EQ(b->find_child("DayNight", true), nullptr);
  auto* mm = dynamic_cast<MonsterManager*>(b->find_child("MonsterManager", false));
  ASSERT_NE(mm, nullptr);
  EXPECT_EQ(mm->get_all().size(), 3u);
  EXPECT_EQ(lines.back(), "PERF_DONE 2");
}

TEST_F(VfxPerfRun, TheDayScenariosRunInOrderAndTakeTheirCrowdsAway) {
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

TEST_F(VfxPerfRun, AnUnknownModeMeasuresNothing) {
  add({"mode=nenhum"});
  run(2);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines.back(), "PERF_DONE 0");
}

TEST(VfxPerfPassive, TheMarkLinesReadItsChildrenAndSayWhatIsMissing) {
  engine::Node2D bare("PassiveMark");
  engine::Node2D full("PassiveMark");
  full.add_child<engine::Sprite2D>("Burst")->set_visible(false);
  full.add_child<engine::ParticleEmitter2D>()->set_amount(14);
  engine::Node2D odd("PassiveMark");
  odd.add_child<engine::Sprite2D>("Burst");
  odd.add_child<engine::Node>("NotParticles");
  const struct {
    const char* what;
    const engine::Node* mark;
    const char* nodes;
    const char* visible;
  } cases[] = {
      {"no mark", nullptr, "PASSIVE_MARK nodes=-1 part=-1", "PASSIVE_MARK_visible_after=-1"},
      {"no children", &bare, "PASSIVE_MARK nodes=1 part=-1", "PASSIVE_MARK_visible_after=-1"},
      {"sprite hidden, particles", &full, "PASSIVE_MARK nodes=3 part=14", "PASSIVE_MARK_visible_after=false"},
      {"second child not particles", &odd, "PASSIVE_MARK nodes=3 part=-1", "PASSIVE_MARK_visible_after=true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(vfxperf::passive_nodes_line(c.mark), c.nodes);
    EXPECT_EQ(vfxperf::passive_visible_line(c.mark), c.visible);
  }
  EXPECT_EQ(debug::dev_json(vfxperf::passive_list("fire", true), 0),
            R"([{"category":"passive","element":"fire","id":"pal_pas_x","learned":true,"maxRank":3,"rank":1,"type":"passive"}])");
  EXPECT_EQ(vfxperf::scenario_shot("mmo_20jog_20mob_dot_noite", "_b"), "qa_vfx_perf_mmo_20jog_20mob_dot_noite_b.png");
}

// The bench as the running client's current scene, with the real hub and
// its recipes over the shipped effect data.
struct VfxPerfHubRun : VfxPerfRun {
  NetworkClient net{NetConfig{}};
  engine::services::Scoped<NetworkClient> net_guard{&net};
  std::optional<engine::services::Scoped<CombatRecipes>> recipes;
  SkillFeedback* hub = nullptr;
  std::vector<Dict> lists;

  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(engine::test::shipped_data_dir()));
    recipes.emplace(&tree.state<CombatRecipesFx>());
    hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
    net.skill_list_received.connect([this](const Dict& d) { lists.push_back(d); });
  }
  void TearDown() override {
    tree.get_root()->free_children();
    tree.step(0);
    engine::vfs::deinit();
  }
  VfxPerfBench* open(std::vector<std::string> args, FakeBenchScreen* fake) {
    auto b = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
    b->finish = [this](int c) { code = c; };
    if (fake) b->set_screen(std::unique_ptr<bench::BenchScreen>(fake));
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
    const std::string shots = dir.file(std::string("shots_") + (c.shots ? "1" : "0") + (c.screen ? "1" : "0"));
    std::vector<std::string> args = {"passivetest=fire"};
    if (c.shots) args.push_back("shots=" + shots);
    open(args, c.screen ? new FakeBenchScreen : nullptr);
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
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PASSIVE_MARK nodes=3 part=" + std::to_string(passive_mark::particles()->get_amount()),
                         "PASSIVE_MARK_visible_after=false"}));
    const std::string folder = c.shots ? shots : dir.path();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(engine::files::exists(folder + "/passive_" + std::to_string(i) + ".png"), c.screen) << i;
    EXPECT_FALSE(engine::files::exists(dir.file("vfx_perf.json")));
    engine::files::remove_file(dir.file("vfx_perf.json"));
    for (int i = 0; i < 4; ++i) engine::files::remove_file(dir.path() + "/passive_" + std::to_string(i) + ".png");
  }
}

TEST_F(VfxPerfRun, WithShotsEachScenarioIsPicturedHalfWayAfterTheHuntWhenAsked) {
  for (const bool dbg : {false, true}) {
    SCOPED_TRACE(dbg ? "dbg" : "no dbg");
    const std::string shots = dir.file(dbg ? "dbg" : "plain");
    auto* fake = new FakeBenchScreen;
    fake->paint = [] { return engine::Image(400, 400, 0x20ff20ff); };  // all green: 10000 samples
    std::vector<std::string> args = {"mode=scen", "only=rajada", "secs=0.4", "ids=a", "shots=" + shots, "tag=_t"};
    if (dbg) args.push_back("dbg");
    auto b = std::make_unique<VfxPerfBench>(debug::DevSwitches(args));
    b->finish = [this](int c) { code = c; };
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
