// The session hub between worlds: logout, world select, the way back, kicks
// and rejoins.
#include "client/session/auth_fixture.h"
#include "client/session/entry_messages.h"

namespace client::test {
namespace {

using Events = std::vector<std::string>;

// Logout ends the session but not the content caches: item definitions and skills are still there
// afterwards. The following login then drops the skills and keeps the definitions, so the two
// caches have different lifetimes.
TEST_F(AuthFixture, LogoutClearsTheSessionAndWorldButKeepsCaches) {
  logged_in();
  net->item_definitions_received.emit(Dict::parse(R"([{"id":"sword"}])"));
  // The remembered world has a host of its own. Had it outlived the logout, the selection at the
  // end could have gone to another endpoint.
  auth->current_world = Dict::parse(R"({"id":"w2","host":"world.test","port":7100,"here":false})");
  auth->current_world_name = "Brisa";
  feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bobo"}})");
  net->skill_list_received.emit(Dict::parse(R"([{"id":"fireball"}])"));
  // Checked before logout, because the later check that no password is held would prove nothing if
  // none had been held to begin with.
  ASSERT_TRUE(net->holds_password());

  auth->logout();
  EXPECT_EQ(auth->get_current_user(), "");
  EXPECT_TRUE(auth->get_current_character().empty());
  EXPECT_TRUE(auth->current_world.empty());
  EXPECT_EQ(auth->current_world_name, "");
  EXPECT_EQ(net->session_token, "");
  EXPECT_EQ(net->world_id, "");
  EXPECT_FALSE(net->holds_password());
  EXPECT_EQ(endpoints.back(), "login.test:7001");
  // The login server is the second endpoint recorded. The same count after select_character shows
  // that the selection went out on the connection already in place.
  EXPECT_EQ(endpoints.size(), 2u);
  EXPECT_EQ(auth->get_cached_item_definitions().size(), 1u);
  EXPECT_EQ(auth->get_cached_skills().size(), 1u);

  // The next login clears the session caches but keeps the definitions, and
  // a selection afterwards needs no switch: the old world is forgotten.
  establish();
  auth->login("ana", "outra-senha");
  feed_line(R"({"type":"login_response","success":true,"username":"ana","token":"TOK-A"})");
  EXPECT_TRUE(auth->get_cached_skills().empty());
  EXPECT_EQ(auth->get_cached_item_definitions().size(), 1u);
  auth->select_character(0);
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "select_character");
  EXPECT_EQ(endpoints.size(), 2u);
}

TEST_F(AuthFixture, UsesWorldSelect) {
  struct Case {
    const char* name;
    const char* servers;  // nullptr: no file
    bool token;
    bool want;
  };
  // World select needs a token, a list of at least two worlds and no picker_on_login; the failing
  // rows break one condition at a time. The object under "worlds" has two members on purpose, so a
  // bare size check would wrongly accept it.
  const Case cases[] = {
      {"two worlds", R"({"worlds":[{"id":"a"},{"id":"b"}]})", true, true},
      {"no token", R"({"worlds":[{"id":"a"},{"id":"b"}]})", false, false},
      {"one world", R"({"worlds":[{"id":"a"}]})", true, false},
      {"picker on login", R"({"worlds":[{"id":"a"},{"id":"b"}],"picker_on_login":true})", true, false},
      {"worlds not a list", R"({"worlds":{"a":1,"b":2}})", true, false},
      {"not an object", R"([1,2])", true, false},
      {"no file", nullptr, true, false},
  };
  for (const auto& c : cases) {
    // Without the removal, the "no file" row would read the previous row's file and pass for the
    // wrong reason.
    std::remove(tmp.file("data/servers.json").c_str());
    if (c.servers) write_servers(c.servers);
    net->session_token = c.token ? "T" : "";
    EXPECT_EQ(auth->uses_world_select(), c.want) << c.name;
  }
  write_servers(R"({"picker_on_login":true})");
  EXPECT_TRUE(AuthManager::picker_on_login());
  // Only a JSON true switches the picker on; a string such as "yes" counts as off.
  write_servers(R"({"picker_on_login":"yes"})");
  EXPECT_FALSE(AuthManager::picker_on_login());
}

TEST_F(AuthFixture, BackToWorldsChoosesTheSceneByToken) {
  net->session_token = "T";
  auth->back_to_worlds(*tree);
  step(0.0);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::WORLD_SELECT_SCENE);
  // The token is the only thing changed between the two calls, so it alone decides the scene.
  net->session_token.clear();
  auth->back_to_worlds(*tree);
  step(0.0);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::LOGIN_SCENE);
}

TEST_F(AuthFixture, KickLeavesANoticeTakenOnce) {
  logged_in();
  feed_line(R"({"type":"session_kicked","reason":"outro lugar"})");
  EXPECT_EQ(auth->take_notice(), entry_messages::KICKED);
  // Reading the notice also empties it, so a second reader gets nothing.
  EXPECT_EQ(auth->take_notice(), "");
}

TEST_F(AuthFixture, WorldRejoinReseedsBagAndEquipment) {
  net->world_rejoined.emit(Dict::parse(R"({"name":"Bobo","inventory":[{"id":"p"}],"equippedItems":[{"id":"e"}]})"));
  // The exact list fixes both the order, bag before equipment, and that one rejoin emits each
  // update once.
  EXPECT_EQ(events, (Events{R"(inventory_updated [{"id":"p"}])", R"(equip_updated [{"id":"e"}])"}));
  // Values of the wrong type empty both lists instead of leaving those of the first rejoin in
  // place.
  net->world_rejoined.emit(Dict::parse(R"({"inventory":{"x":1},"equippedItems":"?"})"));
  EXPECT_TRUE(auth->get_inventory().empty());
  EXPECT_TRUE(auth->get_equipped().empty());
}

}  // namespace
}  // namespace client::test
