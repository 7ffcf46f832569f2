// The social services over real loopback sockets against the stand-in game:
// a hero enters the world; the party, the friend list and the staff client
// fill from the game's answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/social/admin_client.h"
#include "client/social/friends_manager.h"
#include "client/social/party_manager.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "support/net_wait.h"
#include "support/run_guards.h"
#include "support/standin_game.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::test::StandinGame;

// Runs the real client against a game in the same process. The client and the tree advance only
// when until() pumps them, and a test moves the game's timed events on with game.tick(). Each wait
// therefore names the condition it needs instead of sleeping for a fixed time.
class SocialStandinE2E : public AppRunGuards, public ::testing::Test {
 protected:
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  StandinGame game;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;
  AdminClient* admin = nullptr;
  PartyManager* party = nullptr;
  FriendsManager* friends = nullptr;

  // Counts login answers, successful or not. Callers compare it with a value taken before sending,
  // so an earlier answer cannot satisfy the wait.
  int logins = 0;

  void SetUp() override {
    // The game has to be listening first, since the endpoint and port used below come from its
    // server.
    ASSERT_TRUE(game.start());
    net = std::make_unique<NetworkClient>(NetConfig{});
    tree = std::make_unique<engine::SceneTree>();
    engine::services::install<NetworkClient>(net.get());
    engine::services::add(*tree, std::make_unique<HUDManager>());
    auth = engine::services::add(*tree, std::make_unique<AuthManager>(net.get()));
    admin = engine::services::add(*tree, std::make_unique<AdminClient>(net.get()));
    net->login_result.connect([this](const bool&, const std::string&, const std::string&) { ++logins; });
    net->connect_to_server(game.server.endpoint(), game.server.port());
    ASSERT_TRUE(until([&] { return net->is_connected_to_server(); }));
  }
  void TearDown() override {
    // The services in the tree hold raw pointers to the client, so the tree goes first; the server
    // stops once the client is gone.
    tree.reset();
    net.reset();
    game.server.stop();
  }
  // Ticks the client and steps the tree between checks until done() holds, and returns false when
  // the limit runs out. Callers wrap it in ASSERT_TRUE so that a test stops there instead of
  // reading state that never arrived.
  bool until(const std::function<bool()>& done) {
    return engine::test::poll_net_until(done, 10'000, [this] {
      net->tick(0.0);
      tree->step(0.0);
    });
  }
  // Logs in as `user`, enters with the first hero and makes the world's managers.
  void enter(const std::string& user) {
    bool in = false;
    net->character_selected.connect([&in](bool ok, const Dict&) { in = in || ok; });
    const int before = logins;
    net->send_login(user, "segredo");
    ASSERT_TRUE(until([&] { return logins > before; }));
    net->send_select_character(0);
    // Also waits for the friend list in the session hub: the managers made below start from that
    // cache, and the tests expect it to be filled.
    ASSERT_TRUE(until([&] { return in && !auth->get_cached_friends().empty(); }));
    // Both managers are put into a detached World, which joins the tree only when it is complete.
    auto world = std::make_unique<engine::Node>("World");
    party = world->add_child(std::make_unique<PartyManager>(auth, net.get()));
    friends = world->add_child(std::make_unique<FriendsManager>(auth));
    tree->root()->add_child(std::move(world));
  }
};

TEST_F(SocialStandinE2E, AStaffAccountGetsItsCommandsAndAPlayerNone) {
  enter("mestre");
  admin->ensure_help();
  ASSERT_TRUE(until([&] { return admin->has_role(); }));
  std::vector<std::string> names;
  for (const auto& c : admin->commands()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"/help", "/who", "/kick", "/tp", "/gm"}));
  EXPECT_EQ(admin->commands()[2].desc, "Expulsa um jogador");
  admin->request_who();
  ASSERT_TRUE(until([&] { return !admin->online().empty(); }));
  EXPECT_EQ(admin->online(), (std::vector<std::string>{"mestre", "bia", "marta"}));

  const int before = logins;
  // Logs in again on the same connection, this time as a player, so whatever the staff login left
  // behind has to be replaced.
  net->send_login("jogador", "segredo");
  ASSERT_TRUE(until([&] { return logins > before; }));
  EXPECT_FALSE(admin->help_asked()) << "a login answer clears the mark";
  admin->ensure_help();
  EXPECT_TRUE(admin->help_asked());
  // No pending request means the help answer has come. Only then does a missing role say something
  // about the account rather than about timing.
  ASSERT_TRUE(until([&] { return admin->pending_count() == 0; }));
  EXPECT_FALSE(admin->has_role());
  EXPECT_TRUE(admin->suggestions("/").empty());
}

TEST_F(SocialStandinE2E, PartyAndFriendsFollowTheGame) {
  enter("jogador");
  EXPECT_EQ(friends->get_friends().size(), 3u);
  EXPECT_TRUE(friends->is_friend("marta"));
  std::vector<std::string> online;
  friends->friend_online_changed.connect([&online](const std::string& u, const bool&) { online.push_back(u); });

  std::string inviter;
  party->invite_received.connect([&inviter](const std::string& u, const std::string&) { inviter = u; });
  net->send_chat("/party", "all");
  ASSERT_TRUE(until([&] { return inviter == "bia"; }));
  auth->party_invite_response(true);
  ASSERT_TRUE(until([&] { return party->has_party(); }));
  EXPECT_EQ(party->get_leader_char(), "Beatriz");
  EXPECT_EQ(engine::get_str(party->get_party(), "partyName"), "Grupo de Beatriz");

  int moves = 0, buffs = 0;
  party->member_moved.connect([&moves](const std::string&, const double&, const double&, const std::string&,
                                       const std::string&) { ++moves; });
  party->member_buffs_changed.connect([&buffs](const std::string&) { ++buffs; });
  // Moves the game's own time on so that it sends member moves and buffs. The two counters are
  // connected before this, or early signals would be missed.
  game.tick(2.5);
  ASSERT_TRUE(until([&] { return party->get_members().size() == 3 && moves > 0 && buffs > 0; }));
  EXPECT_EQ(party->get_member_char("caio"), "Caio");
  EXPECT_EQ(engine::get_str(party->get_member("bia"), "anim"), "walk");
  EXPECT_EQ(engine::array_ref(party->get_member("bia"), "buffs").size(), 1u);

  party->set_ally_target("bia");
  // No monster is named, so the username from the ally target is the only target this request
  // carries. The check reads the line as the server received it.
  net->send_use_skill("cura", "");
  const auto skill = game.server.expect("use_skill");
  ASSERT_TRUE(skill);
  EXPECT_EQ(engine::get_str(*skill, "targetUsername"), "bia");

  game.tick(engine::test::StandinGame::PRESENCE_FLIP_S);
  ASSERT_TRUE(until([&] { return !online.empty(); }));
  EXPECT_EQ(online, (std::vector<std::string>{"marta"}));
  // marta was the one friend offline; after the flip all three are online.
  EXPECT_EQ(friends->get_online_friends().size(), 3u);

  auth->party_leave();
  // The party ends only when the game's answer arrives, not at the call, and the ally target is
  // cleared with it.
  ASSERT_TRUE(until([&] { return !party->has_party(); }));
  EXPECT_EQ(party->get_ally_target(), "");
}

}  // namespace
}  // namespace client::test
