// A monster's rules without nodes: the record's defaults, smoothing and the
// speed estimate, facing, the manifest and older tables, the plate and the
// shared declutter table.
#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/world/actors/monster_entity_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

namespace m = monster;
using engine::Rect2;
using engine::Vector2;

// Text that does not parse becomes an empty object, so a slip in a test's JSON shows up as default
// values and not as a crash.
engine::Dict json(const char* text) { return engine::parse_json(text).value_or(engine::Dict::object()); }

TEST(MonsterRecord, MissingKeysTakeTheirDefaults) {
  const m::Record r = m::Record::from(json("{}"));
  EXPECT_EQ(r.id, "");
  EXPECT_EQ(r.visual_id, "");
  EXPECT_EQ(r.monster_name, "Monstro");
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.rank, "normal");
  EXPECT_EQ(r.max_hp, 30);
  // Without a value of its own, the current health matches the default maximum, so a bare record
  // is a monster at full health.
  EXPECT_EQ(r.current_hp, 30);
  EXPECT_EQ(r.state, "idle");
  EXPECT_EQ(r.aggro_target, "");
  EXPECT_FLOAT_EQ(r.scale, 1.0f);
  EXPECT_FALSE(r.summoned);
  EXPECT_EQ(r.element, "water");
  EXPECT_TRUE(r.affixes.empty());

  struct Case {
    const char* name;
    const char* record;
    // The element known before this record came. It is kept when the record names none, so a
    // partial update does not turn a fire monster into the default water.
    std::string previous_element;
    std::function<void(const m::Record&)> check;
  };
  const Case cases[] = {
      {"the visual falls back to the template", R"({"templateId":"dark_mage"})", "water",
       [](const m::Record& r) { EXPECT_EQ(r.visual_id, "dark_mage"); }},
      {"an own visual wins", R"({"templateId":"dark_mage","visualId":"orc1"})", "water",
       [](const m::Record& r) { EXPECT_EQ(r.visual_id, "orc1"); }},
      {"an owner makes a summoned pet at 0.6", R"({"ownerUsername":"ana","scale":1.0,"summoned":false})", "water",
       [](const m::Record& r) {
         // The owner outweighs the record's own fields: summoned is sent as false and still reads
         // true, and the scale sent as 1.0 ends at 0.6.
         EXPECT_TRUE(r.summoned);
         EXPECT_FLOAT_EQ(r.scale, 0.6f);
       }},
      {"a null aggro target is none", R"({"aggroTarget":null})", "water",
       [](const m::Record& r) { EXPECT_EQ(r.aggro_target, ""); }},
      {"the state is lowercased", R"({"state":"AGGRO"})", "water", [](const m::Record& r) { EXPECT_EQ(r.state, "aggro"); }},
      {"the element is remembered", R"({"name":"Golem"})", "fire", [](const m::Record& r) { EXPECT_EQ(r.element, "fire"); }},
      {"a new element replaces it", R"({"element":"shadow"})", "fire",
       [](const m::Record& r) { EXPECT_EQ(r.element, "shadow"); }},
      {"affixes that are no text are skipped", R"({"affixes":["veloz",3,null,"Maldito"]})", "water",
       [](const m::Record& r) { EXPECT_EQ(r.affixes, (std::vector<std::string>{"veloz", "Maldito"})); }},
      {"a huge scale is held at 8", R"({"scale":1000})", "water", [](const m::Record& r) { EXPECT_FLOAT_EQ(r.scale, 8.0f); }},
      {"a zero scale is held at 0.1", R"({"scale":0})", "water", [](const m::Record& r) { EXPECT_FLOAT_EQ(r.scale, 0.1f); }},
      {"wrong types read as defaults", R"({"level":"9","maxHp":"x","name":7})", "water",
       [](const m::Record& r) {
         // A number sent as text is not converted, so "9" gives the default level 1.
         EXPECT_EQ(r.level, 1);
         EXPECT_EQ(r.max_hp, 30);
         EXPECT_EQ(r.monster_name, "Monstro");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(m::Record::from(json(c.record), c.previous_element));
  }
}

// Each real move blends 30 % of the new speed into 70 % of the old one. From 30, a move at 100
// px/s gives 21 + 30 = 51. Gaps of 1000 ms or more are skipped, as they say nothing about the
// speed while walking.
TEST(MonsterMotion, SpeedEstimateFollowsRecentMovesOnly) {
  struct Case {
    const char* name;
    double est;
    Vector2 move;
    // Times in milliseconds. A last time of 0 means that there was no earlier update, so no speed
    // can be worked out.
    uint64_t last, now;
    // The tiny move is tested before the gap, which is why 0.2 px after 4000 ms still lowers 100
    // to 70. The 20 ms floor turns 10 px in 5 ms into 500 px/s, of which 30 % is 150, where the
    // raw 2000 px/s would give 600.
    double want;
  };
  const Case cases[] = {
      {"10 px in 100 ms moves 30 % toward 100 px/s", 0, {10, 0}, 1000, 1100, 30},
      {"again from 30", 30, {0, 10}, 1100, 1200, 51},
      {"a gap of 1500 ms keeps the estimate", 51, {10, 0}, 1200, 2700, 51},
      {"a gap of exactly 1000 ms keeps it too", 51, {10, 0}, 1000, 2000, 51},
      {"the first update keeps it", 12, {10, 0}, 0, 500, 12},
      {"a 0.3 px move lowers it by 30 %", 100, {0.3f, 0}, 1000, 1100, 70},
      {"a tiny move after a long gap lowers it as well", 100, {0.2f, 0}, 1000, 5000, 70},
      {"a burst within 20 ms counts as 20 ms", 0, {10, 0}, 1000, 1005, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(m::estimate_speed(c.est, c.move, c.last, c.now), c.want, 1e-3);
  }
}

// The axis the monster already faces gets a bonus of 1.3, so a nearly diagonal path does not make
// it flip between two rows. The move {10, 12} shows this: from the left row 13 beats 12 and it
// stays sideways, while from the down row 15.6 beats 10.
TEST(MonsterMotion, FacingKeepsASidewaysMonsterSideways) {
  struct Case {
    const char* name;
    int row;
    // Positive y points down the screen, so {-5, -20} is a climb.
    Vector2 move;
    int want;
  };
  const Case cases[] = {
      {"sideways: 10·1.3 > 12 stays horizontal", m::DIR_LEFT, {10, 12}, m::DIR_RIGHT},
      {"facing down: 10 < 12·1.3 stays vertical", m::DIR_DOWN, {10, 12}, m::DIR_DOWN},
      {"facing up, a clear sideways move turns", m::DIR_UP, {20, 12}, m::DIR_RIGHT},
      {"facing right, a steep move turns up", m::DIR_RIGHT, {-5, -20}, m::DIR_UP},
      {"a tiny move keeps the row", m::DIR_LEFT, {0.3f, 0.3f}, m::DIR_LEFT},
      {"exactly equal counts as vertical when facing down", m::DIR_DOWN, {10, 10}, m::DIR_DOWN},
      {"left for a negative x", m::DIR_RIGHT, {-10, 1}, m::DIR_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m::facing_for_move(c.row, c.move), c.want);
  }
  // Toward the aggro target: no hysteresis, only within 2..170 px.
  EXPECT_EQ(m::facing_toward({100, 20}), m::DIR_RIGHT);
  // The larger part wins without the bonus: 30 down against 10 to the left.
  EXPECT_EQ(m::facing_toward({-10, 30}), m::DIR_DOWN);
  EXPECT_EQ(m::facing_toward({0, -170}), m::DIR_UP) << "170 px is still in range";
  // Out of range there is no answer at all, which is different from naming a default row.
  EXPECT_EQ(m::facing_toward({0, -171}), std::nullopt);
  // The distance is measured along the diagonal: {1, 1} is about 1.41 px.
  EXPECT_EQ(m::facing_toward({1, 1}), std::nullopt) << "nearer than 2 px";
}

// The speed is the greatest of 80 px/s, the gap divided by 0.25 s, and 1.1 times the estimate.
// With a gap of 30 px and an estimate of 200 these are 80, 120 and 220, so 20 ms moves 4.4 px.
TEST(MonsterMotion, SmoothingClosesAnyGapWithinAQuarterSecond) {
  // 20 px at 80 px/s: 1.6 px in 20 ms.
  EXPECT_NEAR(m::smooth({0, 0}, {20, 0}, 0, 0.02).x, 1.6f, 1e-4);
  // 150 px closes within 0.25 s: 600 px/s.
  EXPECT_NEAR(m::smooth({0, 0}, {150, 0}, 0, 0.02).x, 12.0f, 1e-3);
  // A fast estimate wins: 1.1 × 200 px/s.
  EXPECT_NEAR(m::smooth({0, 0}, {0, 30}, 200, 0.02).y, 4.4f, 1e-3);
  // At 80 px/s, 1 ms would cover just 0.08 px. Landing at once spares the last half pixel a long
  // crawl.
  EXPECT_EQ(m::smooth({0, 0}, {0.4f, 0}, 0, 0.001), Vector2(0.4f, 0)) << "within 0.5 px it lands";
  // Half a second at 80 px/s would be 40 px. The step stops at the target, so a slow frame cannot
  // throw the monster past it.
  EXPECT_EQ(m::smooth({0, 0}, {3, 0}, 0, 0.5), Vector2(3, 0)) << "a step past the target lands on it";
}

TEST(MonsterManifest, FetchedEntriesAddToTheCommittedOnesAndNeverReplaceThem) {
  m::Manifest mine = m::parse_manifest(json(R"({"entries":{"grey_wolf":{"anims":{"Idle":{"frames":4}},"frame_size":48}}})"));
  const m::Manifest fetched = m::parse_manifest(json(R"({"entries":{
    "grey_wolf":{"anims":{"Idle":{"frames":9}},"frame_size":128},
    "minotaur":{"anims":{"Walk":{"frames":8}},"frame_size":128}}})"));
  // Merging works on whole entries and changes the first manifest in place. For grey_wolf neither
  // the frame size nor the frame count is taken over, so one entry does not mix two sources.
  m::merge_manifest(mine, fetched);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine.at("grey_wolf").frame_size, 48) << "the committed entry wins";
  EXPECT_EQ(mine.at("grey_wolf").anims.at("Idle"), 4);
  EXPECT_EQ(mine.at("minotaur").anims.at("Walk"), 8);
  m::merge_manifest(mine, m::Manifest{});
  EXPECT_EQ(mine.size(), 2u) << "no fetched file adds nothing";
}

TEST(MonsterManifest, EntriesAnimationsAndTheNamingRule) {
  const m::Manifest man = m::parse_manifest(json(R"({"entries":{
    "ember_wolf":{"anims":{"Idle":{"frames":4},"Walk":{"frames":6},"Death":{}},"frame_size":32,
                  "client_scale_hint":1.5,"tint":{"hue":0.1}},
    "slime":{"anims":{"Idle":{"frames":2}},"tint":null},
    "runner":{"anims":{"Run":{"frames":3},"Walk":{"frames":2}}},
    "broken":7},"other":{}})"));
  // Three of the four are kept: broken is a number. The key beside entries is not read as a
  // monster.
  ASSERT_EQ(man.size(), 3u) << "an entry that is no object is skipped";
  const m::ManifestEntry& wolf = man.at("ember_wolf");
  EXPECT_EQ(wolf.frame_size, 32);
  EXPECT_FLOAT_EQ(wolf.scale_hint, 1.5f);
  // The tint is optional, so it is asserted before it is read.
  ASSERT_TRUE(wolf.tint);
  EXPECT_FLOAT_EQ(wolf.tint->hue, 0.1f);
  // A part that the tint does not name stays at 1, which leaves the saturation as it is.
  EXPECT_FLOAT_EQ(wolf.tint->sat, 1.0f);
  EXPECT_EQ(wolf.anims.at("Death"), 1) << "frames default to 1";
  EXPECT_FALSE(man.at("slime").tint) << "a null tint is none";
  EXPECT_EQ(man.at("slime").frame_size, 64);
  // A list where the object of entries should be gives an empty manifest and no error.
  EXPECT_TRUE(m::parse_manifest(json(R"({"entries":[1,2]})")).empty());
  EXPECT_TRUE(m::parse_manifest(json("[]")).empty());

  struct Case {
    const char* entry;
    const char* state;
    // The wanted animation gives way to one that the entry has. Aggro prefers Run, then Walk, then
    // Idle, so runner, wolf and slime each get a different answer. An unknown state is treated as
    // idle, and runner, which has no Idle, falls back to Run.
    const char* want;
  };
  const Case cases[] = {
      {"ember_wolf", "aggro", "Walk"},   {"runner", "aggro", "Run"},     {"ember_wolf", "dead", "Death"},
      {"ember_wolf", "attack", "Walk"},  {"ember_wolf", "patrol", "Walk"}, {"ember_wolf", "returning", "Walk"},
      {"ember_wolf", "idle", "Idle"},    {"ember_wolf", "dancing", "Idle"}, {"slime", "aggro", "Idle"},
      {"slime", "dead", "Idle"},         {"runner", "idle", "Run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << " " << c.state);
    EXPECT_EQ(m::manifest_anim(man.at(c.entry), c.state), c.want);
  }
  // The id appears both as the folder and in the file name, and the animation keeps its capital
  // letter.
  EXPECT_EQ(m::manifest_sheet("ember_wolf", "Idle"), "assets/monsters/sprites/ember_wolf/Idle/ember_wolf_Idle_full.png");
}

TEST(MonsterManifest, ALookWithoutArtTakesItsFamilysEntry) {
  m::Manifest entries;
  // Only the names matter here, so the entries are empty. The odd "../wolf" sorts before b_wolf
  // and would win for wolf if names that are not plain were let in.
  for (const char* id : {"grey_wolf", "bog_slime", "slime", "b_wolf", "imp_lord", "../wolf"}) entries[id] = m::ManifestEntry{};
  struct Case {
    const char* visual;
    // The entry whose art is borrowed, or empty for none. The last word decides first, and a name
    // equal to that word comes before the others, so venom_slime takes slime although bog_slime
    // sorts earlier.
    const char* kin;
  };
  const Case cases[] = {
      {"ember_wolf", "b_wolf"},         // the last word; the first by name among equals
      {"wolf", "b_wolf"},               // one word is its own family
      {"venom_slime", "slime"},         // the family's own name first
      {"slime", "bog_slime"},           // but never itself
      {"cinder_imp", "imp_lord"},       // no last-word kin: any shared word
      {"grey_wolf", "b_wolf"},          // never itself
      {"storm_golem", ""},              // no kin at all
      {"", ""},                         //
      {"../ember_wolf", ""},            // not a plain name
      {"_wolf_", "b_wolf"},             // empty words are skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visual);
    EXPECT_EQ(m::family_entry(c.visual, entries), c.kin);
  }
}

TEST(MonsterLegacy, StatePathsOfBothFamiliesAndImportedFrames) {
  struct Case {
    const char* id;
    const char* state;
    // The folder's capitals differ between orc1 and orc3, so the path cannot be built from one
    // pattern. On a file system that tells case apart, a wrong letter means a missing sheet.
    const char* path;
    int frame_size;
    // A sheet is cut into frames of the given size, while an imported look has one file per frame.
    // When both are false there is either a plain picture or, with an empty path, nothing to load.
    bool sheet, imported;
  };
  const Case cases[] = {
      {"orc1", "aggro", "assets/monsters/source/orcs/PNG/Orc1/Orc1_walk/orc1_walk_full.png", 64, true, false},
      {"orc3", "dead", "assets/monsters/source/orcs/PNG/Orc3/orc3_death/orc3_death_full.png", 64, true, false},
      {"slime2", "attack", "assets/monsters/source/slimes/PNG/Slime2/Attack/Slime2_Attack_full.png", 32, true, false},
      {"plant1", "idle", "assets/monsters/source/predator_plants/PNG/Plant1/Idle/Plant1_Idle_full.png", 32, true, false},
      {"storm_golem", "hurt", "assets/monsters/sprites/storm_golem/Hurt/storm_golem_Hurt_full.png", 128, true, false},
      {"rpg_demon", "aggro", "assets/monsters/source/rpg_monsters/PNG/demon/Idle1.png", 0, false, true},
      {"bat", "idle", "assets/lpc/monsters/lpc-monsters/bat.png", 0, false, false},
      {"../secret", "idle", "", 0, false, false},
      {"", "idle", "", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.state);
    const m::LegacySource s = m::legacy_source(c.id, c.state);
    EXPECT_EQ(s.path, c.path);
    EXPECT_EQ(s.frame_size, c.frame_size);
    EXPECT_EQ(s.sheet, c.sheet);
    EXPECT_EQ(s.imported, c.imported);
  }
  const std::string base = "assets/monsters/source/rpg_monsters/PNG/demon/Idle1.png";
  // Stands in for the disk and reports files 2 and 5 as missing.
  const auto exists = [](const std::string& p) { return p.find("Walk2") == std::string::npos && p.find("Walk5") == std::string::npos; };
  // The search goes on past a gap, so a missing file drops one frame and not the rest. The stub
  // would accept Walk7 too, so the list ending at 6 shows that the numbers stop there.
  EXPECT_EQ(m::imported_frames(base, "Walk", exists),
            (std::vector<std::string>{"assets/monsters/source/rpg_monsters/PNG/demon/Walk1.png",
                                      "assets/monsters/source/rpg_monsters/PNG/demon/Walk3.png",
                                      "assets/monsters/source/rpg_monsters/PNG/demon/Walk4.png",
                                      "assets/monsters/source/rpg_monsters/PNG/demon/Walk6.png"}))
      << "only the files that exist, in order";
  // With no file at all the list is empty, and even the base picture is not put in its place.
  EXPECT_TRUE(m::imported_frames(base, "Idle", [](const std::string&) { return false; }).empty());
  EXPECT_EQ(m::skeleton_class("dark_mage"), "Mage");
  EXPECT_EQ(m::skeleton_class("bone_guard"), "Warrior");
  // Here a patrolling monster stands idle, unlike in manifest_anim, where patrol walks.
  EXPECT_EQ(m::layered_anim("patrol"), "idle");
  EXPECT_EQ(m::layered_anim("dead"), "hurt");
  EXPECT_EQ(m::layered_anim("aggro"), "walk");
}

TEST(MonsterPlate, TextColoursRolesAndVisibility) {
  EXPECT_EQ(m::plate_text(12, "Lobo", false), "Nv. 12  Lobo");
  EXPECT_EQ(m::plate_text(12, "Rex", true), "Rex") << "a pet shows its name alone";
  // The first flag outweighs the second, and both outweigh the rank, so the boss's colour shows
  // only when neither is set.
  EXPECT_EQ(m::plate_name_color(true, true, "boss"), Palette::GOLD_BRIGHT);
  EXPECT_EQ(m::plate_name_color(false, true, "boss"), Palette::MP_BLUE_BRT);
  EXPECT_EQ(m::plate_name_color(false, false, "boss"), engine::Color(1.0f, 0.4f, 0.0f));
  EXPECT_EQ(m::plate_name_color(false, false, "alpha"), engine::Color(0.9f, 0.3f, 0.3f)) << "an unknown rank is normal";
  // With the flag set the ratio plays no part; without it the fill follows the shared health
  // colours.
  EXPECT_EQ(m::plate_fill(true, 0.1f), Palette::GOLD);
  EXPECT_EQ(m::plate_fill(false, 0.1f), Palette::hp_color_for_pct(0.1));
  EXPECT_EQ(m::plate_role(true, "boss", true), "pet");
  EXPECT_EQ(m::plate_role(false, "boss", true), "boss");
  // The last flag lifts a normal monster to elite, but it changes neither a pet nor a boss. A rank
  // without a role of its own, such as miniboss, is a plain enemy.
  EXPECT_EQ(m::plate_role(false, "normal", true), "elite");
  EXPECT_EQ(m::plate_role(false, "elite", false), "elite");
  EXPECT_EQ(m::plate_role(false, "miniboss", false), "enemy");

  struct Case {
    const char* name;
    m::PlateInputs in;
    // The bar shows when the monster is hurt, targeted or in aggro, and a plate with a bar is
    // visible at any distance. Without one it has to be near.
    bool bar, visible;
    float shield_ratio;
  };
  // The defaults describe a living monster at full health, near the player. Each input below is a
  // copy with one or two things changed, so a case differs from its neighbour just by what its
  // name says.
  m::PlateInputs full;
  m::PlateInputs hurt = full;
  hurt.current_hp = 10;
  m::PlateInputs far = full;
  far.name_near = false;
  m::PlateInputs far_targeted = far;
  far_targeted.targeted = true;
  m::PlateInputs far_aggro = far;
  far_aggro.aggro = true;
  m::PlateInputs far_hurt = hurt;
  far_hurt.name_near = false;
  m::PlateInputs dead = hurt;
  dead.dead = true;
  // Targeted as well, to show that death outweighs a reason that would otherwise bring up the bar.
  dead.targeted = true;
  m::PlateInputs pet = full;
  pet.summoned = true;
  pet.hide_other_pets = true;
  m::PlateInputs pet_fighting = pet;
  // A pet hidden by the setting comes back while it has a target, though still without a bar, as
  // its health is full.
  pet_fighting.has_aggro_target = true;
  m::PlateInputs shielded = full;
  shielded.shield = 10;
  // The ratio is measured against the largest shield and not against the health: 10 / 40 = 0.25. A
  // shield alone does not bring up the bar.
  shielded.shield_max = 40;
  const Case cases[] = {
      {"full health, near: name without bar", full, false, true, 0},
      {"hurt: bar", hurt, true, true, 0},
      {"far: hidden", far, false, false, 0},
      {"far but targeted", far_targeted, true, true, 0},
      {"far but in aggro", far_aggro, true, true, 0},
      {"far but hurt", far_hurt, true, true, 0},
      {"dead: nothing", dead, false, false, 0},
      {"a pet hidden by the setting", pet, false, false, 0},
      {"a fighting pet shows again", pet_fighting, false, true, 0},
      {"a shield of 10 after 40: a quarter", shielded, false, true, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const m::PlateState s = m::plate_state(c.in);
    EXPECT_EQ(s.bar, c.bar);
    EXPECT_EQ(s.visible, c.visible);
    EXPECT_FLOAT_EQ(s.shield_ratio, c.shield_ratio);
  }
  m::PlateInputs no_max = hurt;
  // The divisor is at least 1, which avoids dividing by zero, but the result is not held to 1: 10
  // / 1 gives 10.
  no_max.max_hp = 0;
  EXPECT_FLOAT_EQ(m::plate_state(no_max).ratio, 10.0f) << "divided by at least 1";
}

TEST(MonsterLook, ClickAreaMarginsMinimumAndAuraColours) {
  struct Case {
    const char* name;
    std::optional<Rect2> base;
    // The margin comes first and the minimum second. The narrow look grows from 8 to 20 px wide
    // and is then widened to 40 about its centre, while its height of 80 + 12 = 92 is already
    // enough.
    Rect2 want;
  };
  const Case cases[] = {
      {"a big look grows by 6 px", Rect2(-30, -60, 60, 60), Rect2(-36, -66, 72, 72)},
      {"a small look is at least 40 px each way, centre kept", Rect2(-5, -10, 10, 10), Rect2(-20, -25, 40, 40)},
      {"a narrow tall look", Rect2(-4, -80, 8, 80), Rect2(-20, -86, 40, 92)},
      {"no look: the body square", std::nullopt, Rect2(-22, -22, 44, 44)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m::fit_click(c.base), c.want);
  }
  // Without affixes the colour is gold.
  EXPECT_EQ(m::aura_color({}), Palette::GOLD);
  // Unknown words are passed over and do not end the search, and the order in the list decides, so
  // veloz comes before maldito.
  EXPECT_EQ(m::aura_color({"desconhecido", "VELOZ", "maldito"}), Palette::ELEM_WIND) << "the first known affix, any case";
  EXPECT_EQ(m::aura_color({"Vampírico"}), Palette::ELEM_BLEED);
  EXPECT_EQ(m::aura_color({"escudado"}), Palette::ELEM_WATER);
  // Letters, digits, underscores and hyphens pass, while a slash or a dot does not. Ids become
  // parts of asset paths, so these two would change which file is meant.
  EXPECT_TRUE(m::plain_id("ember_wolf-2"));
  EXPECT_FALSE(m::plain_id("a/b"));
  EXPECT_FALSE(m::plain_id("a.png"));
}

// The shared declutter table: at most three labels, one per name, the
// nearest of each name carrying the group count; boxes stack upward.
TEST(MonsterDeclutter, LabelsGroupsAndStackedBoxes) {
  using C = m::Candidate;
  // At the origin, so a candidate's position is also its offset from the player.
  const Vector2 player{0, 0};
  {
    SCOPED_TRACE("four wolves within 96 px of the nearest");
    const std::vector<C> c = {{"w1", "Lobo", {300, 0}}, {"w2", "Lobo", {340, 30}}, {"w3", "Lobo", {380, 0}},
                              {"w4", "Lobo", {300, 96}}, {"w5", "Lobo", {900, 0}}};
    const m::DeclutterTable t = m::declutter(c, player);
    EXPECT_TRUE(t.at("w1").shown);
    // The count includes the labelled wolf itself. The distances from w1 are 50, 80 and 96 px,
    // while w5 is 600 px away and is not counted.
    EXPECT_EQ(t.at("w1").suffix, " x4") << "96 px exactly still counts";
    EXPECT_FALSE(t.at("w1").duplicate);
    for (const char* id : {"w2", "w3", "w4", "w5"}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(t.at(id).shown);
      EXPECT_TRUE(t.at(id).duplicate) << "far wolves of a labelled name too";
    }
  }
  {
    SCOPED_TRACE("a fourth name gets no label; the target comes first and takes none");
    const std::vector<C> c = {{"a", "A", {200, 200}}, {"b", "B", {400, 400}}, {"c", "C", {600, 600}},
                              {"d", "D", {800, 800}}, {"t", "A", {1000, 1000}, true}};
    const m::DeclutterTable t = m::declutter(c, player);
    // A default decision: not shown, not a duplicate, no suffix and no offset.
    EXPECT_EQ(t.at("t"), m::LabelDecision{}) << "the targeted monster shows its full plate";
    EXPECT_TRUE(t.at("a").shown) << "the target did not mark its name";
    EXPECT_TRUE(t.at("b").shown);
    EXPECT_TRUE(t.at("c").shown);
    // The flag also marks a name that came after the three labels were used up, although no other
    // monster is called D.
    EXPECT_TRUE(t.at("d").duplicate);
    EXPECT_EQ(t.at("a").suffix, "") << "one A within 96 px: no suffix";
  }
  {
    SCOPED_TRACE("boxes meeting the player box or an earlier label move up 18 px a try");
    // The player box spans y -80..-20; a label box is 140 x 16 with its top
    // at the monster's y - 56 + offset.
    const std::vector<C> c = {{"near", "N", {0, 40}}, {"over", "O", {10, 50}}, {"under", "U", {0, 30}}};
    const m::DeclutterTable t = m::declutter(c, player);
    // Its box starts at 30 - 56 = -26 and reaches down to -10, which meets the player box. Four
    // moves of 18 px put it at -98 to -82, the first place clear of -80.
    EXPECT_EQ(t.at("under").offset, Vector2(0, -72)) << "clear on the fifth try, above the player box";
    EXPECT_EQ(t.at("near").offset, Vector2(0, 0)) << "below the player box: clear at once";
    // Its first box, -6 to 10, meets the label of near at -16 to 0, and the next four meet the
    // player box. The offset after the fifth try is taken without another test, so the search has
    // an end even where labels crowd.
    EXPECT_EQ(t.at("over").offset, Vector2(0, -90)) << "five meeting tries end at -90";
  }
  {
    SCOPED_TRACE("without a meeting box the label stays at 0");
    const m::DeclutterTable t = m::declutter({{"x", "X", {500, 500}}}, player);
    EXPECT_EQ(t.at("x").offset, Vector2(0, 0));
  }
}

}  // namespace
}  // namespace client
