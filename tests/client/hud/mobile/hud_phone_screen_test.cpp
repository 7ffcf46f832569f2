// The placed HUD on a phone in a real app window on software GL: the phone
// layout with its overlay, the menu grid opened and a member's hold menu,
// each shot held against its reviewed reference. Input goes through SDL's
// queue. Skipped without GL.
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

TEST_F(HudPhoneScreen, PhoneLayoutAndOverlay) {
  std::string why;
  if (!start_phone(&why)) GTEST_SKIP() << why;
  const engine::Image img = compare("hud_phone_844x390");
  EXPECT_TRUE(wire->quest_chip()->is_visible());
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*wire->quest_chip())));
  EXPECT_NE(wire->ally_chip("bia"), nullptr);
  EXPECT_TRUE(wire->ally_chip("bia")->is_visible());
  EXPECT_FALSE(node("AbilityBar")->is_visible());
}

TEST_F(HudPhoneScreen, MenuGridFromTheMenuButton) {
  std::string why;
  if (!start_phone(&why)) GTEST_SKIP() << why;
  const engine::Image before = screen->shot();
  std::vector<std::string> actions;
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  screen->click(*wire->menu_button());
  screen->frames(3);
  ASSERT_TRUE(wire->grid()->is_visible());
  const engine::Image img = compare("hud_phone_menu_grid");
  // The backdrop dims the world outside the panel.
  const Rect2i corner{4, 380, 20, 6};
  EXPECT_NE(engine::test::dominant_colour(img, corner), engine::test::dominant_colour(before, corner));
  screen->click(*wire->tile("map"));
  screen->frames(2);
  EXPECT_FALSE(wire->grid()->is_visible());
  EXPECT_EQ(actions, std::vector<std::string>{"map"});
}

TEST_F(HudPhoneScreen, MemberHoldMenu) {
  std::string why;
  if (!start_phone(&why)) GTEST_SKIP() << why;
  wire->open_member_menu("bia", "Bia Guerreira", 120);
  screen->frames(3);
  compare("hud_phone_member_menu");
  EXPECT_TRUE(wire->member_menu()->is_visible());
  screen->click(*wire->member_entry("whisper"));
  screen->frames(2);
  EXPECT_FALSE(wire->member_menu()->is_visible());
  EXPECT_EQ(n.chat->input_field()->get_text(), "/w bia ");
}

}  // namespace
}  // namespace client::test
