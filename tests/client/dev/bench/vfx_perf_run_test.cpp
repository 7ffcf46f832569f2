// The effect bench's short runs: idle windows and template rows with their
// lines and report, part rows, what a measurement makes and frees and who
// kept a node, and an unknown mode that measures nothing.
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

// Each test adds one bench with its switches, lets run() step the tree for a fixed stretch of game
// time, and only then reads the exit code, the result rows and the captured lines. The seconds
// given to run() must cover the start wait and every measurement, or the code is still unset and
// the first ASSERT stops the test. Two tests split the run in two, so that they can put nodes
// under the bench while a measurement is under way.
TEST_F(VfxPerfRun, IdleWindowsAreNumberedAndCounted) {
  add({"mode=idle", "n=2", "win=0.2"});
  run(3);
  ASSERT_EQ(code, 0);
  std::vector<std::string> perf;
  for (const auto& l : lines)
    if (l.rfind("PERF", 0) == 0) perf.push_back(l);
  // Two windows and the closing line: PERF_DONE also begins with PERF, so the prefix filter keeps
  // it and n=2 gives 3.
  ASSERT_EQ(perf.size(), 3u);
  EXPECT_NE(perf[0].find("\"name\":\"idle0\""), std::string::npos) << perf[0];
  EXPECT_NE(perf[1].find("\"name\":\"idle1\""), std::string::npos) << perf[1];
  EXPECT_EQ(perf[2], "PERF_DONE 2");
  const auto text = engine::files::read_all(dir.file("vfx_perf.json"));
  ASSERT_TRUE(text);
  // rfind with position 0 tests the beginning only, so this pins the key order and the one-space
  // indent of the report's head. The file is found in dir because the fixture's override makes
  // that the user folder.
  EXPECT_EQ(text->rfind("{\n \"gpu\": \"unknown\",\n \"low\": false,\n \"results\": [\n", 0), 0u) << *text;
  EXPECT_NE(text->find("\n \"warm\": false\n}"), std::string::npos);
}

TEST_F(VfxPerfRun, TemplateRowsCarryBothPassesAndFreeWhatTheyMade) {
  VfxPerfBench* b = add({"mode=tmpl", "ids=nada", "win=0.2"});
  run(1.05);  // start wait: the first measurement begins after the list
  // What a cast would leave behind: counted, then freed with its parent.
  b->begin();
  // One sprite with a plain node under it: both count as nodes, only the first as a sprite, hence
  // 2 and 1 below.
  auto* junk = b->add_child<engine::Sprite2D>("Junk");
  junk->add_child<engine::Node>("Child");
  EXPECT_EQ(b->counts().nodes, 2);
  EXPECT_EQ(b->counts().sprites, 1);
  b->free_created();
  // One step between the free and the lookup, so a node released at the end of a frame is gone as
  // well.
  tree.step(1.0 / 60);
  EXPECT_EQ(b->find_child("Junk", false), nullptr);
  run(2);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(b->results().size(), 1u);
  const Dict& row = b->results()[0];
  EXPECT_EQ(engine::get_str(row, "id"), "nada");
  // The digit at the end of a key is the pass, so keys from both passes show that neither was
  // skipped.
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
    // The id and three timings for each of two passes: 1 + 3 * 2 = 7, so a key added to the row
    // fails here.
    EXPECT_EQ(row.size(), 7u);
  }
  EXPECT_EQ(lines.back(), "PERF_DONE 2");
  // With no info to read, the element is still filled in, as the text none.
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
  // The peak may rise above the base, but the end must equal it exactly: one node left behind by
  // any of the three skills fails here.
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
  // Added after the base count and never freed, so it is the one node too many: the bench is named
  // with 1 and nodes_after is the base plus 1.
  b->add_child<engine::Node>("Left");
  run(1);
  ASSERT_EQ(code, 0);
  const Dict& r = b->results()[0];
  EXPECT_EQ(r["left_by_parent"].dump(), R"({"VfxPerfBench":1})");
  EXPECT_EQ(r["nodes_after"].get<int>(), r["nodes_base"].get<int>() + 1);
}

TEST_F(VfxPerfRun, AnUnknownModeMeasuresNothing) {
  add({"mode=nenhum"});
  run(2);
  // A mode that is not known still ends with code 0 and a closing line, so a caller waiting for
  // PERF_DONE is not left hanging.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lines.back(), "PERF_DONE 0");
}

}  // namespace
}  // namespace client::dev::test
