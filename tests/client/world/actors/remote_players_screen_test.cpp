// Other players in the real window on software GL: layered characters from
// placeholder sheets with their names and plates (a guild line with its
// emblem, party bars, a staff tag), a dead one lying by its tomb; a right
// click through the app's event path reaches the manager. Held against a
// reviewed reference.
#include <gtest/gtest.h>

#include <iostream>

#include "client/lpc/lpc_registry.h"
#include "client/ui_kit/staff_tag.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/tokens/palette.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/render/viewport.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/ui/color_rect.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_heroes.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client {
namespace {

using engine::test::count_colour;
using engine::test::shows_text;

using RemotePlayersScreen = test::HeroesScreenTest;

TEST_F(RemotePlayersScreen, PlayersWithTheirPlatesAndADeadOne) {
  if (!open_world({640, 360})) GTEST_SKIP() << why;
  engine::services::add(screen->tree(), std::make_unique<StaffTags>());
  // The world's usual zoom: 2 screen pixels a world pixel, centred on (320, 175).
  engine::test::StagedWorld staged = engine::test::stage_world(
      {.ground = engine::Color::hex(0x3b5d2eff), .camera = {320, 175}, .ground_below = false});
  auto* mgr = staged.world->add_child<RemotePlayerManager>();
  engine::Node2D* world = engine::test::show_world(*screen, staged);

  mgr->_on_guild("marta", engine::Dict::parse(
                              R"({"guildName":"Lobos da Serra","guildEmblem":"","guildRank":"Líder","partyName":"Trupe","partyRole":"leader"})"));
  mgr->set_member_bars("marta", 0.7f, 0.4f);
  mgr->_on_spawn("marta", "Marta", 235, 150, "Warrior", 18);
  mgr->_on_spawn("tavo", "Tavo", 390, 150, "Warrior", 40, "", engine::Dict::parse(R"({"sex":"male"})"));
  mgr->_on_spawn("lia", "", 250, 245, "Warrior", 3);
  mgr->_on_spawn("bruno", "Bruno", 350, 215, "Warrior", 9);
  screen->frames(5);  // no frame budget here: one a frame
  ASSERT_EQ(mgr->get_all().size(), 4u);
  mgr->_apply_staff("tavo", 2);
  mgr->_on_dead_changed("bruno", true);
  screen->frames(40);  // plates lay out on their 0.5 s lines

  const engine::Image img = screen->shot("remote_players");
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/world/references/remote_players.png", &message))
      << message;
  if (!message.empty()) std::cout << message << "\n";
  // The tomb stands beside the lying player (it takes the player's tint);
  // the guild line's gold under Marta.
  EXPECT_TRUE(shows_text(img, {470, 210, 60, 60}));
  // Only the body lies down: its name reads upright just under it.
  EXPECT_TRUE(shows_text(img, {330, 295, 100, 40}));
  EXPECT_GT(count_colour(img, {0, 120, 320, 100}, 0xe8c66aff, 40), 8);

  int right = 0;
  mgr->player_right_clicked.connect([&](RemotePlayerEntity* e) { right += e->username == "tavo"; });
  screen->right_click_at({460, 80});  // Tavo's body: world (390, 125)
  screen->frames(2);
  EXPECT_EQ(right, 1) << "a right click on the character reaches the manager";
  // Over an interface control the click is the interface's.
  auto* hud = world->add_child<engine::CanvasLayer>("Hud");
  auto* panel = hud->add_child<engine::ColorRect>("Panel");
  panel->set_position({430, 50});
  panel->set_size({60, 60});
  panel->set_color(engine::Color(0.1f, 0.1f, 0.1f));
  screen->frames(2);
  screen->right_click_at({460, 80});
  screen->frames(2);
  EXPECT_EQ(right, 1);
}

}  // namespace
}  // namespace client
