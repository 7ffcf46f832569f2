// The effect bench: which skills it measures, the cast it imitates, what it
// counts of the nodes a measurement makes and frees, and short idle and
// template runs with their lines and report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "client/debug/dev_json.h"
#include "client/dev/bench/vfx_perf_bench.h"
#include "client/net/network_client.h"
#include "client/world/actors/monster_manager.h"
#include "engine/core/services.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "support/scoped_temp_dir.h"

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
  const Dict event = vfxperf::skill_list_event(order, records);
  const Dict& list = event["skills"];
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
  void run(double seconds) {
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) tree.step(1.0 / 60);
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

}  // namespace
}  // namespace client::dev::test
