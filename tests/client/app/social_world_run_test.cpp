// The social services in the whole client against the stand-in game: a
// staff account learns its commands as it enters and a player does not; the
// party fills from the game's answers and a skill on an ally names her.
#include "client/windows/invites/invite_center.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/windows/player/player_context_menu.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "client/social/admin_client.h"
#include "client/social/friends_manager.h"
#include "client/social/party_manager.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "hud_run.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

// Runs the whole client through HudRun against a scripted game and checks the staff commands, the
// party and the menu on another player. Each test enters the world first and skips with the reason
// when it can't. Answers arrive over several frames, so the tests send a message or a key and then
// wait with frames_until, giving up after a limit, before they read the client's state. The staff
// client comes from the service registry, while the party and friends managers are looked up by
// node name under the world.
class SocialWorldRun : public HudRun {
 protected:
  AdminClient* admin() const { return engine::services::get<AdminClient>(); }
  template <class T>
  T* part(const char* name) const {
    // Gives null when there is no world, when no node has that name and when the node is of
    // another type, so callers assert the result before using it.
    return world() ? dynamic_cast<T*>(world()->get_node_or_null(name)) : nullptr;
  }
};

TEST_F(SocialWorldRun, AStaffAccountGetsItsCommandsAndThePartyFillsFromTheGame) {
  // Chosen before enter_world, because the account decides the role; the test that leaves the
  // default user ends up with none.
  user = "mestre";
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(admin(), nullptr);
  ASSERT_TRUE(frames_until([&] { return admin()->has_role(); }, 10)) << "asked as the hero entered";
  EXPECT_EQ(admin()->commands().size(), 5u);
  EXPECT_EQ(received("admin_cmd"), 1);

  auto* party = part<PartyManager>("PartyManager");
  auto* friends = part<FriendsManager>("FriendsManager");
  ASSERT_NE(party, nullptr);
  ASSERT_NE(friends, nullptr);
  EXPECT_TRUE(party->get_path().ends_with("/World/PartyManager"));
  ASSERT_TRUE(frames_until([&] { return friends->get_friends().size() == 3; }, 10));

  auto* centre = dynamic_cast<InviteCenter*>(world()->invites());
  ASSERT_NE(centre, nullptr);
  // The slash command goes out as ordinary chat. The game answers it with an invite, which the 'y'
  // key below accepts.
  net()->send_chat("/party", "all");
  ASSERT_TRUE(frames_until([&] { return centre->has_invite("party"); }, 10));
  screen->key('y');
  ASSERT_TRUE(frames_until([&] { return party->has_party(); }, 10));
  EXPECT_EQ(party->get_leader_char(), "Beatriz");
  game->tick(2.5);
  ASSERT_TRUE(frames_until(
      [&] { return party->get_members().size() == 3 && engine::has(party->get_member("bia"), "buffs"); }, 10));
  EXPECT_EQ(party->get_member_char("caio"), "Caio");

  party->set_ally_target("bia");
  // The target argument is empty, so the "bia" expected in the message can only come from the ally
  // target set just before.
  net()->send_use_skill("cura", "");
  const auto skill = game->server.expect("use_skill");
  ASSERT_TRUE(skill);
  EXPECT_EQ(engine::get_str(*skill, "targetUsername"), "bia");
}

// A right-click on another player drawn in the world opens the player menu
// for her, and does not walk the hero there.
TEST_F(SocialWorldRun, ARightClickOnAPlayerOpensHerMenu) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  Player* hero = world()->player();
  ASSERT_NE(hero, nullptr);
  const engine::Vector2 home = hero->get_global_position();
  engine::Dict spawn = engine::test::StandinGame::msg("player_spawn");
  spawn["username"] = "marta";
  spawn["charName"] = "Marta";
  spawn["class"] = "mage";
  spawn["level"] = 7;
  // Far enough to the side that a hero walking to her would move well past the 4 units allowed at
  // the end.
  spawn["x"] = home.x + 90;
  spawn["y"] = home.y;
  game->send(spawn);
  RemotePlayerManager* rpm = world()->remote_player_manager();
  ASSERT_NE(rpm, nullptr);
  ASSERT_TRUE(frames_until([&] { return rpm->get_player("marta") != nullptr; }, 10));
  settle(30);
  RemotePlayerEntity* marta = rpm->get_player("marta");
  auto* menu = dynamic_cast<PlayerContextMenu*>(world()->player_context_menu());
  ASSERT_NE(menu, nullptr);
  // Hidden beforehand, so the menu being visible later proves that the click opened it.
  ASSERT_FALSE(menu->is_visible());
  // Her body, a little above her feet.
  const engine::Vector2 at = screen->app().viewport().world_to_screen(marta->get_global_position() + engine::Vector2{0, -20});
  screen->right_click_at({int(at.x), int(at.y)});
  settle(10);
  EXPECT_TRUE(menu->is_visible()) << "the right-click opened no menu";
  EXPECT_NEAR(hero->get_global_position().x, home.x, 4.0f) << "the hero walked instead";
}

TEST_F(SocialWorldRun, APlayerAccountGetsNoCommands) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(admin(), nullptr);
  // A missing role is also the starting state, so the checks below mean something only once the
  // help request has gone out and nothing is pending.
  ASSERT_TRUE(frames_until([&] { return admin()->help_asked() && admin()->pending_count() == 0; }, 10));
  EXPECT_FALSE(admin()->has_role());
  EXPECT_TRUE(admin()->suggestions("/").empty());
}

}  // namespace
}  // namespace client::test
