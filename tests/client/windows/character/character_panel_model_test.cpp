/*
 * Checks the rules behind the character panel as plain functions from records to values, with no
 * window or scene tree. Bag lists go through the filters and the footer, while worn lists go
 * through equipped_map, whose result feeds the bonus summary and the doll signature. Most tests
 * run a table of cases and name the failing one through SCOPED_TRACE. Malformed entries and
 * missing records appear among the cases because the functions must accept them.
 */
#include "client/windows/character/character_panel_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using M = CharacterPanelModel;

// The name repeats the id. Without a slot the key is absent, not empty.
Dict item(const char* id, const char* type, const char* slot = nullptr) {
  Dict d{{"id", id}, {"name", id}, {"itemTypeStr", type}};
  if (slot) d["equipSlotStr"] = slot;
  return d;
}

// Joins the runs of a line and drops their colours, so that the text compares as one string.
std::string plain(const M::Line& line) {
  std::string out;
  for (const auto& run : line) out += run.text;
  return out;
}

// Types match in any letter case, as "Consumable" and "MATERIAL" show. The pickaxe has a slot and
// is a tool, so it is listed under both "equip" and "mat". The bare 7 is no record and is left
// out, even under "all".
TEST(CharacterPanelModel, FiltersKeepTheBagOrderAndTheFooterCountsTheWholeBag) {
  Dict bag = Dict::array({item("sword", "weapon", "weapon"), item("potion", "Consumable"), item("ore", "material"),
                          item("pick", "tool", "tool_pickaxe"), 7, item("gem", "MATERIAL")});
  struct Case {
    const char* filter;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {"all", {"sword", "potion", "ore", "pick", "gem"}},
      {"equip", {"sword", "pick"}},
      {"consum", {"potion"}},
      {"mat", {"ore", "pick", "gem"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    std::vector<std::string> ids;
    for (const Dict& d : M::filtered(bag, c.filter)) ids.push_back(d["id"]);
    EXPECT_EQ(ids, c.ids);
  }
}

// The colour changes when the bag reaches 36, not when it passes it: 35 is still normal, 36 is
// negative. A count above the limit is shown as it is, as in 40/36.
TEST(CharacterPanelModel, FooterTurnsNegativeAtAFullBag) {
  struct Case {
    int count;
    const char* text;
    bool negative;
  };
  const std::vector<Case> cases = {{0, "Espaço 0/36", false}, {35, "Espaço 35/36", false},
                                   {36, "Espaço 36/36", true}, {40, "Espaço 40/36", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Dict bag = Dict::array();
    // The items share one id, so this also shows that duplicates are counted one by one.
    for (int i = 0; i < c.count; ++i) bag.push_back(item("x", "material"));
    const M::Footer f = M::footer(bag);
    EXPECT_EQ(f.space, c.text);
    EXPECT_EQ(f.space_color, c.negative ? Palette::NEGATIVE : Palette::TEXT);
    EXPECT_EQ(M::filtered(bag, "all").size(), size_t(c.count));  // the view shows the first 36
  }
  // A null value in place of a list counts as an empty bag.
  EXPECT_EQ(M::footer(Dict()).space, "Espaço 0/36");
}

// A plain "ring" takes the left place if it is free and the right one otherwise. With r1, r2 and
// r3, r1 goes left, r2 goes right, and r3 finds the left taken and replaces r2.
TEST(CharacterPanelModel, TheGeneralRingFillsLeftThenRightAndLaterRecordsReplace) {
  struct Case {
    const char* name;
    Dict list;
    std::vector<std::pair<std::string, std::string>> map;  // key → id
  };
  // A left ring named outright also fills the left place, so the plain ring after it goes right. A
  // record with no slot is kept under "none", while entries that are not records are skipped.
  const std::vector<Case> cases = {
      {"two rings", Dict::array({item("r1", "accessory", "ring"), item("r2", "accessory", "RING")}),
       {{"ring_left", "r1"}, {"ring_right", "r2"}}},
      {"three rings: the third replaces the right one",
       Dict::array({item("r1", "accessory", "ring"), item("r2", "accessory", "ring"), item("r3", "accessory", "ring")}),
       {{"ring_left", "r1"}, {"ring_right", "r3"}}},
      {"a named left ring first", Dict::array({item("r1", "accessory", "ring_left"), item("r2", "accessory", "ring")}),
       {{"ring_left", "r1"}, {"ring_right", "r2"}}},
      {"same slot twice", Dict::array({item("h1", "helmet", "helmet"), item("h2", "helmet", "helmet")}),
       {{"helmet", "h2"}}},
      {"junk skipped, no slot is none", Dict::array({1, "x", item("p", "consumable")}), {{"none", "p"}}},
      {"not a list", Dict::object(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& e : M::equipped_map(c.list)) got.emplace_back(e.first, e.second["id"]);
    // Both sides are sequences, so the order of the map's entries is checked along with their
    // contents.
    EXPECT_EQ(got, c.map);
  }
}

// Sums run over the whole worn map, so a belt counts although the doll has no such slot. Healing
// is capped after adding: 50 + 30 = 80 is shown as 50%. A zero bonus makes no chip.
TEST(CharacterPanelModel, BonusSummaryChipsSumTheWornRecords) {
  const Dict hero{{"name", "Ana"}, {"class", "warrior"}};
  struct Case {
    const char* name;
    Dict list;
    const char* defence;
    const char* chips;
  };
  // The chest record lists its bonuses in another order than the expected text, so the chips must
  // follow their own fixed order. Each chip ends in a space, which is why the joined strings do
  // too.
  const std::vector<Case> cases = {
      {"heal capped at 50",
       Dict::array({Dict{{"equipSlotStr", "ring"}, {"bonusHealPower", 50}, {"bonusStr", 3}},
                    Dict{{"equipSlotStr", "ring"}, {"bonusHealPower", 30}, {"physDefense", 4}}}),
       "Def Fís: 4  Def Mág: 0", "FOR +3 Cura +50% "},
      {"every chip in order",
       Dict::array({Dict{{"equipSlotStr", "chest"}, {"bonusVit", 1}, {"bonusLuk", 2}, {"bonusInt", 3},
                         {"bonusDex", 4}, {"bonusAgi", 5}, {"bonusStr", 6}, {"bonusMaxHp", 7}, {"bonusMaxMp", 8},
                         {"magicDefense", 9}}}),
       "Def Fís: 0  Def Mág: 9", "FOR +6 AGI +5 DES +4 INT +3 SOR +2 VIT +1 HP +7 MP +8 "},
      {"no bonus", Dict::array({Dict{{"equipSlotStr", "boots"}, {"bonusStr", 0}}}), "Def Fís: 0  Def Mág: 0",
       "Sem bônus de atributo"},
      {"a record in no doll slot still counts", Dict::array({Dict{{"equipSlotStr", "belt"}, {"bonusAgi", 2}}}),
       "Def Fís: 0  Def Mág: 0", "AGI +2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = M::bonus_summary(hero, M::equipped_map(c.list));
    // Heading, defences and chips are three lines. The count is asserted first because the checks
    // below index into them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(plain(lines[0]), "Bônus do equipamento");
    EXPECT_EQ(plain(lines[1]), c.defence);
    EXPECT_EQ(plain(lines[2]), c.chips);
    // chips is a const char*, so it is made a string to compare the text and not the address.
    EXPECT_EQ(lines[2][0].color, std::string(c.chips) == "Sem bônus de atributo" ? Palette::TEXT_FAINT
                                                                                   : Palette::SUCCESS_GREEN);
  }
  // Without a hero the three lines give way to a single dimmed one.
  const auto none = M::bonus_summary(Dict::object(), {});
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(plain(none[0]), "Sem personagem");
  EXPECT_EQ(none[0][0].color, Palette::TEXT_DIM);
}

// The signature is what lets a caller tell whether the doll must be built again. Equal input must
// give equal text, and a change in the hero's name or in the worn records must alter it.
TEST(CharacterPanelModel, TheDollSignatureChangesOnlyWithNameOrWornContents) {
  const Dict hero{{"name", "Ana"}};
  const Dict list = Dict::array({item("s", "weapon", "weapon")});
  // The id and the slot match those of the item above, so a signature made from ids alone would
  // miss the difference.
  const Dict upgraded = Dict::array({Dict{{"id", "s"}, {"name", "s"}, {"equipSlotStr", "weapon"}, {"upgradeLevel", 2}}});
  const std::string base = M::doll_signature(hero, M::equipped_map(list));
  EXPECT_EQ(base, M::doll_signature(hero, M::equipped_map(list)));
  // rfind with position 0 can match only at the start, so this tests that the text begins with the
  // name and a bar.
  EXPECT_EQ(base.rfind("Ana|", 0), 0u);
  EXPECT_NE(base, M::doll_signature(hero, M::equipped_map(upgraded)));
  EXPECT_NE(base, M::doll_signature(Dict{{"name", "Bia"}}, M::equipped_map(list)));
  EXPECT_NE(base, M::doll_signature(hero, {}));
}

// Either the class or the subclass can decide, in any letter case: a warrior gets the off-hand
// picture, but a warrior with the duelist subclass gets the weapon.
TEST(CharacterPanelModel, OffHandPlaceholderShowsAWeaponForDualWielders) {
  struct Case {
    const char* name;
    Dict hero;
    const char* offhand;
  };
  const std::vector<Case> cases = {
      {"rogue", Dict{{"class", "Rogue"}}, "assets/ui/equip/weapon.png"},
      {"barbarian", Dict{{"class", "barbarian"}}, "assets/ui/equip/weapon.png"},
      {"duelist", Dict{{"class", "warrior"}, {"subclass", "duelist"}}, "assets/ui/equip/weapon.png"},
      {"berserker", Dict{{"subclass", "BERSERKER"}}, "assets/ui/equip/weapon.png"},
      {"bloodthirster", Dict{{"subclass", "bloodthirster"}}, "assets/ui/equip/weapon.png"},
      {"warrior", Dict{{"class", "warrior"}}, "assets/ui/equip/offhand.png"},
      {"no record", Dict::object(), "assets/ui/equip/offhand.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::placeholder_for("offhand", c.hero), c.offhand);
    // The hero matters for the off hand alone. These two slots give the same picture in each case,
    // and tool slots take a "ghost_" file.
    EXPECT_EQ(M::placeholder_for("helmet", c.hero), "assets/ui/equip/helmet.png");
    EXPECT_EQ(M::placeholder_for("tool_rod", c.hero), "assets/ui/equip/ghost_tool_rod.png");
  }
  EXPECT_EQ(M::all_slots().size(), 21u);
}

// The headings go when a desktop screen is short, and also in compact mode at the same 900 px
// height that keeps them on the desktop. The summary and the slot size depend on compact mode, not
// on these heights.
TEST(CharacterPanelModel, LayoutAdaptsToCompactAndShortScreens) {
  struct Case {
    const char* name;
    bool compact;
    float h;
    bool headings, summary;
    float bag;
  };
  const std::vector<Case> cases = {
      {"desktop", false, 900, true, true, 48},
      {"short desktop", false, 720, false, true, 48},
      {"compact", true, 900, false, false, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto l = M::layout_for(c.compact, c.h);
    EXPECT_EQ(l.headings, c.headings);
    EXPECT_EQ(l.summary, c.summary);
    EXPECT_EQ(l.bag_slot, c.bag);
  }
  // Two spaces separate the name from the level.
  EXPECT_EQ(M::name_line(Dict{{"name", "Ana"}}, 7), "Ana  Nv. 7");
}

}  // namespace
}  // namespace client
