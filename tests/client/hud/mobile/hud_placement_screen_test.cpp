// The placed HUD in a real app window on software GL: the desktop top band
// (target, target of target, boss bar, both docks, a free panel) at two
// window sizes and the place label inside a dungeon floor, each shot held
// against its reviewed reference. Skipped without GL.
#include <gtest/gtest.h>

#include "client/hud/bars/effect_row.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/frames/target_feed.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/ui_kit/window_stack.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_map.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "engine/text/font_cache.h"
#include "engine/ui/progress_bar.h"
#include "hud_place_screen_fixture.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::Vector2i;

TEST_F(HudPlaceScreen, DesktopTopBand) {
  struct Size {
    Vector2i size;
    const char* name;
  } sizes[] = {{{1280, 720}, "hud_top_band_1280x720"}, {{1024, 600}, "hud_top_band_1024x600"}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    std::string why;
    if (!start(s.size, false, &why)) GTEST_SKIP() << why;
    desktop_scene();
    const engine::Image img = compare(s.name);
    // The round minimap: its corner shows what is behind, its middle the map.
    const Rect2i mm = screen->rect_of(*node("MinimapPanel"));
    EXPECT_NE(engine::test::dominant_colour(img, Rect2i{mm.position.x + 1, mm.position.y + 1, 4, 4}),
              engine::test::dominant_colour(img, Rect2i{mm.position.x + mm.size.x / 2 - 2, mm.position.y + mm.size.y / 2 - 2, 4, 4}));
    // The target frame shows its name; nothing of the band overlaps.
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*frame)));
    const engine::Rect2 tr = frame->get_global_rect(), tot = p.target_extras->_tot_frame->get_global_rect(),
                        boss = p.target_extras->_boss->get_global_rect(),
                        dock = p.docks->dock("right")->get_global_rect();
    for (const engine::Rect2& r : {tot, boss, dock}) EXPECT_FALSE(tr.intersects(r));
    EXPECT_FALSE(tot.intersects(boss));
    EXPECT_TRUE(node("QuestTracker")->is_visible_in_tree());
    EXPECT_EQ(n.chat_feed->get_global_position(), engine::Vector2(430, 300));
    EXPECT_EQ(p.docks->panel("chatfeed"), n.chat_feed);
    TearDown();
  }
}

TEST_F(HudPlaceScreen, PlaceLabelInADungeon) {
  std::string why;
  if (!start({1280, 720}, false, &why)) GTEST_SKIP() << why;
  n.loader->floors["cave_05_2"] = *engine::parse_json(
      R"({"dungeon":true,"cave_id":"cave_05","cave_level":2,"cave_levels":3,"level_range":[10,15]})");
  n.loader->interior_entered.emit("cave_05", "cave_05_2", "i1");
  hub->set_xp(1250, 5000);
  screen->frames(20);
  const engine::Image img = compare("hud_place_label");
  ASSERT_NE(p.clean->place_label(), nullptr);
  const Rect2i label = screen->rect_of(*p.clean->place_label());
  EXPECT_GT(engine::test::count_colour(img, label, 0xF2D14AFFu, 40), 40) << "the gold place name";
  EXPECT_FALSE(node("MinimapPanel")->is_visible());
}

}  // namespace
}  // namespace client::test
