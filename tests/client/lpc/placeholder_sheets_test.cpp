// The placeholder sheets the sheetgen program writes, built into every
// shipped race and class with the shipped palettes: each hero has its
// body, head and clothes, and the palettes' source colours really are what
// the sheets are drawn in, so skin, cloth and hair recolour on screen.
#include <cstdlib>
#include <filesystem>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_fixture.h"
#include "client/lpc/lpc_palette.h"
#include "engine/io/dict.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {
namespace {

class PlaceholderSheets : public LpcFixture {
 protected:
  std::vector<std::string> classes;

  void SetUp() override {
    LpcFixture::SetUp();
    copy_shipped_records();
    if (HasFatalFailure()) return;
    for (const auto& e : std::filesystem::directory_iterator(tmp.file("resources/lpc/classes")))
      classes.push_back(e.path().stem().string());
    draw_sheets(classes);
  }
  // The idle sheet's pixel at (x, y) of the facing-down cell.
  static uint32_t idle_down(const LPCCharacter& c, const char* layer, int x, int y) {
    const LPCLayer* l = c.get_layer(layer);
    if (!l || !l->textures().get("idle")) return 0;
    return l->textures().get("idle")->get_pixel(x, 2 * 64 + y);
  }
  static uint32_t ramp(std::string_view file, std::string_view variant, size_t i) {
    const Ramp r = LPCPalette::get_palette(file, variant);
    return i < r.size() ? (r[i] | 0xffu) : 0;
  }
};

TEST_F(PlaceholderSheets, EveryShippedRaceClassAndSexIsDrawn) {
  ASSERT_EQ(classes.size(), 8u);
  for (const char* race : {"Human", "Elf", "Dark Elf", "Orc", "Skeleton"})
    for (const std::string& k : classes)
      for (const char* sex : {"male", "female"}) {
        SCOPED_TRACE(std::string(race) + " " + k + " " + sex);
        const auto r = LPCRegistry::get_race(race);
        ASSERT_NE(r, nullptr);
        const auto cls = LPCRegistry::get_lpc_class(k);
        ASSERT_NE(cls, nullptr);
        LPCCharacter c;
        LPCBuilder::build(c, *r, *cls, sex, std::nullopt, engine::Dict::object(), engine::Dict::object());
        for (const char* layer : {"body", "head", "torso", "legs", "feet", "weapon"})
          EXPECT_NE(c.get_layer(layer), nullptr) << layer;
        EXPECT_EQ(c.get_layer("mouth") != nullptr, std::string(race) != "Skeleton");
      }
  EXPECT_EQ(logs.count("não encontrad"), 0u) << logs.joined();
}

TEST_F(PlaceholderSheets, TheShippedPalettesRecolourWhatTheSheetsHold) {
  struct Case {
    const char* race;
    uint32_t body;  // the body's colour at the cell's middle
  };
  const Case cases[] = {
      {"Human", sheetgen::SKIN_BODY},
      {"Orc", ramp(LPCPalette::BODY_FILE, "green", 2)},
      {"Dark Elf", ramp(LPCPalette::BODY_FILE, "ashen", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.race);
    ASSERT_NE(c.body, 0u);
    LPCCharacter hero;
    LPCBuilder::build(hero, *LPCRegistry::get_race(c.race), *LPCRegistry::get_lpc_class("mage"), "male", std::nullopt,
                      engine::Dict::object(), engine::Dict::object());
    EXPECT_EQ(idle_down(hero, "body", 32, 40), c.body) << std::hex << idle_down(hero, "body", 32, 40);
    // The mage's robe in its built-in blue, not the sheet's own cloth.
    EXPECT_EQ(idle_down(hero, "torso", 24, 50), LPCPalette::parse_hex_color("#5a78c8"));
  }
  // Hair in its chosen colour; "orange" is the sheets' own.
  for (const char* colour : {"black", "blonde", "orange"}) {
    SCOPED_TRACE(colour);
    LPCCustomization look;
    look.hair_style = LPCCustomization::HAIR_STYLES("male")[1];
    look.hair_color = colour;
    LPCCharacter hero;
    LPCBuilder::build(hero, *LPCRegistry::get_race("Human"), *LPCRegistry::get_lpc_class("warrior"), "male", look,
                      engine::Dict::object(), engine::Dict::object());
    const uint32_t want = std::string(colour) == "orange" ? sheetgen::HAIR_LIGHT : ramp(LPCPalette::HAIR_FILE, colour, 0);
    ASSERT_NE(want, 0u);
    EXPECT_EQ(idle_down(hero, "hair", 30, 13), want) << std::hex << idle_down(hero, "hair", 30, 13);
  }
}

}  // namespace
}  // namespace client::test
