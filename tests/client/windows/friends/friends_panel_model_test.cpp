/*
 * Checks the friends panel's logic as plain functions, with no window: friend and party JSON goes
 * in, and cards, tab captions, requests and positions come out. Where a test walks a table of
 * cases, SCOPED_TRACE tells which row failed. Sends are caught by a recorder and judged by their
 * type and fields.
 */
#include "client/windows/friends/friends_panel_model.h"

#include <gtest/gtest.h>

#include "client/social/friends_manager.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::friends_panel {
namespace {

using engine::Dict;
using testing::RecordingRequests;

Dict parse(const char* json) { return *engine::parse_json(json); }

// Alpha is left out, so two colours that differ only in opacity count as the same.
bool same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Within the online and offline groups the order goes by username, not by the shown name: Bruno
// comes before ana, although Ana would sort before Bruno, because B (66) has a lower code point
// than a (97). The bare string in the list gives no card. A missing charName falls back to the
// username and a missing level to 1.
TEST(FriendsPanelCards, OnlineFirstThenCodePointOrder) {
  Dict list = parse(R"([
      {"username":"zeca","online":false},
      {"username":"Zilda","charName":"Zi","online":true,"level":4,"class":"mago"},
      {"username":"ana","charName":"Ana","online":false},
      "junk",
      {"username":"Bruno","online":false},
      {"username":"carla","online":true}])");
  struct Want {
    const char* user;
    const char* name;
    const char* line;
    bool online;
  } want[] = {
      {"Zilda", "Zi", "@Zilda · Nv 4 · mago", true},
      {"carla", "carla", "@carla · Nv 1", true},
      {"Bruno", "Bruno", "@Bruno · Offline", false},
      {"ana", "Ana", "@ana · Offline", false},
      {"zeca", "zeca", "@zeca · Offline", false},
  };
  std::vector<FriendCard> cards = friend_cards(list);
  // Must hold before the loop, which uses one index for both cards and want.
  ASSERT_EQ(cards.size(), std::size(want));
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(want[i].user);
    EXPECT_EQ(cards[i].username, want[i].user);
    EXPECT_EQ(cards[i].name, want[i].name);
    EXPECT_EQ(cards[i].line, want[i].line);
    EXPECT_TRUE(same(cards[i].dot, want[i].online ? Palette::SUCCESS_GREEN : Palette::TEXT_FAINT));
    EXPECT_TRUE(same(cards[i].name_color, want[i].online ? Palette::PARCHMENT : Palette::TEXT_DIM));
  }
}

TEST(FriendsPanelCards, FriendAddedTwiceKeepsOneCard) {
  FriendsManager friends(nullptr);
  friends.on_added(parse(R"({"username":"bia","charName":"Bia","online":false})"));
  // Same username with new data: the later entry replaces the first, name and online state
  // included.
  friends.on_added(parse(R"({"username":"bia","charName":"Beatriz","online":true})"));
  std::vector<FriendCard> cards = friend_cards(friends.get_friends());
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].name, "Beatriz");
  EXPECT_TRUE(cards[0].online);
}

TEST(FriendsPanelCards, MemberCardsAndKick) {
  // The 4 in the list is not an object and yields no card. bia has no online key and still counts
  // as online. As leader she gets the crown and the gold name whoever is looking, while the kick
  // flags depend on the local user.
  Dict party = parse(R"({"leader":"bia","members":[
      {"username":"bia","charName":"Beatriz","level":9,"class":"guerreiro","currentHp":30,"maxHp":90},
      {"username":"me","charName":"Eu","online":false},
      4]})");
  struct Case {
    const char* local;
    std::vector<bool> kick;
  } cases[] = {
      {"bia", {false, true}},  // the leader: never on her own card
      {"me", {false, false}},  // a member kicks nobody
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local);
    std::vector<MemberCard> cards = member_cards(party, c.local);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].name, "♛ Beatriz");
    EXPECT_TRUE(same(cards[0].name_color, Palette::GOLD_BRIGHT));
    EXPECT_EQ(cards[0].line, "Nv 9 · guerreiro");
    EXPECT_EQ(cards[0].status, "Online");
    EXPECT_EQ(cards[0].hp, 30);
    EXPECT_EQ(cards[1].name, "Eu");
    EXPECT_TRUE(same(cards[1].name_color, Palette::PARCHMENT));
    EXPECT_EQ(cards[1].status, "Offline");
    // No health values: full bars of 100 and 50.
    EXPECT_EQ(cards[1].hp, 100);
    EXPECT_EQ(cards[1].max_hp, 100);
    EXPECT_EQ(cards[1].mp, 50);
    EXPECT_EQ(cards[1].max_mp, 50);
    EXPECT_EQ((std::vector<bool>{cards[0].kick, cards[1].kick}), c.kick);
  }
}

TEST(FriendsPanelTabs, CaptionsAndButtons) {
  // The first row sets in_party and leader on the friends tab to show that the tab decides first:
  // leave and dissolve stay hidden there. On the party tab, leave follows membership and dissolve
  // follows leadership.
  struct Case {
    const char* what;
    Tab tab;
    bool in_party, leader;
    const char* placeholder;
    const char* add;
    bool refresh, leave, dissolve;
  } cases[] = {
      {"friends tab", Tab::Friends, true, true, "Adicionar amigo...", "Adicionar", true, false, false},
      {"party tab, no party", Tab::Party, false, false, "Nome...", "Convidar", false, false, false},
      {"party tab, member", Tab::Party, true, false, "Nome...", "Convidar", false, true, false},
      {"party tab, leader", Tab::Party, true, true, "Nome...", "Convidar", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TabLook l = tab_look(c.tab, c.in_party, c.leader);
    EXPECT_EQ(l.placeholder, c.placeholder);
    EXPECT_EQ(l.add_caption, c.add);
    EXPECT_EQ(l.refresh_visible, c.refresh);
    EXPECT_EQ(l.leave_visible, c.leave);
    EXPECT_EQ(l.dissolve_visible, c.dissolve);
  }
}

TEST(FriendsPanelAdd, TrimmedByTab) {
  struct Case {
    Tab tab;
    const char* text;
    const char* type;  // "" = nothing sent
    const char* field;
    const char* value;
  } cases[] = {
      {Tab::Friends, "", "", "", ""},
      {Tab::Friends, "  \t ", "", "", ""},
      {Tab::Friends, "  bia ", "friend_request", "target", "bia"},
      {Tab::Party, "tom", "party_invite", "targetUsername", "tom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh for each row, so the size check below counts that row's send alone.
    RecordingRequests net;
    // A non-empty type marks a row that expects a send, and add() must return true in just those
    // rows.
    EXPECT_EQ(add(c.tab, c.text, net), *c.type != 0);
    if (!*c.type) {
      EXPECT_TRUE(net.sent.empty());
      continue;
    }
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(engine::get_str(net.last(), "type"), c.type);
    // The name travels under target in a friend request but under targetUsername in a party
    // invite, so the key is part of the table.
    EXPECT_EQ(engine::get_str(net.last(), c.field), c.value);
  }
}

// The hint shows when content - visible - scroll is greater than 1. So 301.5 - 300 - 0 = 1.5 gives
// true, while 400 - 300 - 99 = 1 gives false.
TEST(FriendsPanelMore, OnePixelEdges) {
  struct Case {
    float content, visible, scroll;
    bool more;
  } cases[] = {
      {300, 300, 0, false}, {301, 300, 0, false}, {301.5f, 300, 0, true},
      {400, 300, 98.5f, true}, {400, 300, 99, false}, {400, 300, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.content << " " << c.visible << " " << c.scroll);
    EXPECT_EQ(more_below(c.content, c.visible, c.scroll), c.more);
  }
}

TEST(FriendsPanelSettings, CentredAndShifted) {
  // x is (1280 - 300) / 2 + 80 = 570 and y is (720 - 200) / 2 = 260, so the shift applies to x
  // alone.
  engine::Vector2 p = settings_popup_position({1280, 720}, {300, 200});
  EXPECT_EQ(p.x, 570);
  EXPECT_EQ(p.y, 260);
}

}  // namespace
}  // namespace client::friends_panel
