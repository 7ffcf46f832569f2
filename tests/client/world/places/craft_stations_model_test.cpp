// The crafting stations' rules: craft names and colours, which messages
// count and what they ask, and the paving's pattern.
#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/world/places/craft_stations.h"
#include "engine/io/vfs.h"
#include "tests/client/world/places/village_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::sprite_at;
namespace cs = craft_stations;

// Level 0 means that the level is not known and switches to the wording without a number. A craft
// that is not listed, the empty one included, falls back to Ofício in gold.
TEST(CraftStationsModel, CraftNamesAndColours) {
  struct Case {
    const char* craft;
    int level;
    const char* text;
    engine::Color color;
  } cases[] = {
      {"joalharia", 3, "Joalheria Nv 3!", engine::Color::hex(0x6fd0ffff)},
      {"culinaria", 0, "Culinária subiu de nível!", engine::Color::hex(0xffd27aff)},
      {"encantamento", 12, "Encantamento Nv 12!", engine::Color::hex(0xb57bffff)},
      {"", 0, "Ofício subiu de nível!", Palette::GOLD_BRIGHT},
      {"voodoo", 5, "Ofício Nv 5!", Palette::GOLD_BRIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.craft);
    EXPECT_EQ(cs::level_up_text(c.craft, c.level), c.text);
    EXPECT_EQ(cs::level_up_color(c.craft), c.color);
  }
  EXPECT_EQ(std::size(cs::CRAFTS), 11u);
  const engine::Color tint = cs::level_up_tint("ferraria");  // ff9a3c mixed 45 % toward white
  // Red is already full and stays at 1. Green goes from 0.604 to about 0.782, that is 45 % of the
  // way to 1.
  EXPECT_NEAR(tint.r, 1.0, 1e-5);
  EXPECT_NEAR(tint.g, 0x9a / 255.0 + (1 - 0x9a / 255.0) * 0.45, 1e-5);
  EXPECT_NEAR(tint.b, 0x3c / 255.0 + (1 - 0x3c / 255.0) * 0.45, 1e-5);
  // Without a listed craft the tint is plain white, not the fallback gold mixed toward white.
  EXPECT_EQ(cs::level_up_tint("voodoo"), engine::Color(1, 1, 1));
}

// Among these types just craft_result asks for the station effect. A level-up needs levelsGained
// above 0, and the level is craftLevel or 0 when absent. The enchanting family, disassembling
// included, always counts as encantamento, even where the data names ferraria. A type outside the
// set gives nothing, whatever its data holds.
TEST(CraftStationsModel, WhichMessagesCountAndWhatTheyAsk) {
  struct Case {
    const char* type;
    const char* data;
    bool counts;
    const char* craft;
    bool fx, level_up;
    int level;
  } cases[] = {
      {"craft_result", R"({"craft":"alquimia"})", true, "alquimia", true, false, 0},
      {"craft_result", R"({"craft":"alquimia","levelsGained":2,"craftLevel":7})", true, "alquimia", true, true, 7},
      {"gather_result", R"({"levelsGained":1})", true, "", false, true, 0},
      {"gather_minigame_result", R"({"craft":"pesca","levelsGained":0})", true, "pesca", false, false, 0},
      {"enchant_result", R"({"craft":"ferraria","levelsGained":1,"craftLevel":12})", true, "encantamento", false, true, 12},
      {"imbue_result", R"({})", true, "encantamento", false, false, 0},
      {"disassemble_result", R"({})", true, "encantamento", false, false, 0},
      {"craft_list", R"({"craft":"alquimia"})", false, "", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto e = cs::interpret(c.type, engine::Dict::parse(c.data));
    ASSERT_EQ(e.has_value(), c.counts);
    if (!e) continue;
    EXPECT_EQ(e->craft, c.craft);
    EXPECT_EQ(e->station_fx, c.fx);
    EXPECT_EQ(e->level_up, c.level_up);
    EXPECT_EQ(e->level, c.level);
  }
}

// A run is row, first column and end column, the end left out: 3, 4, 7 paves columns 4 to 6 of row
// 3, so the two runs give 3 + 1 tiles. The source cell is 16 px times the parity of column and
// row. In C++ -1 % 2 is -1, so a plain remainder would put the last source at -16.
TEST(CraftStationsModel, PavingTakesThePatternCellByParity) {
  const auto tiles = cs::paving({{3, 4, 7}, {-1, -1, 0}});
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0].dest, engine::Rect2(128, 96, 32, 32));
  EXPECT_EQ(tiles[0].src, engine::Rect2(0, 16, 16, 16));
  EXPECT_EQ(tiles[1].src, engine::Rect2(16, 16, 16, 16));
  EXPECT_EQ(tiles[2].src, engine::Rect2(0, 16, 16, 16));
  EXPECT_EQ(tiles[3].dest, engine::Rect2(-32, -32, 32, 32));
  EXPECT_EQ(tiles[3].src, engine::Rect2(16, 16, 16, 16)) << "odd negative column and row";
}

}  // namespace
}  // namespace client
