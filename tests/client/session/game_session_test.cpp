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
  EXPECT_EQ(session.selected_race, nullptr);
  EXPECT_EQ(session.selected_class, nullptr);
  EXPECT_FALSE(session.selected_customization.has_value());
}

TEST(GameSession, AChoiceStaysUntilTheNextOverwritesIt) {
  auto elf = std::make_shared<const LPCRace>(LPCRace{"elf", 90});
  auto mage = std::make_shared<const LPCClass>(LPCClass{"mage", 10, "Mago"});
  GameSession session;
  session.selected_race = elf;
  session.selected_class = mage;
  session.selected_sex = "female";
  session.selected_customization = LPCCustomization::from_json(R"({"hair":"long"})");
  session.player_name = "Lia";

  EXPECT_EQ(session.selected_race->base_health, 90);
  EXPECT_EQ(session.selected_class->display_name, "Mago");
  EXPECT_EQ(session.selected_customization->values.value("hair", ""), "long");

  session.selected_class = std::make_shared<const LPCClass>(LPCClass{"rogue", 5, "Assassino"});
  session.player_name = "Kai";
  EXPECT_EQ(session.selected_class->id, "rogue");
  EXPECT_EQ(session.player_name, "Kai");
  EXPECT_EQ(session.selected_race, elf);  // untouched fields keep the earlier choice
  EXPECT_EQ(session.selected_sex, "female");
}

TEST(GameSession, CustomizationFromDamagedTextIsTheDefaultLook) {
  for (const char* text : {"", "{not json", "[1,2]", "\"hair\"", "null"}) {
    const LPCCustomization look = LPCCustomization::from_json(text);
    EXPECT_TRUE(look.values.is_object()) << text;
    EXPECT_TRUE(look.values.empty()) << text;
  }
}

}  // namespace
}  // namespace client
