// The dispatcher table's rows for chat and whispers, the party and
// friends.
#include "client/net/net_dispatch_fixture.h"

namespace client::test {

// Lists incoming messages about chat, the party and friends with the signals each must raise,
// along with the defaults for fields left out. The three chat rows build on each other: they share
// the sender's remembered staff tag and the client's item_links map, which grows from row to row.
// The party and friend rows mostly check a single message each, with friend_request_sent raising a
// different second signal depending on its outcome.
std::vector<Row> social_rows() {
  // The first chat row expects a change to tag 0, so "bob" must not already be recorded with 0
  // when it runs; the third repeats tag 1 and stays silent. A map id is cut at its first "#", so
  // "cave#3#x" gives "cave", and a missing one gives "world". A friend request that succeeds also
  // raises the notice, unless "added" is true, and a failed one raises friend_error instead.
  return {
      // Chat and whispers.
      {R"({"type":"chat","username":"bob","charName":"Bobo","text":"oi","links":[{"id":"L1","name":"Espada"},5,{"name":"semid"}]})",
       R"([["staff_tag_changed",["bob",0]],["chat_received",["bob","oi","all"]],["chat_message",["bob","Bobo","oi","all"]]])",
       nullptr, [](NetworkClient& n) {
         // Three links were sent, but the bare number 5 is not an object and is skipped. The count
         // of 2 also requires the map to be empty before this row.
         EXPECT_EQ(n.item_links.size(), 2u);
         // Links are stored under their id, so a chat line's item can be looked up later by that
         // key.
         EXPECT_EQ(n.item_links["L1"]["name"], "Espada");
         // A link object without an id is kept under the empty key rather than dropped.
         EXPECT_EQ(n.item_links[""]["name"], "semid");
       }},
      {R"({"type":"chat","username":"bob","text":"x","channel":"party","staffTag":1,"links":"no"})",
       R"([["staff_tag_changed",["bob",1]],["chat_received",["bob","x","party"]],["chat_message",["bob","","x","party"]]])"},
      {R"({"type":"chat","username":"bob","staffTag":1,"text":"y","links":[{"id":7,"name":"Arco"},{"id":"L1","name":"Espada+1"}]})",
       R"([["chat_received",["bob","y","all"]],["chat_message",["bob","","y","all"]]])", nullptr, [](NetworkClient& n) {
         // Two entries remained from the first chat, since the second row's "links" was text and
         // changed nothing. Id 7 adds one and L1 replaces its old entry, giving 3 and not 4.
         EXPECT_EQ(n.item_links.size(), 3u);
         // The id arrived as the number 7 and is turned into text to serve as the key.
         EXPECT_EQ(n.item_links["7"]["name"], "Arco");
         // The later link wins: "Espada" from the first chat has been overwritten under the same
         // id.
         EXPECT_EQ(n.item_links["L1"]["name"], "Espada+1");
       }},
      whole("chat_whisper_message", "whisper_received"),
      {R"({"type":"chat_whisper_error","target":"zé","reason":"offline"})", R"([["whisper_error",["zé","offline"]]])"},
      // Party.
      {R"({"type":"party_invite","fromUsername":"bob","fromCharName":"Bobo"})", R"([["party_invite_received",["bob","Bobo"]]])"},
      {R"({"type":"party_update","partyId":"p","leader":"bob","members":[{"username":"bob"}]})",
       R"([["party_name_received",[""]],["party_update_received",["p","bob",[{"username":"bob"}],true,false]]])"},
      {R"({"type":"party_member_joined","member":{"username":"c"}})", R"([["party_member_joined",[{"username":"c"}]]])"},
      {R"({"type":"party_member_left","memberId":"c"})", R"([["party_member_left",["c","left",""]]])"},
      {R"({"type":"party_member_hp","memberId":"c","currentHp":1,"maxHp":2,"currentMp":3,"maxMp":4})",
       R"([["party_member_hp_changed",["c",1,2,3,4]]])"},
      {R"({"type":"party_member_move","memberId":"c","x":1,"y":2})", R"([["party_member_moved",["c",1.0,2.0,"idle","down"]]])"},
      {R"({"type":"party_member_pos","member":"c","x":1,"y":2,"mapId":"cave#3#x"})",
       R"([["party_member_pos_received",["c",1.0,2.0,"cave"]]])"},
      {R"({"type":"party_member_pos","member":"c"})", R"([["party_member_pos_received",["c",0.0,0.0,"world"]]])"},
      {R"({"type":"party_member_buffs","member":"c","buffs":[1]})", R"([["party_member_buffs_received",["c",[1]]]])"},
      {R"({"type":"party_disbanded"})", R"([["party_disbanded",["disbanded"]]])"},
      {R"({"type":"party_error","reason":"r"})", R"([["party_error",["r"]]])"},
      // Friends.
      {R"({"type":"friend_list","friends":[{"u":1}]})", R"([["friend_list_received",[[{"u":1}]]]])"},
      {R"({"type":"friend_added","friend":{"u":1}})", R"([["friend_added",[{"u":1}]]])"},
      {R"({"type":"friend_removed","username":"c"})", R"([["friend_removed",["c"]]])"},
      {R"({"type":"friend_online","username":"c","online":true})", R"([["friend_online_changed",["c",true]]])"},
      {R"({"type":"friend_request_sent","target":"c","ok":true})",
       R"([["friend_request_sent",["c",true,"",false]],["notify",["Pedido de amizade enviado a c."]]])"},
      {R"({"type":"friend_request_sent","target":"c","ok":true,"added":true})", R"([["friend_request_sent",["c",true,"",true]]])"},
      {R"({"type":"friend_request_sent","target":"c","reason":"já"})",
       R"([["friend_request_sent",["c",false,"já",false]],["friend_error",["já"]]])"},
      whole("friend_request_received", "friend_request_received"),
      {R"({"type":"friend_request_result","to":"c","ok":true})", R"([["friend_request_result",["c",true,""]]])"},
      {R"({"type":"friend_error","reason":"r"})", R"([["friend_error",["r"]]])"},
  };
}

}  // namespace client::test
