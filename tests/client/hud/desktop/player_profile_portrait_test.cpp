// The hero's profile portrait: a letter without a character, a new portrait
// for each equipment update, and a shot of it on the game's data.
#include <gtest/gtest.h>

#include <string>

#include "client/hud/desktop/player_profile_fixture.h"
#include "client/lpc/lpc_character.h"
#include "client/tokens/palette.h"
#include "support/shipped_data.h"
#include "support/ui_screenshot.h"

namespace client::test {
namespace {

TEST_F(PlayerProfileTest, WithoutACharacterALetterAndNoPortrait) {
  open(false);
  auto* letter = part<engine::Label>("HBox/PortraitFrame/PortraitClip/PortraitPlaceholder");
  // The hub's name is "bruna", so the letter is its first one in upper case.
  EXPECT_EQ(letter->get_text(), "B");
  EXPECT_TRUE(letter->is_visible());
  // With no character chosen, an equipment update must not create a sprite either.
  auth->equip_updated.emit(json(R"([{"id":"i1","templateId":"sword_t1","equipSlot":"weapon"}])"));
  frames(0.05);
  EXPECT_EQ(sprites(), 0);
  EXPECT_EQ(profile->portrait(), nullptr);
}

TEST_F(PlayerProfileTest, EachEquipmentUpdateBuildsANewPortrait) {
  open(true);
  LPCCharacter* first = profile->portrait();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(part<engine::Control>("HBox/PortraitFrame/PortraitClip/PortraitPlaceholder")->is_visible());
  auth->equip_updated.emit(json(R"([{"id":"i1","templateId":"sword_t1","equipSlot":"weapon"}])"));
  // The new portrait is there as soon as the signal returns, before a frame runs. The old pointer
  // is compared and not dereferenced after the update.
  LPCCharacter* second = profile->portrait();
  EXPECT_NE(second, first);
  frames(0.05);
  // The frames give the old sprite time to go; a count of 2 would mean that portraits pile up
  // under the clip.
  EXPECT_EQ(sprites(), 1);
}

TEST_F(PlayerProfileTest, ShotWithPortraitAndYellowHealth) {
  if (engine::test::shipped_data_dir().empty()) GTEST_SKIP() << "no shipped data";
  // Set before open, which reads the flag to decide whether to switch to the game's data.
  shipped = true;
  open(true);
  frames(0.5);
  // 41 of 80 is 51.25 percent, a little above half, and still yellow.
  hub->health_changed.emit(41, 80);
  hub->mana_changed.emit(30, 50);
  frames(0.1);
  EXPECT_EQ(health_color(), Palette::HP_YELLOW);
  std::string why;
  const std::string file = "hud_profile_1280x720.png";
  const auto r = save_ui_screenshot(*tree, 1280, 720, 1.0f, std::string(SHOT_DIR) + file, &why);
  if (r == ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
  EXPECT_EQ(r, ShotResult::Saved) << why;
  // The file just saved is compared with the reference of the same name.
  expect_matches_reference(std::string(SHOT_DIR) + file, "tests/client/hud/references/" + file);
}

}  // namespace
}  // namespace client::test
