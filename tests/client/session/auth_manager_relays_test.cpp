// What the session hub hands its neighbours: the messages it relays, the
// texts it words and the requests it guards.
#include "client/session/auth_fixture.h"

namespace client::test {
namespace {

// Checks what the hub passes on to the parts around it: callbacks in neighbours, its own signals,
// and requests to the server. The tests raise signals on the network client or call the hub
// directly, and collect the results as strings in one list, so that content and order are compared
// together. Where a request must reach the wire, the fake transport shows what was sent.
TEST_F(AuthFixture, NeighboursGetWhatTheHubHandles) {
  std::vector<std::string> seen;
  auth->neighbours.set_item_definitions = [&](const Dict& d) { seen.push_back("definitions " + d.dump()); };
  auth->neighbours.show_loot = [&](const std::string& n, int q, const std::string& r, const std::string& i) {
    seen.push_back("loot " + n + " " + std::to_string(q) + " " + r + " " + i);
  };
  auth->neighbours.set_stats = [&](const Dict& s) { seen.push_back("stats " + s.dump()); };
  // Writes to the same list as the callbacks, which proves that the neighbour has the definitions
  // before listeners of the relay are told.
  auth->item_definitions_received.connect([&](const Dict&) { seen.push_back("relay definitions"); });
  net->item_definitions_received.emit(engine::parse_json(R"([{"id":"sword"}])").value());
  net->loot_received.emit("Poção", 2, "common", "potion_red");
  net->stats_update_received.emit(engine::parse_json(R"({"hp":10})").value());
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
  // The code word declined becomes a sentence for the player. With bob below, the same word on a
  // success gives an empty text, and cid's reason passes through unchanged.
  net->friend_request_result.emit("ana", false, "declined");
  net->friend_request_result.emit("bob", true, "declined");
  net->friend_request_result.emit("cid", false, "Limite atingido");
  // A request that could not be sent is reported through the same result signal. The successful
  // one to eva adds nothing to the list.
  net->friend_request_sent.emit("dan", false, "Jogador não encontrado", false);
  net->friend_request_sent.emit("eva", true, "", false);
  net->friend_request_received.emit(Dict::object());
  auth->mail_changed();
  EXPECT_EQ(got, (std::vector<std::string>{"ana no [Pedido recusado.]", "bob ok []", "cid no [Limite atingido]",
                                            "dan no [Jogador não encontrado]"}));
  // Six friend signals and one mail change raise this signal just twice, so it does not follow
  // every result.
  EXPECT_EQ(changed, 2);

  // The hub reads friend requests out of the mail notifications it gets from this callback. Three
  // of the five entries must be dropped: n2 is not actionable, n3 is of another kind, and the bare
  // string is not an object.
  auth->neighbours.mail_notifs = [] {
    return engine::parse_json(R"([
      {"id":"n1","kind":"friend_request","actionable":true,"expiresAt":99,
       "data":{"from":"ana","fromChar":"Lia","fromClass":"Mage","fromLevel":7}},
      {"id":"n2","kind":"friend_request","actionable":false,"data":{"from":"x"}},
      {"id":"n3","kind":"mail","actionable":true},
      "junk",
      {"id":"n4","kind":"friend_request","actionable":true,"data":{"from":"bob"}}])").value();
  };
  // n4 carries nothing but a sender, and shows the defaults: the character name falls back to bob,
  // the class is empty, level and expiry are 0.
  EXPECT_EQ(auth->get_friend_requests(), engine::parse_json(R"([
      {"id":"n1","from":"ana","charName":"Lia","class":"Mage","level":7,"expiresAt":99},
      {"id":"n4","from":"bob","charName":"bob","class":"","level":0,"expiresAt":0}])").value());
}

TEST_F(AuthFixture, AttackIsGuardedByTheActionLock) {
  logged_in();
  bool locked = true;
  std::vector<std::string> played;
  // Captures the flag by reference, so flipping it below changes the answer for the next attack
  // without setting the callback again.
  auth->neighbours.action_locked = [&] { return locked; };
  auth->neighbours.play_basic = [&](const std::string& id) { played.push_back(id); };
  // Forgets the login request, so that an empty list below means the attack was not sent.
  fake().clear_sent();
  auth->attack("", "physical", "m7");
  EXPECT_TRUE(fake().sent_types().empty());
  EXPECT_TRUE(played.empty());
  locked = false;
  auth->attack("", "magic", "m7");
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"attack"}));
  EXPECT_EQ(engine::get_str(last_sent(), "monsterId"), "m7") << last_sent().dump();
  // The locked attack left no trace, and the free one was both sent and played, with the monster's
  // id given to the callback.
  EXPECT_EQ(played, (std::vector<std::string>{"m7"}));
}

TEST_F(AuthFixture, PlayerSpawnedIsRelayedWithEveryField) {
  std::vector<std::string> got;
  auth->player_spawned.connect([&](const PlayerSpawn& p) {
    // std::to_string prints doubles with six decimals, so 2.25 reads 2.250000. The values all
    // differ, so two swapped fields would show in the text.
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
  spawn.look = engine::parse_json(R"({"race":"Elf"})").value();
  net->player_spawned.emit(spawn);
  EXPECT_EQ(got, (std::vector<std::string>{"ana|Lia|1.500000|2.250000|Mage|4|arcanist|{\"race\":\"Elf\"}"}));
}

}  // namespace
}  // namespace client::test
