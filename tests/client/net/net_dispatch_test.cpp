// The dispatcher as one table: a server line, then every signal it raised
// with its arguments, in order. Rows run in order on one client, so state
// that carries over (staff tags, item-definition parts, the outdoor-NPC
// cache, the predicted cast) is part of the table.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/dict.h"
#include "client/net/net_fixture.h"
#include "client/net/net_fields.h"

namespace client::test {
namespace {

template <class T>
Dict arg_json(const T& v) {
  return Dict(v);
}
Dict arg_json(const ChestCell& c) { return Dict::array({c.x, c.y}); }

// A signal's arguments as a JSON array; a payload gives its fields in the
// protocol's order.
template <class... A>
Dict args_json(const A&... a) {
  return Dict::array({arg_json(a)...});
}
Dict args_json(const PlayerSpawn& p) {
  return Dict::array({p.username, p.charName, p.x, p.y, p.klass, p.level, p.subclassId, p.look});
}
Dict args_json(const Damage& d) {
  return Dict::array({d.target, d.attacker, d.amount, d.damageType, d.isCritical, d.evaded, d.targetHp, d.targetMaxHp,
                      d.targetId});
}

struct Recorder {
  Dict events = Dict::array();
  template <class... A>
  void watch(const char* name, engine::Signal<A...>& sig) {
    sig.connect([this, name](const A&... a) { events.push_back(Dict::array({Dict(name), args_json(a...)})); });
  }
};

void watch_all(Recorder& r, NetworkClient& n) {
#define W(sig) r.watch(#sig, n.sig)
  W(connected); W(disconnected); W(reconnect_attempt); W(quality_changed); W(watchdog_fired); W(world_rejoined);
  W(rejoin_failed); W(session_kicked);
  W(login_result); W(register_result); W(world_list_received); W(world_selected); W(characters_received);
  W(character_created); W(character_deleted); W(character_selected); W(character_select_failed);
  W(player_spawned); W(player_guild_changed); W(remote_dead_changed); W(player_moved); W(player_despawned);
  W(player_level_updated); W(subclass_notify_received); W(staff_tag_changed);
  W(pos_corrected); W(stats_update_received); W(player_effects_received); W(level_up_received); W(xp_rewarded);
  W(combat_stats_received); W(player_died_received); W(player_respawned_received); W(respawn_error_received);
  W(error_received);
  W(monster_spawned); W(monster_despawned); W(monster_moved); W(monster_state_changed); W(monster_shield_changed);
  W(monster_extra_received); W(monster_hp_changed); W(mob_cast_received); W(unit_cast_received);
  W(damage_received); W(dot_tick_received); W(attack_rejected); W(attack_blocked);
  W(skill_list_received); W(skill_tree_received); W(skill_unlocked_received); W(skill_used); W(skill_cast_received);
  W(skill_error); W(basic_attack_list_received); W(player_cast_started); W(player_cast_ended);
  W(subclass_list_received); W(choose_subclass_response); W(reset_subclass_response); W(subclass_pending_changed);
  W(item_definitions_received); W(inventory_received); W(equip_received); W(loot_received); W(loot_item_received);
  W(drop_spawned); W(drop_despawned); W(loot_pickup_failed); W(item_used_received); W(item_error_received);
  W(item_discard_result);
  W(chat_received); W(chat_message); W(whisper_received); W(whisper_error);
  W(party_invite_received); W(party_name_received); W(party_update_received); W(party_member_joined);
  W(party_member_left); W(party_member_hp_changed); W(party_member_moved); W(party_member_pos_received);
  W(party_member_buffs_received); W(party_disbanded); W(party_error);
  W(friend_list_received); W(friend_added); W(friend_removed); W(friend_online_changed); W(friend_request_sent);
  W(friend_request_received); W(friend_request_result); W(friend_error);
  W(trade_invite_received); W(trade_start_received); W(trade_state_received); W(trade_gold_received);
  W(trade_completed); W(trade_gold_completed); W(trade_cancelled); W(trade_error); W(stash_update_received);
  W(stash_gold_received); W(stash_error); W(inspect_response_received);
  W(shop_state_received); W(shop_result_received); W(bank_message_received); W(auction_message_received);
  W(craft_message_received); W(pet_message_received); W(quest_message_received); W(quest_tracked); W(rift_message);
  W(interior_state_received); W(interior_exit_received); W(interior_error_received); W(world_gates_received);
  W(gate_warning_received); W(world_markers_received); W(chest_opened); W(outdoor_npcs_received);
  W(bind_town_result_received);
  W(global_notice_received); W(global_notice_cleared); W(server_notice); W(admin_result_received);
  W(report_result_received); W(debug_result_received);
  W(guild_message); W(mail_message); W(ranking_message); W(bestiary_message);
#undef W
}

struct Row {
  std::string line;
  std::string expected;  // JSON array of [signal, [arguments]]
  std::function<void(NetworkClient&)> before = nullptr;
  std::function<void(NetworkClient&)> after = nullptr;  // checks of the kept state
};

// A row for a type relayed whole through a family signal.
Row family(const std::string& type, const std::string& signal) {
  const std::string line = R"({"type":")" + type + R"(","k":[1,{"a":null}]})";
  return {line, R"([[")" + signal + R"(",[")" + type + R"(",)" + line + "]]]"};
}
// A row for a type relayed whole through its own signal.
Row whole(const std::string& type, const std::string& signal) {
  const std::string line = R"({"type":")" + type + R"(","n":7})";
  return {line, R"([[")" + signal + R"(",[)" + line + "]]]"};
}

class DispatchTest : public NetFixture {};

TEST_F(DispatchTest, EveryServerMessageRaisesItsSignals) {
  Recorder rec;
  watch_all(rec, *net);
  net->neighbours.notify = [&rec](const std::string& t, engine::Color c, bool) {
    EXPECT_EQ(c, engine::Color(0.373f, 0.706f, 0.294f));
    rec.events.push_back(Dict::array({"notify", Dict::array({t})}));
  };
  net->neighbours.updater_message = [&rec](const std::string& type, const Dict& m) {
    rec.events.push_back(Dict::array({"updater", Dict::array({type, m})}));
  };
  net->send_login("me", "pw");  // the own user name for "stats_update"
  auto late = std::make_shared<Dict>();  // what a listener after a cache-emptying one saw

  std::vector<Row> rows = {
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
      // Monsters.
      {R"({"type":"monster_spawn","monster":{"id":"m1"}})", R"([["monster_spawned",[{"id":"m1"}]]])"},
      {R"({"type":"monster_spawn","id":"m2"})", R"([["monster_spawned",[{"type":"monster_spawn","id":"m2"}]]])"},
      {R"({"type":"monster_spawn","id":"m3","monster":"m3"})",
       R"([["monster_spawned",[{"type":"monster_spawn","id":"m3","monster":"m3"}]]])"},
      {R"({"type":"monster_despawn","monsterId":"m1"})", R"([["monster_despawned",["m1"]]])"},
      {R"({"type":"monster_move","monsterId":"m1","x":1,"y":2})", R"([["monster_moved",["m1",1.0,2.0,"idle"]]])"},
      {R"({"type":"monster_state","monsterId":"m1","state":"chase","aggroTarget":null})",
       R"([["monster_state_changed",["m1","chase",""]],["monster_extra_received",["m1",[],"",false]]])"},
      {R"({"type":"monster_state","monsterId":"m1","aggroTarget":"bob","shieldHp":40,"effects":[{"n":1}],"aggroTargetName":"Bobo"})",
       R"([["monster_state_changed",["m1","idle","bob"]],["monster_shield_changed",["m1",40]],
           ["monster_extra_received",["m1",[{"n":1}],"Bobo",true]]])"},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":5,"maxHp":9})", R"([["monster_hp_changed",["m1",5,9]]])"},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":5,"maxHp":9,"shieldHp":3,"effects":[]})",
       R"([["monster_hp_changed",["m1",5,9]],["monster_shield_changed",["m1",3]],["monster_extra_received",["m1",[],"#keep",true]]])"},
      family("mob_cast_start", "mob_cast_received"), family("mob_cast_lock", "mob_cast_received"),
      family("mob_cast_end", "mob_cast_received"), family("mob_cast_cancel", "mob_cast_received"),
      family("unit_cast", "unit_cast_received"), family("unit_cast_end", "unit_cast_received"),
      // Combat.
      {R"({"type":"damage","target":"m1","attacker":"me","amount":12})",
       R"([["damage_received",["m1","me",12,"physical",false,false,0,0,""]]])"},
      {R"({"type":"damage","target":"m1","attacker":"me","amount":"12","damageType":"fire","isCritical":true,"evaded":"no","targetHp":-1e300,"targetMaxHp":50,"targetId":"id1"})",
       R"([["damage_received",["m1","me",0,"fire",true,false,-2147483648,50,"id1"]]])"},
      whole("dot_tick", "dot_tick_received"),
      {R"({"type":"attack_result","ok":true})", "[]"},
      {R"({"type":"attack_result","code":"out_of_range"})", R"([["attack_rejected",["out_of_range"]]])"},
      {R"({"type":"attack_blocked","reason":"cd","remainingMs":300})", R"([["attack_blocked",["cd",300]]])"},
      // Skills, casts and subclasses.
      {R"({"type":"skill_list","skills":[1]})", R"([["skill_list_received",[[1]]]])"},
      whole("skill_tree", "skill_tree_received"), whole("skill_unlocked", "skill_unlocked_received"),
      whole("skill_used", "skill_used"), whole("skill_cast", "skill_cast_received"),
      {R"({"type":"skill_error","skillId":"s","reason":"mana"})", R"([["skill_error",["s","mana"]]])"},
      whole("basic_attack_list", "basic_attack_list_received"),
      {R"({"type":"cast_start","skillId":"bolt","castMs":1500})", R"([["player_cast_started",["bolt",1500,true]]])"},
      {R"({"type":"cast_start","skillId":"bolt","castMs":1500})", "[]",
       [](NetworkClient& n) { n.local_cast_skill = "bolt"; },
       [](NetworkClient& n) { EXPECT_EQ(n.local_cast_skill, ""); }},
      {R"({"type":"cast_start","skillId":"bolt","castMs":1500,"moveCancels":false})",
       R"([["player_cast_started",["bolt",1500,false]]])"},
      {R"({"type":"cast_start","skillId":"nova"})", R"([["player_cast_started",["nova",0,true]]])",
       [](NetworkClient& n) { n.local_cast_skill = "bolt"; },
       [](NetworkClient& n) { EXPECT_EQ(n.local_cast_skill, "bolt"); n.local_cast_skill.clear(); }},
      {R"({"type":"cast_end","skillId":"bolt","ok":true,"cooldownRemainingMs":800})",
       R"([["player_cast_ended",["bolt",true,"",800]]])"},
      {R"({"type":"subclass_list","subclasses":[{"id":"a"}],"currentSubclass":"a","resetCost":500})",
       R"([["subclass_list_received",[[{"id":"a"}],"a"]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.subclass_reset_cost, 500); }},
      {R"({"type":"choose_subclass_response","success":true,"subclassId":"a","subclassName":"A"})",
       R"([["choose_subclass_response",[true,"","a","A"]]])"},
      {R"({"type":"reset_subclass_response","success":true,"cost":500,"subclassId":"a"})",
       R"([["reset_subclass_response",[true,"",500,"a"]]])"},
      {R"({"type":"subclass_pending","options":[1]})",
       R"([["subclass_pending_changed",[{"type":"subclass_pending","options":[1]}]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.subclass_pending, Dict::parse(R"({"type":"subclass_pending","options":[1]})")); }},
      // Items, loot and inventory.
      {R"({"type":"item_definitions","items":[{"id":"a"}],"part":0,"last":false})", "[]", nullptr,
       [](NetworkClient& n) { EXPECT_FALSE(n.item_defs_complete); EXPECT_EQ(n.item_defs_parts, 1); }},
      {R"({"type":"item_definitions","items":[{"id":"b"}],"part":1,"last":false})", "[]"},
      {R"({"type":"item_definitions","items":[{"id":"c"}],"part":2,"last":true})",
       R"([["item_definitions_received",[[{"id":"a"},{"id":"b"},{"id":"c"}]]]])", nullptr,
       [](NetworkClient& n) { EXPECT_TRUE(n.item_defs_complete); EXPECT_EQ(n.item_defs_parts, 3); }},
      {R"({"type":"item_definitions","items":[{"id":"z"}]})", R"([["item_definitions_received",[[{"id":"z"}]]]])",
       nullptr, [](NetworkClient& n) { EXPECT_EQ(n.item_defs_parts, 1); }},
      // A part without a part 0 extends the last set; "last" defaults to true.
      {R"({"type":"item_definitions","items":[{"id":"y"}],"part":1})",
       R"([["item_definitions_received",[[{"id":"z"},{"id":"y"}]]]])", nullptr, [](NetworkClient& n) {
         EXPECT_TRUE(n.item_defs_complete);
         EXPECT_EQ(n.item_defs_parts, 2);
       }},
      {R"({"type":"inventory_update","items":[{"id":"i"}]})", R"([["inventory_received",[[{"id":"i"}]]]])"},
      {R"({"type":"equip_update","equipped":[]})", R"([["equip_received",[[]]]])"},
      {R"({"type":"loot_received","itemName":"Poção"})", R"([["loot_received",["Poção",1,"common",""]]])"},
      {R"({"type":"loot_item","item":{"id":"i"}})", R"([["loot_item_received",[{"id":"i"}]]])"},
      whole("drop_spawn", "drop_spawned"),
      {R"({"type":"drop_despawn","dropId":"d","reason":"taken"})", R"([["drop_despawned",["d","taken"]]])"},
      {R"({"type":"loot_pickup_error","dropId":"d","reason":"far"})", R"([["loot_pickup_failed",["d","far"]]])"},
      whole("item_used", "item_used_received"), whole("item_error", "item_error_received"),
      whole("item_discard_result", "item_discard_result"),
      // Chat and whispers.
      {R"({"type":"chat","username":"bob","charName":"Bobo","text":"oi","links":[{"id":"L1","name":"Espada"},5,{"name":"semid"}]})",
       R"([["staff_tag_changed",["bob",0]],["chat_received",["bob","oi","all"]],["chat_message",["bob","Bobo","oi","all"]]])",
       nullptr, [](NetworkClient& n) {
         EXPECT_EQ(n.item_links.size(), 2u);
         EXPECT_EQ(n.item_links["L1"]["name"], "Espada");
         EXPECT_EQ(n.item_links[""]["name"], "semid");
       }},
      {R"({"type":"chat","username":"bob","text":"x","channel":"party","staffTag":1,"links":"no"})",
       R"([["staff_tag_changed",["bob",1]],["chat_received",["bob","x","party"]],["chat_message",["bob","","x","party"]]])"},
      {R"({"type":"chat","username":"bob","staffTag":1,"text":"y","links":[{"id":7,"name":"Arco"},{"id":"L1","name":"Espada+1"}]})",
       R"([["chat_received",["bob","y","all"]],["chat_message",["bob","","y","all"]]])", nullptr, [](NetworkClient& n) {
         EXPECT_EQ(n.item_links.size(), 3u);
         EXPECT_EQ(n.item_links["7"]["name"], "Arco");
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
      // Trade and stash.
      {R"({"type":"trade_invite","fromUsername":"b","fromCharName":"B"})", R"([["trade_invite_received",["b","B"]]])"},
      {R"({"type":"trade_start","partnerUsername":"b","partnerCharName":"B"})", R"([["trade_start_received",["b","B"]]])"},
      {R"({"type":"trade_state","myItems":[1],"partnerItems":[2],"myAccepted":true,"myGold":10,"partnerGold":20})",
       R"([["trade_state_received",[[1],[2],true,false]],["trade_gold_received",[10,20]]])"},
      {R"({"type":"trade_completed","receivedItems":[3],"receivedGold":5})",
       R"([["trade_completed",[[3]]],["trade_gold_completed",[5,0]]])"},
      {R"({"type":"trade_cancelled","reason":"r"})", R"([["trade_cancelled",["r"]]])"},
      {R"({"type":"trade_error","reason":"r"})", R"([["trade_error",["r"]]])"},
      {R"({"type":"stash_update","items":[1]})", R"([["stash_update_received",[[1]]]])"},
      {R"({"type":"stash_update","items":[],"gold":100,"characterGold":7})",
       R"([["stash_update_received",[[]]],["stash_gold_received",[100,7]]])"},
      {R"({"type":"stash_error","reason":"r"})", R"([["stash_error",["r"]]])"},
      whole("inspect_response", "inspect_response_received"),
      // Shops, bank, auction, crafting, pets, quests, rifts.
      whole("shop_state", "shop_state_received"), whole("shop_result", "shop_result_received"),
      family("bank_state", "bank_message_received"), family("bank_result", "bank_message_received"),
      family("auction_results", "auction_message_received"), family("auction_result", "auction_message_received"),
      family("auction_mine", "auction_message_received"),
      whole("quest_tracked", "quest_tracked"),
      // Places of the world.
      whole("interior_state", "interior_state_received"), whole("interior_exit", "interior_exit_received"),
      {R"({"type":"interior_error","reason":"r"})", R"([["interior_error_received",["r"]]])"},
      {R"({"type":"world_gates","gates":[1]})", R"([["world_gates_received",[[1]]]])"},
      whole("gate_warning", "gate_warning_received"),
      {R"({"type":"world_markers","mapId":"dun#2","markers":[1]})", R"([["world_markers_received",["dun",[1]]]])"},
      {R"({"type":"world_markers"})", R"([["world_markers_received",["world",[]]]])"},
      {R"({"type":"chest_opened","cell":[4.9,7],"table":"t1"})", R"([["chest_opened",[[4,7],"t1"]]])"},
      {R"({"type":"chest_opened"})", R"([["chest_opened",[[0,0],""]]])"},
      {R"({"type":"chest_opened","cell":[1,"x"]})", R"([["chest_opened",[[0,0],""]]])"},
      {R"({"type":"chest_opened","cell":[-1e300,3]})", R"([["chest_opened",[[-2147483648,3],""]]])"},
      {R"({"type":"outdoor_npcs","village":"v","npcs":[1]})", R"([["outdoor_npcs_received",["v",[],[1]]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.last_outdoor_npcs["seq"], 1); }},
      {R"({"type":"outdoor_npcs","village":"v","respawn":[2]})", R"([["outdoor_npcs_received",["v",[2],[]]]])", nullptr,
       [](NetworkClient& n) {
         EXPECT_EQ(n.last_outdoor_npcs, Dict::parse(R"({"village":"v","respawn":[2],"npcs":[],"seq":2})"));
         n.reset_world_load_progress();
       }},
      {R"({"type":"outdoor_npcs"})", R"([["outdoor_npcs_received",["",[],[]]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.last_outdoor_npcs["seq"], 1); }},
      // A listener that empties the cache mid-emission leaves later listeners their arguments.
      {R"({"type":"outdoor_npcs","village":"w","npcs":[5]})", R"([["outdoor_npcs_received",["w",[],[5]]]])",
       [late](NetworkClient& n) {
         n.outdoor_npcs_received.connect([&n](const std::string&, const Dict&, const Dict&) { n.reset_world_load_progress(); },
                                         engine::CONNECT_ONE_SHOT);
         n.outdoor_npcs_received.connect([late](const std::string& v, const Dict&, const Dict& npcs) {
           *late = Dict::array({v, npcs});
         }, engine::CONNECT_ONE_SHOT);
       },
       [late](NetworkClient& n) {
         EXPECT_EQ(*late, Dict::parse(R"(["w",[5]])"));
         EXPECT_EQ(n.last_outdoor_npcs, Dict::object());
       }},
      whole("bind_town_result", "bind_town_result_received"),
      // Notices and staff results.
      whole("global_notice", "global_notice_received"),
      {R"({"type":"global_notice_clear","id":"n1"})", R"([["global_notice_cleared",["n1"]]])"},
      {R"({"type":"server_notice","text":"Reinício","shutdownInSec":60})", R"([["server_notice",["Reinício",60,""]]])"},
      {R"({"type":"admin_result","ok":false,"reason":"negado"})", R"([["admin_result_received",[false,"negado"]]])"},
      {R"({"type":"admin_result","ok":true,"text":"feito","reason":"x"})", R"([["admin_result_received",[true,"feito"]]])"},
      {R"({"type":"report_result","ok":true,"text":"ok"})", R"([["report_result_received",[true,"ok"]]])"},
      whole("debug_result", "debug_result_received"),
      // Families by prefix; exact types come first.
      family("guild_info", "guild_message"), family("guild_anything_new", "guild_message"),
      family("mail_new", "mail_message"), family("notif_new", "mail_message"),
      family("ranking_result", "ranking_message"), family("bestiary_progress", "bestiary_message"),
  };
  for (const char* t : {"craft_recipes", "craft_path", "craft_result", "craft_error", "gather_nodes", "gather_result",
                        "gather_error", "gather_minigame_start", "gather_minigame_result", "enchant_result",
                        "enchant_error", "imbue_result", "imbue_error", "disassemble_result", "disassemble_error"})
    rows.push_back(family(t, "craft_message_received"));
  for (const char* t : {"pet_list", "pet_update", "pet_capture_result", "pet_capture_zone", "pet_error", "pet_recalled",
                        "pet_fainted"})
    rows.push_back(family(t, "pet_message_received"));
  for (const char* t : {"quest_list", "quest_accepted", "quest_progress", "quest_complete", "npc_dialog", "quest_error"})
    rows.push_back(family(t, "quest_message_received"));
  for (const char* t : {"rift_opened", "rift_state", "rift_closed", "rift_result", "rift_error"})
    rows.push_back(family(t, "rift_message"));
  // Unmatched types are logged and dropped.
  rows.push_back({"{}", "[]", nullptr, [this](NetworkClient&) { EXPECT_TRUE(logs.contains("[NetworkClient] Tipo desconhecido: ")); }});
  rows.push_back({R"({"type":"no_such_thing"})", "[]", nullptr,
                  [this](NetworkClient&) { EXPECT_TRUE(logs.contains("[NetworkClient] Tipo desconhecido: no_such_thing")); }});
  rows.push_back({R"({"type":42})", "[]"});
  rows.push_back({R"({"type":"guild"})", "[]", nullptr,
                  [this](NetworkClient&) { EXPECT_TRUE(logs.contains("[NetworkClient] Tipo desconhecido: guild")); }});

  std::set<std::string> covered;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    rec.events = Dict::array();
    if (row.before) row.before(*net);
    net->_handle_message_now(row.line);
    const Dict expected = Dict::parse(row.expected);
    EXPECT_EQ(rec.events, expected) << rec.events.dump();
    if (row.after) row.after(*net);
    covered.insert(engine::get_str(Dict::parse(row.line), "type"));
  }
  for (const auto& type : NetworkClient::server_message_types()) EXPECT_TRUE(covered.count(type)) << "no row for " << type;
}

// A rifts record as id → (x, y), whatever the order and number forms.
std::map<std::string, std::pair<double, double>> rift_places(const Dict& rifts) {
  std::map<std::string, std::pair<double, double>> out;
  for (auto it = rifts.begin(); it != rifts.end(); ++it)
    out[it.key()] = {it.value()[0].get<double>(), it.value()[1].get<double>()};
  return out;
}

// The open rifts as the client's metadata "rifts" after each rift message,
// in order on one client.
TEST_F(DispatchTest, RiftMessagesKeepTheOpenRiftsAsMetadata) {
  struct Case {
    const char* line;
    const char* rifts;
  };
  const Case cases[] = {
      {R"({"type":"rift_opened","id":"ev:1","x":1000,"y":-500.5,"radius":80})", R"({"ev:1":[1000,-500.5]})"},
      {R"({"type":"rift_opened","id":7,"x":20,"y":30})", R"({"7":[20,30],"ev:1":[1000,-500.5]})"},
      {R"({"type":"rift_opened","id":"ev:1","x":1100,"y":-500})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_opened","id":"bad","x":"far","y":1})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_opened","x":5,"y":5})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_state","id":"7","wave":2})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_error","id":"7","reason":"full"})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_result","id":"7","outcome":"cleared"})", R"({"ev:1":[1100,-500]})"},
      {R"({"type":"rift_state","id":"in","x":3,"y":4})", R"({"ev:1":[1100,-500],"in":[3,4]})"},
      {R"({"type":"rift_closed","id":"ev:1"})", R"({"in":[3,4]})"},
      {R"({"type":"rift_closed","id":"never"})", R"({"in":[3,4]})"},
  };
  int relayed = 0;
  net->rift_message.connect([&](const std::string&, const Dict&) {
    ++relayed;
    EXPECT_EQ(net->get_meta(NetworkClient::RIFTS_META), net->open_rifts) << "published before the relay";
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    net->_handle_message_now(c.line);
    EXPECT_EQ(rift_places(net->get_meta(NetworkClient::RIFTS_META)), rift_places(Dict::parse(c.rifts)));
  }
  EXPECT_EQ(relayed, int(std::size(cases)));
}

TEST_F(DispatchTest, StaffTagsClampAndAbsentTagsClear) {
  net->_handle_message_now(R"({"type":"player_staff_update","username":"a","staffTag":-4})");
  EXPECT_EQ(net->staff_tag_of("a"), 0);
  net->_handle_message_now(R"({"type":"player_staff_update","username":"a","staffTag":2.9})");
  EXPECT_EQ(net->staff_tag_of("a"), 2);
  net->_handle_message_now(R"({"type":"player_staff_update","username":"","staffTag":3})");
  EXPECT_EQ(net->staff_tags.count(""), 0u);
  EXPECT_EQ(net->staff_tag_of("nobody"), 0);
}

// A server can name a new link and a new player in every chat line: what
// the client keeps of them stays bounded, and the newest links still open.
TEST_F(DispatchTest, AChatFloodKeepsTheNewestLinksAndOnlyStaffTags) {
  constexpr int LINES = 3000;
  for (int i = 0; i < LINES; ++i) {
    const std::string n = std::to_string(i);
    net->_handle_message_now(R"({"type":"chat","username":"u)" + n + R"(","staffTag":)" + (i % 1000 == 0 ? "1" : "0") +
                             R"(,"text":"oi","links":[{"id":"L)" + n + R"(","name":"Espada"}]})");
  }
  EXPECT_EQ(net->item_links.size(), NetworkClient::MAX_ITEM_LINKS);
  EXPECT_TRUE(net->item_links.count("L" + std::to_string(LINES - 1)));
  EXPECT_TRUE(net->item_links.count("L" + std::to_string(LINES - NetworkClient::MAX_ITEM_LINKS)));
  EXPECT_FALSE(net->item_links.count("L0"));
  // Naming a held link again neither grows the list nor evicts a neighbour.
  net->_handle_message_now(R"({"type":"chat","username":"u","text":"oi","links":[{"id":"L2999","name":"Espada+1"}]})");
  EXPECT_EQ(net->item_links.size(), NetworkClient::MAX_ITEM_LINKS);
  EXPECT_EQ(net->item_links["L2999"]["name"], "Espada+1");
  EXPECT_EQ(net->staff_tags.size(), 3u) << "u0, u1000 and u2000";
  net->_handle_message_now(R"({"type":"player_staff_update","username":"u1000","staffTag":0})");
  EXPECT_EQ(net->staff_tags.size(), 2u) << "a tag taken away is forgotten";
}


// A line read in place and the same line's record raise the same signals
// with the same arguments and leave the same state, whatever the fields
// hold; lines that need their record (cut, refused, odd texts, types that
// relay the whole message) are left to it.
TEST_F(DispatchTest, ALineReadInPlaceActsAsItsRecord) {
  struct Case {
    std::string line;
    bool in_place;
  };
  const std::string long_text(netf::TEXT_MAX_CHARS + 1, 'a');
  const Case cases[] = {
      {R"({"type":"player_move","username":"p1","x":10.5,"y":-3,"anim":"walk","dir":"left"})", true},
      {R"({"type":"player_move","username":7,"x":"12","y":null,"anim":null,"dir":5})", true},
      {R"({"type":"player_move","username":"a","x":1,"username":"b","x":2.5})", true},
      {R"({"type":"player_move","username":"a","x":1e9,"y":0})", false},
      {R"({"type":"player_move","username":"a","x":"1e9"})", false},
      {R"({"type":"player_move","username":"a","x":-0,"y":0})", false},
      // Coordinates past the first eight one-letter keys, nested, or inside arrays are checked all the same.
      {R"({"type":"player_move","a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"x":1e9})", false},
      {R"({"type":"player_move","a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"x":12,"y":"7"})", true},
      {R"({"type":"player_move","username":"a","y":[0,[1,-1e9]]})", false},
      {R"({"type":"chat","username":"ana","links":[{"id":1,"x":{"y":"NaN"}}]})", false},
      {R"({"type":"chat","username":"ana","links":[{"id":1,"x":{"y":"131072"}}]})", true},
      // A name at its cap is whole; one letter more is cut.
      {R"({"type":"player_move","username":")" + std::string(netf::NAME_MAX_CHARS, 'n') + R"("})", true},
      {R"({"type":"player_move","username":")" + std::string(netf::NAME_MAX_CHARS + 1, 'n') + R"("})", false},
      {R"({"type":"player_move","anim":")" + std::string(netf::NAME_MAX_CHARS + 1, 'w') + R"("})", true},
      {R"({"type":"monster_move","monsterId":"m1","x":880,"y":412,"state":"chase"})", true},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":3000000000,"maxHp":-1e300,"shieldHp":null,"effects":[{"name":"Veneno","stacks":2}]})", true},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":12.9,"shieldHp":4,"effects":"no"})", true},
      {R"({"type":"monster_state","monsterId":"m1","state":null,"aggroTarget":null,"aggroTargetName":"Zé"})", true},
      {R"({"type":"damage","target":"m1","attacker":"me","amount":87.9,"damageType":null,"isCritical":"true","evaded":1})", true},
      {R"({"type":"chat","username":"ana","charName":"Anaís","text":"ação já!","channel":"all","staffTag":2,"links":[7,{"id":7,"name":"Espada"},{"id":"8.5","x":{"y":[1]}}]})", true},
      {R"({"type":"chat","username":"ana","staffTag":0,"text":")" + long_text + R"("})", false},
      // The long text is given twice, its record keeps the short one: the line still takes the record path.
      {R"({"type":"chat","username":"ana","text":")" + long_text + R"(","text":"curto"})", false},
      {R"({"type":"player_spawn","username":"p9","charName":"Zé","x":10,"y":20,"class":"warrior","level":12.5,"race":"human","appearance":{"h":3},"equip":{"head":"helm"},"equipLevel":[1],"guildName":"Lobos","guildEmblem":3,"guildRank":[1],"partyRole":true,"dead":true})", true},
      {R"({"type":"player_spawn","username":"p9","appearance":"h3;c1","equip":"no","staffTag":1})", true},
      {R"({"type":"party_member_pos","member":"bob","x":1,"y":2,"mapId":"dungeon#2"})", true},
      {R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"b","ms":10}]})", true},
      {R"({"type":"level_up","newLevel":null,"statPointsGained":1e300})", true},
      {R"({"type":"cast_end","skillId":"fire","ok":true,"cooldownRemainingMs":-5})", true},
      {R"({"type":"stats_update","hp":1,"effects":[]})", true},
      {R"({"type":"mob_cast_start","monsterId":"m-77","x":300,"y":200})", false},
      {R"({"type":"pong"})", false},
      {R"({"type":42,"x":1})", false},
      {R"({"x":1})", false},
      {R"(["player_move"])", false},
  };
  NetworkClient record_side(NetConfig{});
  Recorder in_place_events, record_events;
  watch_all(in_place_events, *net);
  watch_all(record_events, record_side);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 120));
    in_place_events.events = Dict::array();
    record_events.events = Dict::array();
    const auto route = net->dispatch_line(c.line);
    EXPECT_EQ(route == NetworkClient::LineRoute::InPlace, c.in_place);
    if (route == NetworkClient::LineRoute::Unread) net->_handle_message_now(c.line);
    if (const auto record = engine::parse_json(c.line); record && record->is_object())
      record_side.dispatch(engine::get_str(*record, "type"), *record);
    EXPECT_EQ(in_place_events.events, record_events.events) << in_place_events.events.dump();
  }
  EXPECT_EQ(net->item_links, record_side.item_links);
  EXPECT_EQ(net->staff_tags, record_side.staff_tags);
}

// Every kind of line read in place, in shapes a server may send it: each
// reads, through the root's index, what its record reads key by key, and
// raises the same signals with the same payloads.
namespace shapes {
using Fields = std::vector<std::pair<std::string, std::string>>;  // key and value, as JSON text

std::string line_of(const Fields& fields) {
  std::string out = "{";
  for (const auto& [k, v] : fields) out += (out.size() > 1 ? "," : "") + k + ":" + v;
  return out + "}";
}
Fields fields_of(const Dict& record) {
  Fields out;
  for (const auto& [k, v] : record.items()) out.emplace_back(Dict(k).dump(), v.dump());
  return out;
}
// A value of another kind than `v`.
std::string other_kind(const Dict& v) {
  if (v.is_string()) return "123";
  if (v.is_number()) return R"("12")";
  if (v.is_boolean()) return R"("yes")";
  if (v.is_object()) return "[1,2]";
  if (v.is_array()) return R"({"a":1})";
  return "true";
}
// `text` (JSON) with every "a" and "e" written as a \u escape.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == 'a' ? "\\u0061" : c == 'e' ? "\\u0065" : std::string(1, c);
  return out;
}

struct Shape {
  const char* name;
  std::string (*make)(const Dict& base);
};
const Shape SHAPES[] = {
    {"as sent", [](const Dict& b) { return line_of(fields_of(b)); }},
    {"type only", [](const Dict& b) { return line_of({{R"("type")", b["type"].dump()}}); }},
    {"other kinds",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) f.emplace_back(Dict(k).dump(), k == "type" ? v.dump() : other_kind(v));
       return line_of(f);
     }},
    {"nulls",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) f.emplace_back(Dict(k).dump(), k == "type" ? v.dump() : "null");
       return line_of(f);
     }},
    {"each key twice, the last as sent",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         if (k != "type") f.emplace_back(Dict(k).dump(), other_kind(v));
         f.emplace_back(Dict(k).dump(), v.dump());
       }
       return line_of(f);
     }},
    {"each key twice, the last of another kind",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         f.emplace_back(Dict(k).dump(), v.dump());
         if (k != "type") f.emplace_back(Dict(k).dump(), other_kind(v));
       }
       return line_of(f);
     }},
    {"backwards",
     [](const Dict& b) {
       Fields f = fields_of(b);
       std::reverse(f.begin(), f.end());
       return line_of(f);
     }},
    {"unknown keys among them",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         f.emplace_back(Dict(k + "_").dump(), R"("?")");
         f.emplace_back(Dict(k).dump(), v.dump());
       }
       f.emplace_back(R"("extra")", R"({"x":1,"y":[2],"type":"chat"})");
       return line_of(f);
     }},
    // Past the fields the root's index holds.
    {"wider than the index",
     [](const Dict& b) {
       Fields f = fields_of(b);
       for (int i = 0; i < 70; ++i) f.emplace(f.begin() + 1, "\"k" + std::to_string(i) + "\"", std::to_string(i + 1));
       return line_of(f);
     }},
    {"escaped keys and texts",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         if (!v.is_string()) {
           f.emplace_back(escaped(Dict(k).dump()), v.dump());
           continue;
         }
         const Dict text = k == "type" ? v : Dict(v.get<std::string>() + "\n\"\\ é");
         f.emplace_back(escaped(Dict(k).dump()), escaped(text.dump()));
       }
       return line_of(f);
     }},
};
}  // namespace shapes

TEST_F(DispatchTest, EveryKindReadInPlaceReadsAsItsRecordInAnyShape) {
  const char* lines[] = {
      R"({"type":"player_spawn","username":"p9","staffTag":2,"race":"human","sex":"m","appearance":"h3;c1","equip":{"head":"helm"},"equipLevel":{"head":3},"charName":"Zé","x":10,"y":20.5,"class":"warrior","level":12,"subclassId":"pyro","guildName":"Lobos","guildEmblem":3,"guildRank":"chefe","partyName":"P","partyRole":"leader","dead":true})",
      R"({"type":"player_move","username":"p17","x":1024.5,"y":733.25,"anim":"walk","dir":"left"})",
      R"({"type":"player_state","username":"p17","dead":true})",
      R"({"type":"player_level_update","username":"p17","newLevel":13})",
      R"({"type":"pos_correct","x":12.5,"y":-3})",
      R"({"type":"stats_update","hp":420,"maxHp":500,"staffTag":1,"effects":[{"name":"Veneno","stacks":2}]})",
      R"({"type":"level_up","newLevel":13,"statPointsGained":3,"newMaxHp":520,"newMaxMp":210,"skillPointsGained":1})",
      R"({"type":"xp_reward","amount":12345678901,"monsterName":"Lobo"})",
      R"({"type":"monster_move","monsterId":"m-4411","x":880.0,"y":412.0,"state":"chase"})",
      R"({"type":"monster_state","monsterId":"m-4411","state":"chase","aggroTarget":"ana","shieldHp":5,"effects":[{"name":"Lento"}],"aggroTargetName":"Anaís"})",
      R"({"type":"monster_hp","monsterId":"m-4411","currentHp":311,"maxHp":900,"shieldHp":7,"effects":[{"name":"Veneno","kind":"debuff","stacks":2,"remainingMs":3500}]})",
      R"({"type":"damage","target":"m-4411","attacker":"me","amount":87,"damageType":"magic","isCritical":true,"evaded":false,"targetHp":311,"targetMaxHp":900,"targetId":"m-4411"})",
      R"({"type":"attack_result","ok":false,"code":"too_far"})",
      R"({"type":"attack_blocked","reason":"cooldown","remainingMs":250})",
      R"({"type":"cast_start","skillId":"fire","castMs":1800,"moveCancels":false})",
      R"({"type":"cast_end","skillId":"fire","ok":true,"reason":"done","cooldownRemainingMs":4000})",
      R"({"type":"loot_received","itemName":"Espada","quantity":2,"rarity":"rare","itemIcon":"sword"})",
      R"({"type":"drop_despawn","dropId":"d1","reason":"taken"})",
      R"({"type":"loot_pickup_error","dropId":"d1","reason":"full"})",
      R"({"type":"chat","username":"ana","staffTag":2,"links":[{"id":7,"name":"Espada"},{"id":"8"}],"text":"alguém pra dungeon?","channel":"party","charName":"Anaís"})",
      R"({"type":"party_member_hp","memberId":"bob","currentHp":240,"maxHp":400,"currentMp":50,"maxMp":120})",
      R"({"type":"party_member_move","memberId":"bob","x":5,"y":6,"anim":"run","dir":"up"})",
      R"({"type":"party_member_pos","member":"bob","x":1,"y":2,"mapId":"dungeon#2"})",
      R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"b","ms":10}]})",
  };
  NetworkClient record_side(NetConfig{});
  Recorder in_place_events, record_events;
  watch_all(in_place_events, *net);
  watch_all(record_events, record_side);
  for (const char* base_line : lines) {
    const auto base = engine::parse_json(base_line);
    ASSERT_TRUE(base);
    for (const auto& shape : shapes::SHAPES) {
      const std::string line = shape.make(*base);
      SCOPED_TRACE(std::string(shape.name) + ": " + line.substr(0, 160));
      in_place_events.events = Dict::array();
      record_events.events = Dict::array();
      EXPECT_EQ(net->dispatch_line(line), NetworkClient::LineRoute::InPlace);
      const auto record = engine::parse_json(line);
      ASSERT_TRUE(record);
      record_side.dispatch(engine::get_str(*record, "type"), *record);
      if (&shape == &shapes::SHAPES[0]) EXPECT_FALSE(record_events.events.empty());
      // As text: a coordinate left NaN reads as null on both sides, and a
      // whole number still differs from a real one.
      EXPECT_EQ(in_place_events.events.dump(), record_events.events.dump());
    }
  }
  EXPECT_EQ(net->item_links, record_side.item_links);
  EXPECT_EQ(net->staff_tags, record_side.staff_tags);
}

// A part a handler builds only for a listener: with that one signal heard
// alone, it carries what it carries with every signal heard.
TEST_F(DispatchTest, ASignalHeardAloneCarriesWhatItDoesAmongAll) {
  struct Case {
    const char* signal;
    std::string line;
  };
  const std::string spawn =
      R"({"type":"player_spawn","username":"p9","charName":"Zé","x":10,"y":20,"class":"warrior","level":12,"race":"human","appearance":{"h":3},"equip":{"head":"helm"},"equipLevel":{"head":3},"guildName":"Lobos","guildEmblem":3,"partyRole":true,"dead":true})";
  const std::string effects = R"([{"name":"Veneno","kind":"debuff","stacks":2}])";
  const Case cases[] = {
      {"player_spawned", spawn},
      {"player_guild_changed", spawn},
      {"remote_dead_changed", spawn},
      {"monster_extra_received", R"({"type":"monster_hp","monsterId":"m1","currentHp":3,"shieldHp":4,"effects":)" + effects + "}"},
      {"monster_extra_received", R"({"type":"monster_state","monsterId":"m1","state":"chase","aggroTargetName":"Zé","effects":)" + effects + "}"},
      {"monster_extra_received", R"({"type":"monster_state","monsterId":"m1"})"},
      {"player_effects_received", R"({"type":"stats_update","hp":1,"effects":)" + effects + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.signal) + " " + c.line.substr(0, 60));
    NetworkClient all_heard(NetConfig{});
    NetworkClient one_heard(NetConfig{});
    Recorder all, one;
    watch_all(all, all_heard);
    const std::string name = c.signal;
    if (name == "player_spawned") one.watch(c.signal, one_heard.player_spawned);
    if (name == "player_guild_changed") one.watch(c.signal, one_heard.player_guild_changed);
    if (name == "remote_dead_changed") one.watch(c.signal, one_heard.remote_dead_changed);
    if (name == "monster_extra_received") one.watch(c.signal, one_heard.monster_extra_received);
    if (name == "player_effects_received") one.watch(c.signal, one_heard.player_effects_received);
    // Twice: the second line refills what the first left.
    for (int round = 0; round < 2; ++round) {
      all_heard._handle_message_now(c.line);
      one_heard._handle_message_now(c.line);
    }
    Dict expected = Dict::array();
    for (const auto& e : all.events)
      if (e[0] == name) expected.push_back(e);
    EXPECT_EQ(expected.size(), 2u);
    EXPECT_EQ(one.events, expected) << one.events.dump();
  }
}

// A line whose handler relays its record is checked once, on its reading:
// what comes out (cut, refused, whole, relayed under its family, logged as
// unknown) is what the same record dispatched gives.
TEST_F(DispatchTest, ARelayedLineActsAsItsRecord) {
  const std::string long_name(netf::NAME_MAX_CHARS + 1, 'n');
  const std::string long_text(netf::TEXT_MAX_CHARS + 1, 't');
  using Route = NetworkClient::LineRoute;
  struct Case {
    std::string line;
    Route route = Route::Record;
  };
  const Case cases[] = {
      // The own hero's whole record, handed on from its reading when clean.
      {R"({"type":"stats_update","hp":1,"effects":[{"name":"Veneno"}],"staffTag":2})", Route::InPlace},
      {R"({"type":"stats_update","hp":1,"effects":[{"name":")" + long_name + R"("}]})"},
      {R"({"type":"mob_cast_start","monsterId":"m-77","skillId":"fire","x":300,"y":200})"},
      {R"({"type":"mob_cast_start","monsterId":"m-77","target":{"x":1e9,"y":0}})"},
      {R"({"type":"mob_cast_start","monsterId":"m-77","x":"-262145"})"},
      // An array's items are read under the array's key.
      {R"({"type":"mob_cast_start","monsterId":"m-77","x":[0,[1e9]]})"},
      {R"({"type":"stats_update","target":[")" + long_name + R"("]})"},
      {R"({"type":"skill_used","list":[[{"text":")" + long_text + R"("}]]})"},
      {R"({"type":"guild_info","guildName":")" + long_name + R"(","members":[{"username":"a"}]})"},
      {R"({"type":"mail_list","mails":[]})"},
      {R"({"type":"no_such_type","x":1})"},
      {R"({"type":"pong"})"},
  };
  NetworkClient record_side(NetConfig{});
  Recorder line_events, record_events;
  watch_all(line_events, *net);
  watch_all(record_events, record_side);
  for (const auto& [line, route] : cases) {
    SCOPED_TRACE(line.substr(0, 120));
    line_events.events = Dict::array();
    record_events.events = Dict::array();
    engine::LogCapture line_log;
    EXPECT_EQ(net->dispatch_line(line), route);
    const std::string line_logged = line_log.joined();
    engine::LogCapture record_log;
    const auto record = engine::parse_json(line);
    ASSERT_TRUE(record);
    record_side.dispatch(engine::get_str(*record, "type"), *record);
    EXPECT_EQ(line_events.events, record_events.events) << line_events.events.dump();
    EXPECT_EQ(line_logged, record_log.joined());
  }
}

// The records refilled from line to line (a type's whole record, a spawn's
// look, its guild fields, a monster's effects, a member's buffs): lines of
// one type whose shapes change between them read as their own records, and
// what a listener copied stays as it was.
TEST_F(DispatchTest, ARecordRefilledFromLineToLineReadsAsEachLinesOwn) {
  const std::string lines[] = {
      R"({"type":"stats_update","hp":420,"maxHp":500,"effects":[{"name":"Veneno","stacks":2}],"staffTag":0})",
      R"({"type":"stats_update","hp":421,"maxHp":500,"effects":[{"name":"Escudo de gelo eterno","stacks":1},{"name":"x"}],"staffTag":0})",
      R"({"type":"stats_update","hp":"422","effects":[]})",
      R"({"type":"stats_update","maxHp":500,"hp":423,"effects":"none"})",
      R"({"type":"mob_cast_start","monsterId":"m-77","skillId":"fire_breath","castMs":1800})",
      R"({"type":"mob_cast_start","monsterId":"m-78","skillId":{"id":"ice"},"castMs":null})",
      R"({"type":"player_spawn","username":"p1","race":"human","sex":"m","appearance":"h3;c1","equip":{"head":"helm_iron"},"equipLevel":{"head":3},"guildName":"Lobos","partyName":"P"})",
      R"({"type":"player_spawn","username":"p2","race":"elf da floresta antiga","appearance":{"h":4},"equip":{"head":"helm","chest":"mail"},"equipLevel":[],"guildName":"Lobos","guildRank":2})",
      R"({"type":"player_spawn","username":"p3","race":7,"appearance":"h1","partyName":"Só","guildName":null})",
      R"({"type":"player_spawn","username":"p4","sex":"f","equip":{"head":"helm_iron"},"equipLevel":{"head":3},"guildName":"Lobos","partyName":"P"})",
      R"({"type":"player_spawn","username":"p5","guildName":"Lobos"})",
      R"({"type":"monster_hp","monsterId":"m1","currentHp":3,"effects":[{"name":"Veneno","remainingMs":3500}]})",
      R"({"type":"monster_state","monsterId":"m1","state":"chase","effects":[{"name":"Lento","stacks":[1,2]},{"name":"Veneno"}]})",
      R"({"type":"monster_hp","monsterId":"m1","currentHp":2,"effects":"no"})",
      R"({"type":"monster_hp","monsterId":"m1","currentHp":1,"effects":[]})",
      R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"b","ms":10}]})",
      R"({"type":"party_member_buffs","member":"bob","buffs":{"id":"b"}})",
      R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"c","ms":5},{"id":"d"}]})",
      R"({"type":"pong"})",
      R"({"type":"pong","t":1})",
  };
  Recorder line_events, record_events;
  watch_all(line_events, *net);
  for (const auto& line : lines) {
    SCOPED_TRACE(line.substr(0, 120));
    net->_handle_message_now(line);
    // Each line's own record, on a client that has kept none.
    NetworkClient record_side(NetConfig{});
    watch_all(record_events, record_side);
    const auto record = engine::parse_json(line);
    ASSERT_TRUE(record);
    record_side.dispatch(engine::get_str(*record, "type"), *record);
  }
  // Every event of every line, as recorded then: the copies the recorder
  // made are not changed by the lines after them.
  ASSERT_EQ(line_events.events.size(), record_events.events.size());
  for (size_t i = 0; i < line_events.events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line_events.events[i], record_events.events[i]);
  }
}

// A listener that handles a line of its own kind inside the emission: the
// kept record is lent, the inner line gets its own, and the listeners after
// it still hear the outer line's.
TEST_F(DispatchTest, ALineOfTheSameKindInsideAnotherLeavesItsRecordWhole) {
  std::vector<int> hps;
  bool nested = false;
  net->stats_update_received.connect([this, &nested](const Dict&) {
    if (!std::exchange(nested, true)) net->_handle_message_now(R"({"type":"stats_update","hp":2,"extra":"texto"})");
  });
  net->stats_update_received.connect([&hps](const Dict& d) { hps.push_back(engine::get_int(d, "hp")); });
  net->_handle_message_now(R"({"type":"stats_update","hp":1})");
  EXPECT_EQ(hps, (std::vector<int>{2, 1}));

  std::vector<std::string> races;
  nested = false;
  net->player_spawned.connect([this, &nested](const PlayerSpawn&) {
    if (!std::exchange(nested, true))
      net->_handle_message_now(R"({"type":"player_spawn","username":"inner","race":"anão das montanhas"})");
  });
  net->player_spawned.connect([&races](const PlayerSpawn& p) { races.push_back(engine::get_str(p.look, "race")); });
  net->_handle_message_now(R"({"type":"player_spawn","username":"outer","race":"humano"})");
  EXPECT_EQ(races, (std::vector<std::string>{"anão das montanhas", "humano"}));
}

// A listener may handle the next line before the one it hears is done
// with: the outer line still reads its own fields.
TEST_F(DispatchTest, ALineHandledInsideAnotherLeavesTheOuterOneWhole) {
  std::vector<std::string> names;
  bool nested = false;
  net->chat_received.connect([this, &nested](const std::string&, const std::string&, const std::string&) {
    if (std::exchange(nested, true)) return;
    net->_handle_message_now(R"({"type":"chat","username":"inner","charName":"Interno de nome comprido","text":"x"})");
  });
  net->chat_message.connect(
      [&names](const std::string& user, const std::string& name, const std::string&, const std::string&) {
        names.push_back(user + ":" + name);
      });
  net->_handle_message_now(R"({"type":"chat","username":"outer","charName":"Anaís","text":"oi"})");
  EXPECT_EQ(names, (std::vector<std::string>{"inner:Interno de nome comprido", "outer:Anaís"}));
}
}  // namespace
}  // namespace client::test
