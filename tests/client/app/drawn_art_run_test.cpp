// The sheets tools/sheets draws, as a player meets them: mounted beside the
// data, the hero in the world is a drawn figure with its class clothes and
// weapon. Runs only where they were drawn; no other test mounts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/app/open_art.h"
#include "client/lpc/lpc_character.h"
#include "client/player/player.h"
#include "hud_run.h"

namespace client::test {
namespace {

class DrawnArtRun : public HudRun {
 protected:
  DrawnArtRun() { drawn_art = true; }
};

TEST_F(DrawnArtRun, TheHeroInTheWorldIsDrawnFromTheMountedSheets) {
  // The tests run in the source folder, where tools/sheets draws.
  if (!std::filesystem::is_regular_file(DRAWN_ART_STAMP)) GTEST_SKIP() << "the hero sheets were not drawn (run tools/sheets)";
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  Player* hero = world()->player();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->lpc(), nullptr);
  EXPECT_EQ(hero->lpc()->fallback_figure(), nullptr);
  for (const char* layer : {"body", "head", "torso", "legs", "feet", "weapon"})
    EXPECT_NE(hero->lpc()->get_layer(layer), nullptr) << layer;
}

}  // namespace
}  // namespace client::test
