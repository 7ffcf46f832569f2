// The effect bench's rules: which skills it measures, the cast it imitates,
// what it counts of the nodes a measurement makes, the scenarios its key
// words choose, and the passive mark's lines.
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

// Calls the bench's helper functions on small hand-made records, nodes and marks and compares the
// lists, counts and text they return, without adding a bench to a tree. A skill's record decides
// first whether it is measured and then what its imitated list entry and cast contain. Nodes are
// counted into one running total, and a passive mark is read by the position of its children. The
// tests share no state, and the JSON they expect has its keys sorted.
TEST(VfxPerfSkills, ActiveSkillsInFileOrderOrExactlyTheIds) {
  const Dict records{{"fireball", {{"class", "mage"}, {"targetMode", "single"}}},
                     {"aura", {{"type", "passive"}}},
                     {"guard", {{"category", "passive"}}},
                     {"heal", {{"type", "active"}, {"category", "heal"}, {"targetMode", "self"}}},
                     {"quake", {{"targetMode", "ground"}}}};
  // This order decides the order of the results, not the records. The last id has no record, and
  // both the measured list and the event leave it out.
  const std::vector<std::string> order = {"quake", "aura", "fireball", "guard", "heal", "unknown"};
  // A skill counts as passive by its type or by its category, which drops aura and guard. Quake
  // has neither field and stays.
  EXPECT_EQ(vfxperf::skill_list(order, records, std::nullopt), (std::vector<std::string>{"quake", "fireball", "heal"}));
  // Ids given by name are taken as they are, even the passive aura and x, which has no record.
  EXPECT_EQ(vfxperf::skill_list(order, records, std::string("aura,x")), (std::vector<std::string>{"aura", "x"}));
  EXPECT_TRUE(vfxperf::skill_list(order, Dict::object(), std::nullopt).empty());  // a file that did not parse
  // The list itself, as the network client hands a skill list to the hub.
  const Dict list = vfxperf::skill_list_event(order, records);
  ASSERT_TRUE(list.is_array());
  // Five of the six ids remain, because passives stay in this list although they are not measured.
  // That is why fireball is at 2 and heal at 4.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(engine::get_str(list[0], "target"), "area");
  EXPECT_EQ(engine::get_str(list[2], "target"), "enemymonster");
  EXPECT_EQ(engine::get_str(list[2], "requiredClass"), "mage");
  EXPECT_EQ(engine::get_str(list[4], "target"), "self");
}

TEST(VfxPerfSkills, ImitatedCastByCategory) {
  struct Case {
    const char* what;
    // Each record holds just the field that decides its case, so the expected text also shows what
    // is assumed for the fields left out.
    Dict record;
    // The keys are in alphabetical order, so a field added to the cast has to be put in its sorted
    // place here.
    const char* json;
  };
  // Unless the category or target mode makes the cast one on self, it carries a target with 300 of
  // 400 health and a damage value. A cast on self has no target keys at all. The DoT row keeps the
  // 65 damage of an attack and adds its two dot fields, and its mixed-case spelling must still
  // match.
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
    // The record is passed by address and belongs to the table, which outlives the call.
    EXPECT_EQ(debug::dev_json(vfxperf::cast_dict("s", "H", "Goblin", &c.record), 0), c.json);
  }
}

TEST(VfxPerfSkills, CountsWhatEachNodeIs) {
  bench::CreationCounts c;
  engine::Node plain("Plain");
  engine::Sprite2D sprite("S");
  // The material makes this one sprite count twice, once as a sprite and once as a shader
  // material, besides being a node.
  sprite.set_material(engine::Material::make("shaders/vfx/glow"));
  engine::ParticleEmitter2D sparks;
  // An emitter adds its amount, 24, to the particles and not 1, so the total tells how many
  // particles were asked for.
  sparks.set_amount(24);
  // The casts give the braced list one common pointer type, and the counter has to find out itself
  // what each node is.
  for (const engine::Node* n : {static_cast<const engine::Node*>(&plain), static_cast<const engine::Node*>(&sprite),
                                static_cast<const engine::Node*>(&sparks)})
    vfxperf::count_node(*n, c);
  // The three calls add to the same counts, so the total covers the plain node as well.
  EXPECT_EQ(c.nodes, 3);
  EXPECT_EQ(c.sprites, 1);
  EXPECT_EQ(c.shader_mats, 1);
  EXPECT_EQ(c.particles, 24);
  EXPECT_EQ(c.lines, 0);
}

// A key word is enough to choose a scenario, as fx60 does for fx60_simultaneos. The result keeps
// the table's order, so fx60,rajada gives rajada_1jog first.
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
  // Fifteen skills put the third pick, index 14, on the very last one, which would catch a loop
  // that stops too early.
  for (int i = 0; i < 15; ++i) skills.push_back("s" + std::to_string(i));
  EXPECT_EQ(vfxperf::heavy_skills(skills, std::nullopt), (std::vector<std::string>{"s0", "s7", "s14"}));
  // Skills asked for by name skip the step of seven and are all cast.
  EXPECT_EQ(vfxperf::heavy_skills(skills, std::string("s3,s4")), (std::vector<std::string>{"s3", "s4"}));
  EXPECT_TRUE(vfxperf::heavy_skills({}, std::nullopt).empty());
}

TEST(VfxPerfPassive, TheMarkLinesReadItsChildrenAndSayWhatIsMissing) {
  // A mark without children still counts itself, so its nodes value is 1. The value -1 is kept for
  // a mark that isn't there.
  engine::Node2D bare("PassiveMark");
  engine::Node2D full("PassiveMark");
  // The visible line reads the first child and the particle count reads the second, so the order
  // of these two calls matters.
  full.add_child<engine::Sprite2D>("Burst")->set_visible(false);
  full.add_child<engine::ParticleEmitter2D>()->set_amount(14);
  engine::Node2D odd("PassiveMark");
  odd.add_child<engine::Sprite2D>("Burst");
  // The second child is there but is no emitter, so part reads -1 while nodes still counts it: the
  // mark and two children make 3.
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
  // The event is an array even for one skill, and the element passed in and the learned flag
  // appear in its entry.
  EXPECT_EQ(debug::dev_json(vfxperf::passive_list("fire", true), 0),
            R"([{"category":"passive","element":"fire","id":"pal_pas_x","learned":true,"maxRank":3,"rank":1,"type":"passive"}])");
  // The suffix goes straight between the scenario's name and the extension, so the caller has to
  // bring its own underscore.
  EXPECT_EQ(vfxperf::scenario_shot("mmo_20jog_20mob_dot_noite", "_b"), "qa_vfx_perf_mmo_20jog_20mob_dot_noite_b.png");
}

}  // namespace
}  // namespace client::dev::test
