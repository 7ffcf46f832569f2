// The dispatcher table's rows for accounts, worlds and characters, the
// other players and the own character.
#include "client/net/net_dispatch_fixture.h"

namespace client::test {

// Lists incoming messages about accounts, characters, other players and the own character, each
// with the exact signals and arguments the client must emit for it, in order. A row holds the
// message as JSON, the expected emissions as JSON and, where needed, a hook run on the client
// beforehand and one that checks its state afterwards. An expected "[]" means the message must
// emit nothing. Rows depend on their order because the client keeps state between them: the staff
// tag one row leaves for "bob" decides whether the next row sees staff_tag_changed, and the
// respawn row clears the player_dead flag that the death row set.
std::vector<Row> character_rows() {
  // The staff tag is signalled only on change: the first spawn sends 7, expected as 3; the next
  // sends 3 and stays silent; the third sends none, which counts as 0 and signals again; the
  // spawns after it stay silent. Numbers are forced into range rather than refused: level 1e300
  // becomes 2147483647, x "far" becomes 0.0 and newMaxMp 50.9 becomes 50, while an xp amount of
  // 9000000000 must survive beyond 32 bits. In the guild update a rank of 3 turns into the text
  // "3" and a null emblem is left out. A missing level reads as 1.
  return {
      // Accounts, worlds and characters.
      {R"({"type":"login_response","success":true,"reason":"","username":"ana","token":"t"})",
       R"([["login_result",[true,"","ana"]]])"},
      {R"({"type":"login_response"})", R"([["login_result",[false,"",""]]])"},
      {R"({"type":"register_response","success":false,"reason":"Nome em uso","username":"ana"})",
       R"([["register_result",[false,"Nome em uso","ana"]]])"},
      {R"({"type":"world_list","worlds":[{"id":"w1"}]})", R"([["world_list_received",[[{"id":"w1"}]]]])"},
      {R"({"type":"world_list","worlds":"oops"})", R"([["world_list_received",[[]]]])"},
      {R"({"type":"world_selected","success":true,"worldId":"w1","token":"t"})",
       R"([["world_selected",[true,"","w1"]]])"},
      {R"({"type":"character_list","characters":[{"name":"A"}]})", R"([["characters_received",[[{"name":"A"}]]]])"},
      {R"({"type":"create_character_response","success":true})", R"([["character_created",[true,""]]])"},
      {R"({"type":"delete_character_response","success":true})", R"([["character_deleted",[true]]])"},
      {R"({"type":"select_character_response","success":false,"reason":"Cheio"})",
       R"([["character_selected",[false,{}]],["character_select_failed",["Cheio"]]])"},
      {R"({"type":"select_character_response","success":true,"character":{"name":"A"}})",
       R"([["character_selected",[true,{"name":"A"}]]])", nullptr,
       [](NetworkClient& n) { EXPECT_TRUE(n.is_in_world()); }},
      {R"({"type":"session_kicked","reason":"outro"})", R"([["session_kicked",["outro"]]])"},
      {R"({"type":"update_required","v":9})", R"([["updater",["update_required",{"type":"update_required","v":9}]]])"},
      {R"({"type":"update_available"})", R"([["updater",["update_available",{"type":"update_available"}]]])"},
      {R"({"type":"pong"})", "[]"},
      // Other players.
      {R"({"type":"player_spawn","username":"bob","charName":"Bobo","x":1.5,"y":2,"class":"mage","level":7,"subclassId":"pyro","race":"elf","sex":"m","appearance":"a1","equip":{"head":"h"},"equipLevel":{"head":2},"staffTag":7,"guildName":"G","partyRole":"leader","dead":true})",
       R"([["staff_tag_changed",["bob",3]],
           ["player_spawned",["bob","Bobo",1.5,2.0,"mage",7,"pyro",{"race":"elf","sex":"m","appearance":"a1","equip":{"head":"h"},"equip_level":{"head":2}}]],
           ["player_guild_changed",["bob",{"guildName":"G","partyRole":"leader"}]],
           ["remote_dead_changed",["bob",true]]])"},
      {R"({"type":"player_spawn","username":"bob","staffTag":3})",
       R"([["player_spawned",["bob","",0.0,0.0,"",1,"",{"race":"","sex":"","appearance":"","equip":{},"equip_level":{}}]]])"},
      {R"({"type":"player_spawn","username":"bob","level":1e300,"x":"far"})",
       R"([["staff_tag_changed",["bob",0]],
           ["player_spawned",["bob","",0.0,0.0,"",2147483647,"",{"race":"","sex":"","appearance":"","equip":{},"equip_level":{}}]]])"},
      // An appearance sent as an object stays one; anything else but text is none.
      {R"({"type":"player_spawn","username":"bob","appearance":{"hair_style":"long"}})",
       R"([["player_spawned",["bob","",0.0,0.0,"",1,"",{"race":"","sex":"","appearance":{"hair_style":"long"},"equip":{},"equip_level":{}}]]])"},
      {R"({"type":"player_spawn","username":"bob","appearance":[1,2]})",
       R"([["player_spawned",["bob","",0.0,0.0,"",1,"",{"race":"","sex":"","appearance":"","equip":{},"equip_level":{}}]]])"},
      {R"({"type":"player_move","username":"bob","x":3,"y":4})", R"([["player_moved",["bob",3.0,4.0,"idle","down"]]])"},
      {R"({"type":"player_move","username":"bob","x":3,"y":4,"anim":"run","dir":"up"})",
       R"([["player_moved",["bob",3.0,4.0,"run","up"]]])"},
      {R"({"type":"player_despawn","username":"bob"})", R"([["player_despawned",["bob"]]])"},
      {R"({"type":"player_state","username":"bob"})", "[]"},
      {R"({"type":"player_state","username":"bob","dead":false})", R"([["remote_dead_changed",["bob",false]]])"},
      {R"({"type":"player_party_update","username":"bob"})", R"([["player_guild_changed",["bob",{}]]])"},
      {R"({"type":"player_guild_update","username":"bob","guildName":"G","guildRank":3,"guildEmblem":null})",
       R"([["player_guild_changed",["bob",{"guildName":"G","guildRank":"3"}]]])"},
      {R"({"type":"player_staff_update","username":"bob","staffTag":2})", R"([["staff_tag_changed",["bob",2]]])"},
      {R"({"type":"player_staff_update","username":"bob","staffTag":2})", "[]"},
      {R"({"type":"player_level_update","username":"bob"})", R"([["player_level_updated",["bob",1]]])"},
      {R"({"type":"subclass_notify","username":"bob","subclassId":"s","subclassName":"Piro"})",
       R"([["subclass_notify_received",["bob","s","Piro"]]])"},
      // The own character.
      {R"({"type":"pos_correct","x":-5.25,"y":8})", R"([["pos_corrected",[-5.25,8.0]]])"},
      {R"({"type":"stats_update","hp":5,"staffTag":1,"effects":[{"name":"x"}]})",
       R"([["staff_tag_changed",["me",1]],["stats_update_received",[{"type":"stats_update","hp":5,"staffTag":1,"effects":[{"name":"x"}]}]],
           ["player_effects_received",[[{"name":"x"}]]]])"},
      {R"({"type":"stats_update"})",
       R"([["staff_tag_changed",["me",0]],["stats_update_received",[{"type":"stats_update"}]]])"},
      {R"({"type":"level_up","statPointsGained":2,"newMaxHp":100,"newMaxMp":50.9,"skillPointsGained":1})",
       R"([["level_up_received",[1,2,100,50,1]]])"},
      {R"({"type":"xp_reward","amount":9000000000,"monsterName":"Lobo"})", R"([["xp_rewarded",[9000000000,"Lobo"]]])"},
      whole("combat_stats", "combat_stats_received"),
      {R"({"type":"player_died","by":"m"})", R"([["player_died_received",[{"type":"player_died","by":"m"}]]])", nullptr,
       [](NetworkClient& n) { EXPECT_TRUE(n.player_dead); }},
      {R"({"type":"player_respawn"})", R"([["player_respawned_received",[{"type":"player_respawn"}]]])", nullptr,
       [](NetworkClient& n) { EXPECT_FALSE(n.player_dead); }},
      whole("respawn_error", "respawn_error_received"),
      {R"({"type":"error","reason":"Não pode"})", R"([["error_received",["Não pode"]]])"},
  };
}

}  // namespace client::test
