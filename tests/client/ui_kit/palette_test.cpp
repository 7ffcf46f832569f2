/*
 * Pins the palette's lookups from text keys, colour names and health fractions to colours and
 * display words. Most tests walk a table of inputs and expected results through static Palette
 * functions, so they share no state and can run in any order. Keyed lookups ignore case and have a
 * fallback for unknown keys, while by_name is exact and reports a miss as an empty optional. The
 * failing key or fraction is streamed into the table checks, since one test covers many rows.
 */
#include "client/tokens/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace client {
namespace {

using engine::Color;

struct ColorCase {
  std::string key;
  Color expected;
};

struct TextCase {
  std::string key;
  std::string expected;
};

// Case is the only thing forgiven: " rare" with its leading blank is an unknown key and gets the
// common colour, just like "mythic" or an empty key.
TEST(PaletteLookups, RarityColorIgnoresCaseAndFallsBackToCommon) {
  const std::vector<ColorCase> cases = {
      {"common", Palette::RARITY_COMMON},     {"uncommon", Palette::RARITY_UNCOMMON},
      {"rare", Palette::RARITY_RARE},         {"epic", Palette::RARITY_EPIC},
      {"legendary", Palette::RARITY_LEGENDARY}, {"LEGENDARY", Palette::RARITY_LEGENDARY},
      {"Epic", Palette::RARITY_EPIC},         {"uNcOmMoN", Palette::RARITY_UNCOMMON},
      {"", Palette::RARITY_COMMON},           {"mythic", Palette::RARITY_COMMON},
      {" rare", Palette::RARITY_COMMON},
  };
  for (const auto& c : cases) EXPECT_EQ(Palette::rarity_color(c.key), c.expected) << "'" << c.key << "'";
}

// An unknown key shares its colour with "none", so only the name tells them apart: "none" gives
// "Físico", while "plasma" gives a dash. "physical" is no element key either and also takes the
// dash.
TEST(PaletteLookups, ElementColorAndNameShareKeysAndFallBack) {
  struct Case {
    std::string key;
    Color color;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"none", Palette::ELEM_NONE, "Físico"},         {"fire", Palette::ELEM_FIRE, "Fogo"},
      {"water", Palette::ELEM_WATER, "Água"},         {"ice", Palette::ELEM_ICE, "Gelo"},
      {"wind", Palette::ELEM_WIND, "Vento"},          {"earth", Palette::ELEM_EARTH, "Terra"},
      {"lightning", Palette::ELEM_LIGHTNING, "Raio"}, {"holy", Palette::ELEM_HOLY, "Sagrado"},
      {"shadow", Palette::ELEM_SHADOW, "Sombra"},     {"poison", Palette::ELEM_POISON, "Veneno"},
      {"bleed", Palette::ELEM_BLEED, "Sangue"},       {"arcane", Palette::ELEM_ARCANE, "Arcano"},
      {"Fire", Palette::ELEM_FIRE, "Fogo"},           {"SHADOW", Palette::ELEM_SHADOW, "Sombra"},
      {"Lightning", Palette::ELEM_LIGHTNING, "Raio"},
      {"", Palette::ELEM_NONE, "—"},                  {"plasma", Palette::ELEM_NONE, "—"},
      {"physical", Palette::ELEM_NONE, "—"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Palette::element_color(c.key), c.color) << "'" << c.key << "'";
    EXPECT_EQ(Palette::element_name(c.key), c.name) << "'" << c.key << "'";
  }
}

TEST(PaletteLookups, RoleColorIgnoresCaseAndFallsBackToGold) {
  const std::vector<ColorCase> cases = {
      {"dps", Color(0.9f, 0.36f, 0.3f)},      {"tank", Color(0.36f, 0.62f, 0.92f)},
      {"support", Color(0.45f, 0.78f, 0.4f)}, {"control", Color(0.7f, 0.48f, 0.9f)},
      {"DPS", Color(0.9f, 0.36f, 0.3f)},      {"Tank", Color(0.36f, 0.62f, 0.92f)},
      {"", Palette::GOLD},                    {"healer", Palette::GOLD},
  };
  for (const auto& c : cases) {
    const Color got = Palette::role_color(c.key);
    EXPECT_EQ(got, c.expected) << "'" << c.key << "'";
    // Checked apart from the colour so that the role colours and the gold fallback are both pinned
    // as fully opaque.
    EXPECT_EQ(got.a, 1.0f) << "'" << c.key << "'";
  }
}

// The known-key lookup has to win over the word splitting of the next test. "AutoAttackPhysical"
// would otherwise come out as "Auto Attack Physical", and "DOT" as "Dot" instead of "DoT".
TEST(PaletteLookups, CategoryNameKnownKeysIgnoreCase) {
  const std::vector<TextCase> cases = {
      {"autoattackphysical", "Ataque Físico"}, {"autoattackmagical", "Ataque Mágico"},
      {"physical", "Física"},                  {"magic", "Mágica"},
      {"physicalmagic", "Físico-Mágica"},      {"dot", "DoT"},
      {"debuff", "Debuff"},                    {"buff", "Buff"},
      {"heal", "Cura"},                        {"combo", "Combo"},
      {"summon", "Invocação"},                 {"passive", "Passiva"},
      {"AutoAttackPhysical", "Ataque Físico"}, {"DOT", "DoT"},
      {"PhysicalMagic", "Físico-Mágica"},
  };
  for (const auto& c : cases) EXPECT_EQ(Palette::category_name(c.key), c.expected) << "'" << c.key << "'";
}

// An unknown key is cut into words, and each word gets a capital first letter and a lower-case
// rest. In "HTTPServer" the cut falls before the last capital of the run, giving HTTP and Server,
// then "Http Server". In "Tier2Boss" there is a cut on both sides of the digit, whereas "skill2x"
// is cut only before it.
TEST(PaletteLookups, CategoryNameFallsBackToItsOwnLettersAsWords) {
  const std::vector<TextCase> cases = {
      {"", ""},
      {"aura", "Aura"},
      {"autoAttackRanged", "Auto Attack Ranged"},   // lower then capital
      {"fire_wave", "Fire Wave"},                   // underscore
      {"HTTPServer", "Http Server"},                // run of capitals, then a word
      {"Tier2Boss", "Tier 2 Boss"},                 // letter then digit; digit then word
      {"level10boss", "Level 10 Boss"},             // digit then two lower-case letters
      {"skill2x", "Skill 2x"},                      // one lower-case letter after a digit is no break
      {"  _ult_ ", "Ult"},                          // surrounding blanks dropped
      {"SHOUT", "Shout"},
      {"ação_rápida", "Ação Rápida"},               // bytes past ASCII kept as written
  };
  for (const auto& c : cases) EXPECT_EQ(Palette::category_name(c.key), c.expected) << "'" << c.key << "'";
}

TEST(PaletteLookups, ByNameFetchesEveryNamedColorAndNothingElse) {
  // The set holds views of the table's own names, not copies; the loop goes by reference, so they
  // stay valid.
  std::set<std::string_view> seen;
  for (const auto& entry : Palette::NAMED_COLORS) {
    ASSERT_FALSE(entry.name.empty());
    EXPECT_TRUE(seen.insert(entry.name).second) << "duplicate " << entry.name;
    const auto got = Palette::by_name(entry.name);
    ASSERT_TRUE(got.has_value()) << entry.name;
    EXPECT_EQ(*got, entry.color) << entry.name;
  }
  EXPECT_EQ(Palette::by_name("ELEM_WIND"), Palette::ELEM_WIND);
  EXPECT_EQ(Palette::by_name("NET_BG"), Palette::NET_BG);
  // Unlike the keyed lookups, by_name respects case and trailing blanks: "elem_wind" and "GOLD "
  // both miss.
  for (const char* name : {"", "elem_wind", "ELEM_PLASMA", "GOLD "}) {
    EXPECT_FALSE(Palette::by_name(name).has_value()) << "'" << name << "'";
  }
}

// Equal values must not merge entries: a table keyed by colour would lose one name of each pair.
TEST(PaletteLookups, SameValuedColorsKeepTheirOwnNames) {
  EXPECT_EQ(Palette::BG_MODAL, Palette::BG_PANEL);
  EXPECT_EQ(Palette::BG_SLOT, Palette::BG_BASE);
  EXPECT_EQ(Palette::BG_INPUT, Palette::BG_DEEPEST);
  EXPECT_TRUE(Palette::by_name("BG_MODAL").has_value());
  EXPECT_TRUE(Palette::by_name("BG_SLOT").has_value());
  EXPECT_TRUE(Palette::by_name("BG_INPUT").has_value());
}

// Both edges are exclusive: 0.5 is already yellow and 0.25 already red. Fractions outside 0 to 1
// land in the nearest end band, and NaN, which fails every greater-than comparison, must end in
// red.
TEST(PaletteHealth, BandEdgesOfTheDesktopLookup) {
  const std::vector<std::pair<double, Color>> cases = {
      {1.0, Palette::HP_GREEN},   {0.51, Palette::HP_GREEN},  {0.5, Palette::HP_YELLOW},
      {0.26, Palette::HP_YELLOW}, {0.25, Palette::HP_RED},    {0.0, Palette::HP_RED},
      {-0.5, Palette::HP_RED},    {1.5, Palette::HP_GREEN},   {std::nan(""), Palette::HP_RED},
  };
  for (const auto& [pct, expected] : cases) EXPECT_EQ(Palette::hp_color_for_pct(pct), expected) << pct;
  // The top band is a red, not a green.
  const Color top = Palette::hp_color_for_pct(1.0);
  EXPECT_GT(top.r, top.g);
}

}  // namespace
}  // namespace client
