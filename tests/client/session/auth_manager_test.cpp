// The session hub: the entry road, the host switch for a world served
// elsewhere, logout, world select, and the caches it keeps and relays.
#include <functional>
#include <optional>

#include "client/session/auth_fixture.h"
#include "client/session/entry_messages.h"

namespace client::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(AuthFixture, EntryRoadFromLoginToSelectedCharacter) {
  ASSERT_EQ(endpoints, (std::vector<std::string>{"login.test:7001"})) << "connects to the login endpoint at start";
  establish();

  auth->login("bob", "s3nh4-forte");
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "login");
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":"TOK-1"})");
  EXPECT_EQ(auth->get_current_user(), "bob");

  Dict worlds;
  auth->worlds_loaded.connect([&](const Dict& w) { worlds = w; });
  auth->request_worlds();
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "world_list");
  feed_line(R"({"type":"world_list","worlds":[{"id":"w1","name":"Aurora"},{"id":"w2","name":"Brisa"}]})");
  EXPECT_EQ(worlds.size(), 2u);

  std::optional<std::tuple<bool, std::string, std::string>> chosen;
  auth->world_chosen.connect([&](const bool& ok, const std::string& r, const std::string& id) { chosen = {ok, r, id}; });
  auth->choose_world("w1");
  EXPECT_EQ(engine::get_str(last_sent(), "type"), "world_select");
  feed_line(R"({"type":"world_selected","success":true,"worldId":"w1","token":"TOK-2"})");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::make_tuple(true, std::string(), std::string("w1")));

  Dict listed;
  auth->characters_loaded.connect([&](const Dict& c) { listed = c; });
  feed_line(R"({"type":"character_list","characters":[{"name":"Bobo","level":3}]})");
  EXPECT_EQ(listed, Dict::parse(R"([{"name":"Bobo","level":3}])"));
  EXPECT_EQ(auth->get_characters(), listed);

  // A chosen world served here: the selection goes out at once, no switch.
  auth->current_world = Dict::parse(R"({"id":"w1","name":"Aurora","host":"other.test","port":7100,"here":true})");
  events.clear();
  auth->select_character(0);
  EXPECT_EQ(events, Events{"loading_begin enter"});
  EXPECT_EQ(last_sent(), Dict::parse(R"({"type":"select_character","index":0,"token":"TOK-2"})"));
  EXPECT_EQ(fakes.size(), 1u);

  // Equipment given as an object seeds a list in slot order; no inventory seeds an empty bag.
  feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bobo",)"
            R"("equippedItems":{"weapon":{"id":"i1","templateId":"sword"},"head":{"id":"i2","templateId":"cap"}}}})");
  EXPECT_EQ(events, (Events{"loading_begin enter", "inventory_updated []",
                            R"(equip_updated [{"id":"i1","templateId":"sword"},{"id":"i2","templateId":"cap"}])",
                            R"(character_selected {"name":"Bobo","equippedItems":{"weapon":{"id":"i1","templateId":"sword"},"head":{"id":"i2","templateId":"cap"}}})"}));
  EXPECT_EQ(engine::get_str(auth->get_current_character(), "name"), "Bobo");
  EXPECT_EQ(auth->get_equipped().size(), 2u);
  EXPECT_TRUE(auth->get_inventory().empty());
}

TEST_F(AuthFixture, SelectionWithoutWorldOrWithHereMissingSendsAtOnce) {
  logged_in();
  for (const char* world : {"{}", R"({"id":"w","host":"far.test","port":7100})",
                            R"({"id":"w","host":"","port":7100,"here":false})",
                            R"({"id":"w","host":"far.test","port":0,"here":false})"}) {
    auth->current_world = Dict::parse(world);
    fake().clear_sent();
    auth->select_character(2);
    EXPECT_EQ(engine::get_str(last_sent(), "type"), "select_character") << world;
    EXPECT_EQ(fakes.size(), 1u) << world;
    EXPECT_FALSE(auth->is_switching());
  }
}

TEST_F(AuthFixture, LoginAndRegisterFailuresAreFriendly) {
  establish();
  std::vector<std::string> reg;
  auth->register_success.connect([&](const std::string& u) { reg.push_back("ok " + u); });
  auth->register_failed.connect([&](const std::string& r) { reg.push_back("fail " + r); });

  auth->login("bob", "errada");
  feed_line(R"({"type":"login_response","success":false,"reason":"Senha incorreta."})");
  auth->login("bob", "errada");
  feed_line(R"({"type":"login_response","success":false,"reason":"NullReferenceException at Auth.cs"})");
  EXPECT_EQ(events, (Events{"login_failed Senha incorreta.", std::string("login_failed ") + entry_messages::GENERIC}));

  feed_line(R"({"type":"register_response","success":false,"reason":"  Usuário já existe.  "})");
  feed_line(R"({"type":"register_response","success":true,"username":"ana","token":"T"})");
  EXPECT_EQ(reg, (std::vector<std::string>{"fail Usuário já existe.", "ok ana"}));
  EXPECT_EQ(auth->get_current_user(), "ana");
}

TEST_F(AuthFixture, RepliesNoRequestAskedForAreLoggedAndDropped) {
  // What the client asked before the reply came.
  enum class Asked { Nothing, Login, ReconnectAfterLogin, LoginAlreadyAnswered, Hero };
  struct Case {
    const char* what;
    Asked asked;
    std::string line;
    std::string expected_event;  // "" = nothing happens
    bool logged;
  };
  const Case cases[] = {
      {"login without a request", Asked::Nothing, R"({"type":"login_response","success":true,"token":"T"})", "", true},
      {"asked login", Asked::Login, R"({"type":"login_response","success":true,"username":"bob","token":"T"})",
       "login_success bob", false},
      {"the link's own login after a reconnect", Asked::ReconnectAfterLogin,
       R"({"type":"login_response","success":true,"username":"bob","token":"T2"})", "login_success bob", false},
      {"a second answer to one login", Asked::LoginAlreadyAnswered,
       R"({"type":"login_response","success":true,"token":"T"})", "", true},
      {"hero without a request", Asked::Nothing,
       R"({"type":"select_character_response","success":true,"character":{"name":"Lia"}})", "", true},
      {"failed hero without a request", Asked::Nothing,
       R"({"type":"select_character_response","success":false,"reason":"Mundo cheio"})", "", true},
      {"asked hero", Asked::Hero, R"({"type":"select_character_response","success":true,"character":{"name":"Lia"}})",
       R"(character_selected {"name":"Lia"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    establish();
    switch (c.asked) {
      case Asked::Nothing: break;
      case Asked::Login: auth->login("bob", "s3nh4-forte"); break;
      case Asked::ReconnectAfterLogin:
        logged_in();
        net->connected.emit();
        break;
      case Asked::LoginAlreadyAnswered:
        auth->login("bob", "s3nh4-forte");
        feed_line(R"({"type":"login_response","success":false,"reason":"Senha incorreta."})");
        break;
      case Asked::Hero: auth->select_character(0); break;
    }
    events.clear();
    logs.clear();
    feed_line(c.line);
    if (c.expected_event.empty()) {
      EXPECT_EQ(events, Events{});
    } else {
      EXPECT_EQ(events.empty() ? "" : events.back(), c.expected_event);
    }
    EXPECT_EQ(logs.contains("sem pedido pendente; ignorada"), c.logged) << logs.joined();
  }
}

TEST_F(AuthFixture, CharacterCreateAndDeleteResults) {
  logged_in();
  std::vector<std::string> results;
  auth->character_create_result.connect(
      [&](const bool& ok, const std::string& r) { results.push_back((ok ? "ok " : "fail ") + r); });
  auth->create_character("Lia", "Elf", "Mage", "female");
  EXPECT_EQ(last_sent(), Dict::parse(R"({"type":"create_character","name":"Lia","race":"Elf","class":"Mage",
                                         "sex":"female","appearance":""})"))
      << last_sent().dump();
  feed_line(R"({"type":"create_character_response","success":false,"reason":"SQLSTATE 23505"})");
  feed_line(R"({"type":"create_character_response","success":true,"reason":"Criado"})");
  EXPECT_EQ(results, (std::vector<std::string>{std::string("fail ") + entry_messages::GENERIC, "ok Criado"}));
  EXPECT_TRUE(logs.contains("[AuthManager] Erro ao criar personagem: SQLSTATE 23505"));
  // A long refusal is cut like every other server text.
  logs.clear();
  feed_line(R"({"type":"create_character_response","success":false,"reason":")" + std::string(199, 'r') + "ção" +
            std::string(500, 'z') + R"("})");
  EXPECT_TRUE(logs.contains("[AuthManager] Erro ao criar personagem: " + std::string(199, 'r') + "ç"));
  EXPECT_FALSE(logs.contains("z"));

  feed_line(R"({"type":"delete_character_response","success":false})");
  EXPECT_TRUE(logs.contains("[AuthManager] Erro ao deletar personagem"));
}

// ---- the host switch of a world served elsewhere

enum class Answer { LoginThere, LoginFailsThere, Silence };

struct SwitchCase {
  const char* name;
  Answer answer;
  bool ok;
};

class HostSwitch : public AuthFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(HostSwitch, SelectsThereOrReturnsToTheOldEndpoint) {
  const SwitchCase& c = GetParam();
  logged_in();
  auth->current_world = Dict::parse(R"({"id":"w2","host":"world.test","port":7100,"here":false})");
  auth->select_character(1);
  EXPECT_TRUE(auth->is_switching());
  ASSERT_EQ(endpoints.back(), "world.test:7100");
  EXPECT_EQ(fakes.size(), 2u);
  EXPECT_TRUE(fakes[0]->sent_types() == (std::vector<std::string>{"login"})) << "nothing selected on the old host";

  establish();  // the new connection resumes the session by itself
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"session_resume"}));
  switch (c.answer) {
    case Answer::LoginThere:
      feed_line(R"({"type":"login_response","success":true,"token":"TOK-W"})");
      break;
    case Answer::LoginFailsThere:
      feed_line(R"({"type":"login_response","success":false,"reason":"expirado"})");  // resume refused: re-login
      feed_line(R"({"type":"login_response","success":false,"reason":"Conta bloqueada."})");
      break;
    case Answer::Silence:
      for (int i = 0; i < 15; ++i) step(0.5);
      EXPECT_TRUE(auth->is_switching()) << "still waiting at 7.5 s";
      step(0.5);
      step(0.1);
      break;
  }
  EXPECT_FALSE(auth->is_switching()) << "every switch ends";
  if (c.ok) {
    EXPECT_EQ(events, (Events{"loading_begin enter", "login_success bob"}));
    EXPECT_EQ(last_sent(), Dict::parse(R"({"type":"select_character","index":1,"token":"TOK-W"})"));
    EXPECT_EQ(endpoints.back(), "world.test:7100");
  } else {
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "loading_begin enter");
    EXPECT_EQ(events[events.size() - 2], "loading_cancel");
    EXPECT_EQ(events.back(), std::string("character_select_failed ") + AuthManager::WORLD_UNAVAILABLE);
    for (const auto& f : fakes)
      for (const auto& t : f->sent_types()) EXPECT_NE(t, "select_character");
    EXPECT_EQ(endpoints.back(), "login.test:7001") << "back to the endpoint it came from";
    EXPECT_EQ(net->host(), LOGIN_HOST);
    EXPECT_EQ(net->port(), LOGIN_PORT);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, HostSwitch,
                         ::testing::Values(SwitchCase{"LoginThere", Answer::LoginThere, true},
                                           SwitchCase{"LoginFailsThere", Answer::LoginFailsThere, false},
                                           SwitchCase{"Silence", Answer::Silence, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthFixture, SwitchToTheConnectedEndpointAnswersAtOnceAndASecondSwitchIsRefused) {
  logged_in();
  std::vector<bool> answers;
  auth->goto_endpoint(LOGIN_HOST, LOGIN_PORT, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(fakes.size(), 1u);
  EXPECT_TRUE(events.empty()) << "no login raised";

  auth->goto_endpoint("world.test", 7100, [&](bool ok) { answers.push_back(ok); });
  auth->goto_endpoint("third.test", 7200, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(endpoints.back(), "world.test:7100");
  auth->select_character(0);  // ignored while switching
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(auth->is_switching());
}

TEST_F(AuthFixture, LogoutDuringASwitchEndsItWithoutReturning) {
  logged_in();
  auth->current_world = Dict::parse(R"({"id":"w2","host":"world.test","port":7100,"here":false})");
  auth->select_character(1);
  auth->logout();
  EXPECT_FALSE(auth->is_switching());
  EXPECT_EQ(events.back(), std::string("character_select_failed ") + AuthManager::WORLD_UNAVAILABLE);
  EXPECT_EQ(endpoints, (std::vector<std::string>{"login.test:7001", "world.test:7100", "login.test:7001"}));
  for (int i = 0; i < 20; ++i) step(0.5);  // the dead switch's timer changes nothing
  for (size_t i = 2; i < endpoints.size(); ++i) EXPECT_EQ(endpoints[i], "login.test:7001");
  EXPECT_FALSE(auth->is_switching());
}

TEST_F(AuthFixture, LogoutClearsTheSessionAndWorldButKeepsCaches) {
  logged_in();
  net->item_definitions_received.emit(Dict::parse(R"([{"id":"sword"}])"));
  auth->current_world = Dict::parse(R"({"id":"w2","host":"world.test","port":7100,"here":false})");
  auth->current_world_name = "Brisa";
  feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bobo"}})");
  net->skill_list_received.emit(Dict::parse(R"([{"id":"fireball"}])"));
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
    std::remove(tmp.file("data/servers.json").c_str());
    if (c.servers) write_servers(c.servers);
    net->session_token = c.token ? "T" : "";
    EXPECT_EQ(auth->uses_world_select(), c.want) << c.name;
  }
  write_servers(R"({"picker_on_login":true})");
  EXPECT_TRUE(AuthManager::picker_on_login());
  write_servers(R"({"picker_on_login":"yes"})");
  EXPECT_FALSE(AuthManager::picker_on_login());
}

TEST_F(AuthFixture, BackToWorldsChoosesTheSceneByToken) {
  net->session_token = "T";
  auth->back_to_worlds(*tree);
  step(0.0);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::WORLD_SELECT_SCENE);
  net->session_token.clear();
  auth->back_to_worlds(*tree);
  step(0.0);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::LOGIN_SCENE);
}

TEST_F(AuthFixture, KickLeavesANoticeTakenOnce) {
  logged_in();
  feed_line(R"({"type":"session_kicked","reason":"outro lugar"})");
  EXPECT_EQ(auth->take_notice(), entry_messages::KICKED);
  EXPECT_EQ(auth->take_notice(), "");
}

TEST_F(AuthFixture, WorldRejoinReseedsBagAndEquipment) {
  net->world_rejoined.emit(Dict::parse(R"({"name":"Bobo","inventory":[{"id":"p"}],"equippedItems":[{"id":"e"}]})"));
  EXPECT_EQ(events, (Events{R"(inventory_updated [{"id":"p"}])", R"(equip_updated [{"id":"e"}])"}));
  net->world_rejoined.emit(Dict::parse(R"({"inventory":{"x":1},"equippedItems":"?"})"));
  EXPECT_TRUE(auth->get_inventory().empty());
  EXPECT_TRUE(auth->get_equipped().empty());
}

// ---- caches and relays

TEST_F(AuthFixture, CachesChangeBeforeTheRelay) {
  struct Case {
    const char* name;
    std::function<void(AuthManager&, std::function<void()>)> listen;  // connect to the relayed signal
    std::function<void(NetworkClient&)> emit;
    std::function<Dict(AuthManager&)> cache;
    const char* want;
  };
  using A = AuthManager;
  using S = std::string;
  const Case cases[] = {
      {"monster spawns add up, a despawn drops its record",
       [](A& a, auto f) { a.monster_despawned.connect([f](const S&) { f(); }); },
       [](NetworkClient& n) {
         n.monster_spawned.emit(Dict::parse(R"({"id":"m1"})"));
         n.monster_spawned.emit(Dict::parse(R"({"id":"m2"})"));
         n.monster_despawned.emit("m1");
       },
       [](A& a) { return a.get_cached_monsters(); }, R"([{"id":"m2"}])"},
      {"two spawns of one user, one despawn removes both",
       [](A& a, auto f) { a.player_despawned.connect([f](const S&) { f(); }); },
       [](NetworkClient& n) {
         const Dict look = Dict::parse(R"({"race":"Elf"})");
         n.player_spawned.emit(PlayerSpawn{"ana", "Lia", 1.5, 2.0, "Mage", 4, "", look});
         n.player_spawned.emit(PlayerSpawn{"bob", "Bobo", 3.0, 4.0, "Warrior", 2, "berserker", look});
         n.player_spawned.emit(PlayerSpawn{"ana", "Lia", 5.0, 6.0, "Mage", 4, "", look});
         n.player_despawned.emit("ana");
       },
       [](A& a) { return a.get_cached_players(); },
       R"([{"username":"bob","charName":"Bobo","x":3.0,"y":4.0,"class":"Warrior","level":2,
            "subclassId":"berserker","look":{"race":"Elf"}}])"},
      {"skill list replaced",
       [](A& a, auto f) { a.skill_list_received.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.skill_list_received.emit(Dict::parse(R"([{"id":"s1"}])")); },
       [](A& a) { return a.get_cached_skills(); }, R"([{"id":"s1"}])"},
      {"item definitions replaced",
       [](A& a, auto f) { a.item_definitions_received.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.item_definitions_received.emit(Dict::parse(R"([{"id":"sword"}])")); },
       [](A& a) { return a.get_cached_item_definitions(); }, R"([{"id":"sword"}])"},
      {"party update",
       [](A& a, auto f) {
         a.party_update_received.connect([f](const S&, const S&, const Dict&, const bool&, const bool&) { f(); });
       },
       [](NetworkClient& n) { n.party_update_received.emit("p1", "ana", Dict::parse(R"([{"u":"ana"}])"), true, false); },
       [](A& a) { return a.get_cached_party(); },
       R"({"partyId":"p1","leader":"ana","members":[{"u":"ana"}],"expShare":true,"itemShare":false})"},
      {"party disbanded empties",
       [](A& a, auto f) { a.party_disbanded.connect([f](const S&) { f(); }); },
       [](NetworkClient& n) {
         n.party_update_received.emit("p1", "ana", Dict::array(), true, true);
         n.party_disbanded.emit("p1");
       },
       [](A& a) { return a.get_cached_party(); }, "{}"},
      {"friend list, add, remove, online",
       [](A& a, auto f) { a.friend_online_changed.connect([f](const S&, const bool&) { f(); }); },
       [](NetworkClient& n) {
         n.friend_list_received.emit(Dict::parse(R"([{"username":"ana","online":false},{"username":"bob"}])"));
         n.friend_added.emit(Dict::parse(R"({"username":"cid"})"));
         n.friend_added.emit(Dict::parse(R"({"username":"ana"})"));
         n.friend_removed.emit("bob");
         n.friend_online_changed.emit("ana", true);
       },
       [](A& a) { return a.get_cached_friends(); },
       R"([{"username":"ana","online":true},{"username":"cid"},{"username":"ana","online":true}])"},
      {"inventory replaced",
       [](A& a, auto f) { a.inventory_updated.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.inventory_received.emit(Dict::parse(R"([{"id":"potion"}])")); },
       [](A& a) { return a.get_inventory(); }, R"([{"id":"potion"}])"},
      {"equipment replaced",
       [](A& a, auto f) { a.equip_updated.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.equip_received.emit(Dict::parse(R"([{"id":"helm"}])")); },
       [](A& a) { return a.get_equipped(); }, R"([{"id":"helm"}])"},
  };
  for (const auto& c : cases) {
    Dict seen_at_relay;
    int relays = 0;
    c.listen(*auth, [&] {
      ++relays;
      seen_at_relay = c.cache(*auth);
    });
    c.emit(*net);
    const Dict want = Dict::parse(c.want);
    EXPECT_GE(relays, 1) << c.name;
    EXPECT_EQ(c.cache(*auth), want) << c.name << ": " << c.cache(*auth).dump();
    EXPECT_EQ(seen_at_relay, want) << c.name << ": the cache changes before the relay";
  }
}

TEST_F(AuthFixture, ClearCacheOnLoginKeepsDefinitionsBagAndEquipment) {
  net->item_definitions_received.emit(Dict::parse(R"([{"id":"sword"}])"));
  net->inventory_received.emit(Dict::parse(R"([{"id":"potion"}])"));
  net->equip_received.emit(Dict::parse(R"([{"id":"helm"}])"));
  net->characters_received.emit(Dict::parse(R"([{"name":"Bobo"}])"));
  net->skill_list_received.emit(Dict::parse(R"([{"id":"s1"}])"));
  net->monster_spawned.emit(Dict::parse(R"({"id":"m1"})"));
  net->player_spawned.emit(PlayerSpawn{"ana", "Lia", 0.0, 0.0, "Mage", 1, "", Dict::object()});
  net->party_update_received.emit("p1", "ana", Dict::array(), true, true);
  net->friend_added.emit(Dict::parse(R"({"username":"cid"})"));
  Dict at_signal;
  auth->login_success.connect([&](const std::string&) { at_signal = auth->get_cached_monsters(); });
  establish();
  auth->login("bob", "s3nh4-forte");
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":"T"})");
  EXPECT_TRUE(at_signal.empty()) << "login_success comes after the cache clear";
  EXPECT_TRUE(auth->get_cached_skills().empty());
  EXPECT_TRUE(auth->get_cached_players().empty());
  EXPECT_TRUE(auth->get_cached_party().empty());
  EXPECT_TRUE(auth->get_cached_friends().empty());
  EXPECT_EQ(auth->get_cached_item_definitions().size(), 1u);
  EXPECT_EQ(auth->get_inventory().size(), 1u);
  EXPECT_EQ(auth->get_equipped().size(), 1u);
  EXPECT_EQ(auth->get_characters().size(), 1u);
}

TEST_F(AuthFixture, NeighboursGetWhatTheHubHandles) {
  std::vector<std::string> seen;
  auth->neighbours.set_item_definitions = [&](const Dict& d) { seen.push_back("definitions " + d.dump()); };
  auth->neighbours.show_loot = [&](const std::string& n, int q, const std::string& r, const std::string& i) {
    seen.push_back("loot " + n + " " + std::to_string(q) + " " + r + " " + i);
  };
  auth->neighbours.set_stats = [&](const Dict& s) { seen.push_back("stats " + s.dump()); };
  auth->item_definitions_received.connect([&](const Dict&) { seen.push_back("relay definitions"); });
  net->item_definitions_received.emit(Dict::parse(R"([{"id":"sword"}])"));
  net->loot_received.emit("Poção", 2, "common", "potion_red");
  net->stats_update_received.emit(Dict::parse(R"({"hp":10})"));
  EXPECT_EQ(seen, (std::vector<std::string>{R"(definitions [{"id":"sword"}])", "relay definitions",
                                             "loot Poção 2 common potion_red", R"(stats {"hp":10})"}));
}

TEST_F(AuthFixture, FriendRequestTexts) {
  std::vector<std::string> got;
  auth->friend_request_result.connect([&](const std::string& to, const bool& ok, const std::string& text) {
    got.push_back(to + (ok ? " ok [" : " no [") + text + "]");
  });
  int changed = 0;
  auth->friend_requests_changed.connect([&] { ++changed; });
  net->friend_request_result.emit("ana", false, "declined");
  net->friend_request_result.emit("bob", true, "declined");
  net->friend_request_result.emit("cid", false, "Limite atingido");
  net->friend_request_sent.emit("dan", false, "Jogador não encontrado", false);
  net->friend_request_sent.emit("eva", true, "", false);
  net->friend_request_received.emit(Dict::object());
  auth->mail_changed();
  EXPECT_EQ(got, (std::vector<std::string>{"ana no [Pedido recusado.]", "bob ok []", "cid no [Limite atingido]",
                                            "dan no [Jogador não encontrado]"}));
  EXPECT_EQ(changed, 2);

  auth->neighbours.mail_notifs = [] {
    return Dict::parse(R"([
      {"id":"n1","kind":"friend_request","actionable":true,"expiresAt":99,
       "data":{"from":"ana","fromChar":"Lia","fromClass":"Mage","fromLevel":7}},
      {"id":"n2","kind":"friend_request","actionable":false,"data":{"from":"x"}},
      {"id":"n3","kind":"mail","actionable":true},
      "junk",
      {"id":"n4","kind":"friend_request","actionable":true,"data":{"from":"bob"}}])");
  };
  EXPECT_EQ(auth->get_friend_requests(), Dict::parse(R"([
      {"id":"n1","from":"ana","charName":"Lia","class":"Mage","level":7,"expiresAt":99},
      {"id":"n4","from":"bob","charName":"bob","class":"","level":0,"expiresAt":0}])"));
}

TEST_F(AuthFixture, AttackIsGuardedByTheActionLock) {
  logged_in();
  bool locked = true;
  std::vector<std::string> played;
  auth->neighbours.action_locked = [&] { return locked; };
  auth->neighbours.play_basic = [&](const std::string& id) { played.push_back(id); };
  fake().clear_sent();
  auth->attack("", "physical", "m7");
  EXPECT_TRUE(fake().sent_types().empty());
  EXPECT_TRUE(played.empty());
  locked = false;
  auth->attack("", "magic", "m7");
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"attack"}));
  EXPECT_EQ(engine::get_str(last_sent(), "monsterId"), "m7") << last_sent().dump();
  EXPECT_EQ(played, (std::vector<std::string>{"m7"}));
}

TEST_F(AuthFixture, PlayerSpawnedIsRelayedWithEveryField) {
  std::vector<std::string> got;
  auth->player_spawned.connect([&](const PlayerSpawn& p) {
    got.push_back(p.username + "|" + p.charName + "|" + std::to_string(p.x) + "|" + std::to_string(p.y) + "|" +
                  p.klass + "|" + std::to_string(p.level) + "|" + p.subclassId + "|" + p.look.dump());
  });
  PlayerSpawn spawn;
  spawn.username = "ana";
  spawn.charName = "Lia";
  spawn.x = 1.5;
  spawn.y = 2.25;
  spawn.klass = "Mage";
  spawn.level = 4;
  spawn.subclassId = "arcanist";
  spawn.look = Dict::parse(R"({"race":"Elf"})");
  net->player_spawned.emit(spawn);
  EXPECT_EQ(got, (std::vector<std::string>{"ana|Lia|1.500000|2.250000|Mage|4|arcanist|{\"race\":\"Elf\"}"}));
}

}  // namespace
}  // namespace client::test
