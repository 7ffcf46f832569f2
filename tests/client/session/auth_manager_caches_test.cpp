// The caches the session hub keeps, changed before it relays.
#include <functional>

#include "client/session/auth_fixture.h"

namespace client::test {
namespace {


// Emits server signals straight on the network client and checks that the hub has already changed
// its own copy of the data when it passes the signal on. A table drives the first test: a row
// connects a listener to the relayed signal, emits, and compares the cache both inside the
// listener and afterwards. The second test fills the caches and then logs in, to show which of
// them a login empties. Nothing is connected for the table, since the signals are raised by hand.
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
  // The rows run against one hub whose caches are not reset in between, so a row's expected value
  // has to allow for what earlier rows left. The disband row, for one, starts with the party of
  // the row above it.
  const Case cases[] = {
      {"monster spawns add up, a despawn drops its record",
       [](A& a, auto f) { a.monster_despawned.connect([f](const S&) { f(); }); },
       [](NetworkClient& n) {
         n.monster_spawned.emit(engine::parse_json(R"({"id":"m1"})").value());
         n.monster_spawned.emit(engine::parse_json(R"({"id":"m2"})").value());
         // From m1 and m2 this leaves m2 alone: spawns append, and a despawn removes by id.
         n.monster_despawned.emit("m1");
       },
       [](A& a) { return a.get_cached_monsters(); }, R"([{"id":"m2"}])"},
      {"two spawns of one user, one despawn removes both",
       [](A& a, auto f) { a.player_despawned.connect([f](const S&) { f(); }); },
       [](NetworkClient& n) {
         const Dict look = engine::parse_json(R"({"race":"Elf"})").value();
         n.player_spawned.emit(PlayerSpawn{"ana", "Lia", 1.5, 2.0, "Mage", 4, "", look});
         n.player_spawned.emit(PlayerSpawn{"bob", "Bobo", 3.0, 4.0, "Warrior", 2, "berserker", look});
         // The second ana is kept as a further record, giving ana, bob, ana. The despawn then has
         // to remove both and leave bob, so stopping at the first match would fail here.
         n.player_spawned.emit(PlayerSpawn{"ana", "Lia", 5.0, 6.0, "Mage", 4, "", look});
         n.player_despawned.emit("ana");
       },
       [](A& a) { return a.get_cached_players(); },
       R"([{"username":"bob","charName":"Bobo","x":3.0,"y":4.0,"class":"Warrior","level":2,
            "subclassId":"berserker","look":{"race":"Elf"}}])"},
      {"skill list replaced",
       [](A& a, auto f) { a.skill_list_received.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.skill_list_received.emit(engine::parse_json(R"([{"id":"s1"}])").value()); },
       [](A& a) { return a.get_cached_skills(); }, R"([{"id":"s1"}])"},
      {"item definitions replaced",
       [](A& a, auto f) { a.item_definitions_received.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.item_definitions_received.emit(engine::parse_json(R"([{"id":"sword"}])").value()); },
       [](A& a) { return a.get_cached_item_definitions(); }, R"([{"id":"sword"}])"},
      {"party update",
       [](A& a, auto f) {
         a.party_update_received.connect([f](const S&, const S&, const Dict&, const bool&, const bool&) { f(); });
       },
       [](NetworkClient& n) {
         // The two share flags differ on purpose, so swapping them on the way into the cache would
         // show.
         n.party_update_received.emit("p1", "ana", engine::parse_json(R"([{"u":"ana"}])").value(), true, false);
       },
       [](A& a) { return a.get_cached_party(); },
       R"({"partyId":"p1","leader":"ana","members":[{"u":"ana"}],"expShare":true,"itemShare":false})"},
      {"party disbanded empties",
       [](A& a, auto f) { a.party_disbanded.connect([f](const S&) { f(); }); },
       [](NetworkClient& n) {
         // The party is filled first so that the disband has something to empty. The expected
         // value is an empty object, not null.
         n.party_update_received.emit("p1", "ana", Dict::array(), true, true);
         n.party_disbanded.emit("p1");
       },
       [](A& a) { return a.get_cached_party(); }, "{}"},
      {"friend list, add, remove, online",
       [](A& a, auto f) { a.friend_online_changed.connect([f](const S&, const bool&) { f(); }); },
       [](NetworkClient& n) {
         n.friend_list_received.emit(
             engine::parse_json(R"([{"username":"ana","online":false},{"username":"bob"}])").value());
         n.friend_added.emit(engine::parse_json(R"({"username":"cid"})").value());
         // Adding does not look for duplicates: ana, bob, cid becomes ana, bob, cid, ana. This
         // second record has no online key yet.
         n.friend_added.emit(engine::parse_json(R"({"username":"ana"})").value());
         n.friend_removed.emit("bob");
         // With bob gone the list is ana, cid, ana. The change reaches both ana records, turning
         // false into true in the first and creating the key in the second, while cid stays
         // without one.
         n.friend_online_changed.emit("ana", true);
       },
       [](A& a) { return a.get_cached_friends(); },
       R"([{"username":"ana","online":true},{"username":"cid"},{"username":"ana","online":true}])"},
      {"inventory replaced",
       [](A& a, auto f) { a.inventory_updated.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.inventory_received.emit(engine::parse_json(R"([{"id":"potion"}])").value()); },
       [](A& a) { return a.get_inventory(); }, R"([{"id":"potion"}])"},
      {"equipment replaced",
       [](A& a, auto f) { a.equip_updated.connect([f](const Dict&) { f(); }); },
       [](NetworkClient& n) { n.equip_received.emit(engine::parse_json(R"([{"id":"helm"}])").value()); },
       [](A& a) { return a.get_equipped(); }, R"([{"id":"helm"}])"},
  };
  for (const auto& c : cases) {
    // Starts as null, which equals none of the expected values, so a relay that never came also
    // fails the last check, even in the row that expects an empty object.
    Dict seen_at_relay;
    int relays = 0;
    c.listen(*auth, [&] {
      ++relays;
      seen_at_relay = c.cache(*auth);
    });
    c.emit(*net);
    const Dict want = engine::parse_json(c.want).value();
    EXPECT_GE(relays, 1) << c.name;
    EXPECT_EQ(c.cache(*auth), want) << c.name << ": " << c.cache(*auth).dump();
    EXPECT_EQ(seen_at_relay, want) << c.name << ": the cache changes before the relay";
  }
}

// Puts one entry in every cache before the login, so afterwards a size of 1 means kept and empty
// means cleared.
TEST_F(AuthFixture, ClearCacheOnLoginKeepsDefinitionsBagAndEquipment) {
  net->item_definitions_received.emit(engine::parse_json(R"([{"id":"sword"}])").value());
  net->inventory_received.emit(engine::parse_json(R"([{"id":"potion"}])").value());
  net->equip_received.emit(engine::parse_json(R"([{"id":"helm"}])").value());
  net->characters_received.emit(engine::parse_json(R"([{"name":"Bobo"}])").value());
  net->skill_list_received.emit(engine::parse_json(R"([{"id":"s1"}])").value());
  net->monster_spawned.emit(engine::parse_json(R"({"id":"m1"})").value());
  net->player_spawned.emit(PlayerSpawn{"ana", "Lia", 0.0, 0.0, "Mage", 1, "", Dict::object()});
  net->party_update_received.emit("p1", "ana", Dict::array(), true, true);
  net->friend_added.emit(engine::parse_json(R"({"username":"cid"})").value());
  Dict at_signal;
  // Reads the monster cache while the signal is being raised. If m1 were still there, listeners of
  // login_success would see the data of the previous session.
  auth->login_success.connect([&](const std::string&) { at_signal = auth->get_cached_monsters(); });
  establish();
  auth->login("bob", "s3nh4-forte");
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":"T"})");
  EXPECT_TRUE(at_signal.empty()) << "login_success comes after the cache clear";
  EXPECT_TRUE(auth->get_cached_skills().empty());
  EXPECT_TRUE(auth->get_cached_players().empty());
  EXPECT_TRUE(auth->get_cached_party().empty());
  EXPECT_TRUE(auth->get_cached_friends().empty());
  // Definitions, bag and equipment must outlive the login; a hub that cleared everything would
  // fail here.
  EXPECT_EQ(auth->get_cached_item_definitions().size(), 1u);
  EXPECT_EQ(auth->get_inventory().size(), 1u);
  EXPECT_EQ(auth->get_equipped().size(), 1u);
  // The character list is kept as well, though the test's name does not mention it.
  EXPECT_EQ(auth->get_characters().size(), 1u);
}

}  // namespace
}  // namespace client::test
