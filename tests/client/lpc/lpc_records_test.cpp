/*
 * Checks how race and class records are read and how they lead to sprite sheets on disk. A name
 * goes through the registry to a record, the record builds a folder from its fields, and the probe
 * keeps the animations whose sheets exist there. Most tests write small records and stand-alone
 * sheet files into the fixture's temporary folder and also count the warnings logged. The last
 * test leaves the fixture aside and reads the records of the source tree, so it has to set up and
 * release the virtual file system and the registry's stored records itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/lpc/lpc_registry.h"
#include "client/lpc/lpc_sheets.h"
#include "client/lpc/lpc_fixture.h"
#include "support/pack_builder.h"

namespace client::test {
namespace {

using Anims = std::vector<std::string>;

// ---- sheet sets and the path check

TEST_F(LpcFixture, ProbingKeepsOnlyExistingSheetsInAnimationOrder) {
  // Listed out of order on purpose: the result follows the animation table (walk, slash, thrust,
  // shoot), not the order of writing.
  sheets("races/human/body", {"shoot", "slash", "walk", "thrust"});
  const SheetSet set = probe_sheets("races/human/body");
  EXPECT_EQ(anims_of(set), (Anims{"walk", "slash", "thrust", "shoot"}));
  EXPECT_EQ(set.path("slash"), "assets/lpc/races/human/body/slash.png");
  // A missing animation gives an empty path, not a guessed one.
  EXPECT_EQ(set.path("idle"), "");
  EXPECT_TRUE(probe_sheets("races/human/head").empty());
}

TEST_F(LpcFixture, SheetsInsideAMountedPackCount) {
  sheets("races/elf/body", {"walk"});
  engine::test::PackBuilder pack;
  // The content is no real image; probing asks only whether the file exists and decodes nothing.
  pack.add("assets/lpc/races/elf/body/hurt.png", "png");
  const std::string disk = tmp.file("update.zip");
  ASSERT_TRUE(pack.write(disk));
  ASSERT_TRUE(engine::vfs::mount_pack(disk));
  // One folder's sheets may be split between disk and pack: walk comes from the first, hurt from
  // the second.
  EXPECT_EQ(anims_of(probe_sheets("races/elf/body")), (Anims{"walk", "hurt"}));
}

TEST_F(LpcFixture, PathValuesAreCheckedAsPlainNamesOrFolders) {
  struct Case {
    const char* value;
    bool as_name;
    bool as_folder;
  };
  // A folder is a run of names joined by single slashes, so each valid name is also a valid
  // folder. Dots are fine inside a name ("v1.2-b"), but a piece that is just "." or ".." is
  // refused, and so is an empty piece, as in "a/" or "a//b". The control byte case is written as
  // two literals because "\x01b" would read the b as another hex digit.
  const Case cases[] = {
      {"long", true, true},
      {"curly_short2", true, true},
      {"v1.2-b", true, true},
      {"weapon/sword/longsword", false, true},
      {"../x", false, false},
      {"a/../b", false, false},
      {"a/./b", false, false},
      {"/abs", false, false},
      {"a/", false, false},
      {"a//b", false, false},
      {"C:x", false, false},
      {"a\\b", false, false},
      {"a\x01" "b", false, false},
      {"caf\xc3\xa9", false, false},
      {"a b", false, false},
      {".", false, false},
      {"..", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(path_value_ok(c.value, PathPart::Name), c.as_name);
    EXPECT_EQ(path_value_ok(c.value, PathPart::Folder), c.as_folder);
  }
}

TEST_F(LpcFixture, ARefusedValueFindsNoSheetsAndWarnsOncePerValue) {
  // The sheet exists, and "hair/../hair/long" would lead to it, so the empty results below come
  // from the path check and not from a missing file.
  sheets("hair/long", {"walk"});
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(probe_sheets("hair/../hair/long").empty());
    EXPECT_TRUE(probe_sheets("/hair/long").empty());
  }
  // Six refused probes but two distinct values, hence two warnings.
  EXPECT_EQ(logs.count("LPCPaths:"), 2u);
  EXPECT_EQ(logs.count("\"hair/../hair/long\""), 1u);
  // Control bytes are shown escaped, never written raw into the log.
  EXPECT_FALSE(path_value_ok("x\ny"));
  EXPECT_TRUE(logs.contains("x\\x0ay"));
  EXPECT_FALSE(path_value_ok(""));  // nothing named: no warning
  // The two from the loop plus the one for "x\ny"; the empty value adds none.
  EXPECT_EQ(logs.count("LPCPaths:"), 3u);
}

// ---- race and class sheet sets

TEST_F(LpcFixture, RaceSheetsPickTheFemaleFolderOnlyForARaceWithGender) {
  sheets("races/dark_elf/body", {"walk"});
  sheets("races/dark_elf/female/body", {"idle"});
  sheets("races/dark_elf/female/eyes", {"hurt"});
  // A default race has gender switched on, so the female folders apply until the flag is cleared
  // below.
  LPCRace race;
  race.race_name = "Dark Elf";
  EXPECT_EQ(race.folder_name(), "dark_elf");
  // The female folder replaces the plain one and is not merged with it: walk from the plain folder
  // does not appear.
  EXPECT_EQ(anims_of(race.get_body_paths("female")), Anims{"idle"});
  EXPECT_EQ(anims_of(race.get_body_paths()), Anims{"walk"});
  EXPECT_EQ(anims_of(race.get_eyes_paths("female")), Anims{"hurt"});
  race.has_gender = false;
  EXPECT_EQ(anims_of(race.get_body_paths("female")), Anims{"walk"});
  // Without gender the lookup goes to the plain eyes folder, which was never written; the female
  // sheets are not used as a fallback.
  EXPECT_TRUE(race.get_eyes_paths("female").empty());
}

TEST_F(LpcFixture, ClassTorsoFollowsTheSexAloneAndLegsAndFeetAreShared) {
  sheets("classes/warrior/female/torso", {"walk"});
  sheets("classes/shared/legs", {"slash"});
  sheets("classes/shared/female/feet", {"thrust"});
  sheets("classes/warrior/weapon", {"slash"});
  sheets("classes/warrior/weapon_behind", {"walk"});
  // A default class resolves to the warrior folder without a name being set.
  LPCClass warrior;
  EXPECT_EQ(anims_of(warrior.get_torso_paths("female")), Anims{"walk"});
  // No fallback to the other sex: with just a female torso on disk, the male set is empty.
  EXPECT_TRUE(warrior.get_torso_paths("male").empty());
  EXPECT_EQ(anims_of(warrior.get_legs_paths()), Anims{"slash"});
  EXPECT_EQ(anims_of(warrior.get_feet_paths("female")), Anims{"thrust"});
  // Weapons ignore the sex: "female" still reads the plain weapon folder.
  EXPECT_EQ(anims_of(warrior.get_weapon_paths("female")), Anims{"slash"});
  EXPECT_EQ(anims_of(warrior.get_weapon_behind_paths()), Anims{"walk"});
  LPCClass lancer;
  lancer.display_name = "Lancer";
  // No folder was written for this class, yet it has legs, because they come from the shared
  // folder.
  EXPECT_EQ(anims_of(lancer.get_legs_paths()), Anims{"slash"});
}

TEST_F(LpcFixture, WoundListIsTrimmedAndSkipsEmptyPiecesAndBareFolders) {
  sheets("races/skeleton/wound/ribs", {"walk"});
  sheets("races/skeleton/wound/arm", {"idle", "walk"});
  LPCRace race;
  race.race_name = "Skeleton";
  // Splits into "ribs", an empty piece, "arm" and "skull". The empty piece is skipped and "skull"
  // has no sheets, which leaves two wounds in list order.
  race.wounds = "  ribs , ,arm  , skull";
  // Wound folders do not depend on the sex: the sheets lie in the plain folder and are found for
  // "female".
  const auto wounds = race.get_wound_paths("female");
  ASSERT_EQ(wounds.size(), 2u);
  EXPECT_EQ(wounds[0].first, "ribs");
  EXPECT_EQ(wounds[1].first, "arm");
  EXPECT_EQ(anims_of(wounds[1].second), (Anims{"walk", "idle"}));
  race.wounds = "";
  EXPECT_TRUE(race.get_wound_paths().empty());
}

TEST_F(LpcFixture, ArrowPathAndWeaponKinds) {
  LPCClass archer;
  archer.display_name = "Archer";
  archer.weapon_type = "bow";
  EXPECT_EQ(archer.get_arrow_path(), "");
  ASSERT_TRUE(tmp.put("assets/lpc/classes/archer/weapon/arrow.png", "png"));
  // The same object finds the arrow once the file exists, so the earlier empty answer was not
  // stored.
  EXPECT_EQ(archer.get_arrow_path(), "assets/lpc/classes/archer/weapon/arrow.png");
  EXPECT_TRUE(archer.is_ranged());
  EXPECT_FALSE(archer.is_magic());
  LPCClass mage;
  mage.weapon_type = "magic";
  EXPECT_TRUE(mage.is_magic());
  EXPECT_FALSE(mage.is_ranged());
}

// ---- registry

TEST_F(LpcFixture, LookupsAreExactThenCaseInsensitiveThenTheFirstRow) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/dark_elf.json", R"({"race_name":"Dark Elf"})"));
  ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", R"({"race_name":"Human","base_health":101})"));
  ASSERT_TRUE(tmp.put("resources/lpc/classes/mage.json", R"({"display_name":"Mage"})"));
  ASSERT_TRUE(tmp.put("resources/lpc/classes/warrior.json", R"({"display_name":"Warrior","health_bonus":33})"));
  struct Case {
    const char* name;
    const char* race;
    const char* klass;
  };
  // Each name is tried against both tables. "MAGE" is no race and falls back to Human, the first
  // race row, but matches the class Mage without regard to case. "dark_elf" is a file name, not a
  // row name, so it falls back too.
  const Case cases[] = {
      {"Dark Elf", "Dark Elf", "Warrior"}, {"dark elf", "Dark Elf", "Warrior"}, {"MAGE", "Human", "Mage"},
      {"", "Human", "Warrior"},            {"Gnome", "Human", "Warrior"},      {"dark_elf", "Human", "Warrior"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LPCRegistry::get_race(c.name)->race_name, c.race);
    EXPECT_EQ(LPCRegistry::get_lpc_class(c.name)->display_name, c.klass);
  }
  // The odd values 101 and 33 show that the fallback returns the first row's record as read from
  // its file, not a record of defaults.
  EXPECT_EQ(LPCRegistry::get_race("")->base_health, 101);
  EXPECT_EQ(LPCRegistry::get_lpc_class("x")->health_bonus, 33);
  EXPECT_EQ(LPCRegistry::get_race("dark elf"), LPCRegistry::get_race("Dark Elf"));
}

TEST_F(LpcFixture, UndeadAndSkeletonShareOneRecordReadOnce) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/skeleton.json", R"({"race_name":"Skeleton","has_gender":false})"));
  const auto undead = LPCRegistry::get_race("Undead");
  EXPECT_EQ(undead, LPCRegistry::get_race("skeleton"));
  EXPECT_FALSE(undead->has_gender);
  // Read once: a later change of the file is not seen.
  ASSERT_TRUE(tmp.put("resources/lpc/races/skeleton.json", R"({"race_name":"Changed"})"));
  EXPECT_EQ(LPCRegistry::get_race("Skeleton")->race_name, "Skeleton");
  const auto all = LPCRegistry::get_all_races();
  // One entry per row, six in all, though just one race file exists here; the last two rows hold
  // the same record.
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[4], all[5]);
  EXPECT_EQ(LPCRegistry::get_all_classes().size(), 8u);
}

TEST_F(LpcFixture, AMissingOrDamagedRecordGivesDefaultsAndOneWarningNamingTheFile) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/elf.json", R"({"race_name":"Elf", "base_health": )"));
  ASSERT_TRUE(tmp.put("resources/lpc/races/orc.json", R"(["Orc"])"));
  ASSERT_TRUE(tmp.put("resources/lpc/races/human.json",
                      R"({"race_name":"Human","base_health":"lots","base_speed":null,"wounds":7})"));
  const auto elf = LPCRegistry::get_race("Elf");
  // JSON that breaks off discards the whole record, even the name that was already readable.
  EXPECT_EQ(*elf, LPCRace{});
  // "Human" is the default name: the file holds an array instead of an object, so nothing is taken
  // from it.
  EXPECT_EQ(LPCRegistry::get_race("Orc")->race_name, "Human");
  // Mistyped members keep their defaults; the rest of the record stands.
  const auto human = LPCRegistry::get_race("Human");
  EXPECT_EQ(human->base_health, 100);
  EXPECT_EQ(human->base_speed, 120.0);
  EXPECT_EQ(human->wounds, "");
  // A repeated lookup, to show that the damaged file is not reported again.
  LPCRegistry::get_race("Elf");
  // elf, orc, and the absent dark_elf and skeleton files: once each.
  EXPECT_EQ(logs.count("LPCRegistry:"), 4u);
  EXPECT_EQ(logs.count("resources/lpc/races/elf.json"), 1u);
  EXPECT_EQ(logs.count("resources/lpc/races/skeleton.json"), 1u);
  // Members of the wrong type fall back to their defaults without a warning.
  EXPECT_FALSE(logs.contains("human.json"));
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// The records that ship: each file reads cleanly and names the row it
// stands in (the skeleton file serves both of its names).
TEST(ShippedRecords, EveryRowReadsItsOwnFileWithoutWarnings) {
  // Tests run in the source tree.
  const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
  const std::string root = env ? env : ".";
  // Capturing starts before the file system is set up, so messages from the setup also count in
  // the empty-log check at the end.
  engine::LogCapture logs;
  ASSERT_TRUE(engine::vfs::init(root));
  // Drops records kept from earlier tests, which would otherwise be checked in place of the
  // shipped ones.
  LPCRegistry::reload();
  for (const auto& row : LPCRegistry::RACES) {
    SCOPED_TRACE(row.name);
    const auto race = LPCRegistry::get_race(row.name);
    EXPECT_EQ(race->race_name, row.name == "Undead" ? "Skeleton" : row.name);
    EXPECT_FALSE(race->description.empty());
  }
  for (const auto& row : LPCRegistry::CLASSES) {
    SCOPED_TRACE(row.name);
    const auto klass = LPCRegistry::get_lpc_class(row.name);
    EXPECT_EQ(klass->display_name, row.name);
    EXPECT_FALSE(klass->description.empty());
  }
  EXPECT_FALSE(LPCRegistry::get_race("Skeleton")->has_gender);
  EXPECT_TRUE(LPCRegistry::get_lpc_class("Archer")->is_ranged());
  EXPECT_EQ(logs.joined(), "");
  engine::vfs::deinit();
  // Drops the shipped records again, so that a later test does not find them in place of its own.
  LPCRegistry::reload();
}

}  // namespace
}  // namespace client::test
