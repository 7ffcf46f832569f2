/*
 * Sends friend messages through the fixture's in-memory link and checks what FriendsManager keeps
 * and which signals it emits. make() builds the manager under the world node and records its
 * signals as text lines in one list, so a single comparison covers both content and order. A
 * server line is handled before server() returns, so assertions can follow it directly. The
 * manager exists only after make(); one test sends a list before that, to check the start from the
 * session hub's cache.
 */
#include "client/social/friends_manager.h"

#include <gtest/gtest.h>

#include "social_fixture.h"

namespace client::test {
namespace {

using Events = std::vector<std::string>;

class FriendsTest : public SocialFixture {
 protected:
  FriendsManager* friends = nullptr;
  Events events;

  void make() {
    friends = world()->add_child(std::make_unique<FriendsManager>(auth));
    // The recorders are connected after add_child, so a signal emitted while the manager is being
    // added would not show up in events.
    friends->friends_changed.connect([this](const Dict& l) { events.push_back("changed " + std::to_string(l.size())); });
    friends->friend_added.connect([this](const Dict& f) { events.push_back("added " + engine::get_str(f, "username")); });
    friends->friend_removed.connect([this](const std::string& u) { events.push_back("removed " + u); });
    friends->friend_online_changed.connect([this](const std::string& u, const bool& on) {
      events.push_back("online " + u + (on ? " 1" : " 0"));
    });
    friends->error_received.connect([this](const std::string& r) { events.push_back("error " + r); });
  }
  std::vector<std::string> users() {
    std::vector<std::string> out;
    for (const Dict& f : friends->get_friends()) out.push_back(engine::get_str(f, "username"));
    return out;
  }
};

TEST_F(FriendsTest, ListAddRemoveOnlineInOrder) {
  make();
  server(R"({"type":"friend_list","friends":[{"username":"bia","charName":"Beatriz","online":true},)"
         R"({"username":"caio","charName":"Caio"}]})");
  server(R"({"type":"friend_added","friend":{"username":"dani","charName":"Dani","online":true}})");
  // bia is already listed, so this record replaces hers at index 0 and the count stays 3. The
  // whole record is swapped, not merged: charName becomes Bia, and the online flag of the first
  // list is gone.
  server(R"({"type":"friend_added","friend":{"username":"bia","charName":"Bia","level":30}})");
  EXPECT_EQ(users(), (std::vector<std::string>{"bia", "caio", "dani"})) << "added twice, kept once, in place";
  EXPECT_EQ(engine::get_str(friends->get_friend("bia"), "charName"), "Bia");
  server(R"({"type":"friend_online","username":"caio","online":true})");
  // zé is not a friend: the online signal and a "changed 3" still go out, but no entry is made for
  // him.
  server(R"({"type":"friend_online","username":"zé","online":true})");
  server(R"({"type":"friend_removed","username":"dani"})");
  server(R"({"type":"friend_error","reason":"Jogador não encontrado."})");
  // A change emits its own signal first and then the whole list, whose size already includes the
  // change: 3 after dani is added, 2 after she is removed. An error leaves the list alone and
  // sends no "changed".
  EXPECT_EQ(events, (Events{"changed 2", "added dani", "changed 3", "added bia", "changed 3", "online caio 1",
                            "changed 3", "online zé 1", "changed 3", "removed dani", "changed 2",
                            "error Jogador não encontrado."}));
  EXPECT_TRUE(friends->is_friend("caio"));
  EXPECT_FALSE(friends->is_friend("dani"));
  EXPECT_TRUE(friends->get_friend("zé").empty());
  std::vector<std::string> online;
  for (const Dict& f : friends->get_online_friends()) online.push_back(engine::get_str(f, "username"));
  EXPECT_EQ(online, (std::vector<std::string>{"caio"})) << "bia's replacement carries no online flag";
}

TEST_F(FriendsTest, EntriesThatAreNoRecordsAreSkippedWithOneWarning) {
  make();
  server(R"({"type":"friend_list","friends":["bia",7,{"username":"caio"},null]})");
  EXPECT_EQ(users(), (std::vector<std::string>{"caio"}));
  // Three of the four entries are not objects, yet the message logs one warning. The count is read
  // before the next malformed line goes in.
  EXPECT_EQ(logs.count("não é um registro"), 1u);
  server(R"({"type":"friend_added","friend":"dani"})");
  EXPECT_EQ(users(), (std::vector<std::string>{"caio"}));
  EXPECT_EQ(events, (Events{"changed 1"})) << "nothing added, nothing announced";
}

TEST_F(FriendsTest, OwnCopiesOutliveTheirSources) {
  server(R"({"type":"friend_list","friends":[{"username":"bia","online":false}]})");
  make();
  EXPECT_EQ(events, Events{});
  EXPECT_EQ(users(), (std::vector<std::string>{"bia"})) << "the hub's cached list at start";
  Dict list = Dict::array();
  list.push_back(Dict{{"username", "caio"}});
  friends->on_list(list);
  // Editing the caller's list after on_list() must not reach the manager, and below, editing what
  // get_friends() returned must not either.
  list[0]["username"] = "mudou";
  list.push_back(Dict{{"username", "extra"}});
  EXPECT_EQ(users(), (std::vector<std::string>{"caio"}));
  Dict copy = friends->get_friends();
  copy[0]["username"] = "também";
  EXPECT_EQ(users(), (std::vector<std::string>{"caio"}));
}

}  // namespace
}  // namespace client::test
