/*
 * Pins the audio lookup tables by value: which sound a key maps to, what an unknown key falls back
 * to, and how long, how loud and how far into its data a sound plays. The calls take plain
 * arguments and share no state, so the tests can run in any order. The third test ties the tables
 * together by checking that the names the lookups give are in the full list of sounds.
 */
#include "client/audio/audio_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace client::audio {
namespace {

TEST(AudioTables, LookupsAndTheirFallbacks) {
  struct Case {
    const char* what;
    // Lookup results are copied into strings so that a mismatch prints as text and an empty result
    // compares equal to "".
    std::string got, want;
  };
  const std::vector<Case> cases = {
      {"frost casts ice", std::string(element_spell("frost")), "ice"},
      {"water casts ice", std::string(element_spell("water")), "ice"},
      {"an unknown element is arcane", std::string(element_spell("bleed")), "arcane"},
      {"the staff swings as a spell", std::string(weapon_swing("staff")), "arcane"},
      {"the mace swings heavy", std::string(weapon_swing("mace")), "swing_heavy"},
      {"an unknown weapon swings plain", std::string(weapon_swing("whip")), "swing"},
      {"the bow hits with an arrow", std::string(weapon_hit("bow")), "arrow_hit"},
      {"the staff hits blunt", std::string(weapon_hit("staff")), "hit_blunt"},
      {"an unknown weapon hits flesh", std::string(weapon_hit("")), "hit_flesh"},
      {"chop is a tree", std::string(gather_craft("chop")), "tree"},
      {"cooking gathers nothing", std::string(gather_craft("cooking")), ""},
      {"woodcut levels as woodcut", std::string(craft_lv("tree")), "woodcut"},
      {"the cliff is stone", std::string(terrain_step(5)), "stone"},
      {"a river is no surface", std::string(terrain_step(3)), ""},
      {"a class past the table is clamped", std::string(terrain_step(99)), "stone"},
      {"swamp is marsh", std::string(biome_step(5)), "marsh"},
      {"below the table is spring", std::string(biome_step(-4)), "grass"},
      {"the dark zone's music", std::string(biome_music(3)), "music/dark_zone"},
      {"past the table is the desert", std::string(biome_ambient(12)), "ambient/desert"},
      {"the lancer's spear", std::string(class_weapon("lancer")), "spear"},
      {"a class not listed holds a sword", std::string(class_weapon("bard")), "sword"},
      {"swamp rains", std::string(weather_by_biome("swamp")), "rain"},
      {"spring is quiet", std::string(weather_by_biome("spring")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

// The two counts are pinned on purpose: adding or removing a gap entry or a skill family means
// changing 40 or 11 here as well.
TEST(AudioTables, GapsAndLevels) {
  struct Case {
    const char* name;
    int gap;
  };
  // The last name is the first one short of a letter. It gets 45 ms and not 4000, so a name has to
  // match whole.
  for (const Case c : {Case{"sfx/world/bell", 4000}, Case{"sfx/ui/craft_levelup", 2000}, Case{"sfx/aura/equip_red", 5000},
                       Case{"sfx/skill/holy_lance", 80}, Case{"sfx/combat/block", 45}, Case{"sfx/world/bel", 45}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gap_ms(c.name), c.gap);
  }
  EXPECT_EQ(gap_count(), 40);
  EXPECT_EQ(skill_family_count(), 11);
  EXPECT_EQ(skill_family_db("poison_cloud"), -9.0f);
  EXPECT_FALSE(skill_family_db("fireball"));
  EXPECT_EQ(gather_db("herb"), -8.0f);
  EXPECT_EQ(gather_depleted_db("fish"), -5.0f);
  EXPECT_FALSE(is_aura_style("gold"));
  EXPECT_TRUE(is_aura_style("blood"));
  // Decibels are 20 * log10(volume): 0.5 gives -6.0206. Zero has no finite logarithm, so zero and
  // negative volumes both end at the -80 dB floor.
  EXPECT_NEAR(volume_to_db(0.5), -6.0206, 1e-3);
  EXPECT_NEAR(volume_to_db(0), -80, 1e-3);
  EXPECT_NEAR(volume_to_db(-3), -80, 1e-3);
}

TEST(AudioTables, EverySoundNameOnceAndEveryTableNameAmongThem) {
  std::set<std::string> names;
  // insert().second is false for a name already in the set, so a duplicate fails here and is
  // printed.
  for (auto n : all_sound_names()) EXPECT_TRUE(names.insert(std::string(n)).second) << n;
  for (int b = 0; b < BIOME_COUNT; ++b) {
    EXPECT_TRUE(names.count(std::string(biome_ambient(b))));
    EXPECT_TRUE(names.count(std::string(biome_music(b))));
    // biome_step gives only the surface, such as "grass", and needs the folder in front; the
    // ambient and music lookups already give the full name.
    EXPECT_TRUE(names.count("sfx/step/" + std::string(biome_step(b))));
  }
  for (const char* w : {"sword", "axe", "bow", "mace", "spear"}) {
    EXPECT_TRUE(names.count("sfx/combat/" + std::string(weapon_hit(w)))) << w;
    EXPECT_TRUE(names.count("sfx/combat/" + std::string(weapon_swing(w)))) << w;
  }
}

TEST(AudioTables, LoopEndByFormat) {
  struct Case {
    long long bytes;
    int bits, channels;
    long long frames;
  };
  // Frames are bytes / (bits / 8 * channels). For 1001 bytes of 16-bit stereo that is 1001 / 4 =
  // 250, and the odd byte left over is dropped so the loop ends on a whole frame.
  for (const Case c : {Case{1000, 8, 1, 1000}, Case{1000, 8, 2, 500}, Case{1000, 16, 1, 500}, Case{1000, 16, 2, 250},
                       Case{1001, 16, 2, 250}}) {
    SCOPED_TRACE(std::to_string(c.bits) + " bit, " + std::to_string(c.channels));
    EXPECT_EQ(loop_end_frame(c.bytes, c.bits, c.channels), c.frames);
  }
}

}  // namespace
}  // namespace client::audio
