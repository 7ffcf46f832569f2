/*
 * Holds the hero choices as plain fields that start with usable defaults and change only when
 * assigned. Race and class are shared pointers to constant records, and the customization is
 * optional, so a reader has to allow for none of the three being set.
 */
#include "client/session/game_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace client {
namespace {

TEST(GameSession, BeforeAnyChoiceReadersSeeDefaults) {
  const GameSession session;
  EXPECT_EQ(session.get_name(), "GameSession");
  EXPECT_EQ(session.player_name, "Hero");
  EXPECT_EQ(session.selected_sex, "male");
  // Name and sex have defaults but race and class start null, so they must be checked before use.
  EXPECT_EQ(session.selected_race, nullptr);
  EXPECT_EQ(session.selected_class, nullptr);
  EXPECT_FALSE(session.selected_customization.has_value());
}

TEST(GameSession, AChoiceStaysUntilTheNextOverwritesIt) {
  LPCRace elf_record;
  elf_record.race_name = "Elf";
  elf_record.base_health = 90;
  LPCClass mage_record;
  mage_record.display_name = "Mage";
  mage_record.health_bonus = 10;
  // The records are filled in as ordinary values and then copied into const ones; after this they
  // can only be replaced, not edited.
  auto elf = std::make_shared<const LPCRace>(elf_record);
  auto mage = std::make_shared<const LPCClass>(mage_record);
  GameSession session;
  session.selected_race = elf;
  session.selected_class = mage;
  session.selected_sex = "female";
  session.selected_customization = LPCCustomization::from_json(R"({"hair_style":"bob"})");
  session.player_name = "Lia";

  EXPECT_EQ(session.selected_race->base_health, 90);
  EXPECT_EQ(session.selected_class->display_name, "Mage");
  EXPECT_EQ(session.selected_customization->hair_style, "bob");

  LPCClass rogue_record;
  rogue_record.display_name = "Rogue";
  session.selected_class = std::make_shared<const LPCClass>(rogue_record);
  session.player_name = "Kai";
  EXPECT_EQ(session.selected_class->display_name, "Rogue");
  EXPECT_EQ(session.player_name, "Kai");
  // Compares pointers, so this is the very same record and not an equal copy.
  EXPECT_EQ(session.selected_race, elf);  // untouched fields keep the earlier choice
  EXPECT_EQ(session.selected_sex, "female");
}

// A hero whose stored appearance is damaged has no customization (the
// builder then draws its shared default look), not a record of defaults.
TEST(GameSession, CustomizationFromDamagedTextIsNone) {
  // The texts are empty, malformed, valid JSON of another type and, last, an empty object, which
  // parses but still gives no customization.
  for (const char* text : {"", "{not json", "[1,2]", "\"hair\"", "null", "{}"}) {
    SCOPED_TRACE(text);
    GameSession session;
    session.selected_customization = LPCCustomization::from_json(text);
    EXPECT_FALSE(session.selected_customization.has_value());
  }
}

}  // namespace
}  // namespace client
