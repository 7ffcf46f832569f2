// The skill effect preview's rules: the list and its switches, the records
// (with the added ice prison), the imitated echo per category, the mobility
// moves, the skill list per mode, the label, stepping and auto play.
#include <gtest/gtest.h>

#include "client/dev/vfx/skill_records.h"
#include "client/vfx/vfx_db.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::dev::skills {
namespace {

using engine::Dict;

// The two skill files in a data folder of their own, read through the
// effect database.
struct SkillFiles : testing::Test {
  // Each record is there for a rule: mage_blink has no name, eagle_eye is passive, power_shot
  // writes its class with a capital, volley has a radius, and one entry is a plain string that has
  // to be passed over. The levelling file is a bare array with other key spellings (Id, cat, cls),
  // which the records must bring to the common ones.
  void SetUp() override {
    ASSERT_TRUE(tmp.put(VfxDb::FALLBACK_PATH, R"({"skills": [
      {"id": "fireball", "name": "Bola de Fogo", "category": "magic", "element": "fire", "class": "mage"},
      {"id": "war_cry", "name": "Grito", "category": "buff", "element": "none", "class": "warrior"},
      {"id": "mage_blink", "category": "magic", "element": "arcane", "class": "mage"},
      {"id": "eagle_eye", "category": "passive", "class": "archer"},
      {"id": "power_shot", "category": "physical", "element": "none", "class": "Archer"},
      {"id": "volley", "category": "physical", "element": "none", "class": "archer", "areaRadius": 60},
      "not a record",
      {"id": "arc_hawk_dive", "category": "physical", "class": "archer"}]})"));
    ASSERT_TRUE(tmp.put(VfxDb::FALLBACK_LEVELLING_PATH,
                        R"([{"Id": "meteor_storm", "Name": "Chuva", "cat": "Magic", "cls": "Mage", "AreaRadius": 90}])"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
  }
  void TearDown() override { engine::vfs::deinit(); }
  engine::test::ScopedTempDir tmp;
  engine::SceneTree tree;  // the database's state lives with it
};

TEST_F(SkillFiles, TheListIsTheSkillFilesIdsAndTheSwitchesNarrowIt) {
  const std::vector<std::string>& listed = VfxDb::fallback_ids();
  // Eight entries in the file give seven ids, since the string is no record.
  EXPECT_EQ(listed, (std::vector<std::string>{"fireball", "war_cry", "mage_blink", "eagle_eye", "power_shot", "volley",
                                              "arc_hawk_dive"}))
      << "file order; the levelling file's record does not join";
  // The records are wider than the list: both files together, plus the ice prison, which neither
  // file holds here.
  const Records recs = records(VfxDb::fallback_records());
  ASSERT_TRUE(recs.count("meteor_storm")) << "but it is a record";
  EXPECT_EQ(engine::get_str(recs.at("meteor_storm"), "class"), "mage");
  ASSERT_TRUE(recs.count("ice_prison"));
  EXPECT_EQ(recs.at("ice_prison"), ice_prison());
  EXPECT_EQ(engine::get_str(recs.at("ice_prison"), "name"), "Prisão de Gelo");

  // An empty ids or cls means that the switch was not given; hero is the class the preview starts
  // as.
  struct Case {
    const char* name;
    std::optional<std::string> ids, cls;
    std::vector<std::string> want;
    std::string_view hero;
  };
  // Given ids are taken as they stand, even the unknown "nope", and the class then sets just the
  // hero. With a class alone, the passive eagle_eye drops out and power_shot's "Archer" matches
  // "archer". The switch itself is not lower-cased, so "Archer" matches no record and the hero
  // falls back to mage. With neither switch the full list stays, the passive included.
  const Case cases[] = {
      {"none", {}, {}, listed, "mage"},
      {"ids exactly", "fireball,mage_blink", {}, {"fireball", "mage_blink"}, "mage"},
      {"ids beat class", "war_cry,nope", "archer", {"war_cry", "nope"}, "archer"},
      {"archer: not passive, class lower-cased", {}, "archer", {"power_shot", "volley", "arc_hawk_dive"}, "archer"},
      {"an unknown class starts as mage and still filters", {}, "bogus", {}, "mage"},
      {"class as written", {}, "Archer", {}, "mage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkillList l = build_list(listed, recs, c.ids, c.cls);
    EXPECT_EQ(l.ids, c.want);
    // The list carries the hero as an index into CLASSES, so an unknown class has to end on a
    // valid index.
    EXPECT_EQ(CLASSES[size_t(l.class_index)], c.hero);
  }
}

// The built-in ice prison fills a gap and does not overwrite: a record of that id in the file
// keeps its own name.
TEST_F(SkillFiles, AnIcePrisonOfTheFilesOwnIsKept) {
  ASSERT_TRUE(tmp.put(VfxDb::FALLBACK_PATH, R"({"skills": [{"id": "ice_prison", "name": "Minha", "category": "debuff"}]})"));
  // A new tree brings new database state, so the rewritten file is the one read.
  engine::SceneTree fresh;
  const Records recs = records(VfxDb::fallback_records());
  EXPECT_EQ(engine::get_str(recs.at("ice_prison"), "name"), "Minha");
}

// A broken file must leave the preview usable: an empty list, one logged error and the built-in
// record.
TEST(SkillRecordFiles, FilesThatDoNotParseGiveOneErrorAndAnEmptyList) {
  engine::test::ScopedTempDir tmp;
  ASSERT_TRUE(tmp.put(VfxDb::FALLBACK_PATH, "{ not json"));
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  {
    // The inner block ends the tree, and the database state with it, before the file system is
    // closed.
    engine::SceneTree tree;
    engine::LogCapture logs;
    EXPECT_TRUE(VfxDb::fallback_ids().empty());
    // Asked twice on purpose: the failed read is remembered, so the second call is empty too but
    // logs nothing more, and the count below stays at 1.
    EXPECT_TRUE(VfxDb::fallback_ids().empty());
    EXPECT_EQ(logs.count("skills_ids.json"), 1u) << logs.joined();
    const Records recs = records(VfxDb::fallback_records());
    EXPECT_EQ(recs.size(), 1u) << "the ice prison alone";
  }
  engine::vfs::deinit();
}

// The category alone decides which fields the echo gets beyond the common ones. Buffs, heals,
// summons and passives name no target; the others hit the Goblin, at 300 of 400 health.
TEST(SkillRecordRules, TheEchoFollowsTheCategory) {
  const Dict buff = Dict::parse(R"({"category": "buff", "name": "Grito"})");
  const Dict unnamed_buff = Dict::parse(R"({"category": "buff"})");
  const Dict heal = Dict::parse(R"({"category": "heal"})");
  const Dict summon = Dict::parse(R"({"category": "summon"})");
  const Dict passive = Dict::parse(R"({"category": "passive"})");
  const Dict debuff = Dict::parse(R"({"category": "debuff"})");
  const Dict dot = Dict::parse(R"({"category": "doT"})");
  const Dict dot_lower = Dict::parse(R"({"category": "dot"})");
  const Dict magic = Dict::parse(R"({"category": "magic"})");
  const Dict target = Dict::parse(R"({"targetName": "Goblin", "targetHp": 300, "targetMaxHp": 400})");
  // The record may be null, for an id that has none; the echo is then that of a plain attack with
  // damage 65.
  struct Case {
    const char* name;
    const Dict* record;
    const char* extra;  // beyond the four fields every echo has
  };
  // A buff without a name shows its id, here "x". The category is compared with its case: "doT"
  // adds dotApplied and a duration of 4000 ms, while "dot" falls through to plain damage. A debuff
  // has a target but damage 0.
  const Case cases[] = {
      {"buff", &buff, R"({"buffName": "Grito", "buffDurationMs": 5000})"},
      {"buff without a name", &unnamed_buff, R"({"buffName": "x", "buffDurationMs": 5000})"},
      {"heal", &heal, R"({"heal": 80})"},
      {"summon", &summon, "{}"},
      {"passive", &passive, "{}"},
      {"debuff", &debuff, R"({"targetName": "Goblin", "targetHp": 300, "targetMaxHp": 400, "damage": 0})"},
      {"doT", &dot, R"({"targetName": "Goblin", "targetHp": 300, "targetMaxHp": 400, "damage": 65,
                        "dotApplied": true, "dotDurationMs": 4000})"},
      {"dot is not doT", &dot_lower, R"({"targetName": "Goblin", "targetHp": 300, "targetMaxHp": 400, "damage": 65})"},
      {"magic", &magic, R"({"targetName": "Goblin", "targetHp": 300, "targetMaxHp": 400, "damage": 65})"},
      {"no record", nullptr, R"({"targetName": "Goblin", "targetHp": 300, "targetMaxHp": 400, "damage": 65})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dict want = Dict::parse(R"({"skillId": "x", "casterName": "Lirael", "currentMp": 80, "maxMp": 100})");
    want.update(Dict::parse(c.extra));
    const Dict got = cast_record("x", c.record, HERO_NAME);
    // The sizes are compared first, so a field too many is caught; the loop then finds missing or
    // wrong ones. A missing key reads as null there, which gives a failure with the key's name
    // instead of an exception.
    EXPECT_EQ(got.size(), want.size()) << got.dump();
    for (auto it = want.begin(); it != want.end(); ++it) EXPECT_EQ(got.value(it.key(), Dict()), it.value()) << it.key();
  }
}

// Two fixed sets of ids: the first moves 97.5 along x, the second 42.5 the other way. An id added
// to the rules belongs in one of these lists as well.
TEST(SkillRecordRules, MobilityMoves) {
  const char* advances[] = {"arc_hawk_dive",      "arc_quick_step",       "barbarian_leap",       "stormborn_lightning_leap",
                            "dragon_charge",      "holy_charge",          "lance_charge",         "lancer_javelin_leap",
                            "lancer_lunge",       "windrider_gale_dash",  "mag_phase_step",       "mag_rift_jump",
                            "pal_holy_leap",      "pal_righteous_charge", "paladin_aegis_charge", "paladin_holy_leap",
                            "ass_lightning_step", "ass_shadow_lunge",     "ass_umbral_leap",      "war_charge_in",
                            "war_leaping_strike", "warrior_charge",       "warrior_shield_charge"};
  const char* retreats[] = {"archer_disengage", "bar_savage_retreat", "clr_radiant_retreat",
                            "clr_step_of_grace", "lan_vault_back",    "mage_blink",
                            "pal_divine_step",  "rogue_slip_away",    "war_tactical_retreat"};
  for (const char* id : advances) EXPECT_EQ(mobility_move(id), (engine::Vector2{97.5f, 0})) << id;
  for (const char* id : retreats) EXPECT_EQ(mobility_move(id), (engine::Vector2{-42.5f, 0})) << id;
  // Ids match as a whole: neither a longer one such as mage_blink2 nor a mere beginning such as
  // warrior gives a move.
  for (const char* id : {"fireball", "", "mage_blink2", "warrior"}) EXPECT_FALSE(mobility_move(id)) << id;
}

// The same six records go through each mode, chosen so that category, name and radius pull in
// different directions.
TEST(SkillRecordRules, TheSkillListPerMode) {
  Records recs;
  recs["heal_wave"] = Dict::parse(R"({"category": "heal", "class": "cleric"})");
  recs["frost_nova"] = Dict::parse(R"({"category": "magic", "class": "mage"})");
  recs["whirlwind"] = Dict::parse(R"({"category": "physical", "class": "warrior"})");
  recs["volley"] = Dict::parse(R"({"category": "physical", "class": "archer", "areaRadius": 60})");
  recs["sanctuary"] = Dict::parse(R"({"category": "buff", "class": "cleric", "areaRadius": 90})");
  recs["jab"] = Dict::parse(R"({"category": "physical", "class": "rogue"})");
  struct Case {
    ListMode mode;
    std::map<std::string, std::string> targets;
  };
  // Heals and buffs are cast on oneself in the first three modes, so sanctuary stays "self" even
  // with a radius of 90. AreaNames makes frost_nova and whirlwind areas though they have no
  // radius, and passes over volley, which has 60. AreaRadius does the reverse. Ground makes
  // everything an area, the heal included.
  const Case cases[] = {
      {ListMode::Plain, {{"heal_wave", "self"}, {"frost_nova", "enemymonster"}, {"whirlwind", "enemymonster"},
                         {"volley", "enemymonster"}, {"sanctuary", "self"}, {"jab", "enemymonster"}}},
      {ListMode::AreaNames, {{"heal_wave", "self"}, {"frost_nova", "area"}, {"whirlwind", "area"},
                             {"volley", "enemymonster"}, {"sanctuary", "self"}, {"jab", "enemymonster"}}},
      {ListMode::AreaRadius, {{"heal_wave", "self"}, {"frost_nova", "enemymonster"}, {"whirlwind", "enemymonster"},
                              {"volley", "area"}, {"sanctuary", "self"}, {"jab", "enemymonster"}}},
      {ListMode::Ground, {{"heal_wave", "area"}, {"frost_nova", "area"}, {"whirlwind", "area"},
                          {"volley", "area"}, {"sanctuary", "area"}, {"jab", "area"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    const Dict list = skill_list_event(recs, c.mode);
    // The size is asserted because the loop below indexes the list in step with the records; it
    // relies on one entry per record in the same order.
    ASSERT_EQ(list.size(), recs.size());
    size_t i = 0;
    for (const auto& [id, rec] : recs) {
      const Dict& r = list[i++];
      EXPECT_EQ(engine::get_str(r, "target"), c.targets.at(id)) << id;
      EXPECT_EQ(engine::get_str(r, "requiredClass"), engine::get_str(rec, "class")) << id;
      // Ground is the one mode that sets a range, 220. In the others the key is absent and the
      // default of -1 comes back.
      EXPECT_EQ(engine::get_float(r, "range", -1), c.mode == ListMode::Ground ? 220 : -1) << id;
    }
  }
}

TEST(SkillRecordRules, LabelStepsAndAutoPlay) {
  const Dict rec = Dict::parse(R"({"category": "magic", "element": "fire"})");
  // The index counts from 0 and is shown from 1. An empty list shows 0/0, not 1/0, and absent
  // fields leave their places blank.
  EXPECT_EQ(label_line(0, 2, "fireball", rec, "bolt", "mage"),
            "[1/2] fireball  (magic / fire)  -> template bolt   classe mage");
  EXPECT_EQ(label_line(0, 0, "", Dict::object(), "", "archer"), "[0/0]   ( / )  -> template    classe archer");
  struct Step {
    int index, by, count, want;
  };
  // Stepping wraps at both ends: 2 + 1 of 3 gives 0, and 0 - 1 gives 2. A count of 0 gives 0, so
  // an empty list must not reach a division by the count.
  for (const Step& s : {Step{2, 1, 3, 0}, {0, -1, 3, 2}, {1, 1, 3, 2}, {0, 1, 0, 0}, {0, -1, 0, 0}}) {
    SCOPED_TRACE(s.index * 10 + s.by);
    EXPECT_EQ(step_index(s.index, s.by, s.count), s.want);
  }
  // The countdown starts at 0: the first frame plays, then every 1.8 s.
  double countdown = 0, t = 0;
  std::vector<double> plays;
  // Plays fall near 0.02, 1.82 and 3.62 s; the fourth would come near 5.4 s, past the 4 s run,
  // hence three.
  for (int i = 0; i < 240; ++i) {  // 4 s of 60 Hz frames
    t += 1.0 / 60;
    // auto_step keeps nothing between calls: the caller hands the returned countdown back in on
    // the next frame.
    const AutoStep s = auto_step(countdown, 1.0 / 60);
    countdown = s.countdown;
    if (s.play) plays.push_back(t);
  }
  ASSERT_EQ(plays.size(), 3u);
  // A play can only fall on a frame, so a gap may miss 1.8 s by up to one frame, 1/60 s.
  EXPECT_NEAR(plays[1] - plays[0], 1.8, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(plays[2] - plays[1], 1.8, 1.0 / 60 + 1e-9);
}

// The pair of events for one monster cast. The start carries name, cast time and origin; the end
// carries the hit list, with the name passed in, and the effects, but no cast time.
TEST(SkillRecordRules, TheMonsterCastOfKeyM) {
  const Dict start = mob_cast_start();
  EXPECT_EQ(engine::get_str(start, "name"), "Golpe Sísmico");
  EXPECT_EQ(engine::get_int(start, "castMs"), 900);
  EXPECT_EQ(start["origin"], Dict::parse(R"({"x": 140, "y": -44})"));
  const Dict end = mob_cast_end(HERO_NAME);
  EXPECT_EQ(end["hit"], Dict::parse(R"(["Lirael"])"));
  EXPECT_EQ(end["effects"], Dict::parse(R"(["slow", "stun"])"));
  EXPECT_FALSE(end.contains("castMs"));
}

}  // namespace
}  // namespace client::dev::skills
