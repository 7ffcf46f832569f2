/*
 * Checks how crafting JSON becomes typed records, and the fixed tables and texts beside them. The
 * readers are expected to accept damaged input: a bad field takes its default and a bad list entry
 * is skipped, so one mistake does not lose the message. Parts that a message lacks stay unset,
 * which lets a caller keep what it had.
 */
#include "client/windows/crafting/craft_records.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

// The text must be valid JSON, since the result is dereferenced unchecked.
engine::Dict parse(const char* text) { return *engine::parse_json(text); }

TEST(CraftRecords, DefaultsAndWrongTypes) {
  struct Case {
    const char* name;
    const char* json;
    int need, yield;
    bool level_ok, can_craft;
    size_t materials;
  };
  // Types are not converted: the string "3" gives a yield of 1 and not 3, and the number 1 is not
  // taken for true in canCraft. levelOk defaults to true but canCraft to false.
  const Case cases[] = {
      {"absent fields", R"({"id":"r","materials":[{"id":"m"}]})", 1, 1, true, false, 1},
      {"wrong types take the defaults",
       R"({"id":"r","yield":"3","levelOk":"no","canCraft":1,"materials":[{"id":"m","need":"2"}]})", 1, 1, true, false, 1},
      {"entries that are not records are skipped", R"({"id":"r","materials":[3,"x",{"id":"m","need":4}]})", 4, 1, true,
       false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecipeRecord r = read_recipe(parse(c.json));
    EXPECT_EQ(r.yield, c.yield);
    EXPECT_EQ(r.level_ok, c.level_ok);
    EXPECT_EQ(r.can_craft, c.can_craft);
    // Stops the test here on a wrong size, because the next line reads the first material.
    ASSERT_EQ(r.materials.size(), c.materials);
    EXPECT_EQ(r.materials[0].need, c.need);
  }
}

TEST(CraftRecords, AMessageKeepsWhatItDoesNotHoldAndSkipsBadEntries) {
  const CraftData d =
      read_craft_data(parse(R"({"type":"craft_recipes","crafts":[{"id":"ferraria","level":4},7],
                                 "tools":{"pickaxe":2,"rod":"x"}})"));
  ASSERT_TRUE(d.crafts.has_value());
  ASSERT_EQ(d.crafts->size(), 1u);
  EXPECT_EQ((*d.crafts)[0].level, 4);
  EXPECT_EQ((*d.crafts)[0].xp_next_level, 1);
  // Unset, not empty: the message said nothing of recipes or gold.
  EXPECT_FALSE(d.recipes.has_value());
  EXPECT_FALSE(d.gold.has_value());
  ASSERT_TRUE(d.tools.has_value());
  EXPECT_EQ(d.tools->at("pickaxe"), 2);
  // A tool with a bad value keeps its key with 0, unlike the craft entry 7, which is dropped.
  EXPECT_EQ(d.tools->at("rod"), 0);
  const CraftPathData p = read_craft_path(parse(R"({"stash":{"ore":"many","bar":3},
      "sources":{"ore":{"gather":[{"craft":"mineracao","biome":"hills","count":2}, 5],"shops":["A"]},"bar":7}})"));
  // The stash treats bad amounts like the tools do, while a source that is not a record, such as
  // bar, is left out whole.
  EXPECT_EQ(p.stash.at("ore"), 0);
  EXPECT_EQ(p.stash.at("bar"), 3);
  ASSERT_EQ(p.sources.size(), 1u);
  EXPECT_EQ(p.sources.at("ore").gather.size(), 1u);
  EXPECT_TRUE(p.sources.at("ore").answered);
}

TEST(CraftRecords, TablesAndTexts) {
  EXPECT_EQ(CraftTables::station_title("ferraria"), "Forja");
  // An unknown station gets a title made from its id, but an empty description.
  EXPECT_EQ(CraftTables::station_title("forno_de_pao"), "Forno De Pao");
  EXPECT_EQ(CraftTables::station_description("forno_de_pao"), "");
  EXPECT_EQ(CraftTables::icon_path("pesca"), "assets/ui/crafts/pesca.png");
  EXPECT_EQ(CraftTables::icon_path("forno"), "");
  EXPECT_EQ(CraftTables::gather_at("marcenaria"), (std::vector<std::string>{"pesca", "lenhador"}));
  EXPECT_TRUE(CraftTables::gather_at("alquimia").empty());
  EXPECT_EQ(prettify("dark_forest"), "Dark Forest");
  struct Bar {
    int64_t xp, from, to, max, value;
  };
  // Both numbers count from the start of the level: 150 in 100 to 300 is 50 of 200. Points outside
  // the level are held at 0 or at the maximum, and a level of no width gives a maximum of 1.
  for (const Bar b : {Bar{150, 100, 300, 200, 50}, Bar{50, 100, 300, 200, 0}, Bar{900, 100, 300, 200, 200},
                      Bar{5, 10, 10, 1, 0}}) {
    SCOPED_TRACE(b.xp);
    CraftRecord c;
    c.xp = b.xp;
    c.xp_current_level = b.from;
    c.xp_next_level = b.to;
    EXPECT_EQ(craft_xp_bar(c).max, b.max);
    EXPECT_EQ(craft_xp_bar(c).value, b.value);
  }
}

}  // namespace
}  // namespace client
