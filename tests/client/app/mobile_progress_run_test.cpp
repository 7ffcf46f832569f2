// The touch progress screens in the stand-in world under the new HUD,
// reached by finger from the game menu's tiles: each asks the server for
// what it shows (the map reads the shipped overview and asks nothing),
// shows it loaded, and closes with its close button back to the world.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"
#include "client/ui/mobile/screens/progress/mapa/mapa_canvas.h"
#include "engine/app/app.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "touch_screens_run.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2i;

// Walks three screens in a row within one session, each in its own scope with the same steps: open
// it from its menu tile, wait until its model holds data, take a shot, close it. For the screens
// that ask the server, the request count is read before the tile is tapped and compared after
// loading. The fixture adds nothing of its own, so entry, taps, waits and counts come from
// TouchScreensRun.
class MobileProgressRun : public TouchScreensRun {};

TEST_F(MobileProgressRun, EachScreenFromItsTileAsksLoadsAndClosesByItsButton) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;

  {
    // Names the screen in a failure message. A failed ASSERT returns from the whole test, so a
    // screen that does not open or load also ends the run for those after it.
    SCOPED_TRACE("skills");
    // Both counts are read before the tap, because requests made earlier in the session would
    // satisfy a plain "more than zero". If one had come already, a second is needed to pass.
    const int trees = received("skill_tree_request");
    const int lists = received("request_subclass_list");
    auto* skills = open_from_menu<SkillsScreen>("skills");
    ASSERT_NE(skills, nullptr);
    ASSERT_TRUE(frames_until([&] { return skills->model().has_tree(); }, 10));
    EXPECT_GT(received("skill_tree_request"), trees);
    ASSERT_TRUE(frames_until([&] { return !skills->model().subclasses().empty(); }, 10));
    EXPECT_GT(received("request_subclass_list"), lists);
    EXPECT_FALSE(skills->model().skills().empty());
    EXPECT_FALSE(skills->model().selected().empty()) << "the first skill is selected";
    settle(10);
    shot_with_bar(*skills, "mobile_progress_run_skills_844x390");
    close_by_finger(*skills);
  }
  {
    SCOPED_TRACE("map");
    auto* map = open_from_menu<MapScreen>("map");
    ASSERT_NE(map, nullptr);
    settle(10);
    EXPECT_TRUE(map->canvas().has_map());
    EXPECT_FALSE(map->canvas().services().empty());
    EXPECT_FALSE(map->chip_ids().empty()) << "a chip for each category in use";
    shot_with_bar(*map, "mobile_progress_run_map_844x390");
    close_by_finger(*map);
  }
  {
    SCOPED_TRACE("bestiary");
    const int lists = received("bestiary_list");
    auto* bestiary = open_from_menu<BestiaryScreen>("bestiary");
    ASSERT_NE(bestiary, nullptr);
    ASSERT_TRUE(frames_until([&] { return bestiary->model().loaded(); }, 10));
    EXPECT_GT(received("bestiary_list"), lists);
    // Checked apart from loaded(), so that a load that ended in failure does not pass as a good
    // one.
    EXPECT_FALSE(bestiary->model().failed());
    EXPECT_FALSE(bestiary->model().entries().empty());
    // Filled entries in the model do not prove that rows are built, so the rows are waited for on
    // their own before the shot.
    ASSERT_TRUE(frames_until([&] { return bestiary->row_count() > 0; }, 10));
    settle(20);
    shot_with_bar(*bestiary, "mobile_progress_run_bestiary_844x390");
    close_by_finger(*bestiary);
  }
}

}  // namespace
}  // namespace client::test
