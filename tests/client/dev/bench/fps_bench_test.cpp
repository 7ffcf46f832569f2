// The frame-rate bench: its scenario table and choice, the size switch, a
// short run's lines and report, and the clean-up back to the resident
// monster and the plain impact strength.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "client/combat/impact/impact_fx.h"
#include "client/dev/bench/fps_bench.h"
#include "client/net/net_dispatch.h"
#include "client/world/actors/monster_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client::dev::test {
namespace {

// Checks the bench in two ways. The choosing, parsing and record functions are called directly on
// small tables, while the fixture puts a bench node in a scene tree and steps it by fixed times,
// so a run takes simulated seconds. A run is judged by the code it hands to finish, its printed
// lines and its report in a temporary user folder. The switches go in when the node is added, and
// enough steps must follow for it to settle, sample and finish. Names are listed in the order
// given, which lets the tests check order as well as content.
std::vector<std::string> names_of(const std::vector<fps::Scenario>& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s.name);
  return out;
}

TEST(FpsBenchScenarios, TwentyFiveInRunOrderFromTheirPatterns) {
  EXPECT_EQ(names_of(fps::scenarios()),
            (std::vector<std::string>{
                "baseline", "monstros_50", "monstros_150", "monstros_300", "deco_300", "deco_1200", "clima_autumn",
                "clima_winter", "clima_spring", "clima_desert", "clima_sea", "luzes_noite_0", "luzes_noite_10",
                "luzes_noite_28", "luzes_dia_28", "impacto_16ps_x0.0", "impacto_16ps_x0.6", "impacto_16ps_x1.0",
                "impacto_16ps_x1.4", "impacto_40ps_x1.0", "skills_aoe_2ps", "skills_aoe_6ps", "luzes28_monstros150",
                "luzes28_deco1200", "combinado_denso"}));
  // This reference outlives the statement, so scenarios() has to hand back a list that stays
  // alive, not a temporary one.
  const fps::Load& dense = fps::scenarios().back().load;
  EXPECT_EQ(dense.monsters, 150);
  EXPECT_EQ(dense.decor, 600);
  EXPECT_EQ(dense.weather, "autumn");
  EXPECT_EQ(dense.hour, 22.0);
  EXPECT_EQ(dense.camps, 28);
  EXPECT_EQ(dense.impacts_ps, 16);
  EXPECT_EQ(dense.intensity, 1.0);
  // The indexes count from 0 in the list above: 14 is luzes_dia_28, at noon, and 15 is
  // impacto_16ps_x0.0. A scenario inserted before them shifts both.
  EXPECT_EQ(fps::scenarios()[14].load.hour, 12.0);
  EXPECT_EQ(fps::scenarios()[15].load.intensity, 0.0);
}

// The names filter the table and do not reorder it: asking for clima_sea,deco_300 gives deco_300
// first. A list that matches nothing chooses nothing, while no list at all chooses all 25.
TEST(FpsBenchScenarios, OnlyKeepsListOrderAndIgnoresUnknownNames) {
  struct Case {
    std::optional<std::string> only;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"clima_sea,deco_300", {"deco_300", "clima_sea"}},
      {"nada,baseline", {"baseline"}},
      {"nada", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The dereference is allowed because each case holds a value. The case without one is checked
    // after the loop.
    SCOPED_TRACE(*c.only);
    EXPECT_EQ(names_of(fps::chosen(c.only)), c.names);
  }
  EXPECT_EQ(fps::chosen(std::nullopt).size(), 25u);
}

TEST(FpsBenchScenarios, SizeIsWidthByHeightInPositiveNumbers) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  // An empty pair of braces stands for no size. The refused rows cover a zero, a negative number,
  // a missing height, letters, and text left over after a good size, as in 10x10x.
  const Case cases[] = {{"1280x720", std::pair{1280, 720}}, {"844x390", std::pair{844, 390}}, {"0x720", {}},
                        {"-5x3", {}},  {"1280", {}},  {"12x", {}},  {"axb", {}},  {"10x10x", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fps::parse_size(c.text), c.size);
  }
}

TEST(FpsBenchScenarios, ImitatedEventsCarryTheirRecords) {
  const Damage d = fps::impact_damage(true, 1);
  EXPECT_EQ(d.target, "Goblin");
  EXPECT_EQ(d.attacker, fps::HERO_NAME);
  EXPECT_EQ(d.amount, 120);
  EXPECT_EQ(d.damageType, "projectile");
  EXPECT_EQ(fps::impact_damage(false, 2).amount, 60);
  EXPECT_EQ(engine::get_str(fps::area_skill_record(0), "skillId"), "fire_storm");
  EXPECT_EQ(engine::get_str(fps::area_skill_record(7), "skillId"), "blizzard");
  // The id is b followed by the index, so it can't clash with the resident monster's m1, which the
  // clean-up test expects to survive.
  const engine::Dict m = fps::monster_record(5, 1, 2);
  EXPECT_EQ(engine::get_str(m, "id"), "b5");
  EXPECT_EQ(engine::get_str(m, "name"), "Bench5");
  EXPECT_EQ(engine::get_str(m, "templateId"), "forest_wolf");
}

// The order of the members matters. The override needs the folder's path, so the folder comes
// first, and destruction runs backwards: the tree and its bench go before the user folder is
// switched back and the temporary one is released.
struct FpsBenchRun : ::testing::Test {
  engine::test::ScopedTempDir dir{"fps-bench"};
  engine::user_dir::ScopedOverride user{dir.path()};
  engine::SceneTree tree;
  // Stays empty until the bench calls finish, so comparing it with 0 fails for an unfinished run
  // as well as for a failed one.
  std::optional<int> code;
  std::string out;

  // The finish callback is replaced before the node enters the tree, so an early end is recorded
  // too. The tree owns the bench, and the returned pointer is valid only as long as the tree keeps
  // the node.
  FpsBench* add(std::vector<std::string> args) {
    auto b = std::make_unique<FpsBench>(debug::DevSwitches(args));
    b->finish = [this](int c) { code = c; };
    return tree.get_root()->add_child(std::move(b));
  }
  void run(double seconds) {
    ::testing::internal::CaptureStdout();
    // The number of steps is fixed and does not stop at finish: run(6) makes 360 steps. The caller
    // has to allow enough simulated seconds for the whole run.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) tree.step(1.0 / 60);
    out += ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(FpsBenchRun, AShortRunPrintsEachSummaryAndWritesTheReport) {
  // The names are given against table order, and the checks below expect baseline first.
  add({"--only=deco_300,baseline", "--secs=0.5"});
  run(6);
  ASSERT_EQ(code, 0);
  std::vector<std::string> bench;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("BENCH ", 0) == 0) bench.push_back(l);
  // Stops the test here on a wrong count, because both entries are indexed next.
  ASSERT_EQ(bench.size(), 2u);
  // A step of 1/60 s is 16.666.. ms, printed as 16.67. The comparison ends before the processing
  // time, whose value is not fixed by the step.
  EXPECT_EQ(bench[0].rfind("BENCH {\"avg_ms\":16.67,\"cpu_proc_ms\":", 0), 0u) << bench[0];
  EXPECT_NE(bench[0].find("\"name\":\"baseline\""), std::string::npos);
  EXPECT_NE(bench[1].find("\"name\":\"deco_300\""), std::string::npos);
  auto text = engine::files::read_all(dir.file("bench.json"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rfind("{\n  \"gpu\": \"unknown\",\n  \"renderer\": \"opengl\",\n  \"results\": [\n", 0), 0u) << *text;
  const auto report = engine::parse_json(*text);
  ASSERT_TRUE(report);
  ASSERT_EQ(engine::get_array(*report, "results").size(), 2u);
  // 0.5 s of 60 Hz frames, give or take the frame the timer ends in.
  const int frames = engine::get_array(*report, "results")[1]["frames"].get<int>();
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
}

TEST_F(FpsBenchRun, TraceNamesTheSlowFrames) {
  // This test captures the output itself instead of calling run(), since it needs two step lengths
  // inside one capture and the captures can't be nested.
  add({"--only=baseline", "--secs=0.5", "--trace"});
  ::testing::internal::CaptureStdout();
  // These 130 steps last about 2.17 s and must end inside the half second of sampling, so that the
  // 25 ms steps after them are measured. Changing the settling time or --secs means changing this
  // count.
  for (int i = 0; i < 60 * 2 + 10; ++i) tree.step(1.0 / 60);  // start and settle, then sampling
  for (int i = 0; i < 5; ++i) tree.step(0.025);
  out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("SPIKE 25.0 ms em "), std::string::npos) << out;
}

// Having nothing to measure is not a failure: the run still ends with 0 and writes a report.
TEST_F(FpsBenchRun, NoMatchingScenarioWritesAnEmptyResultsArray) {
  add({"--only=nada"});
  run(2);
  ASSERT_EQ(code, 0);
  const auto report = engine::parse_json(engine::files::read_all(dir.file("bench.json")).value_or(""));
  ASSERT_TRUE(report);
  EXPECT_TRUE(engine::get_array(*report, "results").empty());
}

TEST_F(FpsBenchRun, AReportThatCannotBeWrittenEndsWithOne) {
  // A regular file takes the name the report's folder would need, so the write can't succeed.
  dir.put("file", "x");
  add({"--only=nada", "--out=" + dir.file("file/bench.json")});
  engine::LogCapture log;
  run(2);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(log.contains(dir.file("file/bench.json")));
}

// Each case is built and cleaned by hand on the same bench, so anything a clean-up leaves behind
// shows in the next case.
TEST_F(FpsBenchRun, CleanUpLeavesTheResidentMonsterAndThePlainStrength) {
  FpsBench* b = add({"--only=nada"});
  const struct {
    // Monsters are not part of the load count: monstros_300 has 0 loads, and combinado_denso
    // counts 600 + 1 + 2 + 1 = 604 without its 150 monsters.
    const char* name;
    size_t loads;
  } cases[] = {{"monstros_300", 0}, {"impacto_16ps_x1.4", 1}, {"combinado_denso", 600 + 1 + 2 + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scenario is copied, so it does not depend on the chosen list staying alive. at(0) throws
    // if the name is no longer in the table, where plain indexing would be undefined.
    const fps::Scenario s = fps::chosen(std::string(c.name)).at(0);
    b->build(s.load);
    EXPECT_EQ(b->load_count(), c.loads);
    if (s.load.impacts_ps > 0) EXPECT_DOUBLE_EQ(ImpactFx::data().intensity, s.load.intensity);
    // The resident monster is counted with the scenario's own: monstros_300 gives 301.
    EXPECT_EQ(b->monsters()->get_all().size(), static_cast<size_t>(1 + s.load.monsters));
    b->clean_up();
    // The counts are read after one more step, so removals put off until the end of a frame have
    // taken place.
    tree.step(1.0 / 60);
    EXPECT_EQ(b->load_count(), 0u);
    ASSERT_EQ(b->monsters()->get_all().size(), 1u);
    EXPECT_EQ(b->monsters()->get_all()[0]->id, "m1");
    EXPECT_DOUBLE_EQ(ImpactFx::data().intensity, 1.0);
  }
}

}  // namespace
}  // namespace client::dev::test
