// The hero's profile frame's rules: the health colour by share, the texts
// and the name's letter.
#include "client/hud/frames/player_profile_model.h"

#include <gtest/gtest.h>

#include <string>

#include "client/tokens/palette.h"

namespace client {
namespace {

// The colour steps sit just above 25 and 55 percent: 25 of 100 is still red and 26 yellow, 55
// still yellow and 56 green. A maximum of zero or less gives red whatever the current value, so 10
// of -5 is red.
TEST(PlayerProfileModel, TextsColoursAndLetter) {
  struct Row {
    int current, maximum;
    engine::Color color;
  };
  const Row rows[] = {
      {25, 100, Palette::HP_RED},    {26, 100, Palette::HP_YELLOW}, {55, 100, Palette::HP_YELLOW},
      {56, 100, Palette::HP_GREEN},  {100, 100, Palette::HP_GREEN}, {0, 0, Palette::HP_RED},
      {10, -5, Palette::HP_RED},     {0, 100, Palette::HP_RED},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.current) + "/" + std::to_string(r.maximum));
    EXPECT_EQ(PlayerProfileModel::health_color(r.current, r.maximum), r.color);
  }
  EXPECT_EQ(PlayerProfileModel::value_text(0, 0), "0 / 0");
  EXPECT_EQ(PlayerProfileModel::value_text(55, 100), "55 / 100");
  EXPECT_EQ(PlayerProfileModel::xp_text(3, 90), "XP 3 / 90");
  EXPECT_EQ(PlayerProfileModel::level_text(12), "Nv. 12");
  struct Name {
    const char* name;
    const char* letter;
  };
  // Leading spaces are skipped and an empty name gives an empty letter. In UTF-8 the accented
  // letter takes two bytes, so it has to be raised as one character.
  for (const Name& n : {Name{"bob", "B"}, Name{"élio", "É"}, Name{"  ana", "A"}, Name{"", ""}, Name{"7x", "7"}}) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(PlayerProfileModel::letter(n.name), n.letter);
  }
}

}  // namespace
}  // namespace client
